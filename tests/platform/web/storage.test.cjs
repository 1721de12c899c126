// What the page keeps in the browser: the high-score file survives a
// reload and a restart of the browser, and the page plays offline once it
// has been loaded, the full program too once it has been fetched.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {test, before, after} = require('node:test');
const {Session, waitForEnd} = require('./session.cjs');

const session = new Session('storage');
before(() => session.start());
after(() => session.finish());

const storedScores = (page) =>
  page.evaluate(() => {
    const bytes = window.flonkardFile('highscor.dat');
    return bytes && new TextDecoder().decode(bytes);
  });

async function openLive() {
  const page = await session.open('');
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  return page;
}

test('the high-score file survives a reload and a restart of the browser', async () => {
  session.putBesidePage('short.keys', path.join(__dirname, 'keys', 'short.keys'));
  const page = await session.open('?keys=short.keys');
  await waitForEnd(page);
  const written = await storedScores(page);
  // The best score of skill 3 is the third of the nine lines.
  assert.equal(written.split(/\r?\n/)[2], '34');

  await page.goto(`${session.base}index.html`);
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  assert.equal(await storedScores(page), written);
  await page.close();

  await session.restartBrowser();
  const afterRestart = await openLive();
  assert.equal(await storedScores(afterRestart), written);
  await afterRestart.close();
});

// The full program (a keys file's, a recording's) is kept once it has been
// fetched, and plays offline too.
test('once loaded, the page plays without its server, and so does what it played before', async () => {
  session.putBesidePage('short.keys', path.join(__dirname, 'keys', 'short.keys'));
  const page = await openLive();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
  await page.goto(`${session.base}index.html?keys=short.keys`);
  await waitForEnd(page);
  const online = await page.evaluate(() => window.flonkardTrace());
  assert.match(online, / exit \d+\n$/);
  // Only what the service worker kept: the browser's own cache would hide
  // a file it did not.
  await page.setCacheEnabled(false);
  await session.stopServer();
  await page.goto(`${session.base}index.html`);
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.flonkardFile('flonkard.ini') !== null, {timeout: 30000});
  await page.goto(`${session.base}index.html?keys=short.keys`);
  await waitForEnd(page);
  assert.equal(await page.evaluate(() => window.flonkardTrace()), online);
  await page.close();
});

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
