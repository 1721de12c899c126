// What the page's address asks for, checked before anything runs:
//   index.html                 a live game
//   index.html?keys=NAME       the keys file NAME beside the page, on the
//                              virtual clock at full speed (as --headless --keys)
//   index.html?replay=NAME     a recording played live
//   &seed=N                    the seed (as --seed)
//   &trace                     keep the trace of a live game too
// Anything else in the address is named to the player, never passed over
// in silence.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.address = (() => {
  const Known = ['keys', 'replay', 'seed', 'trace'];

  // A file name beside the page, nothing else: a shared link cannot make
  // the page fetch from elsewhere.
  const FileBesidePage = /^[A-Za-z0-9_][A-Za-z0-9_.-]*$/;

  // The request as the game's arguments, with what is wrong with it:
  // problems stop the run, unknown names are only said.
  function read(search) {
    const params = new URLSearchParams(search);
    const request = {mode: 'live', keysName: null, args: [], problems: [], unknown: []};
    const seen = new Set();
    for (const name of params.keys()) {
      if (!Known.includes(name)) {
        if (!request.unknown.includes(name)) request.unknown.push(name);
      } else if (seen.has(name)) {
        if (!request.problems.some((p) => p.startsWith(`${name} is given`))) {
          request.problems.push(`${name} is given more than once: give it once.`);
        }
      }
      seen.add(name);
    }
    if (params.has('keys') && params.has('replay')) {
      request.problems.push(
        'keys and replay cannot be given together: keys runs a keys file ' +
          'at full speed, replay plays a recording live. Give one of them.',
      );
    }
    for (const mode of ['keys', 'replay']) {
      if (!params.has(mode) || request.mode !== 'live') continue;
      const name = params.get(mode);
      request.mode = mode;
      if (name === '') {
        request.problems.push(
          `${mode}= names no file: give the name of a keys file beside ` +
            `the page, as in ${mode}=game.keys.`,
        );
      } else if (!FileBesidePage.test(name)) {
        request.problems.push(
          `${mode}=${name}: only a file beside the page can be named, ` +
            'by letters, digits and _ . - (no folders, no other sites).',
        );
      } else {
        request.keysName = name;
      }
      // A keys file runs as the headless game runs it.
      if (mode === 'keys') request.args.push('--headless');
      request.args.push(`--${mode}`, name);
    }
    if (params.has('seed')) request.args.push('--seed', params.get('seed'));
    // The trace of a live game is kept for flonkardTrace(), whatever its name.
    if (params.has('trace')) request.args.push('--trace', 'kept');
    return request;
  }

  // A message of the program's, with its options named as the address
  // names them, and their values: "--seed: ..." is "seed=abc: ...".
  function inAddressWords(text, search) {
    const params = new URLSearchParams(search);
    return text
      .replace(/^flonkard: /, '')
      .replace(/--(keys|replay|seed|trace)\b(: )?/g, (whole, name, colon) => {
        if (!colon) return name;
        return params.has(name) ? `${name}=${params.get(name)}: ` : `${name}: `;
      });
  }

  function knownNames() {
    return Known.join(', ');
  }

  return {read, inAddressWords, knownNames};
})();
