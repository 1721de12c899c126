// The score server the page came from, when it came from one: the server
// of the page's own address (flonkard-server serves the page at /play/ and
// its API at /api/). A page from any other host, or opened as a file, has
// none, and says so where it matters.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.scoreServer = (() => {
  // Answers of the server are small; one that takes longer than this is
  // as good as none.
  const AnswerMs = 10000;

  // One request to the server by its path under the server's address
  // ("/api/games"): {status, body, failure}, status 0 when no answer came
  // (failure says why, in a line that never holds the secret).
  async function exchange({method, path, body = '', bearer = '', timeoutMs = AnswerMs}) {
    if (location.protocol !== 'http:' && location.protocol !== 'https:') {
      return {status: 0, body: '', failure: 'a page opened from a file has no score server'};
    }
    const headers = {};
    if (body !== '') headers['Content-Type'] = 'application/json';
    if (bearer) headers.Authorization = `Bearer ${bearer}`;
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), timeoutMs);
    try {
      const response = await fetch(new URL(path, location.href).href, {
        method,
        headers,
        body: body === '' ? undefined : body,
        cache: 'no-store',
        signal: stop.signal,
      });
      return {status: response.status, body: await response.text(), failure: ''};
    } catch (error) {
      return {
        status: 0,
        body: '',
        failure: stop.signal.aborted ? 'no answer in time' : 'it cannot be reached',
      };
    } finally {
      clearTimeout(timer);
    }
  }

  // An answer's JSON object, or null.
  function bodyOf(answer) {
    try {
      const body = JSON.parse(answer.body);
      return body !== null && typeof body === 'object' && !Array.isArray(body) ? body : null;
    } catch (error) {
      return null;
    }
  }

  // What went wrong, in the server's words when it said any.
  function why(answer) {
    if (answer.status === 0) return answer.failure || 'no answer';
    const body = bodyOf(answer);
    const error = body && typeof body.error === 'string' ? body.error : '';
    return `it answered ${answer.status}${error ? `: ${error}` : ''}`;
  }

  // The best games of a skill level: [{rank, name, score, run, when}], or
  // an Error in a player's words.
  async function scores(skill) {
    const answer = await exchange({method: 'GET', path: `/api/scores?skill=${Number(skill)}`});
    const body = bodyOf(answer);
    if (answer.status === 0) throw new Error(`the score server ${answer.failure}`);
    if (answer.status !== 200) throw new Error(`the score server ${why(answer)}`);
    if (!body || !Array.isArray(body.scores)) throw new Error('the score server answered no table');
    return body.scores;
  }

  // Whether the page came from a score server: asked once a visit. The
  // site's own score_server.json says no; a score server answers it yes.
  let found = null;
  async function ask() {
    if (location.protocol !== 'http:' && location.protocol !== 'https:') return false;
    try {
      const response = await fetch('score_server.json', {cache: 'no-cache'});
      const answer = await response.json();
      return answer !== null && answer.scores === true;
    } catch (error) {
      return false;
    }
  }
  function find() {
    if (!found) found = ask();
    return found;
  }

  return {exchange, bodyOf, why, scores, find};
})();
