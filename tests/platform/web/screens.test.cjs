// The page on every shape of screen: a phone held upright and sideways, a
// tablet and a desktop. On each, a game is played, ended behind the Break
// question (which holds the game whatever else is pressed), its recording
// saved, shared and watched again with every replay control and the help;
// at every step what the player needs is on the screen, never over the
// game's picture, and on a touch screen at least 44 CSS px across.
'use strict';

const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {Screens, Session, onScreen, waitForEnd} = require('./session.cjs');

const session = new Session('screens');
before(() => session.start());
after(() => session.finish());

// Every control the player can reach now, with its box; the picture's box.
function controlsShown() {
  const box = (e) => {
    const b = e.getBoundingClientRect();
    return {x: b.x, y: b.y, width: b.width, height: b.height};
  };
  const shown = (e) => {
    if (e.closest('[hidden]')) return false;
    const b = e.getBoundingClientRect();
    return b.width > 0 && b.height > 0 && getComputedStyle(e).visibility !== 'hidden';
  };
  const selectors =
    'button, summary, .volume, #pad, .replay-bar, #share-link, #status, .replay-status';
  const controls = [...document.querySelectorAll(selectors)].filter(shown).map((e) => ({
    name:
      e.id ||
      [...e.classList].find((c) => c.startsWith('replay-')) ||
      e.textContent.trim().slice(0, 24),
    // Words and buttons over the picture by design: the question, the
    // messages, the notices.
    overPicture: !!e.closest('#picture'),
    words: e.matches('#status, .replay-status'),
    ...box(e),
  }));
  return {controls, picture: box(document.getElementById('screen'))};
}

const overlaps = (a, b) =>
  a.x < b.x + b.width - 0.5 &&
  b.x < a.x + a.width - 0.5 &&
  a.y < b.y + b.height - 0.5 &&
  b.y < a.y + a.height - 0.5;

// What must hold at every step: each control inside the screen, none over
// the picture but those meant to be, and thumb-sized on a touch screen.
async function checkScreen(page, screen, step, needed = []) {
  // The picture is fitted to its place once the layout has settled.
  await page.waitForFunction(() => {
    const p = document.getElementById('picture').getBoundingClientRect();
    const s = document.getElementById('stage').getBoundingClientRect();
    return p.top >= s.top - 0.5 && p.bottom <= s.bottom + 0.5 && p.left >= s.left - 0.5;
  });
  const {controls, picture} = await page.evaluate(controlsShown);
  const where = (c) => `${step}: ${c.name} at ${JSON.stringify(c)}`;
  assert.ok(picture.height > 120, `${step}: the picture is ${picture.height} px high`);
  for (const c of controls) {
    assert.ok(
      c.x >= 0 && c.y >= 0 && c.x + c.width <= screen.width && c.y + c.height <= screen.height,
      `${where(c)} is off the screen`,
    );
    if (!c.overPicture) assert.ok(!overlaps(c, picture), `${where(c)} lies over the picture`);
    if (screen.touch && !c.words) {
      assert.ok(Math.min(c.width, c.height) >= 44, `${where(c)} is too small for a finger`);
    }
  }
  for (const name of needed) {
    assert.ok(
      controls.some((c) => c.name === name),
      `${step}: ${name} is not on the screen (${controls.map((c) => c.name)})`,
    );
  }
}

const open = (screen, address) => session.open(address, undefined, onScreen(screen));

const turns = (page) =>
  page.evaluate(() => (window.flonkardTrace().match(/^\d+ turn /gm) || []).length);

