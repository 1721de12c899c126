// A phone, touch only: the keys show beside or under the picture and never
// over it, the page does not scroll, and a whole game is played from the
// help page to its end with taps alone (a held direction repeating, the
// jump, the skill, the answer to the question). The keys the game gets are
// those of the same game typed on a keyboard.
'use strict';

const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {KnownDevices} = require('puppeteer-core');
const {Session, waitForEnd, waitForQuestion} = require('./session.cjs');

const session = new Session('touch');
before(() => session.start());
after(() => session.finish());

const phone = KnownDevices['iPhone 13'];

// The keys the game read, as bytes, in order.
async function keysRead(page) {
  const trace = await page.evaluate(() => window.flonkardTrace());
  return [...trace.matchAll(/^\d+ key (\d+)$/gm)].map((m) => Number(m[1]));
}

async function waitForKeys(page, count) {
  await page.waitForFunction(
    (n) => (window.flonkardTrace().match(/^\d+ key \d+$/gm) || []).length >= n,
    {timeout: 30000, polling: 50},
    count,
  );
}

async function waitForTrace(page, pattern) {
  await page.waitForFunction(
    (source) => new RegExp(source, 'm').test(window.flonkardTrace()),
    {timeout: 60000, polling: 50},
    pattern.source,
  );
}

async function openPhone(viewport = phone.viewport) {
  const page = await session.browser.newPage();
  page.on('pageerror', (error) => session.consoleErrors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') session.consoleErrors.push(message.text());
  });
  await page.emulate({...phone, viewport});
  await page.goto(`${session.base}index.html?seed=11&trace`);
  await page.waitForFunction(
    () =>
      document.documentElement.dataset.flonkard === 'running' &&
      window.flonkardFirstPictureMs !== undefined,
    {timeout: 30000},
  );
  return page;
}

const boxOf = (page, selector) =>
  page.$eval(selector, (e) => {
    const box = e.getBoundingClientRect();
    return {x: box.x, y: box.y, width: box.width, height: box.height};
  });
const overlaps = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

for (const [shape, viewport] of [
  ['portrait', phone.viewport],
  [
    'landscape',
    {
      ...phone.viewport,
      width: phone.viewport.height,
      height: phone.viewport.width,
      isLandscape: true,
    },
  ],
]) {
  test(`${shape}: the keys are beside or under the picture, large enough, and nothing scrolls`, async () => {
    const page = await openPhone(viewport);
    const picture = await boxOf(page, '#screen');
    assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.02, JSON.stringify(picture));
    for (const selector of ['#pad', '#keys']) {
      const box = await boxOf(page, selector);
      assert.ok(box.width > 0 && box.height > 0, `${selector} shows`);
      assert.ok(!overlaps(box, picture), `${selector} ${JSON.stringify(box)} over the picture`);
      assert.ok(
        box.x >= 0 &&
          box.y >= 0 &&
          box.x + box.width <= viewport.width + 0.5 &&
          box.y + box.height <= viewport.height + 0.5,
        `${selector} off the screen`,
      );
    }
    const smallest = await page.$$eval('#keys button', (buttons) =>
      Math.min(
        ...buttons.map((b) =>
          Math.min(b.getBoundingClientRect().width, b.getBoundingClientRect().height),
        ),
      ),
    );
    assert.ok(smallest >= 44, `a key only ${smallest} px across`);
    const page_ = await page.evaluate(() => ({
      scroll: document.scrollingElement.scrollHeight - innerHeight,
      touchAction: getComputedStyle(document.body).touchAction,
    }));
    assert.ok(page_.scroll <= 0, `the page scrolls by ${page_.scroll} px`);
    assert.equal(page_.touchAction, 'none');
    await page.close();
  });
}

// The keyboard's key for each of the game's bytes here (an arrow is two).
const Typed = {13: 'Enter', 27: 'Escape', 57: '9', 110: 'n'};
const Arrows = {72: 'ArrowUp', 80: 'ArrowDown', 75: 'ArrowLeft', 77: 'ArrowRight'};

// The game by taps: the help page turned, the rest skipped, skill 9, steps
// right (held, so repeating) and down (by sliding the finger), the jump,
// then standing still until caught, and no to another game. Then the same
// keys typed, each once the game has read the one before.
test('a whole game by taps gives the game the keys of the same game typed', async () => {
  const page = await openPhone();
  const pad = await boxOf(page, '#pad');
  const tapKey = (key) => page.tap(`#keys button[data-key="${key}"]`);

  await tapKey('Enter');
  await waitForKeys(page, 1);
  await tapKey('Escape');
  await waitForKeys(page, 2);
  await tapKey('9');
  await waitForTrace(page, /^\d+ game 9$/);
  // Held right: the first press, and after the delay its repeats.
  const finger = await page.touchscreen.touchStart(pad.x + pad.width * 0.9, pad.y + pad.height / 2);
  await waitForKeys(page, 3 + 2 * 3);
  await finger.move(pad.x + pad.width / 2, pad.y + pad.height * 0.9);
  await waitForTrace(page, /^\d+ key 80$/);
  await finger.end();
  await tapKey('Escape');
  await waitForTrace(page, /^\d+ key 80$[^]*^\d+ key 27$/);
  await waitForQuestion(session, page);
  await tapKey('n');
  await waitForEnd(page);
  assert.match(await page.evaluate(() => window.flonkardTrace()), /\n\d+ exit 0\n$/);
  const byTaps = await keysRead(page);
  await page.close();

  const keys = [];
  for (let i = 0; i < byTaps.length; i++) {
    keys.push(byTaps[i] === 0 ? Arrows[byTaps[++i]] : Typed[byTaps[i]]);
  }
  assert.ok(keys.filter((k) => k === 'ArrowRight').length >= 3, `no repeat: ${keys}`);
  assert.equal(keys.indexOf(undefined), -1, `a key that was not tapped: ${byTaps}`);
  assert.deepEqual(keys.slice(0, 4), ['Enter', 'Escape', '9', 'ArrowRight']);
  assert.equal(keys[keys.length - 1], 'n');

  const typed = await session.open('?seed=11&trace');
  await typed.waitForFunction(
    () =>
      document.documentElement.dataset.flonkard === 'running' &&
      window.flonkardFirstPictureMs !== undefined,
    {timeout: 30000},
  );
  let count = 0;
  for (const key of keys) {
    if (key === 'n') await waitForQuestion(session, typed);
    await typed.keyboard.press(key);
    count += key.startsWith('Arrow') ? 2 : 1;
    await waitForKeys(typed, count);
  }
  await waitForEnd(typed);
  assert.deepEqual(await keysRead(typed), byTaps);
  await typed.close();
});

test('the Break key asks first, and going on leaves the game as it was', async () => {
  const page = await openPhone();
  await page.tap('#keys button[data-action="break"]');
  await page.waitForSelector('#confirm:not([hidden])');
  assert.equal(await page.$eval('#notice', (e) => e.textContent), 'PAUSED');
  await page.tap('#confirm-no');
  await page.waitForFunction(() => document.getElementById('notice').hidden);
  // The game goes on: a key reaches it, and the page did not end.
  await page.tap('#keys button[data-key="Escape"]');
  await waitForKeys(page, 1);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.flonkard), 'running');
  await page.close();
});

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
