// Recordings on the page: a share link carries a recording and plays it in
// the page's replay player, the same game as the native program's (trace
// and final screen), jumps included; a recording made with other data is
// refused in the program's words; a live game offers its recording, to
// save, to watch again and to share; a recording file opened from the
// picker plays.
'use strict';

const assert = require('node:assert/strict');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {test, before, after} = require('node:test');
const {
  config,
  Session,
  waitForEnd,
  screenOf,
  runNative,
  firstDifference,
} = require('./session.cjs');

const session = new Session('recordings');
before(() => session.start());
after(() => session.finish());

// A recording as the program writes one (seed, data line, keys with their
// times), of the keys file name played headless with the data of folder.
function record(name, dataFolder) {
  const folder = path.join(session.folder, `record-${name}-${path.basename(dataFolder)}`);
  if (fs.existsSync(path.join(folder, 'made.keys'))) return path.join(folder, 'made.keys');
  fs.mkdirSync(folder);
  for (const file of ['flonkard.ini', 'board.dat', 'figures.dat']) {
    fs.copyFileSync(path.join(dataFolder, file), path.join(folder, file));
  }
  const run = spawnSync(
    config.flonkard,
    [
      '--headless',
      '--keys',
      path.join(__dirname, 'keys', name),
      '--record',
      'made.keys',
      'flonkard.ini',
    ],
    {cwd: folder},
  );
  assert.ok(run.status === 0 || run.status === 3, String(run.stderr));
  return path.join(folder, 'made.keys');
}

// The page's share link for the recording, made by the page itself.
async function shareLink(recordingPath, query = '') {
  const page = await session.open(query);
  const link = await page.evaluate(
    (bytes) => Flonkard.recordings.linkFor(new Uint8Array(bytes)),
    Array.from(fs.readFileSync(recordingPath)),
  );
  await page.close();
  return link;
}

async function openLink(link) {
  const page = await session.browser.newPage();
  page.on('pageerror', (error) => session.consoleErrors.push(String(error)));
  await page.goto(link);
  return page;
}

const statusOf = (page) =>
  page.evaluate(() =>
    document.getElementById('replay').hidden
      ? ''
      : document.querySelector('.replay-status').textContent,
  );

