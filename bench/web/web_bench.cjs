// The browser version's figures, run by hand:
//   NODE_PATH=build-web/node/node_modules node bench/web/web_bench.cjs build-web [RUNS]
// The sizes of what the page loads (raw and gzipped), the time from
// navigation to the first picture (median of RUNS fresh loads), and the
// wall time against the game's time for a 60 s recording played live.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

process.env.FLONKARD_SITE = path.resolve(process.argv[2] || 'build-web', 'site');
const runs = Number(process.argv[3] || 5);
const {Session, waitForEnd} = require(path.join(__dirname, '../../tests/platform/web/session.cjs'));

function sizes(site) {
  console.log('file                raw bytes   gzipped (-9)');
  for (const file of ['flonkard.wasm', 'flonkard.js', 'flonkard.data', 'page.js', 'png_picture.js',
    'speaker_worklet.js', 'service_worker.js', 'index.html', 'page.css']) {
    const bytes = fs.readFileSync(path.join(site, file));
    const gzipped = zlib.gzipSync(bytes, {level: 9}).length;
    console.log(`${file.padEnd(18)} ${String(bytes.length).padStart(10)} ${String(gzipped).padStart(14)}`);
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  sizes(process.env.FLONKARD_SITE);
  const session = new Session('bench');
  try {
    await session.start();
    const firsts = [];
    for (let i = 0; i < runs; i++) {
      const context = await session.browser.createBrowserContext();
      const page = await session.open('', context);
      await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
      firsts.push(await page.evaluate(() => window.flonkardFirstPictureMs));
      await context.close();
    }
    console.log(`first picture after navigation: median ${median(firsts).toFixed(0)} ms ` +
      `(min ${Math.min(...firsts).toFixed(0)}, max ${Math.max(...firsts).toFixed(0)}, ${runs} fresh loads)`);

    session.putBesidePage('sixty_seconds.keys', path.join(__dirname, 'sixty_seconds.keys'));
    const page = await session.open('?replay=sixty_seconds.keys');
    await waitForEnd(page, 120000);
    const {start, end, trace} = await page.evaluate(() => ({
      start: window.flonkardFirstPictureMs, end: window.flonkardEndedMs, trace: window.flonkardTrace()}));
    const lines = trace.trimEnd().split('\n');
    const virtualMs = Number(lines[lines.length - 1].split(' ')[0]);
    const wallMs = end - start;
    console.log(`60 s recording played live: wall ${wallMs.toFixed(0)} ms for ${virtualMs} ms of game ` +
      `time, wall / virtual = ${(wallMs / virtualMs).toFixed(4)} (${lines[lines.length - 1]})`);
  } finally {
    await session.finish();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
