// The live page as a player meets it: it loads without a console error,
// the keys typed reach the game (help page, skill prompt, maze), and the
// Break button ends the game once the player has said so. (The picture
// itself is checked in picture.test.cjs.)
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {test, before, after} = require('node:test');
const {config, Session, waitForEnd} = require('./session.cjs');

const session = new Session('live');
before(() => session.start());
after(() => session.finish());

async function waitForTrace(page, pattern) {
  await page.waitForFunction(
    (source) => new RegExp(source, 'm').test(window.flonkardTrace()),
    {timeout: 30000, polling: 50},
    pattern.source,
  );
}

// The volume starts at the program's default, steps by its step (F7 and
// F8, as in the window, and the slider), and is remembered over a reload.
test("the volume is the program's: its default, its step, and remembered", async () => {
  const context = await session.browser.createBrowserContext();
  const page = await session.open('', context);
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  const volume = () => page.$eval('#volume', (e) => [e.value, e.step, e.title]);
  await page.waitForFunction(() => document.getElementById('volume').value === '70');
  assert.deepEqual(await volume(), ['70', '10', 'Volume 70 (F7 softer, F8 louder)']);
  await page.keyboard.press('F8');
  await page.waitForFunction(() => document.getElementById('notice').textContent === 'volume 80');
  await page.keyboard.press('F7');
  await page.keyboard.press('F7');
  await page.waitForFunction(() => document.getElementById('notice').textContent === 'volume 60');
  await page.reload();
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  assert.deepEqual((await volume()).slice(0, 2), ['60', '10']);
  await context.close();
});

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
    return {
      width: box.width,
      height: box.height,
      stageWidth: stage.width,
      stageHeight: stage.height,
      rendering: getComputedStyle(canvas).imageRendering,
    };
  });
  assert.ok(Math.abs(shape.width / shape.height - 4 / 3) < 0.01, JSON.stringify(shape));
  // It fills the stage one way or the other.
  assert.ok(
    shape.width >= shape.stageWidth - 1 || shape.height >= shape.stageHeight - 1,
    JSON.stringify(shape),
  );
  assert.ok(['pixelated', 'crisp-edges'].includes(shape.rendering), shape.rendering);
  await page.close();
});

// The site's server compresses what it can for a browser that asks.
function fetchRaw(url, headers) {
  return new Promise((resolve, reject) => {
    require('node:http')
      .get(url, {headers}, (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () => resolve({headers: response.headers, body: Buffer.concat(chunks)}));
      })
      .on('error', reject);
  });
}

test('the files come compressed where the browser asks for it', async () => {
  for (const file of ['flonkard.wasm', 'flonkard.js', 'index.html', 'flonkard.data']) {
    const onDisk = fs.readFileSync(path.join(config.site, file));
    const asked = await fetchRaw(`${session.base}${file}`, {
      'Accept-Encoding': 'gzip, deflate, br',
    });
    assert.equal(asked.headers['content-encoding'], 'gzip', file);
    assert.ok(
      asked.body.length < onDisk.length,
      `${file}: ${asked.body.length} of ${onDisk.length}`,
    );
    assert.ok(zlib.gunzipSync(asked.body).equals(onDisk), file);
    const plain = await fetchRaw(`${session.base}${file}`, {});
    assert.equal(plain.headers['content-encoding'], undefined, file);
    assert.ok(plain.body.equals(onDisk), file);
  }
  const wasm = await fetchRaw(`${session.base}flonkard.wasm`, {});
  assert.equal(wasm.headers['content-type'], 'application/wasm');
});

test('the page can be installed as an app', async () => {
  const page = await session.open('');
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  await page.evaluate(() => navigator.serviceWorker.ready);
  const client = await page.createCDPSession();
  const manifest = await client.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.display, 'fullscreen');
  assert.ok(parsed.icons.length > 0);
  const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  await page.close();
});

test('a page from a host with no score server has no Scores button, and plays as it comes', async () => {
  const page = await session.open('');
  await page.waitForFunction(() => document.documentElement.dataset.scoreServer !== undefined, {
    timeout: 30000,
  });
  assert.equal(await page.evaluate(() => document.documentElement.dataset.scoreServer), 'none');
  assert.equal(await page.$eval('#scores', (e) => e.hidden), true);
  await page.waitForFunction(() => document.documentElement.dataset.flonkard === 'running', {
    timeout: 30000,
  });
  await page.close();
});

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