for (const [name, screen] of Screens) {
  test(`${name}: played, ended, saved, shared and watched, nothing hidden`, async () => {
    const press = (page, selector) => (screen.touch ? page.tap(selector) : page.click(selector));
    const page = await open(screen, '?seed=11&trace');
    await page.waitForFunction(
      () =>
        document.documentElement.dataset.flonkard === 'running' &&
        window.flonkardFirstPictureMs !== undefined &&
        (!document.body.classList.contains('touch') ||
          document.querySelector('#keys button') !== null),
      {timeout: 30000},
    );
    await checkScreen(page, screen, 'in play', ['pause', 'break', 'fullscreen', 'sound']);
    // Into the maze: past the help, skill 3.
    await page.keyboard.press('Escape');
    await page.keyboard.press('Digit3');
    await page.waitForFunction(() => /^\d+ turn /m.test(window.flonkardTrace()), {
      timeout: 30000,
    });

    // The question holds the game, whatever Pause button is pressed.
    await press(page, '#break');
    await page.waitForSelector('#confirm:not([hidden])');
    const asked = await turns(page);
    // Each on its own (two would take each other back): the program still
    // says the game stands still, and at the end no turn was played.
    for (const pressing of [
      () => press(page, '#pause'),
      () => (screen.touch ? press(page, '#keys button[data-action="pause"]') : null),
      () => page.keyboard.press('F9'),
    ]) {
      await pressing();
      await new Promise((resolve) => setTimeout(resolve, 200));
      assert.deepEqual(
        await page.evaluate(() => [
          document.getElementById('pause').textContent,
          document.getElementById('notice').textContent,
        ]),
        ['Go on', 'PAUSED'],
      );
    }
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await turns(page), asked, 'the game went on behind the question');
    assert.equal(await page.$eval('#confirm', (e) => e.hidden), false);
    await checkScreen(page, screen, 'the question');
    await press(page, '#confirm-yes');
    await waitForEnd(page);
    await page.waitForSelector('#recording-done:not([hidden])');
    await checkScreen(page, screen, 'the game over', ['save-recording', 'watch-again', 'share']);

    // The share link's notice wraps inside the picture.
    await press(page, '#share');
    await page.waitForFunction(() => document.getElementById('share-link').value !== '');
    await page.waitForFunction(() =>
      /The link to this game/.test(document.getElementById('notice').textContent),
    );
    const notice = await page.$eval('#notice', (e) => {
      const n = e.getBoundingClientRect();
      const p = document.getElementById('picture').getBoundingClientRect();
      return n.left >= p.left && n.right <= p.right + 0.5 && n.bottom <= p.bottom + 0.5;
    });
    assert.ok(notice, 'the notice runs out of the picture');
    await checkScreen(page, screen, 'the link shown', ['share-link']);

    // Watched again: every control of the player beside or under the picture.
    await Promise.all([page.waitForNavigation(), press(page, '#watch-again')]);
    // (The player is built once the page's script has run, in the new page.)
    await page.waitForSelector('#replay:not([hidden]) .replay-buttons button', {timeout: 60000});
    const labels = await page.$$eval('.replay-buttons button', (all) =>
      all.map((b) => b.textContent),
    );
    for (const label of ['|<', '<<', '<', '-1', '||', '+1', '>', '>>', '>|', 'L-', 'L+', '?']) {
      assert.ok(labels.includes(label), `${name}: no ${label} button in ${labels}`);
    }
    await checkScreen(page, screen, 'watching', ['replay-status']);
    // One turn back stands the player still, wherever it was.
    await press(page, '.replay-buttons button[data-key=","]');
    await page.waitForFunction(() =>
      /paused/.test(document.querySelector('.replay-status').textContent),
    );
    // The help: a panel of the device in use, the picture still in sight.
    await press(page, '.replay-buttons button[data-key="H"]');
    await page.waitForSelector('.replay-help:not([hidden])');
    const help = await page.$eval('.replay-help', (e) => e.innerText);
    if (screen.touch) {
      assert.match(help, /^Touch: /, help);
      assert.match(help, /\|\|\s+pause, go on/, help);
      assert.doesNotMatch(help, /PageUp|dpleft/, help);
    } else {
      assert.match(help, /^The mouse: /, help);
    }
    await checkScreen(page, screen, 'the help');
    // Its end, reached by a jump, says what a played-through end says.
    await press(page, '.replay-buttons button[data-key="End"]');
    await page.waitForFunction(
      () => /the end/.test(document.querySelector('.replay-status').textContent),
      {timeout: 30000},
    );
    await page.waitForFunction(() =>
      /^The recording is over/.test(document.getElementById('message').innerText),
    );
    await checkScreen(page, screen, 'the end', ['replay-status']);
    await page.close();
  });
}

// Installing wants PNG icons at 192 and 512 pixels and a maskable one,
// which a phone may cut to a circle: it fills its square, opaque.
test('the manifest names PNG icons of the sizes it says, the maskable one opaque', async () => {
  const page = await open(Screens[0][1], '');
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch('manifest.webmanifest')).json();
    const found = [];
    for (const icon of manifest.icons.filter((i) => i.type === 'image/png')) {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const corner = context.getImageData(0, 0, 1, 1).data[3];
      found.push({
        sizes: icon.sizes,
        purpose: icon.purpose,
        drawn: `${image.naturalWidth}x${image.naturalHeight}`,
        corner,
      });
    }
    return found;
  });
  assert.deepEqual(
    icons.map((i) => [i.sizes, i.purpose]),
    [
      ['192x192', 'any'],
      ['512x512', 'any'],
      ['512x512', 'maskable'],
    ],
  );
  for (const icon of icons) assert.equal(icon.drawn, icon.sizes, JSON.stringify(icon));
  assert.equal(icons[2].corner, 255, 'the maskable icon is see-through in its corner');
  await page.close();
});

test('no console errors on the way', () => {
  assert.deepEqual(session.consoleErrors, []);
});
