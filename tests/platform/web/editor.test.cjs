// The editor on the page and the share links of mazes: a click on a cell
// and Ctrl+S change that cell's byte in the player's own board file and
// nothing else, Ctrl+Z and Ctrl+S give the file back, and Download gives
// the three files; a game played on those mazes shares as one link with
// its mazes, which plays in another browser the same game as the native
// program on the same files, and edited there becomes that browser's own;
// a damaged link or one of another version is refused with its words, and
// nothing plays.
'use strict';

const assert = require('node:assert/strict');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {test, before, after} = require('node:test');
const {KnownDevices} = require('puppeteer-core');
const {config, Session, waitForEnd} = require('./session.cjs');

const session = new Session('editor');
before(() => session.start());
after(() => session.finish());

const shippedBoard = fs.readFileSync(path.join(config.data, 'board.dat'));
// Where the byte of the first board's cell (column, row) is: after the
// count line, 22 rows of 39 characters and CR LF.
const firstRow = shippedBoard.indexOf('\r\n') + 2;
const cellAt = (column, row) => firstRow + (row - 1) * 41 + (column - 1);

// The page's files of its data sets, as the game sees them.
const fileOf = (page, name) =>
  page.evaluate((n) => {
    const bytes = window.flonkardFile(n);
    return bytes ? Array.from(bytes) : null;
  }, name);

async function ctrl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

// Downloads by the page's links, caught as they are clicked: {name: bytes}.
function catchDownloads(page, count) {
  return page.evaluate(
    (wanted) =>
      new Promise((resolve) => {
        const click = HTMLAnchorElement.prototype.click;
        const got = {};
        HTMLAnchorElement.prototype.click = async function () {
          got[this.download] = Array.from(
            new Uint8Array(await (await fetch(this.href)).arrayBuffer()),
          );
          if (Object.keys(got).length === wanted) {
            HTMLAnchorElement.prototype.click = click;
            resolve(got);
          }
        };
      }),
    count,
  );
}

async function startEditor(page) {
  await page.waitForFunction(() => document.documentElement.dataset.flonkard === 'running', {
    timeout: 30000,
  });
  await Promise.all([page.waitForNavigation(), page.click('#edit')]);
  // The editor takes the mouse once its screen is shown.
  await page.waitForFunction(
    () =>
      document.body.classList.contains('editing') && window.flonkardFirstPictureMs !== undefined,
    {timeout: 30000},
  );
}

let editedFiles = null; // the player's own files once edited, by name

test('a click on a cell and Ctrl+S change that byte of the board file, and Download gives the files', async () => {
  const page = await session.open('');
  await startEditor(page);
  const board = await (await page.$('#screen')).boundingBox();
  // The middle of the cell (column 2, row 2), a corridor, by the board's
  // layout on the game's screen: 16 x 14 pixels a cell.
  // The cell's middle pixel on the screen, drawn anew once the click is
  // taken: the mouse and the keys come to the editor by ways of their own.
  const middle = (14 * 2 + 7) * 640 + 16 * 2;
  const before = await page.evaluate((at) => window.flonkardScreen()[at], middle);
  await page.mouse.click(
    board.x + ((16 * 2) / 640) * board.width,
    board.y + ((14 * 2 + 7) / 350) * board.height,
  );
  await page.waitForFunction((at, was) => window.flonkardScreen()[at] !== was, {}, middle, before);
  assert.equal(shippedBoard[cellAt(2, 2)], 0x20);
  await ctrl(page, 'KeyS');
  await page.waitForFunction(
    (at) => {
      const bytes = window.flonkardFile('mine/board.dat');
      return bytes && bytes[at] !== 0x20;
    },
    {timeout: 10000},
    cellAt(2, 2),
  );
  const saved = Buffer.from(await fileOf(page, 'mine/board.dat'));
  assert.equal(saved.length, shippedBoard.length);
  const differ = [...saved.keys()].filter((i) => saved[i] !== shippedBoard[i]);
  assert.deepEqual(differ, [cellAt(2, 2)]);
  assert.equal(String.fromCharCode(saved[cellAt(2, 2)]), '#');

  // Taken back and saved: the shipped bytes again.
  await ctrl(page, 'KeyZ');
  await ctrl(page, 'KeyS');
  await page.waitForFunction(
    (at) => window.flonkardFile('mine/board.dat')[at] === 0x20,
    {timeout: 10000},
    cellAt(2, 2),
  );
  assert.ok(Buffer.from(await fileOf(page, 'mine/board.dat')).equals(shippedBoard));

  // Made again and saved, then the editor left: Download gives the three
  // files as saved.
  await ctrl(page, 'KeyY');
  await ctrl(page, 'KeyS');
  await page.waitForFunction(
    (at) => window.flonkardFile('mine/board.dat')[at] !== 0x20,
    {timeout: 10000},
    cellAt(2, 2),
  );
  await page.keyboard.press('Escape');
  await waitForEnd(page);
  assert.match(await page.$eval('#message', (e) => e.innerText), /The editor is closed/);
  const downloads = catchDownloads(page, 3);
  await page.click('#mazes summary');
  await page.click('#download-data');
  editedFiles = await downloads;
  assert.deepEqual(Object.keys(editedFiles).sort(), ['board.dat', 'figures.dat', 'flonkard.ini']);
  assert.ok(Buffer.from(editedFiles['board.dat']).equals(saved));
  for (const name of ['figures.dat', 'flonkard.ini']) {
    assert.ok(Buffer.from(editedFiles[name]).equals(fs.readFileSync(path.join(config.data, name))));
  }
  await page.close();
});

