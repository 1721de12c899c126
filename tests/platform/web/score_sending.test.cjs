// A game played on the page that a score server served goes to that
// server: played on its ticket's seed, sent as the game asks whether to
// play again (the player's name asked once, shown as the text it is), the
// server's verdict shown as a notice, and the game on the Scores view with
// a Watch link that plays it. A game the server cannot take waits in the
// browser and goes at the next visit.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {test, before, after} = require('node:test');
const {spawnSync} = require('node:child_process');
const {config, Session} = require('./session.cjs');
const runs = require('./score_runs.cjs');

const session = new Session('score-sending');
// On the port it had, once it has one, so that the page finds it again.
session.serve = (extraArgs = []) =>
  session.serveScores([...(session.port ? ['--listen', session.port] : []), ...extraArgs]);
const serveAgain = async (extraArgs) => {
  session.port = `127.0.0.1:${new URL(session.base).port}`;
  if (session.server) await session.stopServer();
  session.base = null;
  await session.serve(extraArgs);
};
before(() => session.start());
after(() => session.finish());

// When Grimpler ends a game at skill 9 with the player standing still, on
// the game's clock: the native game headless on the shipped data.
function idleGameEndMs(seed) {
  const folder = path.join(session.folder, 'idle');
  if (!fs.existsSync(folder)) fs.cpSync(config.data, folder, {recursive: true});
  fs.writeFileSync(path.join(folder, 'idle.keys'), `seed ${seed}\n0 ESC\n500 9\n20000 n\n`);
  spawnSync(config.flonkard, ['--headless', '--keys', 'idle.keys', '--trace', 'idle.txt'], {
    cwd: folder,
  });
  const end = /^(\d+) end /m.exec(fs.readFileSync(path.join(folder, 'idle.txt'), 'latin1'));
  return end ? Number(end[1]) : Infinity;
}

// The server's ticket, as it answers the page: one of the server's own,
// picked among a few for a game that ends within seconds, so that the
// browser plays it soon.
async function shortTicket() {
  for (let tries = 0; tries < 40; tries++) {
    const answer = await runs.call(session, 'POST', '/api/games');
    assert.equal(answer.status, 201, answer.body);
    if (idleGameEndMs(JSON.parse(answer.body).seed) <= 6000) return answer.body;
  }
  throw new Error('no ticket of 40 gives a short game');
}

// The page's ticket is the one given, once; everything else goes to the server.
async function givePageTicket(page, ticket) {
  await page.setRequestInterception(true);
  let given = false;
  page.on('request', (request) => {
    if (!given && request.method() === 'POST' && request.url().endsWith('/api/games')) {
      given = true;
      request.respond({status: 201, contentType: 'application/json', body: ticket});
    } else {
      request.continue();
    }
  });
}

const noticeSays = (page, pattern, timeout = 30000) =>
  page.waitForFunction(
    (source) => new RegExp(source).test(document.getElementById('notice').textContent),
    {timeout, polling: 50},
    pattern.source,
  );

// Past the help, skill 9, and the player stands still until the game ends.
async function playIdleGame(page) {
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  await page.keyboard.press('Escape');
  await page.keyboard.press('Digit9');
}

const Name = `<i>"Q"</i> & 'z'`;

// The server's run whose recording ends as ends() says, once it is replayed.
async function runOnServer(run, ends) {
  for (let tries = 0; tries < 200; tries++) {
    const state = JSON.parse((await runs.call(session, 'GET', `/api/runs/${run}`)).body);
    if (state.status !== 'pending' && ends.test(state.recording)) return state;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`run ${run} never came to an end matching ${ends}`);
}

