// What the page says: every address it cannot run gives its reason in
// words over the picture, with a way on; what it does not understand is
// named; after a game "Play again" starts a new one without reloading.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {test, before, after} = require('node:test');
const {Session, waitForEnd} = require('./session.cjs');

const session = new Session('messages');
before(() => session.start());
after(() => session.finish());

const messageOf = (page) => page.$eval('#message', (e) => (e.hidden ? '' : e.innerText));

// Each address, what its message must say in a player's words, the way
// on it names, and what it keeps behind its details (never in sight).
const cases = [
  [
    '?keys=nosuchfile',
    /There is no file named nosuchfile beside the page\./,
    /Check the address and the file beside the page/,
    /cannot read nosuchfile[^]*The server answered 404/,
  ],
  ['?seed=abc', /seed=abc: expected a number 0\.\.4294967295/, /Check the address/, null],
  ['?seed=-1', /seed=-1: expected a number 0\.\.4294967295/, /Check the address/, null],
  [
    '?seed=99999999999999',
    /seed=99999999999999: expected a number 0\.\.4294967295/,
    /Check the address/,
    null,
  ],
  [
    '?keys=index.html',
    /index\.html is not a recording of a game/,
    /Check the address and the file beside the page/,
    /index\.html:1: expected a time in ms/,
  ],
  [
    '?keys=../etc/passwd',
    /keys=\.\.\/etc\/passwd: only a file beside the page can be named/,
    /Check the address/,
    null,
  ],
  ['?keys=', /keys= names no file/, /Check the address/, null],
  [
    '?keys=short.keys&replay=short.keys',
    /keys and replay cannot be given together/,
    /Check the address/,
    null,
  ],
  ['?seed=1&seed=2', /seed is given more than once/, /Check the address/, null],
];

test('every address the page cannot run says why, and what to do', async () => {
  session.putBesidePage('short.keys', path.join(__dirname, 'keys', 'short.keys'));
  for (const [query, says, wayOn, details] of cases) {
    const errorsBefore = session.consoleErrors.length;
    const page = await session.open(query);
    await waitForEnd(page);
    // The browser itself logs the missing file's 404; nothing else is an error.
    if (query === '?keys=nosuchfile') {
      const logged = session.consoleErrors.splice(errorsBefore);
      assert.ok(
        logged.every((e) => /404/.test(e)),
        logged.join('\n'),
      );
    }
    const message = await messageOf(page);
    assert.match(message, /^The game cannot start/, query);
    assert.match(message, says, `${query}: ${message}`);
    assert.match(message, wayOn, query);
    // No server's status code, no reader's line, unless asked for.
    assert.doesNotMatch(message, /404|:1:/, query);
    const behind = await page.$eval('#message', (e) =>
      [...e.querySelectorAll('details p')].map((p) => p.textContent).join('\n'),
    );
    if (details) assert.match(behind, details, query);
    else assert.equal(behind, '', query);
    // The way on: a game of one's own, the address made plain.
    await page.click('#message button');
    await page.waitForFunction(() => document.documentElement.dataset.flonkard === 'running');
    assert.equal(await page.evaluate(() => location.search), '');
    assert.equal(await messageOf(page), '');
    await page.close();
  }
});

test('what the address holds that the page does not understand is named', async () => {
  const page = await session.open('?seed=5&fbclid=x&speed=2');
  await page.waitForFunction(() => document.documentElement.dataset.flonkard === 'running');
  assert.match(
    await page.$eval('#status', (e) => e.textContent),
    /Not understood in the address, so not used: fbclid, speed/,
  );
  await page.close();
});

test('after a game, Play again starts a new one without reloading', async () => {
  const page = await session.open('?seed=11&trace');
  await page.waitForFunction(
    () =>
      document.documentElement.dataset.flonkard === 'running' &&
      window.flonkardFirstPictureMs !== undefined,
    {timeout: 30000},
  );
  await page.evaluate(() => {
    window.notReloaded = true;
  });
  await page.keyboard.down('Control');
  await page.keyboard.press('Pause');
  await page.keyboard.up('Control');
  await waitForEnd(page);
  assert.match(await messageOf(page), /The game was stopped \(Ctrl-Break\)/);
  await page.click('#message button');
  await page.waitForFunction(() => document.documentElement.dataset.flonkard === 'running');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => /^0 seed 11\n\d+ key 27\n/.test(window.flonkardTrace()), {
    timeout: 30000,
  });
  assert.equal(await page.evaluate(() => window.notReloaded), true);
  await page.close();
});

// The same but for the best score, which the first run has raised.
test('a keys file run again gives the same game', async () => {
  session.putBesidePage('short.keys', path.join(__dirname, 'keys', 'short.keys'));
  const page = await session.open('?keys=short.keys');
  await waitForEnd(page);
  const withoutBest = (trace) => trace.replace(/ high=\d+/g, '');
  const first = withoutBest(await page.evaluate(() => window.flonkardTrace()));
  assert.match(await messageOf(page), /The keys file ran to its last key/);
  await page.click('#message button'); // Run it again
  await page.waitForFunction(() => document.documentElement.dataset.flonkard === 'running');
  await waitForEnd(page);
  assert.equal(withoutBest(await page.evaluate(() => window.flonkardTrace())), first);
  await page.close();
});

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
