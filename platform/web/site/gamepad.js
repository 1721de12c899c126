// Gamepads through the browser's Gamepad API. While a game runs, each
// pad's buttons and left stick go to the program as the browser reports
// them (by the standard mapping's numbers): the program maps them as the
// window maps a controller, repeats a held direction and drives the
// replay player. While no game runs, or the page asks a question, the pad
// moves the focus between the page's controls instead: the D-pad or the
// stick to the next control that way, A presses it, B goes back. Any pad
// plugged in before or after the page loads; read every frame, and only
// while one is there.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.gamepads = (() => {
  // The standard mapping's buttons the page itself reads.
  const A = 0;
  const B = 1;
  const Directions = {12: 'up', 13: 'down', 14: 'left', 15: 'right'};
  // How far the stick leans before it moves the focus, and how soon a held
  // direction moves it again: the page's own, a list of buttons is no maze.
  const StickLean = 0.5;
  const MoveAgainMs = 300;

  const Focusable =
    'button, summary, input:not([type=file]):not([hidden]), [tabindex]:not([tabindex="-1"])';

  function shown(element) {
    if (element.disabled || element.closest('[hidden]')) return false;
    const box = element.getBoundingClientRect();
    if (box.width === 0 || box.height === 0) return false;
    return getComputedStyle(element).visibility !== 'hidden';
  }

  // The control nearest the focus in that direction, by the centres of
  // their boxes: the way along counts less than the way across.
  function nextControl(within, from, direction) {
    const controls = [...within.querySelectorAll(Focusable)].filter(shown);
    if (!from || !controls.includes(from)) return controls[0] || null;
    const centre = (element) => {
      const box = element.getBoundingClientRect();
      return {x: box.left + box.width / 2, y: box.top + box.height / 2};
    };
    const here = centre(from);
    let best = null;
    let bestCost = Infinity;
    for (const control of controls) {
      if (control === from) continue;
      const there = centre(control);
      const dx = there.x - here.x;
      const dy = there.y - here.y;
      const along = {up: -dy, down: dy, left: -dx, right: dx}[direction];
      const across = direction === 'up' || direction === 'down' ? Math.abs(dx) : Math.abs(dy);
      if (along <= 1) continue;
      const cost = along + 2 * across;
      if (cost < bestCost) {
        bestCost = cost;
        best = control;
      }
    }
    return best;
  }

  // actions: game() the running program's module while it takes the pad
  // (null while the page does), scope() the part of the page the focus
  // stays in, back() what B does, used() a button was pressed, seen() a
  // pad was found.
  function padsThere() {
    if (!navigator.getGamepads) return [];
    return [...navigator.getGamepads()].filter((pad) => pad && pad.connected);
  }

  function watch(actions) {
    const before = new Map(); // pad index -> {buttons, x, y}
    let polling = false;
    let moved = {direction: null, atMs: 0};

    function pressed(pad, button) {
      const b = pad.buttons[button];
      return !!b && (typeof b === 'object' ? b.pressed : b > 0.5);
    }

    function stickWay(x, y) {
      if (Math.max(Math.abs(x), Math.abs(y)) < StickLean) return null;
      if (Math.abs(x) > Math.abs(y)) return x < 0 ? 'left' : 'right';
      return y < 0 ? 'up' : 'down';
    }

    function moveFocus(direction, nowMs) {
      const within = actions.scope();
      const next = nextControl(within, document.activeElement, direction);
      moved = {direction, atMs: nowMs};
      if (!next) return;
      document.body.classList.add('pad-focus');
      next.focus();
      if (next.scrollIntoView) next.scrollIntoView({block: 'nearest', inline: 'nearest'});
    }

    // The page's half: the focus, A and B.
    function readForPage(last, now, x, y, nowMs) {
      const down = (button) => now[button] && !last.buttons[button];
      let way = stickWay(x, y);
      for (const [button, direction] of Object.entries(Directions)) {
        if (now[button]) way = direction;
        if (down(button)) moveFocus(direction, nowMs);
      }
      if (!way) moved = {direction: null, atMs: 0};
      else if (way !== moved.direction || nowMs - moved.atMs >= MoveAgainMs) {
        moveFocus(way, nowMs);
      }
      if (down(A)) {
        const focused = document.activeElement;
        const within = actions.scope();
        if (focused && focused !== document.body && within.contains(focused)) focused.click();
        else moveFocus('down', nowMs);
      }
      if (down(B)) actions.back();
    }

    function read(pad, nowMs) {
      const last = before.get(pad.index) || {buttons: [], x: 0, y: 0};
      const now = pad.buttons.map((b, i) => pressed(pad, i));
      const x = pad.axes[0] || 0;
      const y = pad.axes[1] || 0;
      if (now.some((isDown, i) => isDown && !last.buttons[i])) actions.used();
      const game = actions.game();
      if (game) {
        now.forEach((isDown, i) => {
          if (isDown !== !!last.buttons[i])
            game._flonkard_pad_button(pad.index, i, isDown ? 1 : 0, nowMs);
        });
        if (x !== last.x || y !== last.y) game._flonkard_pad_stick(pad.index, x, y, nowMs);
      } else {
        readForPage(last, now, x, y, nowMs);
      }
      before.set(pad.index, {buttons: now, x, y});
    }

    function poll() {
      const pads = padsThere();
      const nowMs = performance.now();
      for (const pad of pads) read(pad, nowMs);
      const game = actions.game();
      for (const index of before.keys()) {
        if (pads.some((pad) => pad.index === index)) continue;
        before.delete(index);
        if (game) game._flonkard_pad_gone(index);
      }
      if (game) game._flonkard_controller_tick(nowMs);
      if (pads.length) requestAnimationFrame(poll);
      else polling = false;
    }

    function startPolling() {
      actions.seen();
      if (polling) return;
      polling = true;
      requestAnimationFrame(poll);
    }

    window.addEventListener('gamepadconnected', startPolling);
    if (padsThere().length) startPolling();
    // A touch or the mouse hides the pad's focus ring again.
    window.addEventListener('pointerdown', () => document.body.classList.remove('pad-focus'), {
      capture: true,
    });
  }

  return {watch};
})();
