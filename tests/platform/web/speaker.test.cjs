// A dot's tone reaches the Web Audio graph as the PC speaker made it: a
// square wave of 300 Hz lasting 21 ms, recorded behind the page's output.
'use strict';

const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {Session} = require('./session.cjs');

const session = new Session('speaker');
before(() => session.start());
after(() => session.finish());

// Keeps every block of the page's output that is not silent, with the
// frame it starts at.
const recorderSource = `
class Recorder extends AudioWorkletProcessor {
  process(inputs) {
    const samples = inputs[0][0];
    if (samples && samples.some((v) => v !== 0)) {
      this.port.postMessage({frame: currentFrame, samples: Array.from(samples)});
    }
    return true;
  }
}
registerProcessor('recorder', Recorder);`;

// Runs of sound apart by more than 5 ms of silence, each as its samples.
function bursts(blocks, rate) {
  const sound = new Map();
  for (const {frame, samples} of blocks) samples.forEach((v, i) => sound.set(frame + i, v));
  const frames = [...sound.keys()].filter((f) => sound.get(f) !== 0).sort((a, b) => a - b);
  const runs = [];
  for (const frame of frames) {
    const last = runs[runs.length - 1];
    if (last && frame - last.end <= rate * 0.005) last.end = frame;
    else runs.push({start: frame, end: frame});
  }
  return runs.map(({start, end}) => {
    const samples = [];
    for (let f = start; f <= end; f++) samples.push(sound.get(f) || 0);
    return samples;
  });
}

// The frequency from the rising edges of the square wave.
function frequency(samples, rate) {
  const rises = [];
  for (let i = 1; i < samples.length; i++) if (samples[i - 1] < 0 && samples[i] > 0) rises.push(i);
  return (rate * (rises.length - 1)) / (rises[rises.length - 1] - rises[0]);
}

test('a dot sounds 300 Hz for 21 ms', async () => {
  const page = await session.open('?seed=11&trace');
  await page.waitForFunction(() => window.flonkardFirstPictureMs !== undefined, {timeout: 30000});
  // The first key starts the sound.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.flonkardSound().output !== null, {timeout: 30000});
  await page.evaluate(async (source) => {
    const {context, output} = window.flonkardSound();
    const url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
    await context.audioWorklet.addModule(url);
    const recorder = new AudioWorkletNode(context, 'recorder');
    window.recorded = [];
    recorder.port.onmessage = (event) => window.recorded.push(event.data);
    const silence = context.createGain();
    silence.gain.value = 0;
    output.connect(recorder).connect(silence).connect(context.destination);
  }, recorderSource);
  await page.keyboard.type('3');
  await page.waitForFunction(() => / game 3\n/.test(window.flonkardTrace()), {timeout: 30000});
  // Seed 11 at skill 3: the first step down eats a dot.
  await page.keyboard.type('2');
  await page.waitForFunction(() => / tone 300 21\n/.test(window.flonkardTrace()), {timeout: 30000});
  // The tone is played some milliseconds after the game asks for it.
  await page.waitForFunction(
    () => {
      const {context} = window.flonkardSound();
      const last = window.recorded[window.recorded.length - 1];
      return (
        last && context.currentTime * context.sampleRate > last.frame + 0.2 * context.sampleRate
      );
    },
    {timeout: 30000, polling: 50},
  );
  const {rate, blocks} = await page.evaluate(() => ({
    rate: window.flonkardSound().context.sampleRate,
    blocks: window.recorded,
  }));
  const trace = await page.evaluate(() => window.flonkardTrace());
  const tones = trace.match(/ tone \d+ \d+\n/g);
  assert.deepEqual(tones, [' tone 300 21\n'], 'the game sounded just the dot');
  const heard = bursts(blocks, rate);
  assert.equal(heard.length, 1, 'one tone heard');
  const tone = heard[0];
  assert.ok(Math.abs(tone.length - 0.021 * rate) <= 1, `${tone.length} samples at ${rate} Hz`);
  assert.ok(Math.abs(frequency(tone, rate) - 300) < 3, `${frequency(tone, rate)} Hz`);
  assert.deepEqual(session.consoleErrors, []);
  await page.close();
});
