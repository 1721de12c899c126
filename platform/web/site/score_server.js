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

  const apiAddress = (path) => new URL(`/api/${path}`, location.href).href;

  // An answer's JSON, or an Error in a player's words (the server's own
  // reason when it gave one).
  async function call(method, path, body, secret) {
    if (location.protocol !== 'http:' && location.protocol !== 'https:') {
      throw new Error('a page opened from a file has no score server');
    }
    const headers = {};
    if (body !== undefined) headers['Content-Type'] = 'application/json';
    if (secret) headers.Authorization = `Bearer ${secret}`;
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), AnswerMs);
    let response;
    let text;
    try {
      response = await fetch(apiAddress(path), {
        method,
        headers,
        body: body === undefined ? undefined : JSON.stringify(body),
        cache: 'no-store',
        signal: stop.signal,
      });
      text = await response.text();
    } catch (error) {
      throw Object.assign(new Error('the score server cannot be reached'), {offline: true});
    } finally {
      clearTimeout(timer);
    }
    let answer = null;
    try {
      answer = JSON.parse(text);
    } catch (error) {
      // No JSON: no score server of ours, or one in trouble.
    }
    if (answer === null || typeof answer !== 'object') {
      throw Object.assign(new Error(`no score server here (${response.status})`), {
        status: response.status,
        notOurs: true,
      });
    }
    if (!response.ok) {
      const reason = typeof answer.error === 'string' ? answer.error : `${response.status}`;
      throw Object.assign(new Error(reason), {status: response.status});
    }
    return answer;
  }

  // The best games of a skill level: [{rank, name, score, run, when}].
  async function scores(skill) {
    const answer = await call('GET', `scores?skill=${Number(skill)}`);
    if (!Array.isArray(answer.scores)) throw new Error('the score server answered no table');
    return answer.scores;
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

  return {call, scores, find};
})();
