// The score server's table and the page it serves: a run verified by the
// server has a Watch link on its table, and the link opens the page's
// replay player on that run's recording, which plays to its end.
'use strict';

const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {Session} = require('./session.cjs');
const runs = require('./score_runs.cjs');

const session = new Session('score-server');

session.serve = () => session.serveScores(['--play-time-percent', '0']);

before(() => session.start());
after(() => session.finish());

const call = (...args) => runs.call(session, ...args);

test('a verified run is on the table, and its Watch link plays it in the replay player', async () => {
  const {atPrompt, ended} = await runs.idleGameRun(session, 'Watched <i>');
  assert.equal(ended.run, atPrompt.run);
  const run = ended.run;

  const table = (await call('GET', '/')).body;
  assert.match(table, /Watched &lt;i&gt;/);
  const watch = new RegExp(`href="(/play/\\?replay=run-${run}\\.keys)"`).exec(table);
  assert.ok(watch, table);

  const page = await session.browser.newPage();
  await page.goto(new URL(watch[1], session.base).href);
  await runs.watchToTheEnd(page);
  await page.close();
  assert.deepEqual(session.consoleErrors, []);
});
