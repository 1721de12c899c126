// The browser version's figures, run by hand:
//   NODE_PATH=build-web/node/node_modules node bench/web/web_bench.cjs build-web [RUNS [REFERENCE]]
// (or a site folder itself, such as an older build's, in place of build-web;
// REFERENCE, another build or site folder, has its first picture measured
// too, its loads taking turns with the site's, on the same server).
// The sizes of what the page loads (raw and gzipped, as the site's server
// sends them), the time from navigation to the first picture (median of
// RUNS fresh loads), the time from a touch on the page's keys to the
// picture it brings (on a phone-sized touch page), the wall time against
// the game's time for a 60 s recording played live, and the CPU the whole
// headless browser takes meanwhile, against a blank page's.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const given = path.resolve(process.argv[2] || 'build-web');
process.env.FLONKARD_SITE = fs.existsSync(path.join(given, 'index.html'))
  ? given
  : path.join(given, 'site');
const runs = Number(process.argv[3] || 5);
const siteOf = (folder) =>
  fs.existsSync(path.join(folder, 'index.html')) ? folder : path.join(folder, 'site');
const reference = process.argv[4] ? siteOf(path.resolve(process.argv[4])) : null;
const {Session} = require(path.join(__dirname, '../../tests/platform/web/session.cjs'));
const {KnownDevices} = require('puppeteer-core');

function sizes(site) {
  console.log('file                     raw bytes   gzipped (-9)');
  let raw = 0;
  let gzipped = 0;
  for (const file of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, file));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    gzipped += packed;
    console.log(
      `${file.padEnd(22)} ${String(bytes.length).padStart(10)} ${String(packed).padStart(14)}`,
    );
  }
  console.log(`${'all'.padEnd(22)} ${String(raw).padStart(10)} ${String(gzipped).padStart(14)}`);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (values) =>
  `median ${median(values).toFixed(1)} ms (min ${Math.min(...values).toFixed(1)}, ` +
  `max ${Math.max(...values).toFixed(1)}, ${values.length} runs)`;

// CPU seconds used so far by each of a process and its descendants.
function cpuSeconds(rootPid) {
  const parents = new Map();
  const used = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      used.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / 100);
    } catch (error) {
      // Gone meanwhile.
    }
  }
  const ours = new Map();
  for (const [pid, seconds] of used) {
    for (let p = pid; p; p = parents.get(p)) {
      if (p === rootPid) {
        ours.set(pid, seconds);
        break;
      }
    }
  }
  return ours;
}

// What the processes used between two looks (those gone meanwhile lost).
function cpuBetween(before, after) {
  let total = 0;
  for (const [pid, seconds] of after) total += seconds - (before.get(pid) || 0);
  return total;
}

// The page's keys on a phone: from the touch to the canvas's drawing of
// the next help page, and to the frame after it, for a tap on Enter at the
// first help page.
// The same with a key typed, for the part that is the game's own: the help
// page looks at the keyboard now and then between its steps (a third of a
// second apart), so both are mostly the game's own wait.
async function touchLatency(session, byKeyboard) {
  const results = {drawn: [], frame: []};
  for (let i = 0; i < runs; i++) {
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate(KnownDevices['iPhone 13']);
    await page.evaluateOnNewDocument(() => {
      const draw = CanvasRenderingContext2D.prototype.putImageData;
      window.drawnAt = [];
      // Only a drawing of most of the picture: the next help page, not the
      // help page's own animation.
      CanvasRenderingContext2D.prototype.putImageData = function putImageData(...args) {
        const [, , , , , w, h] = args;
        if (w * h > 0.5 * this.canvas.width * this.canvas.height)
          window.drawnAt.push(performance.now());
        return draw.apply(this, args);
      };
      for (const type of ['pointerdown', 'keydown']) {
        window.addEventListener(
          type,
          (event) => {
            window.touchedAt = event.timeStamp;
            window.drawnAt = [];
          },
          {capture: true},
        );
      }
    });
    await page.goto(`${session.base}index.html`);
    // The first help page drawn over the first (blank) picture: a key
    // given before that would time the help page's own drawing.
    await page.waitForFunction(
      () => document.documentElement.dataset.flonkard === 'running' && window.drawnAt.length >= 2,
      {timeout: 30000},
    );
    if (byKeyboard) await page.keyboard.press('Enter');
    else await page.tap('#keys button[data-key="Enter"]');
    await page.waitForFunction(() => window.drawnAt.length > 0, {timeout: 10000});
    const {touched, drawn, frame} = await page.evaluate(
      () =>
        new Promise((resolve) => {
          requestAnimationFrame((frameTime) =>
            resolve({touched: window.touchedAt, drawn: window.drawnAt[0], frame: frameTime}),
          );
        }),
    );
    results.drawn.push(drawn - touched);
    results.frame.push(Math.max(frame, drawn) - touched);
    await context.close();
  }
  const what = byKeyboard ? 'key  ' : 'touch';
  console.log(`${what} -> canvas drawn: ${spread(results.drawn)}`);
  console.log(`${what} -> next frame:   ${spread(results.frame)}`);
}