test('a game played on the page is sent, verified, and on the Scores view to watch', async () => {
  const ticket = await shortTicket();
  const page = await session.open('', undefined, (opened) => givePageTicket(opened, ticket));
  await playIdleGame(page);
  // At the game's end the page asks the name once, then sends the game;
  // a name another player has (whatever its case) is asked again.
  const taken = await runs.call(session, 'POST', '/api/players', {name: 'Taken'});
  assert.equal(taken.status, 201, taken.body);
  await page.waitForSelector('#player-name:not([hidden])', {timeout: 60000});
  const errorsBefore = session.consoleErrors.length;
  await page.type('#player-name-field', 'TAKEN');
  await page.keyboard.press('Enter');
  await page.waitForFunction(
    () => /"TAKEN" is taken/.test(document.querySelector('.player-name-problem').textContent),
    {timeout: 30000},
  );
  assert.equal(await page.$eval('#player-name', (e) => e.hidden), false);
  await page.$eval('#player-name-field', (field) => {
    field.value = '';
  });
  await page.type('#player-name-field', Name);
  await page.keyboard.press('Enter');
  await noticeSays(page, /^verified: 1st of skill 9$/);
  // The browser said on its console that the server refused the name.
  const refused = session.consoleErrors.splice(errorsBefore);
  assert.ok(
    refused.every((line) => /status of 409/.test(line)),
    refused.join('\n'),
  );
  // The no to "Play again" ends the run, and the whole recording goes too.
  await page.keyboard.press('KeyN');
  await page.waitForFunction(() => document.documentElement.dataset.flonkard === 'ended', {
    timeout: 30000,
  });

  await page.click('#scores');
  await page.click('.scores-skills button[data-skill="9"]');
  await page.waitForFunction(() => document.querySelectorAll('#scores-view tbody tr').length > 0);
  const row = await page.$eval('#scores-view tbody tr', (r) => ({
    name: r.querySelector('.scores-name').textContent,
    watch: r.querySelector('a').getAttribute('href'),
  }));
  assert.equal(row.name, Name);
  assert.equal(await page.$$eval('#scores-view i', (found) => found.length), 0);
  const run = Number(/run-(\d+)\.keys$/.exec(row.watch)[1]);
  const state = await runOnServer(run, /\n\d+ n\n$/);
  assert.equal(state.status, 'verified', JSON.stringify(state));
  assert.equal(
    JSON.parse(ticket).seed,
    Number(/^seed (\d+)$/m.exec(state.recording)[1]),
    'the game played on the ticket seed',
  );
  await Promise.all([page.waitForNavigation(), page.click('#scores-view a')]);
  await runs.watchToTheEnd(page);
  await page.close();
});

test('a game the server cannot take waits in the browser, and goes at the next visit', async () => {
  const ticket = await shortTicket();
  const page = await session.open('', undefined, (opened) => givePageTicket(opened, ticket));
  await page.waitForFunction(() => document.documentElement.dataset.flonkard === 'running', {
    timeout: 30000,
  });
  // The server goes while the game is played, its database kept. The
  // browser says on its console that it cannot reach it, as it should.
  const port = new URL(session.base).port;
  const errorsBefore = session.consoleErrors.length;
  await session.stopServer();
  await playIdleGame(page);
  await noticeSays(page, /^score server offline \(.*\): your games wait to be sent$/, 60000);
  const waiting = await page.evaluate(() => JSON.parse(localStorage.getItem('flonkard.scoreRuns')));
  assert.deepEqual(
    waiting.map((each) => each.game),
    [JSON.parse(ticket).game],
  );
  await page.close();
  // Meanwhile the page plays from the browser's copy, as it does offline,
  // and says once that its games are not sent.
  const offline = await session.open('');
  await noticeSays(offline, /^score server offline \(.*\): this game plays without being sent$/);
  await offline.waitForFunction(() => document.documentElement.dataset.flonkard === 'running', {
    timeout: 30000,
  });
  await offline.close();

  session.base = `http://127.0.0.1:${port}/`;
  await serveAgain([]);
  const again = await session.open('');
  await noticeSays(again, /^verified: /);
  // While it was gone, the browser said on its console that it could not
  // reach it.
  const refused = session.consoleErrors.splice(errorsBefore);
  assert.ok(
    refused.every((line) => /ERR_CONNECTION_REFUSED/.test(line)),
    refused.join('\n'),
  );
  assert.deepEqual(
    await again.evaluate(() => JSON.parse(localStorage.getItem('flonkard.scoreRuns'))),
    [],
  );
  await again.close();
});

test('a game the server refuses to rank says why', async () => {
  // A server whose tickets last no time at all refuses every run.
  await serveAgain(['--ticket-minutes', '0']);
  const ticket = await shortTicket();
  const page = await session.open('', undefined, (opened) => givePageTicket(opened, ticket));
  await playIdleGame(page);
  await noticeSays(page, /^not ranked: its ticket has expired$/, 60000);
  await page.close();
});

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
