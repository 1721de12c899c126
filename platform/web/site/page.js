// The page around the game: the canvas at 4:3 as large as the page allows,
// the buttons, the sound, the game's folder in the browser's storage, and
// what the address asks for:
//   index.html                 a live game
//   index.html?keys=NAME       the keys file NAME beside the page, on the
//                              virtual clock at full speed (as --headless --keys)
//   index.html?replay=NAME     a recording played live
//   &seed=N                    the seed (as --seed)
//   &trace                     keep the trace of a live game too
// For tests and for sharing a game it offers window.flonkardScreen(),
// flonkardTrace() and flonkardFile(name), and marks the page
// data-flonkard="ended" when the run is over.
'use strict';

(() => {
  const GameFolder = '/flonkard';
  const Width = 640;
  const Height = 350;
  // How far ahead of the audio stream a switch of the speaker is placed:
  // the game wakes late from the browser's timers by some milliseconds.
  const SpeakerLeadS = 0.04;

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const canvasContext = canvas.getContext('2d', {alpha: false});
  const image = canvasContext.createImageData(Width, Height);
  const statusLine = document.getElementById('status');
  const soundButton = document.getElementById('sound');
  const params = new URLSearchParams(location.search);
  let running = false;
  let pausedByKey = false;

  function showStatus() {
    const notes = [];
    if (pausedByKey) notes.push('PAUSED (Pause goes on)');
    else if (document.hidden && running) notes.push('PAUSED while the tab is hidden');
    if (page.note) notes.push(page.note);
    statusLine.textContent = notes.join(' - ');
  }

  // The picture: 4:3 inside the stage, as large as it fits.
  function fitPicture() {
    const box = stage.getBoundingClientRect();
    let width = box.width;
    let height = (width * 3) / 4;
    if (height > box.height) {
      height = box.height;
      width = (height * 4) / 3;
    }
    canvas.style.width = `${Math.max(Math.floor(width), 1)}px`;
    canvas.style.height = `${Math.max(Math.floor(height), 1)}px`;
  }
  new ResizeObserver(fitPicture).observe(stage);

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else stage.requestFullscreen().catch(() => {});
  }

  // The speaker: an AudioWorklet fed each switch stamped in the game's
  // time. The game's clock and the stream's drift apart, and the game
  // stalls now and then: a tone after silence that has fallen out of step
  // is placed afresh just ahead of the stream.
  const speaker = {
    wanted: true,
    context: null,
    node: null,
    output: null,
    anchorS: null,  // the stream's time at the game's time 0
    lastHz: 0,
    lastFrame: 0,
    async start() {
      if (this.context || !this.wanted) return;
      const context = new AudioContext({latencyHint: 'interactive'});
      this.context = context;
      await context.audioWorklet.addModule('speaker_worklet.js');
      this.node = new AudioWorkletNode(context, 'pc-speaker',
        {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1]});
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
  };

  function setSound(wanted) {
    speaker.wanted = wanted;
    soundButton.textContent = wanted ? 'Sound: on' : 'Sound: off';
    soundButton.setAttribute('aria-pressed', String(wanted));
    if (wanted) speaker.start().catch((error) => console.warn('no sound:', error));
    speaker.follow();
  }

  // The game's folder in IndexedDB; saves one after the other.
  let saving = Promise.resolve();
  function saveGameFolder() {
    saving = saving.then(() => new Promise((resolve) => {
      Module.FS.syncfs(false, (error) => {
        if (error) console.warn('the high scores could not be kept:', error);
        resolve();
      });
    }));
    return saving;
  }

  function screenIndices() {
    if (!running && !page.over) return null;
    const at = Module._flonkard_screen();
    return new Uint8Array(Module.HEAPU8.subarray(at, at + Width * Height));
  }

  let shotNumber = 0;
  async function saveScreenshot() {
    const indices = screenIndices();
    if (!indices) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(await indexedPng(indices, Width, Height));
    link.download = `flonkard-${String(++shotNumber).padStart(4, '0')}.png`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  let firstPicture = true;
  const page = {
    note: '',
    over: false,
    showPicture(rgba) {
      image.data.set(rgba);
      canvasContext.putImageData(image, 0, 0);
      if (firstPicture) {
        firstPicture = false;
        window.flonkardFirstPictureMs = performance.now();
      }
    },
    speakerSwitch: (hz, gameMs) => speaker.switchAt(hz, gameMs),
    showPaused(paused) {
      pausedByKey = paused;
      showStatus();
    },
    toggleFullScreen,
    saveGameFolder,
    ended(code) {
      window.flonkardEndedMs = performance.now();
      running = false;
      page.over = true;
      page.note = code === 255 ? 'The game was stopped (Ctrl-Break).' :
        code === 0 ? 'The game is over.' : `The game ended (exit code ${code}).`;
      if (!params.has('keys')) page.note += ' Reload the page to play again.';
      showStatus();
      document.documentElement.dataset.flonkard = 'ended';
    },
  };

  window.flonkardScreen = screenIndices;
  window.flonkardTrace = () => (running || page.over ? Module.UTF8ToString(Module._flonkard_trace()) : '');
  window.flonkardFile = (name) => {
    if (typeof name !== 'string' || !/^[^/]+$/.test(name) || (!running && !page.over)) return null;
    try {
      return Module.FS.readFile(`${GameFolder}/${name}`);
    } catch (error) {
      return null;
    }
  };
  window.flonkardSound = () => ({context: speaker.context, output: speaker.output});

  document.getElementById('fullscreen').addEventListener('click', toggleFullScreen);
  soundButton.addEventListener('click', () => setSound(!speaker.wanted));
  document.getElementById('screenshot').addEventListener('click', saveScreenshot);
  document.getElementById('break').addEventListener('click', () => {
    if (running) Module._flonkard_break();
  });
  // A button keeps no focus, so that Space and Enter go to the game.
  for (const button of document.querySelectorAll('button')) {
    button.addEventListener('click', () => button.blur());
  }
  // Browsers let a page make sound only after a gesture: the first key.
  window.addEventListener('keydown', () => {
    if (speaker.wanted && !speaker.context) setSound(true);
  }, {capture: true});
  document.addEventListener('visibilitychange', () => {
    speaker.follow();
    showStatus();
    if (Module.flonkardWake) Module.flonkardWake();
  });

  // A file name beside the page, nothing else: a shared link cannot make
  // the page fetch from elsewhere.
  function fileBesidePage(name) {
    return /^[A-Za-z0-9_][A-Za-z0-9_.-]*$/.test(name) ? name : null;
  }

  async function fetchKeysFile(name) {
    try {
      const response = await fetch(name, {cache: 'no-cache'});
      return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
    } catch (error) {
      return null;
    }
  }

  async function start() {
    const args = [];
    let keysName = null;
    let keysBytes = null;
    for (const mode of ['keys', 'replay']) {
      if (!params.has(mode)) continue;
      keysName = fileBesidePage(params.get(mode)) || '';
      keysBytes = keysName ? await fetchKeysFile(keysName) : null;
      if (mode === 'keys') args.push('--headless');
      args.push(`--${mode}`, keysName);
      break;
    }
    if (params.has('seed')) args.push('--seed', params.get('seed'));
    if (params.has('trace')) args.push('--trace', 'kept');

    window.Module = {
      arguments: args,
      flonkardPage: page,
      print: (text) => console.log(text),
      printErr: (text) => {
        console.warn(text);
        page.note = text.replace(/[\x00-\x1f]/g, '');
        showStatus();
      },
      preRun: [() => {
        const FS = Module.FS;
        // The keys file where the game is started, so that its messages name it as given.
        FS.mkdir('/keys');
        if (keysBytes) FS.writeFile(`/keys/${keysName}`, keysBytes);
        FS.chdir('/keys');
        FS.mkdir(GameFolder);
        FS.mount(FS.filesystems.IDBFS, {}, GameFolder);
        Module.addRunDependency('game-folder');
        FS.syncfs(true, (error) => {
          if (error) console.warn('no stored high scores:', error);
          running = true;
          Module.removeRunDependency('game-folder');
        });
      }],
    };
    const script = document.createElement('script');
    script.src = 'flonkard.js';
    document.body.appendChild(script);
  }

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service_worker.js').catch(
      (error) => console.warn('the page will not work offline:', error));
  }
  fitPicture();
  start();
})();
