// The score server's table and the page it serves: a run verified by the
// server has a Watch link on its table, and the link opens the page's
// replay player on that run's recording, which plays to its end.
'use strict';

const assert = require('node:assert/strict');
const {spawn} = require('node:child_process');
const path = require('node:path');
const {test, before, after} = require('node:test');
const {config, Session} = require('./session.cjs');

const session = new Session('score-server');

// The score server in place of the page's own, on a free port, with the
// site and a database in the session's folder.
session.serve = function serveScores() {
  return new Promise((resolve, reject) => {
    this.server = spawn(
      process.env.FLONKARD_SERVER,
      [
        '--listen',
        '127.0.0.1:0',
        '--database',
        path.join(this.folder, 'scores.sqlite'),
        '--data',
        config.data,
        '--site',
        config.site,
        '--play-time-percent',
        '0',
      ],
      {stdio: ['ignore', 'pipe', 'pipe']},
    );
    let said = '';
    this.server.stdout.on('data', (chunk) => {
      said += chunk;
      const listening = /listening on (http:\/\/127\.0\.0\.1:\d+\/) \(data ([0-9a-f-]+)\)/.exec(
        said,
      );
      if (listening && !this.base) {
        this.base = listening[1];
        this.data = listening[2];
        resolve();
      }
    });
    this.server.stderr.resume();
    this.server.on('exit', (code) => {
      if (!this.base) reject(new Error(`flonkard-server ended with ${code}: ${said}`));
    });
  });
};

before(() => session.start());
after(() => session.finish());

async function call(method, address, body, secret) {
  const headers = {'Content-Type': 'application/json'};
  if (secret) headers.Authorization = `Bearer ${secret}`;
  const answer = await fetch(new URL(address, session.base), {
    method,
    headers,
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return {status: answer.status, body: await answer.text()};
}

test('a verified run is on the table, and its Watch link plays it in the replay player', async () => {
  const player = JSON.parse((await call('POST', '/api/players', {name: 'Watched <i>'})).body);
  const ticket = JSON.parse((await call('POST', '/api/games')).body);
  const [ini, board, figures] = session.data.split('-');
  const recording =
    `# flonkard recording\nseed ${ticket.seed}\n` +
    `# data ini ${ini} board ${board} figures ${figures}\n0 ESC\n500 9\n`;
  // Sent at the "Play again" prompt, then again with the no to it, as the
  // window sends a run after each game and at the end: one run.
  const send = async (keys) => {
    const sent = await call(
      'POST',
      '/api/runs',
      {game: ticket.game, recording: keys},
      player.secret,
    );
    assert.equal(sent.status, 202, sent.body);
    const run = JSON.parse(sent.body).run;
    let state = {status: 'pending'};
    while (state.status === 'pending') {
      state = JSON.parse((await call('GET', `/api/runs/${run}`)).body);
    }
    assert.equal(state.status, 'verified', JSON.stringify(state));
    return state;
  };
  const atPrompt = await send(recording);
  const ended = await send(`${recording}${atPrompt.games[0].ms + 2000} N\n`);
  assert.equal(ended.run, atPrompt.run);
  const run = ended.run;

  const table = (await call('GET', '/')).body;
  assert.match(table, /Watched &lt;i&gt;/);
  const watch = new RegExp(`href="(/play/\\?replay=run-${run}\\.keys)"`).exec(table);
  assert.ok(watch, table);

  const page = await session.browser.newPage();
  await page.goto(new URL(watch[1], session.base).href);
  await page.waitForFunction(() => !document.getElementById('replay').hidden, {timeout: 30000});
  await page.click('#replay button[data-key="End"]');
  await page.waitForFunction(
    () => /the end/.test(document.querySelector('.replay-status').textContent),
    {timeout: 60000, polling: 50},
  );
  await page.close();
  assert.deepEqual(session.consoleErrors, []);
});
