// index.html?keys=NAME is the native --headless --keys NAME: the same
// trace, line for line, and the same final screen, pixel for pixel, with
// the page's shipped data and the high-score file it has stored.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {test, before, after} = require('node:test');
const {spawnSync} = require('node:child_process');
const {
  config,
  Session,
  waitForEnd,
  screenOf,
  runNative,
  firstDifference,
} = require('./session.cjs');

const keysFolder = path.join(__dirname, 'keys');
const session = new Session('native');
before(() => session.start());
after(() => session.finish());

async function runInPage(context, name) {
  const page = await session.open(`?keys=${name}`, context);
  await waitForEnd(page);
  const result = {
    trace: await page.evaluate(() => window.flonkardTrace()),
    screen: await screenOf(page),
    highScores: await page.evaluate(() => {
      const bytes = window.flonkardFile('highscor.dat');
      return bytes && Array.from(bytes);
    }),
  };
  await page.close();
  return result;
}

function assertSame(inPage, native, what) {
  assert.equal(inPage.trace, native.trace, `${what}: the traces differ`);
  assert.equal(
    firstDifference(inPage.screen, native.screen),
    null,
    `${what}: the final screens differ`,
  );
}

const cases = [
  ['short.keys', 'a few steps, then caught; stopped at the default time (exit 3)'],
  ['replay.keys', 'a whole game, yes at the question, a second game, no (exit 0)'],
  ['typeahead.keys', 'more keys typed ahead than the buffer holds'],
  ['break.keys', 'Ctrl-Break in the middle of a level (exit 255)'],
];

for (const [name, what] of cases) {
  test(`${name}: ${what}`, async () => {
    session.putBesidePage(name, path.join(keysFolder, name));
    // A fresh profile each time: nothing stored yet, as in a fresh folder.
    const context = await session.browser.createBrowserContext();
    const inPage = await runInPage(context, name);
    await context.close();
    const native = runNative(session, path.join(keysFolder, name), `fresh-${name}`);
    assert.match(inPage.trace, /^0 seed \d+\n/);
    assertSame(inPage, native, name);
  });
}

test('a later run reads the high scores that an earlier one stored', async () => {
  for (const name of ['short.keys', 'stand_still.keys']) {
    session.putBesidePage(name, path.join(keysFolder, name));
  }
  const context = await session.browser.createBrowserContext();
  await runInPage(context, 'short.keys');
  const later = await runInPage(context, 'stand_still.keys');
  await context.close();
  runNative(session, path.join(keysFolder, 'short.keys'), 'one-after-another');
  const native = runNative(session, path.join(keysFolder, 'stand_still.keys'), 'one-after-another');
  // No score this time, but the best one of the earlier game stands.
  assert.match(later.trace, / end caught=1 level=1 score=0 high=34\n/);
  assertSame(later, native, 'the later run');
  assert.deepEqual(
    Buffer.from(later.highScores),
    fs.readFileSync(path.join(native.folder, 'highscor.dat')),
  );
});

// The page reads its address with the program's own parser: what cannot
// be used is refused in the same words, with the same exit code.
test('a value that cannot be used gets the words of the command line', async () => {
  session.putBesidePage('short.keys', path.join(keysFolder, 'short.keys'));
  const cases = [
    ['?keys=short.keys&seed=many', ['--headless', '--keys', 'short.keys', '--seed', 'many']],
    [
      '?keys=short.keys&seed=4294967296',
      ['--headless', '--keys', 'short.keys', '--seed', '4294967296'],
    ],
    ['?keys=absent.keys', ['--headless', '--keys', 'absent.keys']],
    ['?replay=absent.keys', ['--replay', 'absent.keys']],
  ];
  for (const [query, nativeArgs] of cases) {
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    const said = [];
    page.on('console', (message) => {
      if (message.type() === 'warn' || message.type() === 'warning') said.push(message.text());
    });
    await page.goto(`${session.base}index.html${query}`);
    await waitForEnd(page);
    const note = await page.evaluate(() => document.getElementById('message').innerText);
    await context.close();
    const native = spawnSync(config.flonkard, nativeArgs, {
      cwd: session.siteFolder,
      encoding: 'latin1',
    });
    assert.equal(native.status, 2, `${query}: the native exit code`);
    assert.deepEqual(said, [native.stderr.trimEnd()], query);
    assert.match(note, /^The game cannot start/, query);
  }
});

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
