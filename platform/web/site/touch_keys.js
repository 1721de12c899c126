// The keys on the screen for touch devices: a direction pad (a finger held
// on it repeats as a held key does, and sliding turns), the random jump,
// Enter, the skill digits, y and n, Pause and Break. Each key acts for its
// own finger, so several can be held at once. Shown on touch devices, and
// wherever the player asks for them.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.touchKeys = (() => {
  // A held direction repeats as the window repeats a controller's: after
  // half a second, then 25 times a second.
  const RepeatDelayMs = 500;
  const RepeatEveryMs = 40;
  // The pad's middle, as a share of its half-width, points nowhere.
  const PadDeadShare = 0.25;
  const Stored = 'flonkard.touch';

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

  // Where on the pad a finger is: an arrow key's name, or null in the middle.
  function padDirection(pad, event) {
    const box = pad.getBoundingClientRect();
    const x = ((event.clientX - box.left) / box.width) * 2 - 1;
    const y = ((event.clientY - box.top) / box.height) * 2 - 1;
    if (Math.max(Math.abs(x), Math.abs(y)) < PadDeadShare) return null;
    if (Math.abs(x) > Math.abs(y)) return x < 0 ? 'ArrowLeft' : 'ArrowRight';
    return y < 0 ? 'ArrowUp' : 'ArrowDown';
  }

  // actions: press(key, repeat), pause(), askBreak(), gesture().
  function attach(root, actions) {
    const pad = root.querySelector('#pad');
    let held = null; // {pointerId, key, timer}

    function stopRepeating() {
      if (held) clearTimeout(held.timer);
    }
    function hold(pointerId, key) {
      stopRepeating();
      held = {pointerId, key, timer: 0};
      if (!key) return;
      actions.press(key, false);
      const repeat = () => {
        actions.press(key, true);
        held.timer = setTimeout(repeat, RepeatEveryMs);
      };
      held.timer = setTimeout(repeat, RepeatDelayMs);
    }
    function letGo(event) {
      if (!held || held.pointerId !== event.pointerId) return;
      stopRepeating();
      held = null;
      pad.removeAttribute('data-held');
    }

    pad.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      pad.setPointerCapture(event.pointerId);
      const key = padDirection(pad, event);
      hold(event.pointerId, key);
      if (key) pad.dataset.held = key;
    });
    pad.addEventListener('pointermove', (event) => {
      if (!held || held.pointerId !== event.pointerId) return;
      const key = padDirection(pad, event);
      if (key === held.key) return;
      hold(event.pointerId, key);
      if (key) pad.dataset.held = key;
      else pad.removeAttribute('data-held');
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      pad.addEventListener(type, letGo);
    }

    for (const button of root.querySelectorAll('#keys button')) {
      button.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        button.dataset.held = '';
        if (button.dataset.key) actions.press(button.dataset.key, false);
      });
      for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
        button.addEventListener(type, () => button.removeAttribute('data-held'));
      }
      // The page's own keys act on the finger's lifting, when the browser
      // allows what they start (full screen, sound).
      button.addEventListener('click', () => {
        if (button.dataset.action === 'pause') actions.pause();
        else if (button.dataset.action === 'break') actions.askBreak();
      });
    }
    // Sound may start only from a gesture: a finger lifted is one.
    root.addEventListener('pointerup', () => actions.gesture());
    root.addEventListener('contextmenu', (event) => event.preventDefault());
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

  return {attach, shown, choose};
})();