async function cpuOf(session, what, action) {
  const pid = session.browser.process().pid;
  const cpuBefore = cpuSeconds(pid);
  const wallBefore = process.hrtime.bigint();
  await action();
  const cpu = cpuBetween(cpuBefore, cpuSeconds(pid));
  const wall = Number(process.hrtime.bigint() - wallBefore) / 1e9;
  console.log(
    `${what}: ${cpu.toFixed(2)} CPU-s in ${wall.toFixed(1)} s, ${(cpu / wall).toFixed(4)} CPU-s/s`,
  );
}

async function main() {
  console.log(`site: ${process.env.FLONKARD_SITE}`);
  sizes(process.env.FLONKARD_SITE);
  const session = new Session('bench');
  try {
    await session.start();
    // The reference beside the site, under reference/ on the same server.
    if (reference) fs.symlinkSync(reference, path.join(session.siteFolder, 'reference'));
    const firstPicture = async (folder) => {
      const context = await session.browser.createBrowserContext();
      const page = await context.newPage();
      await page.goto(`${session.base}${folder}index.html`);
      await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {
        timeout: 30000,
      });
      const ms = await page.evaluate(() => window.flonkardFirstPictureMs);
      await context.close();
      return ms;
    };
    const firsts = [];
    const referenceFirsts = [];
    for (let i = 0; i < runs; i++) {
      firsts.push(await firstPicture(''));
      if (reference) referenceFirsts.push(await firstPicture('reference/'));
    }
    console.log(`first picture after navigation: ${spread(firsts)} (fresh loads)`);
    if (reference) {
      console.log(`  reference ${reference}: ${spread(referenceFirsts)} (in turn with the above)`);
    }

    if (fs.existsSync(path.join(process.env.FLONKARD_SITE, 'touch_keys.js'))) {
      await touchLatency(session, false);
      await touchLatency(session, true);
    }

    const blank = await session.browser.newPage();
    await cpuOf(session, 'a blank page, 10 s', () => new Promise((r) => setTimeout(r, 10000)));
    await blank.close();

    // A live game at skill 1, the player standing still while the monsters
    // come: the page's own cost in play, without a player's overlay.
    const live = await session.open('?seed=11&trace');
    await live.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
    await live.keyboard.press('Escape');
    await live.keyboard.type('1');
    await live.waitForFunction(() => / game 1\n/.test(window.flonkardTrace()), {timeout: 30000});
    await cpuOf(
      session,
      'a live game at skill 1, 30 s',
      () => new Promise((r) => setTimeout(r, 30000)),
    );
    await live.close();

    session.putBesidePage('sixty_seconds.keys', path.join(__dirname, 'sixty_seconds.keys'));
    const page = await session.open('?replay=sixty_seconds.keys');
    await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
    // The player holds the recording's end on screen: its end is the
    // moment the status line first says so.
    await page.evaluate(() => {
      const seen = new MutationObserver(() => {
        const status = document.querySelector('.replay-status');
        if (!status || !/the end/.test(status.textContent)) return;
        window.watchedEndMs = performance.now();
        seen.disconnect();
      });
      seen.observe(document.body, {subtree: true, childList: true, characterData: true});
    });
    await cpuOf(session, 'the 60 s recording in the replay player at 1x', () =>
      page.waitForFunction(() => window.watchedEndMs !== undefined, {timeout: 120000, polling: 50}),
    );
    const {start, end, trace, canvas} = await page.evaluate(() => ({
      start: window.flonkardFirstPictureMs,
      end: window.watchedEndMs,
      trace: window.flonkardTrace(),
      canvas: `${document.getElementById('screen').width}x${document.getElementById('screen').height}`,
    }));
    const lines = trace.trimEnd().split('\n');
    const virtualMs = Number(lines[lines.length - 1].split(' ')[0]);
    const wallMs = end - start;
    console.log(
      `60 s recording played live (canvas ${canvas}): wall ${wallMs.toFixed(0)} ms for ${virtualMs} ms ` +
        `of game time, wall / virtual = ${(wallMs / virtualMs).toFixed(4)} (${lines[lines.length - 1]})`,
    );
  } finally {
    await session.finish();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
