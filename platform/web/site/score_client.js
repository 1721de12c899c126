// The page's games sent to the score server it came from. A live game
// takes a ticket as it starts and plays on the ticket's seed (as --seed
// gives one); after each game, as the game asks whether to play again, the
// recording so far goes to the server with the player's secret, and the
// server's answer is a notice: "verified: 3rd of skill 5", or why the game
// was not ranked. The player's name is asked once and kept with its secret
// in the browser's storage for this site; a game that cannot be sent
// waits there, and goes after the next game or at the next visit. Without
// a server the page plays as ever, and says so once.
//
// The steps and the words are the window's score client's
// (platform/host/score_client.h); Flonkard.scoreServer.exchange carries
// each request as that client's transport does (score_transport.h), so
// that the page can hand its requests to the same client once the page's
// program holds it.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.scoreClient = (() => {
  const {exchange, bodyOf, why} = Flonkard.scoreServer;
  const PlayerKey = 'flonkard.player';
  const QueueKey = 'flonkard.scoreRuns';
  // As long as the game waits for its ticket before it plays on the
  // clock's seed.
  const TicketWaitMs = 2000;
  // How often, and how far apart, the page asks whether a run sent has
  // been replayed.
  const PollTries = 40;
  const PollMs = 300;
  // The server takes no larger body; the browser's storage keeps a few.
  const MostRecordingBytes = 250 * 1024;
  const MostQueued = 8;

  let say = (text) => console.warn(text);
  let readRecording = () => null;
  let ticket = null; // {game, seed} of the run that plays now
  let lastSent = ''; // its recording as last queued
  let toldOffline = false;
  let declined = false; // the player would rather not give a name, this visit
  let registeredAgain = false; // once a visit, when the server forgot the secret
  let formerName = ''; // the name to register again by, without asking
  let sending = Promise.resolve();

  function stored(key, fallback) {
    try {
      const value = JSON.parse(localStorage.getItem(key) || 'null');
      return value === null ? fallback : value;
    } catch (error) {
      return fallback;
    }
  }
  function store(key, value) {
    try {
      if (value === null) localStorage.removeItem(key);
      else localStorage.setItem(key, JSON.stringify(value));
      return true;
    } catch (error) {
      return false;
    }
  }

  const player = () => {
    const kept = stored(PlayerKey, null);
    return kept && typeof kept.name === 'string' && typeof kept.secret === 'string' ? kept : null;
  };
  // The runs that wait, oldest first: this visit's list, kept in the
  // browser's storage as far as it takes them.
  let waiting = [];
  const keepWaiting = () => store(QueueKey, waiting);

  function offline(answer, what) {
    if (toldOffline) return;
    toldOffline = true;
    say(`score server offline (${why(answer)}): ${what}`);
  }

  function ordinal(number) {
    const lastTwo = number % 100;
    const last = number % 10;
    let suffix = 'th';
    if (lastTwo < 11 || lastTwo > 13) suffix = ['th', 'st', 'nd', 'rd'][last] || 'th';
    return `${number}${suffix}`;
  }

  const served = () => Flonkard.scoreServer.find();

  // The seed for a run about to start, from a fresh ticket when wanted (a
  // live game with no seed of its own); null to play on the seed it has or
  // the clock's (no server, or no ticket in time: said once).
  async function takeTicket(wanted) {
    ticket = null;
    lastSent = '';
    if (!wanted || !(await served())) return null;
    const answer = await exchange({method: 'POST', path: '/api/games', timeoutMs: TicketWaitMs});
    const body = bodyOf(answer);
    const seed = body ? body.seed : undefined;
    if (
      answer.status === 201 &&
      body &&
      Number.isInteger(body.game) &&
      body.game > 0 &&
      Number.isInteger(seed) &&
      seed >= 0 &&
      seed <= 0xffffffff
    ) {
      ticket = {game: body.game, seed};
      return seed;
    }
    if (answer.status === 0 || answer.status === 429 || answer.status >= 500) {
      offline(answer, 'this game plays without being sent');
    } else {
      say(`score server: no ticket (${why(answer)}): this game is not sent`);
    }
    return null;
  }

  // The name the player goes by on the table, asked in the page's box:
  // the name, or null when the player would rather not.
  let askName = async () => null;

  // The player's secret, registering the player first if need be; null
  // when there is none to send with (said).
  async function secret() {
    const kept = player();
    if (kept) return kept.secret;
    let problem = '';
    for (;;) {
      if (declined) return null;
      const name = formerName || (await askName(problem));
      formerName = '';
      if (name === null) {
        declined = true;
        say('no player name: your games wait to be sent');
        return null;
      }
      const answer = await exchange({
        method: 'POST',
        path: '/api/players',
        body: JSON.stringify({name}),
      });
      const body = bodyOf(answer);
      if (answer.status === 201 && body && typeof body.secret === 'string') {
        if (!store(PlayerKey, {name, secret: body.secret})) {
          say('the browser keeps no player here: your name is asked again next time');
        }
        return body.secret;
      }
      if (answer.status === 0 || answer.status === 429 || answer.status >= 500) {
        offline(answer, 'your games wait to be sent');
        return null;
      }
      problem =
        answer.status === 409
          ? `"${name}" is taken: choose another name.`
          : `That name is refused (${why(answer)}).`;
    }
  }

  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  // What the server made of a run it took: asked until it has replayed it.
  // quiet: only a refusal is said.
  async function follow(run, quiet) {
    for (let tries = 0; tries < PollTries; tries++) {
      await pause(PollMs);
      const answer = await exchange({method: 'GET', path: `/api/runs/${run}`});
      const body = bodyOf(answer);
      if (answer.status !== 200 || !body) {
        if (answer.status === 0 || answer.status >= 500) continue;
        say(`score server: cannot tell what became of the game (${why(answer)})`);
        return;
      }
      if (body.status === 'rejected') {
        say(`not ranked: ${body.reason}`);
        return;
      }
      if (body.status === 'verified' && quiet) return;
      if (body.status === 'verified') {
        const games = Array.isArray(body.games) ? body.games : [];
        const last = games[games.length - 1];
        if (!last) {
          say('verified');
          return;
        }
        say(await rankOf(run, last));
        return;
      }
    }
    say('sent: the score server has not replayed it yet');
  }

  // Where the run's last game stands on its level's table: the run's
  // entry is the player's best of the level, which may be an earlier game.
  async function rankOf(run, game) {
    const answer = await exchange({method: 'GET', path: `/api/scores?skill=${game.skill}`});
    const body = bodyOf(answer);
    const scores = body && Array.isArray(body.scores) ? body.scores : [];
    const entry = scores.find((each) => each.run === run && each.score === game.score);
    return entry
      ? `verified: ${ordinal(entry.rank)} of skill ${game.skill}`
      : `verified: ${game.score} at skill ${game.skill}`;
  }

  // Sends the runs that wait, oldest first; those the server cannot take
  // now wait on.
  async function sendQueued() {
    if (!(await served())) return;
    while (waiting.length > 0) {
      const bearer = await secret();
      if (bearer === null) return;
      const run = waiting[0];
      const answer = await exchange({
        method: 'POST',
        path: '/api/runs',
        body: JSON.stringify({game: run.game, recording: run.recording}),
        bearer,
      });
      if (answer.status === 0 || answer.status === 429 || answer.status >= 500) {
        offline(answer, 'your games wait to be sent');
        return;
      }
      if (answer.status === 401 && !registeredAgain) {
        // The server knows the secret no more (its database is another):
        // the player is registered again, by the same name if it is free.
        registeredAgain = true;
        formerName = player() ? player().name : '';
        store(PlayerKey, null);
        continue;
      }
      // A later recording of the run, from a game ended meanwhile, waits on.
      waiting = waiting.filter(
        (each) => each.game !== run.game || each.recording !== run.recording,
      );
      keepWaiting();
      const body = bodyOf(answer);
      if (answer.status !== 202 || !body || !Number.isInteger(body.run)) {
        say(`score server: the game was not taken (${why(answer)})`);
      } else if (body.status === 'rejected') {
        say(`not ranked: ${body.reason}`);
      } else {
        await follow(body.run, run.quiet === true);
      }
    }
  }

  // A game of the live run has ended: its recording so far waits to be
  // sent, in place of the same run's earlier one, and goes now.
  function gameEnded() {
    queue(false);
  }

  // The run ended as the game ends itself, by the no to "Play again": the
  // whole recording goes too, that its replay on the server ends where the
  // player left, but the player has heard of its games already. (A run
  // broken off in a game is left as it was sent after its last game.)
  function runEnded() {
    queue(true);
  }

  function queue(quiet) {
    if (!ticket) return;
    const recording = readRecording();
    if (recording === null || recording === lastSent) return;
    if (quiet && lastSent === '') return; // no game ended: nothing to rank
    lastSent = recording;
    if (recording.length > MostRecordingBytes) {
      say('this run is too long to send to the score server');
      return;
    }
    // A game's end not yet told keeps the run's verdict told.
    const untold = waiting.some((run) => run.game === ticket.game && !run.quiet);
    waiting = waiting.filter((run) => run.game !== ticket.game);
    waiting.push({game: ticket.game, recording, quiet: quiet && !untold});
    waiting = waiting.slice(-MostQueued);
    if (!keepWaiting())
      say('the browser keeps no games to send here: they wait until the page closes');
    send();
  }

  function send() {
    sending = sending.then(sendQueued).catch((error) => console.warn('score server:', error));
    return sending;
  }

  // given.say(text) shows a notice; given.recording() is the live run's
  // recording so far, as text; given.askName(problem) asks the player's
  // name (a promise of it, or null).
  function attach(given) {
    say = given.say;
    readRecording = given.recording;
    askName = given.askName;
    const kept = stored(QueueKey, []);
    waiting = Array.isArray(kept)
      ? kept.filter((run) => Number.isInteger(run.game) && typeof run.recording === 'string')
      : [];
    served().then((yes) => {
      if (yes && waiting.length > 0) send();
    });
  }

  return {attach, takeTicket, gameEnded, runEnded};
})();
