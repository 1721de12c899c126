// What every browser test needs: a scratch folder where the test runs
// (removed at the end), the site served from it by the page's own server
// (python3's, compressing) on a free port of 127.0.0.1, Debian's chromium headless, and the native
// game run headless beside it for comparison.
'use strict';

const {spawn, spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

// Given by CTest: the site, the native program, the shipped data, the PNG reader.
const config = {
  site: process.env.FLONKARD_SITE,
  flonkard: process.env.FLONKARD,
  data: process.env.FLONKARD_DATA,
  pngIndices: process.env.FLONKARD_PNG_INDICES,
  scaledPicture: process.env.FLONKARD_SCALED_PICTURE,
  chromium: process.env.FLONKARD_CHROMIUM || '/usr/bin/chromium',
  server: process.env.FLONKARD_SERVER,
};

// The site's server, as quickstart web runs it.
const serveSite = path.join(__dirname, '..', '..', '..', 'platform', 'web', 'serve_site.py');

function shortTemporaryFolder() {
  const folder = os.tmpdir();
  return folder.length <= 40 ? folder : '/tmp';
}

class Session {
  constructor(name) {
    this.folder = fs.mkdtempSync(path.join(process.cwd(), `${name}-`));
    this.siteFolder = path.join(this.folder, 'site');
    fs.mkdirSync(this.siteFolder);
    for (const file of fs.readdirSync(config.site)) {
      fs.symlinkSync(path.join(config.site, file), path.join(this.siteFolder, file));
    }
    this.consoleErrors = [];
    // Where the page lies on the server: its own serves it at the top.
    this.sitePath = '';
  }

  // A file beside the page, e.g. a keys file for ?keys=NAME.
  putBesidePage(name, source) {
    fs.copyFileSync(source, path.join(this.siteFolder, name));
  }

  async start() {
    await this.serve();
    await this.launchBrowser();
  }

  // The same profile each time, as a player's browser keeps it.
  async launchBrowser() {
    const args = ['--autoplay-policy=user-gesture-required'];
    // Chromium refuses to run as root inside its sandbox.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    this.browser = await puppeteer.launch({
      executablePath: config.chromium,
      headless: true,
      args,
      userDataDir: path.join(this.folder, 'profile'),
      // Chromium keeps a socket in the temporary folder, and a socket's
      // path must be short: a long TMPDIR would stop it from starting.
      env: {...process.env, TMPDIR: shortTemporaryFolder()},
    });
  }

  async restartBrowser() {
    await this.browser.close();
    await this.launchBrowser();
  }

  async stopServer() {
    const ended = new Promise((resolve) => this.server.on('exit', resolve));
    this.server.kill();
    await ended;
    this.server = null;
  }

  serve() {
    return new Promise((resolve, reject) => {
      this.server = spawn('python3', ['-u', serveSite, '--port', '0', this.siteFolder], {
        stdio: ['ignore', 'pipe', 'pipe'],
      });
      let said = '';
      this.server.stdout.on('data', (chunk) => {
        said += chunk;
        const port = /port (\d+)/.exec(said);
        if (port && !this.base) {
          this.base = `http://127.0.0.1:${port[1]}/`;
          resolve();
        }
      });
      this.server.stderr.resume();
      this.server.on('exit', (code) => {
        if (!this.base) reject(new Error(`http.server ended with ${code}: ${said}`));
      });
    });
  }

  // flonkard-server in place of the page's own server, on a free port,
  // with the site at /play/ and a database in the session's folder; its
  // log kept for the messages of a failing test.
  serveScores(extraArgs = []) {
    return new Promise((resolve, reject) => {
      this.server = spawn(
        config.server,
        [
          '--listen',
          '127.0.0.1:0',
          '--database',
          path.join(this.folder, 'scores.sqlite'),
          '--data',
          config.data,
          '--site',
          config.site,
          ...extraArgs,
        ],
        {stdio: ['ignore', 'pipe', 'pipe']},
      );
      let said = '';
      this.serverLog = '';
      this.server.stdout.on('data', (chunk) => {
        said += chunk;
        const listening = /listening on (http:\/\/127\.0\.0\.1:\d+\/) \(data ([0-9a-f-]+)\)/.exec(
          said,
        );
        if (listening && !this.base) {
          this.base = listening[1];
          this.sitePath = 'play/';
          this.data = listening[2];
          resolve();
        }
      });
      this.server.stderr.on('data', (chunk) => {
        this.serverLog += chunk;
      });
      this.server.on('exit', (code) => {
        if (!this.base) reject(new Error(`flonkard-server ended with ${code}: ${said}`));
      });
    });
  }

  // A page that records its console errors and uncaught exceptions;
  // prepare(page) runs before it is loaded.
  async open(query = '', context = this.browser.defaultBrowserContext(), prepare = null) {
    const page = await context.newPage();
    if (prepare) await prepare(page);
    page.on('console', (message) => {
      if (message.type() === 'error') this.consoleErrors.push(message.text());
    });
    page.on('pageerror', (error) => this.consoleErrors.push(String(error)));
    await page.goto(`${this.base}${this.sitePath}index.html${query}`);
    return page;
  }

  async finish() {
    if (this.browser) await this.browser.close();
    if (this.server) await this.stopServer();
    fs.rmSync(this.folder, {recursive: true, force: true});
  }
}

