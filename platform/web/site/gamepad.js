// Gamepads through the browser's Gamepad API, with the window's mapping of
// a controller: the D-pad and the left stick are the arrows (the stick past
// its dead zone, a held direction repeating as a held key does), A Enter,
// B Esc, the shoulders step the chosen digit that Start types, Y and X
// answer y and n, Back pauses. Any pad plugged in before or after the page
// loads; read every frame, and only while one is there.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.gamepads = (() => {
  // As in the window's settings by default.
  const DeadZone = 0.3;
  const RepeatDelayMs = 500;
  const RepeatEveryMs = 40;
  // The buttons of the browser's standard mapping.
  const Button = {
    a: 0,
    b: 1,
    x: 2,
    y: 3,
    leftShoulder: 4,
    rightShoulder: 5,
    back: 8,
    start: 9,
    up: 12,
    down: 13,
    left: 14,
    right: 15,
  };
  const Directions = [
    [Button.up, 'ArrowUp'],
    [Button.down, 'ArrowDown'],
    [Button.left, 'ArrowLeft'],
    [Button.right, 'ArrowRight'],
  ];
  const Keys = [
    [Button.a, 'Enter'],
    [Button.b, 'Escape'],
    [Button.y, 'y'],
    [Button.x, 'n'],
  ];

  // Which way the stick leans: none within the dead zone, else the axis
  // leaning further (y grows downwards).
  function stickDirection(x, y) {
    if (Math.max(Math.abs(x), Math.abs(y)) < DeadZone) return null;
    if (Math.abs(x) > Math.abs(y)) return x < 0 ? 'ArrowLeft' : 'ArrowRight';
    return y < 0 ? 'ArrowUp' : 'ArrowDown';
  }

  // actions: press(key, repeat), pause(), digitChosen(digit).
  function watch(actions) {
    const before = new Map(); // pad index -> {buttons, stick}
    let digit = 1; // the chosen digit, shared by every pad
    let held = null; // {key, nextMs}: the direction that repeats
    let polling = false;

    function pressed(pad, button) {
      const b = pad.buttons[button];
      return !!b && (typeof b === 'object' ? b.pressed : b > 0.5);
    }

    function startHolding(key, nowMs) {
      actions.press(key, false);
      held = {key, nextMs: nowMs + RepeatDelayMs};
    }

    function read(pad, nowMs) {
      const last = before.get(pad.index) || {buttons: [], stick: null};
      const now = pad.buttons.map((b, i) => pressed(pad, i));
      const down = (button) => now[button] && !last.buttons[button];
      const up = (button) => !now[button] && last.buttons[button];
      for (const [button, key] of Keys) if (down(button)) actions.press(key, false);
      if (down(Button.back)) actions.pause();
      if (down(Button.leftShoulder) || down(Button.rightShoulder)) {
        digit =
          ((digit +
            (down(Button.rightShoulder) ? 1 : 0) -
            (down(Button.leftShoulder) ? 1 : 0) +
            8) %
            9) +
          1;
        actions.digitChosen(digit);
      }
      if (down(Button.start)) actions.press(String(digit), false);
      // The repeating follows the direction pressed last; it stops when
      // that one lets go.
      for (const [button, key] of Directions) {
        if (down(button)) startHolding(key, nowMs);
        else if (up(button) && held && held.key === key) held = null;
      }
      const stick = pad.axes.length >= 2 ? stickDirection(pad.axes[0], pad.axes[1]) : null;
      if (stick !== last.stick) {
        if (held && held.key === last.stick) held = null;
        if (stick) startHolding(stick, nowMs);
      }
      before.set(pad.index, {buttons: now, stick});
    }

    function frame(nowMs) {
      const pads = Array.from(navigator.getGamepads ? navigator.getGamepads() : []).filter(
        (p) => p,
      );
      if (pads.length === 0) {
        polling = false;
        before.clear();
        held = null;
        return;
      }
      for (const pad of pads) read(pad, nowMs);
      if (held && nowMs >= held.nextMs) {
        actions.press(held.key, true);
        held.nextMs = Math.max(held.nextMs + RepeatEveryMs, nowMs);
      }
      requestAnimationFrame(frame);
    }

    function poll() {
      if (polling) return;
      polling = true;
      requestAnimationFrame(frame);
    }

    window.addEventListener('gamepadconnected', poll);
    // A pad the browser knew of before the page's scripts ran.
    if (navigator.getGamepads && Array.from(navigator.getGamepads()).some((p) => p)) poll();
  }

  return {watch, stickDirection};
})();
