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
  up: 12,
  down: 13,
  left: 14,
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

async function openWithPad(address) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => session.consoleErrors.push(String(error)));
  await page.evaluateOnNewDocument(installPad);
  await page.goto(`${session.base}index.html${address}`);
  await page.waitForFunction(
    () =>
      document.documentElement.dataset.flonkard === 'running' &&
      window.flonkardFirstPictureMs !== undefined,
    {timeout: 30000},
  );
  return {context, page};
}

const focused = (page) =>
  page.evaluate(() => document.activeElement.id || document.activeElement.textContent);

// Moves the focus with the D-pad until it is on the control with that id.
async function focusOn(page, id, ways) {
  for (const way of ways) {
    if ((await focused(page)) === id) break;
    await push(page, way);
  }
  assert.equal(await focused(page), id);
}

// Once the game is over, the pad moves between the page's buttons with a
// ring to show where: it saves the recording, shares it, and plays again.
test('a gamepad alone saves, shares and plays again once the game is over', async () => {
  const {context, page} = await openWithPad('?seed=11&trace');
  // A pad cannot start the sound: the page says what can.
  await page.waitForFunction(() =>
    /Press a key or tap the screen to turn the sound on/.test(
      document.getElementById('notice').textContent,
    ),
  );
  await push(page, Button.b); // the help skipped
  await waitForKeys(page, 1);
  await push(page, Button.start); // skill 1
  await page.waitForFunction(() => / game 1\n/.test(window.flonkardTrace()), {timeout: 30000});
  await page.evaluate(() => document.getElementById('break').click());
  await page.waitForSelector('#confirm:not([hidden])');
  // The question takes the pad: B answers no, and the game goes on.
  await push(page, Button.b);
  await page.waitForSelector('#confirm', {hidden: true});
  await page.evaluate(() => document.getElementById('break').click());
  await page.waitForSelector('#confirm:not([hidden])');
  await focusOn(page, 'confirm-yes', [Button.left, Button.right, Button.up]);
  await push(page, Button.a);
  await waitForEnd(page);
  await page.waitForSelector('#recording-done:not([hidden])');
  assert.equal(await focused(page), 'Play again');
  await focusOn(page, 'save-recording', [Button.down, Button.left, Button.left, Button.left]);
  assert.equal(
    await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle),
    'solid',
  );
  const saved = page.evaluate(
    () =>
      new Promise((resolve) => {
        const click = HTMLAnchorElement.prototype.click;
        HTMLAnchorElement.prototype.click = function () {
          HTMLAnchorElement.prototype.click = click;
          resolve(this.download);
        };
      }),
  );
  await push(page, Button.a);
  assert.equal(await saved, 'flonkard.keys');
  await focusOn(page, 'share', [Button.right, Button.right]);
  await push(page, Button.a);
  await page.waitForFunction(() => document.getElementById('share-link').value !== '');
  await focusOn(page, 'Play again', [Button.up, Button.up, Button.left, Button.up, Button.left]);
  await push(page, Button.a);
  await page.waitForFunction(() => document.documentElement.dataset.flonkard === 'running');
  // Playing again, the pad plays: A is Enter.
  await push(page, Button.a);
  await page.waitForFunction(() => /^\d+ key 13$/m.test(window.flonkardTrace()), {
    timeout: 30000,
  });
  await context.close();
});

// Watching a recording, the pad's buttons are the replay player's, as in
// the window: A pauses, and the help lists the pad's buttons.
test('watching a recording, the pad drives the replay player', async () => {
  const {context, page} = await openWithPad('');
  const link = await page.evaluate(() =>
    Flonkard.recordings.linkFor(new TextEncoder().encode('seed 5\n0 ESC\n300 5\n9000 ESC\n')),
  );
  await page.goto('about:blank');
  await page.goto(link);
  await page.waitForSelector('#replay:not([hidden]) .replay-buttons button', {timeout: 60000});
  await push(page, Button.a);
  await page.waitForFunction(() =>
    /paused/.test(document.querySelector('.replay-status').textContent),
  );
  await push(page, Button.back); // the help
  await page.waitForSelector('.replay-help:not([hidden])');
  const help = await page.$eval('.replay-help', (e) => e.innerText);
  assert.match(help, /^A gamepad: /, help);
  assert.match(help, /A, Start\s+pause, go on/, help);
  assert.match(help, /D-pad left\s+back 5 s/, help);
  await context.close();
});

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