// The native game on the edited files: the recording's trace.
function nativeTrace(recording) {
  const folder = path.join(session.folder, 'native-edited');
  fs.mkdirSync(folder, {recursive: true});
  for (const [name, bytes] of Object.entries(editedFiles)) {
    fs.writeFileSync(path.join(folder, name), Buffer.from(bytes));
  }
  fs.writeFileSync(path.join(folder, 'game.keys'), recording);
  const run = spawnSync(
    config.flonkard,
    ['--headless', '--keys', 'game.keys', '--trace', 'trace.txt'],
    {cwd: folder},
  );
  assert.ok(run.status === 0 || run.status === 255, String(run.stderr));
  return fs.readFileSync(path.join(folder, 'trace.txt'), 'latin1');
}

test('a game on the edited mazes shares as one link that plays in another browser as natively', async () => {
  assert.ok(editedFiles, 'the editor test made the mazes');
  const page = await session.open('');
  await page.waitForFunction(() => document.documentElement.dataset.flonkard === 'running', {
    timeout: 30000,
  });
  await page.click('#mazes summary');
  await Promise.all([page.waitForNavigation(), page.select('#data-set', 'mine')]);
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  // Past the help, skill 3, a few steps, then Ctrl-Break ends the game.
  await page.keyboard.press('Escape');
  await page.keyboard.press('Digit3');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  await ctrl(page, 'KeyC');
  await waitForEnd(page);
  await page.waitForSelector('#recording-done:not([hidden])');
  const saved = catchDownloads(page, 1);
  await page.click('#save-recording');
  const recording = Buffer.from((await saved)['flonkard.keys']);
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('share-link').value !== '');
  const link = await page.$eval('#share-link', (field) => field.value);
  assert.match(link, /#data=1\.[A-Za-z0-9_-]+$/);
  await page.close();

  // Another browser: nothing of the first one's storage.
  const other = await session.browser.createBrowserContext();
  const watched = await other.newPage();
  watched.on('pageerror', (error) => session.consoleErrors.push(String(error)));
  await watched.goto(link);
  await watched.waitForFunction(() => document.documentElement.dataset.flonkard === 'offered', {
    timeout: 30000,
  });
  const offer = await watched.$eval('#message', (e) => e.innerText);
  assert.match(offer, /Mazes shared with you/);
  assert.match(offer, /and a game played on them/);
  await watched.click('#message ::-p-text(Watch the game)');
  await watched.waitForFunction(() => !document.getElementById('replay').hidden, {
    timeout: 30000,
  });
  await watched.click('#replay button[data-key="End"]');
  await watched.waitForFunction(
    () => /the end/.test(document.querySelector('.replay-status').textContent),
    {timeout: 30000},
  );
  await ctrl(watched, 'KeyC');
  await waitForEnd(watched);
  const trace = await watched.evaluate(() => window.flonkardTrace());
  assert.match(trace, /^0 seed \d+\n/);
  assert.equal(trace, nativeTrace(recording));

  // Edited there, the shared mazes become that browser's own.
  const editing = await other.newPage();
  editing.on('pageerror', (error) => session.consoleErrors.push(String(error)));
  await editing.goto(link);
  await editing.waitForFunction(() => document.documentElement.dataset.flonkard === 'offered', {
    timeout: 30000,
  });
  await editing.click('#message ::-p-text(Edit them)');
  await editing.click('#message ::-p-text(Make them mine and edit)');
  await editing.waitForFunction(
    () =>
      document.body.classList.contains('editing') && window.flonkardFirstPictureMs !== undefined,
    {timeout: 30000},
  );
  const taken = await fileOf(editing, 'mine/board.dat');
  assert.ok(Buffer.from(taken).equals(Buffer.from(editedFiles['board.dat'])));
  await other.close();
});