// The shapes of screen the page is tried on, as the browser is told them.
const Screens = [
  ['a phone upright', {width: 390, height: 844, deviceScaleFactor: 3, touch: true}],
  ['a phone sideways', {width: 844, height: 390, deviceScaleFactor: 3, touch: true}],
  ['a tablet', {width: 820, height: 1180, deviceScaleFactor: 2, touch: true}],
  ['a desktop', {width: 1280, height: 800, deviceScaleFactor: 1, touch: false}],
];

// What a page is told before it loads to be on that screen.
const onScreen = (screen) => (page) =>
  page.setViewport({
    width: screen.width,
    height: screen.height,
    deviceScaleFactor: screen.deviceScaleFactor,
    isMobile: screen.touch,
    hasTouch: screen.touch,
  });

// Waits until the run in page is over.
async function waitForEnd(page, timeout = 60000) {
  await page.waitForFunction(() => document.documentElement.dataset.flonkard === 'ended', {
    timeout,
    polling: 50,
  });
}

// " Play again (Y/N) ? " as the game writes it: x 432..591 of the bottom
// text row (y 336..343), from the native game at its question.
const QuestionRegion = {x: 432, y: 336, width: 160, height: 8};
let questionPixels = null;
function questionOfNative(session) {
  if (!questionPixels) {
    const keys = path.join(session.folder, 'question.keys');
    fs.writeFileSync(keys, 'seed 11\n0 ESC\n400 9\n100000 n\n');
    const {screen} = runNative(session, keys, 'question');
    questionPixels = [];
    for (let y = QuestionRegion.y; y < QuestionRegion.y + QuestionRegion.height; y++) {
      questionPixels.push(
        ...screen.subarray(
          y * 640 + QuestionRegion.x,
          y * 640 + QuestionRegion.x + QuestionRegion.width,
        ),
      );
    }
  }
  return questionPixels;
}

// Waits until the game asks whether to play again: the question written
// after the keys typed during the fanfare are thrown away, so that an
// answer given from now on counts.
async function waitForQuestion(session, page, timeout = 60000) {
  await page.waitForFunction(
    (region, expected) => {
      const screen = window.flonkardScreen();
      if (!screen) return false;
      let i = 0;
      for (let y = region.y; y < region.y + region.height; y++) {
        for (let x = region.x; x < region.x + region.width; x++) {
          if (screen[y * 640 + x] !== expected[i++]) return false;
        }
      }
      return true;
    },
    {timeout, polling: 50},
    QuestionRegion,
    questionOfNative(session),
  );
}

async function screenOf(page) {
  return Buffer.from(await page.evaluate(() => Array.from(window.flonkardScreen())));
}

// The native game headless in a scratch folder of the session with copies
// of the shipped data (and whatever files are given): its trace and its
// final screen as 640x350 colour indices.
function runNative(session, keysFile, folderName, extraArgs = []) {
  const folder = path.join(session.folder, folderName);
  if (!fs.existsSync(folder)) {
    fs.mkdirSync(folder);
    for (const file of fs.readdirSync(config.data)) {
      fs.copyFileSync(path.join(config.data, file), path.join(folder, file));
    }
  }
  fs.copyFileSync(keysFile, path.join(folder, path.basename(keysFile)));
  const run = spawnSync(
    config.flonkard,
    [
      '--headless',
      '--keys',
      path.basename(keysFile),
      '--trace',
      'trace.txt',
      '--shot',
      'end:end.png',
      ...extraArgs,
    ],
    {cwd: folder},
  );
  const indices = spawnSync(config.pngIndices, [path.join(folder, 'end.png')]);
  if (indices.status !== 0) throw new Error(`cannot read the native end.png: ${indices.stderr}`);
  return {
    code: run.status,
    trace: fs.readFileSync(path.join(folder, 'trace.txt'), 'latin1'),
    screen: indices.stdout,
    folder,
  };
}

// Where two screens first differ, for a message.
function firstDifference(a, b) {
  if (a.length !== b.length) return `sizes ${a.length} and ${b.length}`;
  for (let i = 0; i < a.length; i++) {
    if (a[i] !== b[i]) return `pixel (${i % 640}, ${Math.floor(i / 640)}): ${a[i]} and ${b[i]}`;
  }
  return null;
}

module.exports = {
  config,
  Screens,
  onScreen,
  Session,
  waitForEnd,
  waitForQuestion,
  screenOf,
  runNative,
  firstDifference,
};
