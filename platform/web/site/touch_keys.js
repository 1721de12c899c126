// The keys on the screen for touch devices: a direction pad (a finger held
// on it repeats as a held key does, and sliding turns) and the keys the
// program lists (the skill digits, Enter, the random jump, y and n, Pause
// and Break). Where a finger on the pad points, and when a held direction
// repeats, the program decides, as for a gamepad's stick: the page passes
// the finger's place and the time. Each key acts for its own finger, so
// several can be held at once. Shown on touch devices, and wherever the
// player asks for them.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.touchKeys = (() => {
  const Stored = 'flonkard.touch';
  // The program's numbers for the ways a finger on the pad points.
  const Ways = [null, 'up', 'down', 'left', 'right'];

  function wantedByDevice() {
    return navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
  }

  function storedChoice() {
    try {
      return localStorage.getItem(Stored);
    } catch (error) {
      return null;
    }
  }

  // Where on the pad a finger is, -1..1 from its middle, y downwards.
  function padPlace(pad, event) {
    const box = pad.getBoundingClientRect();
    return {
      x: ((event.clientX - box.left) / box.width) * 2 - 1,
      y: ((event.clientY - box.top) / box.height) * 2 - 1,
    };
  }

  // actions: press(key), pad(down, x, y, nowMs) (the way it points, by
  // the program's number) and tick(nowMs) to the program, pause(),
  // askBreak(), gesture(); the editor's corridor(button) and zoom(button).
  function attach(root, actions) {
    const pad = root.querySelector('#pad');
    let finger = null; // the pointer held on the pad

    // The program repeats a held direction on the page's clock: a tick
    // every frame while a finger is on the pad.
    function tick() {
      if (finger === null) return;
      actions.tick(performance.now());
      requestAnimationFrame(tick);
    }
    // The arrow lit is the way the program says the finger points.
    function place(event, down) {
      const {x, y} = padPlace(pad, event);
      const way = Ways[actions.pad(down, x, y, performance.now())];
      if (way) pad.dataset.held = way;
      else pad.removeAttribute('data-held');
    }
    function letGo(event) {
      if (finger !== event.pointerId) return;
      finger = null;
      place(event, false);
    }

    pad.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      pad.setPointerCapture(event.pointerId);
      const first = finger === null;
      finger = event.pointerId;
      place(event, true);
      if (first) requestAnimationFrame(tick);
    });
    pad.addEventListener('pointermove', (event) => {
      if (finger === event.pointerId) place(event, true);
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      pad.addEventListener(type, letGo);
    }

    // The keys, whenever they are built: each held while its finger is down.
    const keys = root.querySelector('#keys');
    const keyOf = (event) => event.target.closest('#keys button');
    keys.addEventListener('pointerdown', (event) => {
      const button = keyOf(event);
      if (!button) return;
      event.preventDefault();
      button.dataset.held = '';
      if (button.dataset.key) actions.press(button.dataset.key);
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerout']) {
      keys.addEventListener(type, (event) => {
        const button = keyOf(event);
        if (button) button.removeAttribute('data-held');
      });
    }
    // A finger lifted from the pad or a game's key makes no click: the
    // browser sends a tap's click to whatever lies under the finger when
    // it gets to it, and by then the key may have ended the game and
    // brought the recording's buttons up there (a late click on Watch
    // again left the game just played for its replay).
    for (const area of [pad, keys]) {
      area.addEventListener(
        'touchend',
        (event) => {
          // (A finger that slid is no tap: it makes no click, and its end
          // cannot be cancelled.)
          const button = keyOf(event);
          if (event.cancelable && (area === pad || (button && button.dataset.key))) {
            event.preventDefault();
          }
        },
        {passive: false},
      );
    }
    // The page's own keys act on the finger's lifting, when the browser
    // allows what they start (full screen, sound).
    keys.addEventListener('click', (event) => {
      const button = keyOf(event);
      if (!button) return;
      if (button.dataset.action === 'pause') actions.pause();
      else if (button.dataset.action === 'break') actions.askBreak();
      else if (button.dataset.action === 'corridor') actions.corridor(button);
      else if (button.dataset.action === 'zoom') actions.zoom(button);
      button.blur();
    });
    // Sound may start only from a gesture: a finger lifted is one.
    root.addEventListener('pointerup', () => actions.gesture());
    root.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  // The keys as the program lists them: {label, group, key or action, title}.
  function build(list) {
    const keys = document.getElementById('keys');
    const groups = {};
    for (const name of ['pages', 'digits', 'actions']) {
      groups[name] = document.createElement('div');
      groups[name].className = name;
    }
    for (const entry of list) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = entry.label;
      if (entry.key) button.dataset.key = entry.key;
      if (entry.action) button.dataset.action = entry.action;
      if (entry.title) button.title = entry.title;
      (groups[entry.group] || groups.actions).append(button);
    }
    keys.replaceChildren(
      ...['pages', 'digits', 'actions'].map((name) => groups[name]).filter((g) => g.firstChild),
    );
  }

  // Whether the keys show: the player's choice if made, else the device's.
  function shown() {
    const choice = storedChoice();
    return choice === null ? wantedByDevice() : choice === 'on';
  }

  function choose(show) {
    try {
      localStorage.setItem(Stored, show ? 'on' : 'off');
    } catch (error) {
      // Not remembered; shown or hidden for this visit.
    }
  }

  return {attach, build, shown, choose};
})();