test('a share link plays its recording in the replay player, the same game as the program', async () => {
  const recording = record('replay.keys', config.data);
  const link = await shareLink(recording, '?trace');
  assert.match(link, /\?trace#recording=[A-Za-z0-9_-]+$/);
  const page = await openLink(link);
  // The player shows where it stands; End jumps to the recording's end at
  // once, and Ctrl-Break leaves it there.
  await page.waitForFunction(() => !document.getElementById('replay').hidden, {timeout: 30000});
  assert.match(await statusOf(page), /^0:0\d\.\d{3} \/ 4:1\d\.\d{3}/);
  await page.click('#replay button[data-key="End"]');
  await page.waitForFunction(
    () => /the end/.test(document.querySelector('.replay-status').textContent),
    {timeout: 30000},
  );
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
  await waitForEnd(page);
  // Ctrl-Break ends the player as it ends the game: the trace is the
  // recorded game's up to its last line, which says so.
  const native = runNative(session, recording, 'native-replay');
  const trace = await page.evaluate(() => window.flonkardTrace());
  const allButLast = (text) => text.slice(0, text.lastIndexOf('\n', text.length - 2) + 1);
  assert.equal(allButLast(trace), allButLast(native.trace));
  assert.match(trace, / exit 255\n$/);
  assert.equal(firstDifference(await screenOf(page), native.screen), null);
  await page.close();
});

// A live game starts without what only the replay player needs; the full
// program comes the first time a run needs it, and the live one is not
// fetched for a run it does not play.
test('a live game loads the live program alone, a share link the full one', async () => {
  const link = await shareLink(record('replay.keys', config.data));
  async function programsFetched(address, ready) {
    const page = await session.browser.newPage();
    page.on('pageerror', (error) => session.consoleErrors.push(String(error)));
    const fetched = new Set();
    page.on('request', (request) => fetched.add(path.basename(new URL(request.url()).pathname)));
    await page.goto(address);
    await page.waitForFunction(ready, {timeout: 30000});
    await page.close();
    return [...fetched].filter((name) => /^flonkard(-full)?\.(js|wasm|data)$/.test(name)).sort();
  }
  const shown = () => window.flonkardFirstPictureMs !== undefined;
  assert.deepEqual(await programsFetched(`${session.base}index.html`, shown), [
    'flonkard.data',
    'flonkard.js',
    'flonkard.wasm',
  ]);
  const watching = () =>
    !document.getElementById('replay').hidden && window.flonkardFirstPictureMs !== undefined;
  assert.deepEqual(await programsFetched(link, watching), [
    'flonkard-full.data',
    'flonkard-full.js',
    'flonkard-full.wasm',
    'flonkard.js',
  ]);
});

// The replay player's clock, "1:35.250 / ...", in ms.
function clockMs(status) {
  const [, minutes, seconds] = /^(\d+):(\d+\.\d{3})/.exec(status);
  return Math.round((Number(minutes) * 60 + Number(seconds)) * 1000);
}

test("a jump shows the moment's picture, a headless shot's, and the game plays on from there", async () => {
  const recording = record('replay.keys', config.data);
  const page = await openLink(await shareLink(recording));
  await page.waitForFunction(() => !document.getElementById('replay').hidden, {timeout: 30000});
  // Paused, then a third of the way along the bar, then 30 s back.
  await page.keyboard.press('Space');
  await page.waitForFunction(() =>
    /paused/.test(document.querySelector('.replay-status').textContent),
  );
  const box = await (await page.$('.replay-bar')).boundingBox();
  await page.mouse.click(box.x + box.width / 3, box.y + box.height / 2);
  await page.waitForFunction(
    () => /^1:2\d/.test(document.querySelector('.replay-status').textContent),
    {timeout: 30000},
  );
  await page.keyboard.press('ArrowDown');
  await page.waitForFunction(
    () => /^0:5\d/.test(document.querySelector('.replay-status').textContent),
    {timeout: 30000},
  );
  const at = clockMs(await statusOf(page));
  const shot = runNative(session, recording, 'native-shot', ['--shot', `${at}:at.png`]);
  const indices = spawnSync(config.pngIndices, [path.join(shot.folder, 'at.png')]);
  assert.equal(firstDifference(await screenOf(page), indices.stdout), null, `at ${at} ms`);
  // Going on, the clock runs from there.
  await page.keyboard.press('Space');
  await page.waitForFunction(
    (from) => {
      const [, m, sec] = /^(\d+):(\d+\.\d{3})/.exec(
        document.querySelector('.replay-status').textContent,
      );
      return (Number(m) * 60 + Number(sec)) * 1000 > from + 300;
    },
    {timeout: 30000},
    at,
  );
  await page.close();
});

const messageOf = (page) => page.$eval('#message', (e) => (e.hidden ? '' : e.innerText));

test("a recording made with other data is refused, in the player's words", async () => {
  const otherData = path.join(__dirname, '..', '..', 'rules', 'game');
  const recording = record('short.keys', otherData);
  const page = await session.browser.newPage();
  const said = [];
  page.on('console', (message) => said.push(message.text()));
  await page.goto(await shareLink(recording));
  await waitForEnd(page);
  assert.ok(
    said.some((line) => /recorded with another [a-z]+ file; not replayed/.test(line)),
    said.join('\n'),
  );
  const message = await messageOf(page);
  assert.match(
    message,
    /The share link was made with another [a-z]+ file: a recording plays only on the data it was made with\./,
  );
  assert.match(message, /Ask for the link again/);
  assert.doesNotMatch(message, /not replayed|Check the address/);
  await page.close();
});

// Opened from a file, the message names the file and asks for another.
test('a file opened from the picker and refused says so by its name', async () => {
  const otherData = path.join(__dirname, '..', '..', 'rules', 'game');
  const notes = path.join(session.folder, 'notes.txt');
  fs.writeFileSync(notes, 'shopping: eggs, milk\n');
  const cases = [
    [notes, /notes\.txt is not a recording of a game/],
    [record('short.keys', otherData), /made\.keys was made with another [a-z]+ file/],
  ];
  for (const [file, says] of cases) {
    const page = await session.open('');
    const picker = await page.$('#recording-file');
    await Promise.all([page.waitForNavigation(), picker.uploadFile(file)]);
    await waitForEnd(page);
    const message = await messageOf(page);
    assert.match(message, says, file);
    assert.match(message, /Choose another recording, or play a game of your own\./, file);
    assert.doesNotMatch(message, /Check the address|:1:/, file);
    await page.close();
  }
});

test('after a live game the page offers its recording: saved, watched again, shared', async () => {
  const page = await session.open('');
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  // Past the help, skill 3, a few steps, then Ctrl-Break ends the game.
  await page.keyboard.press('Escape');
  await page.keyboard.press('Digit3');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
  await waitForEnd(page);
  await page.waitForSelector('#recording-done:not([hidden])');
  const saved = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const click = HTMLAnchorElement.prototype.click;
        HTMLAnchorElement.prototype.click = async function () {
          HTMLAnchorElement.prototype.click = click;
          resolve({name: this.download, text: await (await fetch(this.href)).text()});
        };
        document.getElementById('save-recording').click();
      }),
  );
  assert.equal(saved.name, 'flonkard.keys');
  assert.match(saved.text, /^# flonkard recording\nseed \d+\n/);
  assert.match(saved.text, /\n\d+ BREAK\n$/);
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('share-link').value !== '');
  const link = await page.$eval('#share-link', (field) => field.value);
  assert.match(link, /#recording=/);
  await Promise.all([page.waitForNavigation(), page.click('#watch-again')]);
  assert.equal(page.url(), link);
  await page.waitForFunction(() => !document.getElementById('replay').hidden, {timeout: 30000});
  await page.close();
});

