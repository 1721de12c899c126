// The page's replay player, around a watched recording: the controls the
// program lists as buttons (for touch and the mouse; the keys and a
// gamepad's buttons are taken by the program), a progress bar to press or
// drag on, with a mark at each level's start, the time, level, score and
// speed, and the help: a panel listing the controls of the device in use
// (touch or the mouse, the keys, a gamepad). It lies beside or under the
// picture, never over it, and never reaches a screenshot. The program
// tells it what to show (showReplay) and hears its requests by the
// window's names for the keys.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.replayPlayer = (() => {
  let panel = null;
  let statusLine = null;
  let bar = null;
  let filled = null;
  let marksBox = null;
  let helpBox = null;
  let row = null;
  let send = null;
  let tables = null;
  let device = null; // what the player last used; at first, the device's kind
  let helpShown = false;

  function make(tag, className, parent) {
    const part = document.createElement(tag);
    if (className) part.className = className;
    parent.append(part);
    return part;
  }

  // Builds the player inside container, beside the picture; requests go to
  // sender.key(windowKeyName) and sender.bar(fraction).
  function attach(container, sender) {
    send = sender;
    panel = make('div', 'replay', container);
    panel.id = 'replay';
    panel.hidden = true;
    panel.setAttribute('aria-label', 'Replay player');
    statusLine = make('p', 'replay-status', panel);
    statusLine.setAttribute('role', 'status');
    bar = make('div', 'replay-bar', panel);
    bar.setAttribute('role', 'slider');
    bar.setAttribute('aria-label', 'Where the recording stands: press to jump there');
    const track = make('div', 'replay-track', bar);
    filled = make('div', 'replay-filled', track);
    marksBox = make('div', 'replay-marks', track);
    row = make('div', 'replay-buttons', panel);
    helpBox = make('div', 'replay-help', panel);
    helpBox.hidden = true;
    // A press on the bar, or a drag along it, jumps there.
    const jump = (event) => {
      const box = track.getBoundingClientRect();
      send.bar(Math.min(Math.max((event.clientX - box.left) / box.width, 0), 1));
    };
    bar.addEventListener('pointerdown', (event) => {
      bar.setPointerCapture(event.pointerId);
      jump(event);
    });
    bar.addEventListener('pointermove', (event) => {
      if (bar.hasPointerCapture(event.pointerId)) jump(event);
    });
    // The help lists what the player last used.
    window.addEventListener(
      'pointerdown',
      (event) => used(event.pointerType === 'mouse' ? 'mouse' : 'touch'),
      {capture: true},
    );
    window.addEventListener('keydown', () => used('keys'), {capture: true});
  }

  // The program's tables: the buttons, and every control for the help.
  function build(programTables) {
    tables = programTables;
    row.replaceChildren();
    for (const {label, key, what} of tables.replayButtons) {
      const button = make('button', '', row);
      button.type = 'button';
      button.textContent = label;
      button.title = what;
      button.setAttribute('aria-label', what);
      button.dataset.key = key;
      button.addEventListener('click', () => {
        button.blur();
        send.key(key);
      });
    }
  }

  const DeviceNames = {
    touch: 'Touch',
    mouse: 'The mouse',
    keys: 'The keys',
    pad: 'A gamepad',
  };

  // The help's rows for the device in use: what to press, and what it does.
  function helpRows() {
    if (!device) device = document.body.classList.contains('touch') ? 'touch' : 'keys';
    const rows = [];
    for (const control of tables.replayControls) {
      let how = '';
      if (device === 'keys') how = control.keys.join('  ');
      else if (device === 'pad') how = control.pad.join(', ');
      else how = control.button;
      if (how) rows.push([how, control.what]);
    }
    if (device === 'keys') rows.push(['Ctrl+Break', 'leave the recording']);
    else if (device === 'pad') rows.push(['D-pad, A', "the page's buttons, once it is over"]);
    else rows.push(['the bar', 'press or drag: jump there']);
    return rows;
  }

  function showHelp() {
    helpBox.hidden = !helpShown || !tables;
    if (helpBox.hidden) return;
    helpBox.replaceChildren();
    const rows = helpRows();
    make('h2', '', helpBox).textContent = `${DeviceNames[device]}: the replay player's controls`;
    const list = make('dl', '', helpBox);
    for (const [how, what] of rows) {
      make('dt', '', list).textContent = how;
      make('dd', '', list).textContent = what;
    }
  }

  function used(kind) {
    if (kind === device || (kind === 'mouse' && device === 'touch')) return;
    device = kind;
    showHelp();
  }

  let shownMarks = '';
  // What the program shows: the status line, how far along (0..1), the
  // levels' starts along the bar, and whether the help is asked for.
  function show(status, progress, marks, help) {
    if (!panel) return;
    panel.hidden = false;
    document.body.classList.add('watching');
    statusLine.textContent = status;
    // Scaled rather than sized: the bar then moves without laying out the
    // page again.
    filled.style.transform = `scaleX(${progress.toFixed(4)})`;
    bar.setAttribute('aria-valuenow', String(Math.round(progress * 100)));
    const marksText = marks.join(' ');
    if (marksText !== shownMarks) {
      shownMarks = marksText;
      marksBox.replaceChildren();
      for (const at of marks) make('span', 'replay-mark', marksBox).style.left = `${at * 100}%`;
    }
    if ((help !== '') !== helpShown) {
      helpShown = help !== '';
      showHelp();
    }
  }

  function hide() {
    if (panel) panel.hidden = true;
    document.body.classList.remove('watching');
  }

  return {attach, build, show, hide, used};
})();
