// The Scores view: the best games of each skill level on the score server
// the page came from, each with a Watch link that opens the replay player
// on that game's run. The Scores button shows only when the page came from
// a score server; the view stands over the picture, the game holding still
// meanwhile, as it does behind the Break question. Names are the players'
// own: shown as text, never read as markup.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.scoresView = (() => {
  const SkillKey = 'flonkard.scoresSkill';
  const Skills = [1, 2, 3, 4, 5, 6, 7, 8, 9];

  let view = null;
  let statusLine = null;
  let rows = null;
  let table = null;
  let skillButtons = [];
  let hooks = null;
  let release = null; // ends the game's hold while the view is open
  let asked = 0; // the latest request: an older answer is not shown

  const element = (id) => document.getElementById(id);

  function storedSkill() {
    try {
      const skill = Number(localStorage.getItem(SkillKey));
      return Skills.includes(skill) ? skill : 1;
    } catch (error) {
      return 1;
    }
  }
  let skill = storedSkill();

  function cell(row, text, className = '') {
    const part = document.createElement('td');
    part.textContent = text;
    if (className) part.className = className;
    row.append(part);
    return part;
  }

  // The address of this page that watches run number run.
  const watchAddress = (run) => `${location.pathname}?replay=run-${run}.keys`;

  function showTable(scores) {
    rows.replaceChildren();
    for (const entry of scores) {
      const row = document.createElement('tr');
      cell(row, String(entry.rank), 'scores-rank');
      cell(row, String(entry.name), 'scores-name');
      cell(row, String(entry.score), 'scores-score');
      cell(row, String(entry.when), 'scores-when');
      const watch = cell(row, '');
      if (Number.isInteger(entry.run) && entry.run > 0) {
        const link = document.createElement('a');
        link.className = 'scores-watch';
        link.href = watchAddress(entry.run);
        link.textContent = 'Watch';
        link.title = `Watch this game of ${entry.name} in the replay player`;
        watch.append(link);
      }
      rows.append(row);
    }
    table.hidden = scores.length === 0;
  }

  async function load() {
    const thisRequest = ++asked;
    for (const button of skillButtons) {
      button.setAttribute('aria-pressed', String(Number(button.dataset.skill) === skill));
    }
    statusLine.textContent = `Skill ${skill}: asking the score server...`;
    showTable([]);
    let scores;
    try {
      scores = await Flonkard.scoreServer.scores(skill);
    } catch (error) {
      if (thisRequest !== asked) return;
      statusLine.textContent = `Skill ${skill}: ${error.message}.`;
      return;
    }
    if (thisRequest !== asked) return;
    statusLine.textContent =
      scores.length === 0
        ? `No verified game at skill ${skill} yet.`
        : `The best verified games at skill ${skill}:`;
    showTable(scores);
  }

  function choose(chosen) {
    skill = chosen;
    try {
      localStorage.setItem(SkillKey, String(skill));
    } catch (error) {
      // This visit only.
    }
    load();
  }

  function open(atSkill) {
    if (Skills.includes(atSkill)) skill = atSkill;
    if (view.hidden) {
      view.hidden = false;
      release = hooks.hold();
    }
    load();
    const pressed = skillButtons.find((b) => Number(b.dataset.skill) === skill);
    (pressed || element('scores-close')).focus();
  }

  function close() {
    if (view.hidden) return;
    view.hidden = true;
    asked++;
    if (release) release();
    release = null;
  }

  const isOpen = () => view !== null && !view.hidden;

  // Sets up the view; given.hold() holds the game and returns what lets it go.
  function attach(given) {
    hooks = given;
    view = element('scores-view');
    statusLine = view.querySelector('.scores-status');
    table = view.querySelector('table');
    rows = table.querySelector('tbody');
    const skills = view.querySelector('.scores-skills');
    skillButtons = Skills.map((s) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = String(s);
      button.dataset.skill = String(s);
      button.title = `Skill ${s}`;
      button.setAttribute('aria-pressed', 'false');
      button.addEventListener('click', () => choose(s));
      skills.append(button);
      return button;
    });
    element('scores-close').addEventListener('click', close);
    const button = element('scores');
    button.addEventListener('click', () => (isOpen() ? close() : open()));
    // Keys in the view are the view's; Esc closes it.
    view.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') close();
      event.stopPropagation();
    });
    // While it is open no key reaches the game.
    window.addEventListener(
      'keydown',
      (event) => {
        if (!isOpen() || view.contains(event.target)) return;
        event.stopImmediatePropagation();
        if (event.key === 'Escape') close();
      },
      {capture: true},
    );
    // The page's root says which, for scripts and tests.
    Flonkard.scoreServer.find().then((served) => {
      button.hidden = !served;
      document.documentElement.dataset.scoreServer = served ? 'found' : 'none';
    });
  }

  return {attach, open, close, isOpen};
})();