test('a recording file opened from the picker plays in the player', async () => {
  const recording = record('short.keys', config.data);
  const page = await session.open('');
  const picker = await page.$('#recording-file');
  await Promise.all([page.waitForNavigation(), picker.uploadFile(recording)]);
  assert.match(page.url(), /#recording=/);
  await page.waitForFunction(() => !document.getElementById('replay').hidden, {timeout: 30000});
  await page.close();
});

// How long the page went without a turn, in ms, since the last call: the
// longest gap between the ticks of a timer that wants one every 20 ms.
const watchTurns = (page) =>
  page.evaluateOnNewDocument(() => {
    let last = performance.now();
    window.longestWithoutTurn = 0;
    setInterval(() => {
      const now = performance.now();
      window.longestWithoutTurn = Math.max(window.longestWithoutTurn, now - last);
      last = now;
    }, 20);
  });

test('a recording as long as a keys file may be keeps the tab answering while the player measures it', async () => {
  const latest = path.join(session.folder, 'latest.keys');
  fs.writeFileSync(latest, '# flonkard recording\nseed 5\n0 ESC\n86400000 5\n');
  const link = await shareLink(latest);
  const page = await session.browser.newPage();
  page.on('pageerror', (error) => session.consoleErrors.push(String(error)));
  await watchTurns(page);
  // A slower machine: a pass that held the tab would hold it for seconds.
  const cdp = await page.target().createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  const started = Date.now();
  await page.goto(link);
  await page.waitForFunction(() => !document.getElementById('replay').hidden, {timeout: 60000});
  const measured = Date.now() - started;
  // The game's end, which its last key starts.
  assert.match(await statusOf(page), / \/ 24:00:\d\d\.\d{3}/);
  // A jump to the end plays the whole day again, up to the replay
  // question, which the recording does not answer.
  await page.click('#replay button[data-key="End"]');
  await page.waitForFunction(
    () => {
      const [, now, end] = /^(\S+) \/ (\S+)/.exec(
        document.querySelector('.replay-status').textContent,
      );
      return now === end;
    },
    {timeout: 60000},
  );
  const longest = await page.evaluate(() => window.longestWithoutTurn);
  console.log(`measured in ${measured} ms, longest without a turn ${Math.round(longest)} ms`);
  assert.ok(longest < 500, `the page had no turn for ${Math.round(longest)} ms`);
  await page.close();
});

test('a share link whose key lies past 24 hours is refused with its line', async () => {
  const page = await session.browser.newPage();
  const said = [];
  page.on('console', (message) => said.push(message.text()));
  await page.goto(`${session.base}index.html#recording=M1BwDXbmsjTAAAqmXAA`);
  await waitForEnd(page);
  assert.ok(
    said.some((line) => /:2: time 9000000000000000000 is past 24 hours of game time/.test(line)),
    said.join('\n'),
  );
  await page.close();
});

test('played straight through or jumped to, the end shows the same: its whole time, held', async () => {
  const recording = record('replay.keys', config.data);
  const page = await openLink(await shareLink(recording));
  await page.waitForFunction(() => !document.getElementById('replay').hidden, {timeout: 30000});
  // Up to 16x, so that the four minutes play through in seconds.
  for (let i = 0; i < 4; i++) await page.keyboard.press('Equal');
  const atTheEnd = () =>
    page.waitForFunction(
      () =>
        /the end \(Ctrl-Break leaves\)/.test(document.querySelector('.replay-status').textContent),
      {timeout: 60000},
    );
  await atTheEnd();
  const through = await statusOf(page);
  const [, now, total] = /^(\S+) \/ (\S+)/.exec(through);
  assert.equal(now, total, through);
  await page.keyboard.press('Home');
  await page.waitForFunction(
    () => !/the end/.test(document.querySelector('.replay-status').textContent),
    {timeout: 30000},
  );
  await page.keyboard.press('End');
  await atTheEnd();
  assert.equal(await statusOf(page), through);
  await page.close();
});
