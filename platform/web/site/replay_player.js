// The page's replay player, around a watched recording: the window's
// controls as buttons (for touch and the mouse; the keys are the window's
// too, taken by the program), a progress bar to press or drag on, with a
// mark at each level's start, the time, level, score and speed, and the
// help. It lies over the picture's foot and never reaches a screenshot.
// The program tells it what to show (showReplay) and hears its requests
// by the window's names for the keys.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.replayPlayer = (() => {
  // The buttons: a label, what it does, and the window's key that does it.
  const Buttons = [
    ['|<', 'The start (Home)', 'Home'],
    ['<<', 'Back 30 s (Down)', 'Down'],
    ['<', 'Back 5 s (Left)', 'Left'],
    ['-1', 'One turn back, paused (,)', ','],
    ['||', 'Pause or go on (Space)', 'Space'],
    ['+1', 'One turn on, paused (.)', '.'],
    ['>', 'On 5 s (Right)', 'Right'],
    ['>>', 'On 30 s (Up)', 'Up'],
    ['>|', 'The end (End)', 'End'],
    ['L-', 'Start of the level (PageUp)', 'PageUp'],
    ['L+', 'Next level (PageDown)', 'PageDown'],
    ['slower', 'Slower, down to 1/4x (-)', '-'],
    ['faster', 'Faster, up to 16x (+)', '+'],
    ['?', 'The keys (H)', 'H'],
  ];

  let panel = null;
  let statusLine = null;
  let bar = null;
  let filled = null;
  let marksBox = null;
  let helpBox = null;
  let send = null;

  function make(tag, className, parent) {
    const part = document.createElement(tag);
    if (className) part.className = className;
    parent.append(part);
    return part;
  }

  // Builds the player inside container (the picture's box); requests go to
  // sender.key(windowKeyName) and sender.bar(fraction).
  function attach(container, sender) {
    send = sender;
    panel = make('div', 'replay', container);
    panel.id = 'replay';
    panel.hidden = true;
    helpBox = make('pre', 'replay-help', panel);
    helpBox.hidden = true;
    bar = make('div', 'replay-bar', panel);
    bar.setAttribute('role', 'slider');
    bar.setAttribute('aria-label', 'Where the recording stands: press to jump there');
    filled = make('div', 'replay-filled', bar);
    marksBox = make('div', 'replay-marks', bar);
    statusLine = make('p', 'replay-status', panel);
    statusLine.setAttribute('role', 'status');
    const row = make('div', 'replay-buttons', panel);
    for (const [label, title, key] of Buttons) {
      const button = make('button', '', row);
      button.type = 'button';
      button.textContent = label;
      button.title = title;
      button.dataset.key = key;
      button.addEventListener('click', () => {
        button.blur();
        send.key(key);
      });
    }
    // A press on the bar, or a drag along it, jumps there.
    const jump = (event) => {
      const box = bar.getBoundingClientRect();
      send.bar(Math.min(Math.max((event.clientX - box.left) / box.width, 0), 1));
    };
    bar.addEventListener('pointerdown', (event) => {
      bar.setPointerCapture(event.pointerId);
      jump(event);
    });
    bar.addEventListener('pointermove', (event) => {
      if (bar.hasPointerCapture(event.pointerId)) jump(event);
    });
  }

  let shownMarks = '';
  // What the program shows: the status line, how far along (0..1), the
  // levels' starts along the bar, and the help's lines (empty: none).
  function show(status, progress, marks, help) {
    if (!panel) return;
    panel.hidden = false;
    statusLine.textContent = status;
    filled.style.width = `${(progress * 100).toFixed(2)}%`;
    bar.setAttribute('aria-valuenow', String(Math.round(progress * 100)));
    const marksText = marks.join(' ');
    if (marksText !== shownMarks) {
      shownMarks = marksText;
      marksBox.replaceChildren();
      for (const at of marks) make('span', 'replay-mark', marksBox).style.left = `${at * 100}%`;
    }
    helpBox.hidden = help === '';
    helpBox.textContent = help;
  }

  function hide() {
    if (panel) panel.hidden = true;
  }

  return {attach, show, hide};
})();
