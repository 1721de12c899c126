// The page served by a score server: its Scores view lists the verified
// games of each skill level, players' names shown as the text they are,
// each with a Watch link that plays the game in the replay player.
'use strict';

const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {Screens, Session, onScreen} = require('./session.cjs');
const runs = require('./score_runs.cjs');

const session = new Session('score-page');
session.serve = () => session.serveScores(['--play-time-percent', '0']);
after(() => session.finish());

// The server's answer as JSON, which must be no error.
async function call(method, address) {
  const answer = await runs.call(session, method, address);
  assert.equal(answer.status, 200, `${method} ${address}: ${answer.body}`);
  return JSON.parse(answer.body);
}

// Markup and quotes in a name are the name's own characters.
const MarkedName = `"<b>x</b>" & 'y'`;
const games = [];
before(async () => {
  await session.start();
  for (const name of [MarkedName, 'Ann']) games.push((await runs.idleGameRun(session, name)).ended);
});

const rowsShown = (page) =>
  page.$$eval('#scores-view tbody tr', (rows) =>
    rows.map((row) => ({
      cells: [...row.cells].map((c) => c.textContent),
      watch: row.querySelector('a') ? row.querySelector('a').getAttribute('href') : null,
    })),
  );

async function openScores(page) {
  await page.waitForSelector('#scores:not([hidden])', {timeout: 30000});
  await page.click('#scores');
  await page.waitForSelector('#scores-view:not([hidden])');
}

test('the Scores view shows each skill level as the server ranks it, names as text, and Watch plays the game', async () => {
  const page = await session.open('');
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  await openScores(page);
  // The game holds still while the view is open.
  await page.waitForFunction(() => document.getElementById('notice').textContent === 'PAUSED');
  await page.click('.scores-skills button[data-skill="5"]');
  await page.waitForFunction(() =>
    /No verified game at skill 5/.test(document.querySelector('.scores-status').textContent),
  );
  assert.deepEqual(await rowsShown(page), []);
  await page.click('.scores-skills button[data-skill="9"]');
  await page.waitForFunction(() => document.querySelectorAll('#scores-view tbody tr').length > 0);
  // As the server ranks them, each with its link to watch it on this page.
  const {scores} = await call('GET', '/api/scores?skill=9');
  assert.equal(scores.length, games.length);
  assert.deepEqual(
    await rowsShown(page),
    scores.map((entry) => ({
      cells: [String(entry.rank), entry.name, String(entry.score), entry.when, 'Watch'],
      watch: `/play/index.html?replay=run-${entry.run}.keys`,
    })),
  );
  const rows = await rowsShown(page);
  assert.ok(
    rows.some((row) => row.cells[1] === MarkedName),
    JSON.stringify(rows),
  );
  assert.equal(await page.$$eval('#scores-view b', (found) => found.length), 0);
  // Esc closes the view and the game goes on.
  await page.keyboard.press('Escape');
  await page.waitForSelector('#scores-view', {hidden: true});
  await page.waitForFunction(() => document.getElementById('notice').hidden);

  await openScores(page);
  await page.waitForFunction(() => document.querySelectorAll('#scores-view tbody tr').length > 0);
  await Promise.all([page.waitForNavigation(), page.click('#scores-view a')]);
  await runs.watchToTheEnd(page);
  await page.close();
});

// Every shape of screen the page is tried on: the Scores button and what
// the view holds are on the screen, the button off the picture, and on a
// touch screen each at least 44 CSS px across.
for (const [shape, screen] of Screens) {
  test(`${shape}: the Scores view is on the screen, every control in reach`, async () => {
    const page = await session.open('', undefined, onScreen(screen));
    await page.waitForSelector('#scores:not([hidden])', {timeout: 30000});
    const press = (selector) => (screen.touch ? page.tap(selector) : page.click(selector));
    const boxOf = (selector) =>
      page.$$eval(selector, (found) =>
        found.map((e) => {
          const b = e.getBoundingClientRect();
          return {name: e.id || e.textContent, x: b.x, y: b.y, width: b.width, height: b.height};
        }),
      );
    const [button] = await boxOf('#scores');
    const [picture] = await boxOf('#screen');
    assert.ok(
      button.x + button.width <= picture.x ||
        picture.x + picture.width <= button.x ||
        button.y + button.height <= picture.y ||
        picture.y + picture.height <= button.y,
      `the Scores button ${JSON.stringify(button)} lies over the picture ${JSON.stringify(picture)}`,
    );
    await press('#scores');
    await press('.scores-skills button[data-skill="9"]');
    await page.waitForFunction(() => document.querySelectorAll('#scores-view tbody tr').length > 0);
    for (const box of [button, ...(await boxOf('#scores-view button, #scores-view a'))]) {
      const where = JSON.stringify(box);
      if (screen.touch) {
        assert.ok(Math.min(box.width, box.height) >= 44, `${where} is too small for a finger`);
      }
      assert.ok(
        box.x >= 0 &&
          box.y >= 0 &&
          box.x + box.width <= screen.width &&
          box.y + box.height <= screen.height,
        `${where} is off the screen`,
      );
    }
    await page.close();
  });
}

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
