// A gamepad alone plays a whole game: a stand-in for navigator.getGamepads,
// put in place before the page's scripts, is a pad of the browser's
// standard mapping whose buttons and stick the test moves, each change
// waited on until the page has read it.
'use strict';

const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {Session, waitForEnd, waitForQuestion} = require('./session.cjs');

const session = new Session('gamepad');
before(() => session.start());
after(() => session.finish());

// Runs in the page before its scripts.
function installPad() {
  const pad = {
    index: 0,
    id: 'stand-in',
    mapping: 'standard',
    connected: true,
    buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})),
    axes: [0, 0, 0, 0],
  };
  window.testPad = {
    reads: 0,
    set(button, pressed) {
      pad.buttons[button] = {pressed, value: pressed ? 1 : 0};
    },
    stick(x, y) {
      pad.axes = [x, y, 0, 0];
    },
  };
  navigator.getGamepads = () => {
    window.testPad.reads++;
    return [pad, null, null, null];
  };
}

const Button = {
  a: 0,
  b: 1,
  x: 2,
  y: 3,
  leftShoulder: 4,
  rightShoulder: 5,
  back: 8,
  start: 9,
  right: 15,
};

async function keyCount(page) {
  return (await page.evaluate(() => window.flonkardTrace().match(/^\d+ key \d+$/gm) || [])).length;
}

async function waitForKeys(page, count) {
  await page.waitForFunction(
    (n) => (window.flonkardTrace().match(/^\d+ key \d+$/gm) || []).length >= n,
    {timeout: 30000, polling: 50},
    count,
  );
}

// Until the page has read the pad at least twice since now.
async function padRead(page) {
  const reads = await page.evaluate(() => window.testPad.reads);
  await page.waitForFunction((n) => window.testPad.reads >= n + 2, {timeout: 10000}, reads);
}

async function push(page, button) {
  await page.evaluate((b) => window.testPad.set(b, true), button);
  await padRead(page);
  await page.evaluate((b) => window.testPad.set(b, false), button);
  await padRead(page);
}

test("a gamepad alone plays a whole game, with the window's mapping", async () => {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => session.consoleErrors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') session.consoleErrors.push(message.text());
  });
  await page.evaluateOnNewDocument(installPad);
  await page.goto(`${session.base}index.html?seed=11&trace`);
  await page.waitForFunction(
    () =>
      document.documentElement.dataset.flonkard === 'running' &&
      window.flonkardFirstPictureMs !== undefined,
    {timeout: 30000},
  );

  await push(page, Button.a); // Enter turns the help page
  await waitForKeys(page, 1);
  await push(page, Button.b); // Esc skips the rest
  await waitForKeys(page, 2);
  // The shoulders step the chosen digit, 1..9 around: down from 1 is 9,
  // shown as the window shows it.
  await push(page, Button.leftShoulder);
  await page.waitForFunction(() => document.getElementById('notice').textContent === 'skill 9');
  await push(page, Button.rightShoulder);
  await push(page, Button.leftShoulder);
  await push(page, Button.start); // types the digit
  await page.waitForFunction(() => / game 9\n/.test(window.flonkardTrace()), {timeout: 30000});
  await push(page, Button.right);
  await waitForKeys(page, 5);
  // The stick within its dead zone is nothing; past it, an arrow.
  await page.evaluate(() => window.testPad.stick(-0.2, 0.1));
  await padRead(page);
  await page.evaluate(() => window.testPad.stick(-0.9, 0.2));
  await padRead(page);
  await page.evaluate(() => window.testPad.stick(0, 0));
  await padRead(page);
  await waitForKeys(page, 7);
  const beforeJump = await keyCount(page);
  await push(page, Button.b); // the jump
  await waitForKeys(page, beforeJump + 1);
  await waitForQuestion(session, page);
  await push(page, Button.x); // no to another game
  await waitForEnd(page);

  const trace = await page.evaluate(() => window.flonkardTrace());
  const keys = [...trace.matchAll(/^\d+ key (\d+)$/gm)].map((m) => Number(m[1]));
  assert.deepEqual(keys, [13, 27, 57, 0, 77, 0, 75, 27, 110]);
  assert.match(trace, /\n\d+ exit 0\n$/);
  await context.close();
});

test('Back pauses and goes on; Y answers yes', async () => {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(installPad);
  await page.goto(`${session.base}index.html?seed=11&trace`);
  await page.waitForFunction(
    () =>
      document.documentElement.dataset.flonkard === 'running' &&
      window.flonkardFirstPictureMs !== undefined,
    {timeout: 30000},
  );
  await push(page, Button.back);
  await page.waitForFunction(() => document.getElementById('notice').textContent === 'PAUSED');
  // Keys while paused are dropped, as in the window.
  await push(page, Button.y);
  await push(page, Button.back);
  await page.waitForFunction(() => document.getElementById('notice').hidden);
  await push(page, Button.y);
  await waitForKeys(page, 1);
  assert.deepEqual(await page.evaluate(() => window.flonkardTrace().match(/ key \d+/g)), [
    ' key 121',
  ]);
  await context.close();
});

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
