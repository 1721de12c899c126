// The page's picture is the window's: at any size the canvas holds, to the
// device pixel, what the window's scaler makes of the screen at that size
// (readable below 640x350 too), drawn again when the size changes, even
// after the run; the Screenshot button saves what F12 saves in the window.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {spawnSync} = require('node:child_process');
const zlib = require('node:zlib');
const {test, before, after} = require('node:test');
const {config, Session, waitForEnd, screenOf} = require('./session.cjs');

const session = new Session('picture');
before(() => session.start());
after(() => session.finish());

// What the window's scaler makes of a screen at width x height, R G B.
function windowPicture(screen, width, height) {
  const run = spawnSync(config.scaledPicture, [String(width), String(height)], {
    input: screen,
    maxBuffer: 64 << 20,
  });
  if (run.status !== 0) throw new Error(`scaled_picture: ${run.stderr}`);
  return run.stdout;
}

async function canvasPicture(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array((rgba.length / 4) * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4) {
      rgb[j++] = rgba[i];
      rgb[j++] = rgba[i + 1];
      rgb[j++] = rgba[i + 2];
    }
    const box = canvas.getBoundingClientRect();
    return {
      width: canvas.width,
      height: canvas.height,
      cssWidth: box.width,
      cssHeight: box.height,
      rgb: Array.from(rgb),
    };
  });
}

function firstDifferentPixel(a, b, width) {
  for (let i = 0; i < a.length; i++) {
    if (a[i] !== b[i]) return `(${Math.floor(i / 3) % width}, ${Math.floor(i / 3 / width)})`;
  }
  return null;
}

// Viewports whose pictures come out smaller than the screen (where letters
// dropped out of a picture scaled by the browser), about 892 x 669 and,
// at twice the pixel density, about 1280 x 960.
const sizes = [
  {width: 362, height: 560, deviceScaleFactor: 1},
  {width: 892, height: 820, deviceScaleFactor: 1},
  {width: 660, height: 660, deviceScaleFactor: 2},
];

test("at three sizes the canvas is the window's picture, pixel for pixel", async () => {
  session.putBesidePage('short.keys', path.join(__dirname, 'keys', 'short.keys'));
  const page = await session.open('?keys=short.keys');
  await waitForEnd(page);
  // The end of the run is over the picture; it goes, and the picture stays.
  await page.click('#message button:last-child');
  const screen = await screenOf(page);
  const seen = [];
  for (const viewport of sizes) {
    const before = await page.$eval('#screen', (canvas) => canvas.width);
    await page.setViewport(viewport);
    await page.waitForFunction(
      (density, old) => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        return (
          canvas.width !== old &&
          canvas.width === Math.round(box.width * density) &&
          canvas.height === Math.round(box.height * density)
        );
      },
      {timeout: 10000},
      viewport.deviceScaleFactor,
      before,
    );
    const shown = await canvasPicture(page);
    assert.ok(
      Math.abs(shown.width / shown.height - 4 / 3) < 0.01,
      `${shown.width}x${shown.height}`,
    );
    const expected = windowPicture(screen, shown.width, shown.height);
    assert.equal(
      firstDifferentPixel(Buffer.from(shown.rgb), expected, shown.width),
      null,
      `${shown.width}x${shown.height}: the canvas differs from the window's picture`,
    );
    seen.push(`${shown.width}x${shown.height}`);
  }
  assert.equal(new Set(seen).size, 3, seen.join(' '));
  assert.ok(Number(seen[0].split('x')[0]) < 640, seen[0]);
  await page.close();
});

function pngChunks(bytes) {
  const png = Buffer.from(bytes);
  assert.deepEqual(png.subarray(0, 8), Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]));
  const chunks = {};
  for (let at = 8; at < png.length; at += 12 + png.readUInt32BE(at)) {
    chunks[png.toString('latin1', at + 4, at + 8)] = png.subarray(
      at + 8,
      at + 8 + png.readUInt32BE(at),
    );
  }
  return chunks;
}

// The rows of an indexed PNG without their filter bytes (all 0).
function pngIndices(chunks) {
  const width = chunks.IHDR.readUInt32BE(0);
  const height = chunks.IHDR.readUInt32BE(4);
  assert.deepEqual([chunks.IHDR[8], chunks.IHDR[9]], [8, 3]); // 8-bit indexed
  assert.equal(chunks.PLTE.length, 48);
  const rows = zlib.inflateSync(chunks.IDAT);
  const indices = Buffer.alloc(width * height);
  for (let y = 0; y < height; y++) {
    assert.equal(rows[y * (width + 1)], 0, `row ${y} has a filter`);
    rows.copy(indices, y * width, y * (width + 1) + 1, (y + 1) * (width + 1));
  }
  return {width, height, indices};
}

async function screenshot(page) {
  await page.evaluate(() => {
    window.savedPicture = new Promise((resolve) => {
      HTMLAnchorElement.prototype.click = function click() {
        fetch(this.href)
          .then((r) => r.arrayBuffer())
          .then((b) =>
            resolve({
              name: this.download,
              bytes: Array.from(new Uint8Array(b)),
            }),
          );
      };
    });
  });
  await page.click('#screenshot');
  return page.evaluate(() => window.savedPicture);
}

test('the Screenshot button saves the 1400x1050 picture of F12, or on the setting the exact screen', async () => {
  // The end of a keys file, which stands still.
  session.putBesidePage('short.keys', path.join(__dirname, 'keys', 'short.keys'));
  const page = await session.open('?keys=short.keys');
  await waitForEnd(page);
  const screen = await screenOf(page);
  const monitor = spawnSync(config.scaledPicture, ['monitor'], {
    input: screen,
    maxBuffer: 16 << 20,
  });
  assert.equal(monitor.status, 0, String(monitor.stderr));

  const first = await screenshot(page);
  assert.equal(first.name, 'flonkard-0001.png');
  const shot = pngChunks(first.bytes);
  assert.equal(shot.pHYs, undefined, 'square pixels need no mark');
  const {width, height, indices} = pngIndices(shot);
  assert.deepEqual([width, height], [1400, 1050]);
  assert.ok(indices.equals(monitor.stdout), "the picture differs from the window's F12");

  await page.click('#settings summary');
  await page.click('#exact-shots');
  const second = await screenshot(page);
  assert.equal(second.name, 'flonkard-0002.png');
  const exact = pngChunks(second.bytes);
  assert.deepEqual([exact.pHYs.readUInt32BE(0), exact.pHYs.readUInt32BE(4)], [48, 35]);
  const exactPicture = pngIndices(exact);
  assert.deepEqual([exactPicture.width, exactPicture.height], [640, 350]);
  assert.ok(exactPicture.indices.equals(screen), 'the exact picture differs from the screen');
  // The setting is remembered.
  await page.reload();
  await waitForEnd(page);
  assert.equal(await page.$eval('#exact-shots', (box) => box.checked), true);
  await page.close();
});

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