// On a phone: the grid a finger wide, a tap painting a corridor where
// "Corridor" says so, the editor's Save key saving, "Zoom" the whole
// screen again.
test('a finger edits on a grid large enough, with the editor keys', async () => {
  const page = await session.browser.newPage();
  page.on('pageerror', (error) => session.consoleErrors.push(String(error)));
  await page.emulate(KnownDevices['iPhone 13']);
  await page.goto(`${session.base}index.html`);
  await startEditor(page);
  const width = () => page.$eval('#screen', (e) => e.getBoundingClientRect().width);
  assert.ok((await width()) >= 1280, `the picture is ${await width()} px wide`);
  const before = Buffer.from(await fileOf(page, 'mine/board.dat'));
  assert.equal(String.fromCharCode(before[cellAt(3, 4)]), '#');
  await page.tap('#keys button[data-action="corridor"]');
  assert.equal(await page.$eval('#keys [data-action="corridor"]', (e) => e.ariaPressed), 'true');
  const middle = (14 * 4 + 7) * 640 + 16 * 3;
  const was = await page.evaluate((at) => window.flonkardScreen()[at], middle);
  const box = await (await page.$('#screen')).boundingBox();
  await page.touchscreen.tap(
    box.x + ((16 * 3) / 640) * box.width,
    box.y + ((14 * 4 + 7) / 350) * box.height,
  );
  await page.waitForFunction((at, old) => window.flonkardScreen()[at] !== old, {}, middle, was);
  await page.tap('#keys button[data-key="Ctrl+s"]');
  await page.waitForFunction(
    (at) => window.flonkardFile('mine/board.dat')[at] === 0x20,
    {timeout: 10000},
    cellAt(3, 4),
  );
  const saved = Buffer.from(await fileOf(page, 'mine/board.dat'));
  assert.deepEqual(
    [...saved.keys()].filter((i) => saved[i] !== before[i]),
    [cellAt(3, 4)],
  );
  await page.tap('#keys button[data-action="zoom"]');
  await page.waitForFunction(
    () => document.getElementById('screen').getBoundingClientRect().width < 400,
  );
  await page.close();
});

test('a damaged share link, or one of another version, is refused with its words', async () => {
  const good = await (async () => {
    const page = await session.open('');
    await page.waitForFunction(() => document.documentElement.dataset.flonkard === 'running', {
      timeout: 30000,
    });
    const made = await page.evaluate(() => Flonkard.dataSets.linkOf(''));
    await page.close();
    return new URL(made.link).hash.slice('#data='.length);
  })();
  const middle = Math.floor(good.length / 2);
  const changed =
    good.slice(0, middle) + (good[middle] === 'A' ? 'B' : 'A') + good.slice(middle + 1);
  const cases = [
    ['cut short', good.slice(0, good.length - 10), /The share link is damaged/],
    ['one character changed', changed, /The share link is damaged/],
    [
      'of a later version',
      `2${good.slice(1)}`,
      /of version 2, and this game reads links of version 1/,
    ],
  ];
  for (const [what, text, says] of cases) {
    const page = await session.browser.newPage();
    await page.goto(`${session.base}index.html#data=${text}`);
    await waitForEnd(page);
    const message = await page.$eval('#message', (e) => e.innerText);
    assert.match(message, /The share link cannot be opened/, what);
    assert.match(message, says, what);
    // Nothing was played: no game ran, no set was kept.
    assert.equal(await page.evaluate(() => window.flonkardTrace()), '', what);
    assert.equal(await page.evaluate(() => window.flonkardFirstPictureMs), undefined, what);
    await page.close();
  }
});

test('no console errors', () => {
  assert.deepEqual(session.consoleErrors, []);
});
