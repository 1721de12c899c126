// The videos that --video makes play in the browser: loaded in a <video>
// element from the page's server, they give the picture's size and the
// game's length, seek to a moment and show the board there, and play with
// their sound decoded.
'use strict';

const assert = require('node:assert/strict');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {test, before, after} = require('node:test');
const {config, Session} = require('./session.cjs');

const session = new Session('video');
before(() => session.start());
after(() => session.finish());

const recordedGame = path.join(__dirname, '..', '..', 'rules', 'game');

// The recorded game's first 3 s, made into name beside the page.
function makeVideo(name) {
  const folder = path.join(session.folder, `make-${name}`);
  fs.mkdirSync(folder);
  for (const file of ['flonkard.ini', 'board.dat', 'figures.dat']) {
    fs.copyFileSync(path.join(recordedGame, file), path.join(folder, file));
  }
  const run = spawnSync(
    config.flonkard,
    [
      '--video',
      name,
      '--keys',
      path.join(recordedGame, 'game.keys'),
      '--until',
      '3000',
      'flonkard.ini',
    ],
    {cwd: folder},
  );
  assert.equal(run.status, 0, String(run.stderr));
  session.putBesidePage(name, path.join(folder, name));
}

// Loads the video in an element of a page of the same server, seeks to
// 1.45 s (the board in play) and plays it for a while, muted as a page may
// without a gesture.
async function watch(name) {
  const page = await session.browser.newPage();
  await page.goto(`${session.base}${name}`);
  const seen = await page.evaluate(async (source) => {
    document.body.innerHTML = '';
    const video = document.createElement('video');
    video.muted = true;
    document.body.append(video);
    const happens = (what) =>
      new Promise((resolve, reject) => {
        video.addEventListener(what, resolve, {once: true});
        video.addEventListener('error', () => reject(new Error(`error ${video.error.code}`)), {
          once: true,
        });
      });
    const loaded = happens('loadeddata');
    video.src = source;
    await loaded;
    // The picture of the moment, once it is on show (a busy machine
    // presents it some time after the seek).
    const presented = new Promise((resolve) => video.requestVideoFrameCallback(resolve));
    const seeked = happens('seeked');
    video.currentTime = 1.45;
    await seeked;
    await presented;
    const canvas = document.createElement('canvas');
    canvas.width = video.videoWidth;
    canvas.height = video.videoHeight;
    const context = canvas.getContext('2d');
    context.drawImage(video, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 200) lit++;
    }
    const played = happens('ended');
    video.currentTime = 0;
    await video.play();
    await played;
    return {
      width: video.videoWidth,
      height: video.videoHeight,
      duration: video.duration,
      litShare: lit / (pixels.length / 4),
      soundBytes: video.webkitAudioDecodedByteCount,
      frames: video.webkitDecodedFrameCount,
    };
  }, `${session.base}${name}`);
  await page.close();
  return seen;
}

for (const name of ['game.mp4', 'game.webm']) {
  test(`${name} plays in the browser, picture and sound`, async () => {
    makeVideo(name);
    const seen = await watch(name);
    assert.equal(seen.width, 1400);
    assert.equal(seen.height, 1050);
    assert.ok(Math.abs(seen.duration - 3) < 0.05, `duration ${seen.duration}`);
    // The board's walls and dots light a good part of the picture.
    assert.ok(seen.litShare > 0.03, `lit ${seen.litShare}`);
    assert.ok(seen.soundBytes > 0, 'no sound decoded');
    assert.ok(seen.frames > 10, `${seen.frames} frames decoded`);
  });
}
