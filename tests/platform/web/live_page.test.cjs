// The live page as a player meets it: it loads without a console error,
// the keys typed reach the game (help page, skill prompt, maze), the
// canvas shows the game's screen, and Ctrl-Break ends the game.
'use strict';

const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {Session, waitForEnd, screenOf} = require('./session.cjs');

const session = new Session('live');
before(() => session.start());
after(() => session.finish());

async function waitForTrace(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source, 'm').test(window.flonkardTrace()),
    {timeout: 30000, polling: 50}, pattern.source);
}

// The canvas's pixels as colour indices of the EGA palette (-1: none of them).
async function canvasIndices(page) {
  return Buffer.from(await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const palette = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
      0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
    const indices = [];
    for (let i = 0; i < rgba.length; i += 4) {
      indices.push(palette.indexOf((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]));
    }
    return indices;
  }));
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
  // What the canvas shows is the game's screen, colour for colour.
  assert.deepEqual(await canvasIndices(page), await screenOf(page));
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

test('the screenshot button downloads the screen as an indexed PNG', async () => {
  const page = await session.open('');
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  // Catch the download's data instead of letting it go to a folder.
  await page.evaluate(() => {
    window.savedPicture = new Promise((resolve) => {
      HTMLAnchorElement.prototype.click = function click() {
        fetch(this.href).then((r) => r.arrayBuffer()).then((b) => resolve({
          name: this.download, bytes: Array.from(new Uint8Array(b))}));
      };
    });
  });
  await page.click('#screenshot');
  const saved = await page.evaluate(() => window.savedPicture);
  assert.match(saved.name, /^flonkard-0001\.png$/);
  const png = Buffer.from(saved.bytes);
  assert.deepEqual(png.subarray(0, 8), Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]));
  const chunks = {};
  for (let at = 8; at < png.length; at += 12 + png.readUInt32BE(at)) {
    chunks[png.toString('latin1', at + 4, at + 8)] = png.subarray(at + 8, at + 8 + png.readUInt32BE(at));
  }
  assert.equal(chunks.IHDR.readUInt32BE(0), 640);
  assert.equal(chunks.IHDR.readUInt32BE(4), 350);
  assert.deepEqual([chunks.IHDR[8], chunks.IHDR[9]], [8, 3]);  // 8-bit indexed
  assert.deepEqual([chunks.pHYs.readUInt32BE(0), chunks.pHYs.readUInt32BE(4)], [48, 35]);
  assert.equal(chunks.PLTE.length, 48);
  const rows = require('node:zlib').inflateSync(chunks.IDAT);
  const screen = await screenOf(page);
  for (let y = 0; y < 350; y++) {
    assert.equal(rows[y * 641], 0, `row ${y} has no filter`);
    assert.ok(rows.subarray(y * 641 + 1, (y + 1) * 641).equals(screen.subarray(y * 640, (y + 1) * 640)),
      `row ${y} differs from the screen`);
  }
  await page.close();
});

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
