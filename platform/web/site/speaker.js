// The speaker: an AudioWorklet fed each switch stamped in the game's time,
// with the player's volume and sound on or off, both remembered in the
// browser. The game's clock and the stream's drift apart, and the game
// stalls now and then: a tone after silence that has fallen out of step is
// placed afresh just ahead of the stream.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.speaker = (() => {
  // How far ahead of the audio stream a switch of the speaker is placed:
  // the game wakes late from the browser's timers by some milliseconds.
  const SpeakerLeadS = 0.04;
  const Stored = {volume: 'flonkard.volume', sound: 'flonkard.sound'};

  function stored(name, fallback) {
    try {
      const value = localStorage.getItem(name);
      return value === null ? fallback : value;
    } catch (error) {
      return fallback; // storage refused: the defaults, every time
    }
  }
  function store(name, value) {
    try {
      localStorage.setItem(name, String(value));
    } catch (error) {
      // Not remembered; the page works on.
    }
  }

  // The volume's default, its step and the window's loudness at each step,
  // as the program lists them (useLevels); silent until they are known.
  let levels = null;
  function amplitude(volume) {
    return levels ? levels.amplitudes[Math.round(volume / levels.step)] || 0 : 0;
  }

  const storedText = stored(Stored.volume, null);
  const storedVolume = storedText === null ? NaN : Number(storedText);
  const speaker = {
    wanted: stored(Stored.sound, 'on') !== 'off',
    // 0..100; null until chosen or the program's default is known.
    volume:
      Number.isInteger(storedVolume) && storedVolume >= 0 && storedVolume <= 100
        ? storedVolume
        : null,
    context: null,
    node: null,
    output: null,
    anchorS: null, // the stream's time at the game's time 0
    lastHz: 0,
    lastFrame: 0,
    changed: () => {}, // told when wanted or volume change

    async start() {
      if (this.context || !this.wanted) return;
      const context = new AudioContext({latencyHint: 'interactive'});
      this.context = context;
      await context.audioWorklet.addModule('speaker_worklet.js');
      this.node = new AudioWorkletNode(context, 'pc-speaker', {
        numberOfInputs: 0,
        numberOfOutputs: 1,
        outputChannelCount: [1],
      });
      this.node.port.postMessage({amplitude: amplitude(this.volume)});
      this.output = context.createGain();
      this.node.connect(this.output).connect(context.destination);
      this.follow();
    },
    // Sound off stops the stream; hidden, the game stands still and so does it.
    follow() {
      if (!this.context) return;
      if (this.wanted && !document.hidden) this.context.resume().catch(() => {});
      else this.context.suspend().catch(() => {});
    },
    // A new run starts its game time at 0.
    newRun() {
      if (this.node && this.lastHz !== 0) this.switchAt(0, 0);
      this.anchorS = null;
      this.lastHz = 0;
    },
    switchAt(hz, gameMs) {
      if (!this.node) return;
      const now = this.context.currentTime;
      const afterSilence = hz > 0 && this.lastHz === 0;
      let at = this.anchorS === null ? null : this.anchorS + gameMs / 1000;
      const inStep = at !== null && Math.abs(at - (now + SpeakerLeadS)) < SpeakerLeadS;
      if (at === null || (afterSilence && !inStep)) {
        this.anchorS = now + SpeakerLeadS - gameMs / 1000;
        at = now + SpeakerLeadS;
      }
      const rate = this.context.sampleRate;
      const frame = Math.max(Math.round(at * rate), Math.ceil(now * rate), this.lastFrame);
      this.lastFrame = frame;
      this.lastHz = hz;
      this.node.port.postMessage({frame, hz});
    },
    setWanted(wanted) {
      this.wanted = wanted;
      store(Stored.sound, wanted ? 'on' : 'off');
      if (wanted) this.start().catch((error) => console.warn('no sound:', error));
      this.follow();
      this.changed();
    },
    // The program's levels: {default, step, amplitudes (one a step, 0 to 100)}.
    useLevels(programLevels) {
      levels = programLevels;
      this.setVolume(this.volume === null ? levels.default : this.volume, false);
    },
    setVolume(volume, remember = true) {
      const step = levels ? levels.step : 1;
      this.volume = Math.min(Math.max(Math.round(volume / step) * step, 0), 100);
      if (remember) store(Stored.volume, this.volume);
      if (this.node) this.node.port.postMessage({amplitude: amplitude(this.volume)});
      this.changed();
    },
    stepVolume(step) {
      if (levels) this.setVolume(this.volume + step * levels.step);
    },
    // Browsers let a page make sound only after a gesture of the player's.
    gesture() {
      if (this.wanted && !this.context) this.setWanted(true);
      else this.follow();
    },
  };
  return speaker;
})();
