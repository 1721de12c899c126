// The box that asks the player's name for the score table, over the
// picture: once, the first time a game is to be sent. What is typed in it
// is its own, never the game's.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.playerName = (() => {
  // As the server takes a name: 1 to 20 printable characters, not only blanks.
  const Printable = /^[\x20-\x7e]{1,20}$/;

  let answer = null; // resolves the question being asked

  const element = (id) => document.getElementById(id);

  function finish(name) {
    element('player-name').hidden = true;
    const resolve = answer;
    answer = null;
    if (resolve) resolve(name);
  }

  // The name, or null when the player would rather not; problem: what was
  // wrong with the last one, said above the field.
  function ask(problem = '') {
    const box = element('player-name');
    const field = element('player-name-field');
    box.querySelector('.player-name-problem').textContent = problem;
    box.hidden = false;
    field.focus();
    field.select();
    return new Promise((resolve) => {
      answer = resolve;
    });
  }

  function attach() {
    const box = element('player-name');
    const field = element('player-name-field');
    box.querySelector('form').addEventListener('submit', (event) => {
      event.preventDefault();
      const name = field.value.trim();
      if (!Printable.test(name)) {
        box.querySelector('.player-name-problem').textContent =
          'A name is 1 to 20 letters, digits, blanks or signs.';
        field.focus();
        return;
      }
      finish(name);
    });
    element('player-name-no').addEventListener('click', () => finish(null));
    box.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') finish(null);
      event.stopPropagation();
    });
  }

  const isOpen = () => !element('player-name').hidden;

  return {attach, ask, isOpen};
})();
