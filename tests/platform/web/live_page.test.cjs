// The live page as a player meets it: it loads without a console error,
// the keys typed reach the game (help page, skill prompt, maze), and the
// Break button ends the game once the player has said so. (The picture
// itself is checked in picture.test.cjs.)
'use strict';

const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {Session, waitForEnd} = require('./session.cjs');

const session = new Session('live');
before(() => session.start());
after(() => session.finish());

async function waitForTrace(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source, 'm').test(window.flonkardTrace()),
    {timeout: 30000, polling: 50}, pattern.source);
}

test('keys typed on the page reach the game, and Ctrl-Break ends it', async () => {
  const page = await session.open('?seed=11&trace');
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  // The help page: Esc goes on to the skill prompt.
  await page.keyboard.press('Escape');
  await waitForTrace(page, /^\d+ key 27$/);
  // The skill prompt: 3 starts a game at skill 3 and draws the maze.
  await page.keyboard.type('3');
  await waitForTrace(page, /^\d+ game 3$/);
  await waitForTrace(page, /^\d+ board [-#.PGF0-9/]+$/);
  // In the maze: an arrow key is an extended key, 0 and its scan code.
  await page.keyboard.press('ArrowDown');
  await waitForTrace(page, /^\d+ key 0\n\d+ key 80$/);
  // The Break button asks first; the game stands still meanwhile.
  await page.click('#break');
  await page.waitForSelector('#confirm:not([hidden])');
  assert.equal(await page.$eval('#notice', (e) => e.textContent), 'PAUSED');
  await page.click('#confirm-yes');
  await waitForEnd(page);
  const trace = await page.evaluate(() => window.flonkardTrace());
  assert.match(trace, /\n\d+ exit 255\n$/);
  assert.match(await page.$eval('#message', (e) => e.textContent), /Ctrl-Break/);
  await page.close();
});

test('the picture is 4:3 and sharp, as large as the page allows', async () => {
  const page = await session.open('');
  await page.setViewport({width: 1200, height: 900});
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  const shape = await page.$eval('#screen', (canvas) => {
    const box = canvas.getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    return {width: box.width, height: box.height, stageWidth: stage.width,
      stageHeight: stage.height, rendering: getComputedStyle(canvas).imageRendering};
  });
  assert.ok(Math.abs(shape.width / shape.height - 4 / 3) < 0.01, JSON.stringify(shape));
  // It fills the stage one way or the other.
  assert.ok(shape.width >= shape.stageWidth - 1 || shape.height >= shape.stageHeight - 1,
    JSON.stringify(shape));
  assert.ok(['pixelated', 'crisp-edges'].includes(shape.rendering), shape.rendering);
  await page.close();
});

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
