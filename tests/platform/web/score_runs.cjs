// Games sent to a score server by the tests, as a client sends them: the
// server's API over loopback, and a player's idle game at skill 9 sent at
// the "Play again" prompt and again with the no to it.
'use strict';

const assert = require('node:assert/strict');

// The server's answer: its status and its body's text.
async function call(session, method, address, body, secret) {
  const headers = {'Content-Type': 'application/json'};
  if (secret) headers.Authorization = `Bearer ${secret}`;
  const answer = await fetch(new URL(address, session.base), {
    method,
    headers,
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return {status: answer.status, body: await answer.text()};
}

// A new player's game, left idle until Grimpler takes him: sent at the
// prompt, then with the no to it, as the window sends a run after each
// game and at the end: one run. The run's state at each, verified.
async function idleGameRun(session, name) {
  const player = JSON.parse((await call(session, 'POST', '/api/players', {name})).body);
  const ticket = JSON.parse((await call(session, 'POST', '/api/games')).body);
  const [ini, board, figures] = session.data.split('-');
  const recording =
    `# flonkard recording\nseed ${ticket.seed}\n` +
    `# data ini ${ini} board ${board} figures ${figures}\n0 ESC\n500 9\n`;
  const send = async (keys) => {
    const sent = await call(
      session,
      'POST',
      '/api/runs',
      {game: ticket.game, recording: keys},
      player.secret,
    );
    assert.equal(sent.status, 202, sent.body);
    const run = JSON.parse(sent.body).run;
    let state = {status: 'pending'};
    while (state.status === 'pending') {
      state = JSON.parse((await call(session, 'GET', `/api/runs/${run}`)).body);
    }
    assert.equal(state.status, 'verified', JSON.stringify(state));
    return state;
  };
  const atPrompt = await send(recording);
  const ended = await send(`${recording}${atPrompt.games[0].ms + 2000} N\n`);
  return {atPrompt, ended};
}

// A page opened on a run's Watch link: the replay player shows, and its
// End plays the run to its end.
async function watchToTheEnd(page) {
  await page.waitForFunction(() => !document.getElementById('replay').hidden, {timeout: 30000});
  await page.click('#replay button[data-key="End"]');
  await page.waitForFunction(
    () => /the end/.test(document.querySelector('.replay-status').textContent),
    {timeout: 60000, polling: 50},
  );
}

module.exports = {call, idleGameRun, watchToTheEnd};
