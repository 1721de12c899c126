// The page around the game: the canvas at 4:3 as large as the page allows,
// the buttons, the notices over the picture, the messages when a run cannot
// start or has ended, the game's folder in the browser's storage, and one
// run of the game's program after another ("Play again" starts a fresh one
// without reloading). What the address asks for is read by address.js, the
// sound by speaker.js, the touch keys by touch_keys.js and gamepads by
// gamepad.js; the data sets, the share links of mazes and their files by
// data_sets.js. "Edit" runs the program's editor of the data files on the
// player's own set, the mouse and fingers over the picture its pointer.
// For tests and for sharing a game it offers window.flonkardScreen(),
// flonkardTrace() and flonkardFile(name) (also "mine/NAME" of the player's
// own data set), and marks the page
// data-flonkard="ended" when a run is over ("running" while one goes).
'use strict';

(() => {
  const {
    address,
    speaker,
    touchKeys,
    gamepads,
    recordings,
    replayPlayer,
    pngPicture,
    scoresView,
    dataSets,
    scoreClient,
    playerName,
  } = window.Flonkard;
  const GameFolder = '/flonkard';
  // A notice shows this long, as in the window.
  const NoticeMs = 2000;
  // A message of the game's (a file it cannot save, say) shows longer.
  const GameNoticeMs = 6000;

  const element = (id) => document.getElementById(id);
  const stage = element('stage');
  const picture = element('picture');
  const canvas = element('screen');
  const canvasContext = canvas.getContext('2d', {alpha: false});
  const noticeBox = element('notice');
  const messageBox = element('message');
  const confirmBox = element('confirm');
  const statusLine = element('status');
  const soundButton = element('sound');
  const volumeInput = element('volume');
  const pauseButton = element('pause');
  const touchButton = element('touch-keys');
  const exactShotsBox = element('exact-shots');
  // The page's settings, remembered in the browser.
  const settings = {
    exactShots: (() => {
      try {
        return localStorage.getItem('flonkard.shots') === 'exact';
      } catch (error) {
        return false;
      }
    })(),
  };

  let request = address.read(location.search);
  let game = null; // the running instance of the game's program
  let lastGame = null; // the one that ran last, for its screen and files
  let running = false;
  let pausedByKey = false;
  let gameSaid = []; // what the run wrote on standard error
  let openedFile = ''; // the name of the file a watched recording came from
  let fetchProblem = null; // {problem, detail}: why the keys file could not be fetched
  let noticeText = '';
  // What this run does with recordings: a live game is recorded, for the
  // page to offer when it is over; a share link's recording is watched.
  let recordedRun = false;
  let watchedRun = false;
  let noticeTimer = 0;
  // What the next run is: the game on a data set (null: the one chosen),
  // the editor of the player's own set, or a shared game watched.
  let runSet = null;
  let editingRun = false;
  let sharedGame = null; // the recording a share link carried, to watch
  // What the page builds its controls from, as the program lists them
  // (platform/web/page_tables.h): read once, when it first has loaded.
  let tables = null;

  // The notice over the picture's top-left corner, in full screen too:
  // "PAUSED" while paused, else the last word for its moment.
  function showNotices() {
    let text = noticeText;
    if (pausedByKey) text = 'PAUSED';
    else if (document.hidden && running) text = 'PAUSED';
    noticeBox.textContent = text;
    noticeBox.hidden = text === '';
  }
  function notice(text, ms = NoticeMs) {
    noticeText = text;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => {
      noticeText = '';
      showNotices();
    }, ms);
    showNotices();
  }

  // The picture: 4:3 inside the stage, as large as it fits, drawn by the
  // game's program at the size it has in the device's own pixels.
  let deviceSize = {width: 1, height: 1}; // until the picture is first fitted
  // A board's cell is 16 of the screen's pixels wide; in the editor on a
  // touch screen it is shown at least this many CSS pixels wide.
  const BoardCellPixels = 16;
  const EditorCellCss = 32;
  let zoomedGrid = true;
  function fitPicture() {
    const box = stage.getBoundingClientRect();
    let width = box.width;
    let height = (width * 3) / 4;
    if (height > box.height) {
      height = box.height;
      width = (height * 4) / 3;
    }
    // The editor on a touch screen: a board's cell at least a finger wide,
    // the stage scrolled by two fingers.
    if (editingRun && zoomedGrid && document.body.classList.contains('touch')) {
      const least = ((tables ? tables.screen.width : 640) / BoardCellPixels) * EditorCellCss;
      if (width < least) {
        width = least;
        height = (width * 3) / 4;
      }
    }
    width = Math.max(Math.floor(width), 1);
    height = Math.max(Math.floor(height), 1);
    picture.style.width = `${width}px`;
    picture.style.height = `${height}px`;
    const density = window.devicePixelRatio || 1;
    deviceSize = {width: Math.round(width * density), height: Math.round(height * density)};
    if (lastGame && lastGame.flonkardReady) {
      lastGame._flonkard_picture_size(deviceSize.width, deviceSize.height);
    }
  }
  new ResizeObserver(fitPicture).observe(stage);
  // A new pixel density (the page zoomed, or moved to another screen).
  (function followDensity() {
    matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener(
      'change',
      () => {
        fitPicture();
        followDensity();
      },
      {once: true},
    );
  })();

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else
      element('play')
        .requestFullscreen()
        .catch(() => {});
  }

  function showSound() {
    soundButton.textContent = speaker.wanted ? 'Sound: on' : 'Sound: off';
    soundButton.setAttribute('aria-pressed', String(speaker.wanted));
    volumeInput.value = String(speaker.volume);
    volumeInput.title = `Volume ${speaker.volume} (F7 softer, F8 louder)`;
  }
  speaker.changed = showSound;

  // The game's folder in IndexedDB; saves one after the other.
  let saving = Promise.resolve();
  function saveGameFolder() {
    const FS = game.FS;
    saving = saving.then(
      () =>
        new Promise((resolve) => {
          FS.syncfs(false, (error) => {
            if (error) console.warn('the high scores could not be kept:', error);
            resolve();
          });
        }),
    );
    return saving;
  }

  function screenIndices() {
    if (!lastGame || !tables) return null;
    const at = lastGame._flonkard_screen();
    const {width, height} = tables.screen;
    return new Uint8Array(lastGame.HEAPU8.subarray(at, at + width * height));
  }

  // The screenshot as F12 saves it in the window: 1400x1050, as the
  // monitor showed it, or on the page's setting the exact 640x350 (the
  // sizes as the program gives them).
  let shotNumber = 0;
  async function saveScreenshot() {
    if (!lastGame) return;
    let png;
    if (settings.exactShots) {
      const {width, height} = tables.screen;
      png = await pngPicture.indexedPng(screenIndices(), width, height, true, tables.palette);
    } else {
      const at = lastGame._flonkard_monitor_picture();
      const {width, height} = tables.monitor;
      png = await pngPicture.indexedPng(
        lastGame.HEAPU8.slice(at, at + width * height),
        width,
        height,
        false,
        tables.palette,
      );
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(png);
    link.download = `flonkard-${String(++shotNumber).padStart(4, '0')}.png`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    notice(`saved ${link.download}`);
  }

  // The Pause buttons; the question before Break holds the game until it
  // is answered, whatever else is pressed.
  function setPaused(paused) {
    if (running && confirmBox.hidden) game._flonkard_pause(paused ? 1 : 0);
  }

  // A touch key, as if typed.
  function pressKey(key) {
    if (running) game.ccall('flonkard_key', 'number', ['string', 'number'], [key, 0]);
  }

  // Break behind a question; the game stands still while it is asked.
  let pausedForQuestion = false;
  function askBreak() {
    if (!running || !confirmBox.hidden) return;
    pausedForQuestion = !pausedByKey;
    if (pausedForQuestion) setPaused(true);
    confirmBox.hidden = false;
    element('confirm-no').focus();
  }
  function answerBreak(end) {
    if (confirmBox.hidden) return;
    confirmBox.hidden = true;
    if (end && running) game._flonkard_break();
    else if (pausedForQuestion) setPaused(false);
    pausedForQuestion = false;
  }

  // The message over the picture: a heading, lines of text, buttons, and
  // the details behind a line of their own, for whoever asks.
  function showMessage(heading, lines, buttons, details = [], focus = true) {
    messageBox.replaceChildren();
    const title = document.createElement('h2');
    title.textContent = heading;
    messageBox.append(title);
    for (const line of lines) {
      const p = document.createElement('p');
      p.textContent = line;
      messageBox.append(p);
    }
    if (details.length) {
      const more = document.createElement('details');
      const summary = document.createElement('summary');
      summary.textContent = 'Details';
      more.append(summary);
      for (const line of details) {
        const p = document.createElement('p');
        p.textContent = line;
        more.append(p);
      }
      messageBox.append(more);
    }
    const row = document.createElement('div');
    for (const [label, action] of buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.addEventListener('click', action);
      row.append(button);
    }
    messageBox.append(row);
    messageBox.hidden = false;
    const first = row.querySelector('button');
    if (first && focus) first.focus();
  }

  // A live game of the player's own, the address made plain.
  function playNewGame() {
    history.replaceState(null, '', location.pathname);
    request = address.read('');
    runSet = null;
    editingRun = false;
    sharedGame = null;
    showDataSet();
    showStatus();
    start();
  }
  const hideMessage = () => {
    messageBox.hidden = true;
  };

  // Where the run's keys came from, in the player's words, and what to do
  // when they cannot be played.
  function keysSource() {
    if (watchedRun && openedFile) {
      return {name: openedFile, advice: 'Choose another recording, or play a game of your own.'};
    }
    if (watchedRun) {
      return {
        name: 'The share link',
        advice: 'Ask for the link again, or play a game of your own.',
      };
    }
    if (request.keysName) {
      return {
        name: request.keysName,
        advice: 'Check the address and the file beside the page, or play a game of your own.',
      };
    }
    return {name: '', advice: 'Check the address, or play a game with the page as it comes.'};
  }

  // The program's words for a run it refused, made a player's: a file that
  // is no keys file, or a recording made with other data, says so; the
  // reader's own words stay behind the details.
  function inPlayersWords(lines) {
    const {name} = keysSource();
    const reasons = [];
    const details = [];
    for (const line of lines) {
      const other = /recorded with another (.*?); not replayed/.exec(line);
      if (other) {
        reasons.push(
          `${name} was made with another ${other[1]}: a recording plays only on the data ` +
            'it was made with.',
        );
        details.push(line);
      } else if (name && /^(keys=|replay=)?[^:]+:\d+: /.test(line)) {
        if (!details.length) {
          reasons.push(`${name} is not a recording of a game: its lines are not the keys of one.`);
        }
        details.push(line);
      } else {
        reasons.push(line);
      }
    }
    return {reasons, details};
  }

  function cannotStart(reasons, details = []) {
    showMessage(
      'The game cannot start',
      [...reasons, keysSource().advice],
      [['Play a new game', playNewGame]],
      details,
    );
  }

  function ended(code) {
    window.flonkardEndedMs = performance.now();
    running = false;
    pausedByKey = false;
    confirmBox.hidden = true;
    showPause();
    showNotices();
    const said = gameSaid.map((line) => address.inAddressWords(line, location.search));
    const exit = tables.exitCodes;
    const refused = code === exit.failure || code === exit.badCommandLine;
    if (refused && fetchProblem) {
      cannotStart([fetchProblem.problem], [...said, fetchProblem.detail]);
    } else if (refused) {
      const {reasons, details} = inPlayersWords(said);
      cannotStart(reasons.length ? reasons : [`The game ended with exit code ${code}.`], details);
    } else if (editingRun) {
      showMessage(
        'The editor is closed',
        ['What was saved is kept in this browser: "Mazes" plays it, downloads it and shares it.'],
        [
          ['Edit again', () => runNext({kind: 'edit'})],
          ['Play my mazes', () => runNext({kind: 'play', set: dataSets.Own})],
          ['Show the screen', hideMessage],
        ],
      );
    } else if (watchedRun) {
      showMessage(
        'The recording is over',
        [],
        [
          ['Watch it again', start],
          ['Play a game yourself', playNewGame],
          ['Show the screen', hideMessage],
        ],
      );
    } else if (request.mode === 'keys') {
      const how =
        code === exit.done
          ? 'The keys file ran to the end of the game.'
          : code === exit.stopped
            ? 'The keys file ran to its last key, and the game was stopped after it.'
            : code === exit.break
              ? 'The keys file ended the game by Ctrl-Break.'
              : `The keys file ran, and the game ended with exit code ${code}.`;
      showMessage(
        'The run is over',
        [how],
        [
          ['Run it again', start],
          ['Play a game yourself', playNewGame],
          ['Show the screen', hideMessage],
        ],
      );
    } else {
      const how =
        code === exit.done
          ? 'The game is over.'
          : code === exit.break
            ? 'The game was stopped (Ctrl-Break).'
            : `The game ended with exit code ${code}.`;
      showMessage(
        how,
        [],
        [
          ['Play again', start],
          ['Show the screen', hideMessage],
        ],
      );
    }
    if (recordedRun && code === tables.exitCodes.done) scoreClient.runEnded();
    if (recordedRun && (code === tables.exitCodes.done || code === tables.exitCodes.break)) {
      try {
        // A game on mazes of the player's own or shared ones shares
        // with them: one link carries both.
        const set = lastGame.flonkardSet;
        const bytes = lastGame.FS.readFile(recordings.RecordingFile);
        const shared = set
          ? dataSets.linkOf(set, bytes).then((made) => {
              if (made.refused) console.warn('no share link of the mazes:', made.refused);
              return made.link || '';
            })
          : '';
        recordings.offer(bytes, shared);
      } catch (error) {
        console.warn('no recording of the game:', error);
      }
    }
    showDataSet();
    document.documentElement.dataset.flonkard = 'ended';
  }

  let firstPicture = true;
  let shown = null; // the program's picture in its memory, as an ImageData
  // The game's half of the page (page.h): what the program calls.
  const pageForGame = {
    // A part of the program's picture, the canvas made its size if need be.
    showPicture(module, at, width, height, x, y, w, h) {
      const memory = module.HEAPU8.buffer;
      if (
        !shown ||
        shown.memory !== memory ||
        shown.at !== at ||
        shown.width !== width ||
        shown.height !== height
      ) {
        const pixels = new Uint8ClampedArray(memory, at, width * height * 4);
        shown = {memory, at, width, height, image: new ImageData(pixels, width, height)};
      }
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        [x, y, w, h] = [0, 0, width, height];
      }
      canvasContext.putImageData(shown.image, 0, 0, x, y, w, h);
      if (firstPicture) {
        firstPicture = false;
        window.flonkardFirstPictureMs = performance.now();
      }
    },
    speakerSwitch: (hz, gameMs) => speaker.switchAt(hz, gameMs),
    notice: (text) => notice(text),
    // The end of a watched recording stands, however it was reached: the
    // same words as when the player leaves it, and a way back into it.
    replayOver(over) {
      if (!over) {
        hideMessage();
        return;
      }
      showMessage(
        'The recording is over',
        [],
        [
          ['Watch it again', () => replayKey('Home')],
          ['Play a game yourself', playNewGame],
          ['Show the screen', hideMessage],
        ],
        [],
        false, // the keys stay the replay player's
      );
    },
    showReplay: (...overlay) => replayPlayer.show(...overlay),
    showPaused(paused) {
      pausedByKey = paused;
      showPause();
      showNotices();
    },
    stepVolume(step) {
      speaker.stepVolume(step);
      notice(`volume ${speaker.volume}`);
    },
    toggleFullScreen,
    saveGameFolder,
    gameEnded: () => scoreClient.gameEnded(),
    ended,
  };

  function showPause() {
    pauseButton.textContent = pausedByKey ? 'Go on' : 'Pause';
    pauseButton.setAttribute('aria-pressed', String(pausedByKey));
    pauseButton.disabled = !running;
  }

  // Words that stay under the picture: what the address holds that the
  // page does not understand.
  function showStatus() {
    statusLine.textContent =
      request.unknown.length === 0
        ? ''
        : `Not understood in the address, so not used: ${request.unknown.join(', ')} ` +
          `(the page understands ${address.knownNames()}).`;
  }

  // The keys file the address names, fetched from beside the page: its
  // bytes, or why not in a player's words and the server's.
  async function fetchKeysFile(name) {
    let response;
    try {
      response = await fetch(name, {cache: 'no-cache'});
    } catch (error) {
      return {
        problem: `${name} could not be fetched from beside the page: the connection failed.`,
        detail: error.message,
      };
    }
    if (!response.ok) {
      return {
        problem:
          response.status === 404
            ? `There is no file named ${name} beside the page.`
            : `${name} could not be fetched from beside the page.`,
        detail: `The server answered ${response.status} ${response.statusText}.`,
      };
    }
    return {bytes: new Uint8Array(await response.arrayBuffer())};
  }

  // The page's programs (app/web_program.h): the live one, loaded with the
  // page, plays a live game; the editing one edits the player's own mazes
  // and reads and makes their share links; the full one plays every other
  // run (a recording in the replay player, a keys file). Each but the live
  // one is fetched the first time a run needs it, so that a game starts
  // without waiting for what only watching or editing needs.
  const OnDemand = {
    full: {script: 'flonkard-full.js', factory: 'createFlonkardFull'},
    edit: {script: 'flonkard-edit.js', factory: 'createFlonkardEdit'},
  };
  const programs = {};
  function programFor(kind) {
    if (kind === 'live') return Promise.resolve(createFlonkard);
    if (!programs[kind]) {
      const {script: name, factory} = OnDemand[kind];
      programs[kind] = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = name;
        script.onload = () => resolve(window[factory]);
        script.onerror = () => {
          script.remove();
          programs[kind] = null; // fetched again by the next run that needs it
          reject(new Error(`${name} could not be fetched`));
        };
        document.head.append(script);
      });
    }
    return programs[kind];
  }

  // One run of the game's program, in an instance of its own.
  let runNumber = 0;
  async function start() {
    const thisRun = ++runNumber;
    hideMessage();
    confirmBox.hidden = true;
    document.documentElement.dataset.flonkard = 'starting';
    running = false;
    gameSaid = [];
    const problems = [...request.problems];
    let keysBytes = null;
    let keysName = request.keysName;
    let args = request.args;
    // A share link's recording, watched in the replay player.
    const linked = sharedGame || (await recordings.fromAddress());
    watchedRun = linked instanceof Uint8Array;
    openedFile = watchedRun ? recordings.openedFileName() : '';
    if (linked instanceof Error) problems.push(linked.message);
    if (watchedRun && request.mode !== 'live') {
      problems.push(
        `A share link's recording and ${request.mode}= cannot be given together: ` +
          'open the link as it was shared.',
      );
    } else if (watchedRun) {
      keysName = recordings.WatchedFile;
      keysBytes = linked;
      args = ['--replay', keysName, ...args];
    }
    recordedRun = request.mode === 'live' && !watchedRun && !editingRun;
    if (recordedRun) args = [...args, '--record', recordings.RecordingFile];
    // The editor edits the player's own set; a game plays the set chosen,
    // a shared game its own; a keys file and a recording's link the
    // shipped one they were made on.
    if (editingRun) args = ['--edit', ...dataSets.args(dataSets.Own)];
    else if (request.mode === 'live' && (!watchedRun || sharedGame))
      args = [...args, ...dataSets.args(playedSet())];
    document.body.classList.toggle('editing', editingRun);
    fitPicture();
    if (tables) touchKeys.build(editingRun ? tables.editorKeys : tables.touchKeys);
    showDataSet();
    // A live game on a score server plays on its ticket's seed, unless
    // the address gives one.
    const ticketSeed = await scoreClient.takeTicket(recordedRun && !args.includes('--seed'));
    if (ticketSeed !== null) args = [...args, '--seed', String(ticketSeed)];
    recordings.hideOffer();
    replayPlayer.hide();
    // A file that cannot be fetched is missing for the program, which
    // refuses it in its own words, as the command line would; the page
    // says why in a player's.
    fetchProblem = null;
    if (problems.length === 0 && request.keysName && !watchedRun) {
      const fetched = await fetchKeysFile(request.keysName);
      if (fetched.problem) fetchProblem = fetched;
      keysBytes = fetched.bytes;
    }
    if (thisRun !== runNumber) return;
    if (problems.length) {
      cannotStart(problems);
      document.documentElement.dataset.flonkard = 'ended';
      return;
    }
    speaker.newRun();
    // The settings become the instance's Module, the program's hold on the page.
    const module = {
      arguments: args,
      flonkardPage: pageForGame,
      // The set the run plays, for its share link when it is over.
      flonkardSet: editingRun ? dataSets.Own : playedSet(),
      print: (text) => console.log(text),
      printErr: (text) => {
        console.warn(text);
        // eslint-disable-next-line no-control-regex -- the terminal's codes have no place on the page
        const line = text.replace(/[\x00-\x1f]/g, '').trim();
        if (!line) return;
        gameSaid.push(line);
        if (running) notice(address.inAddressWords(line, location.search), GameNoticeMs);
      },
      onRuntimeInitialized: () => {
        if (!tables) readTables(module);
      },
      // The game's folder is read from the browser's storage while the
      // program is still being fetched and compiled; the program starts
      // once both are there.
      preInit: [
        () => {
          const FS = module.FS;
          game = module;
          lastGame = module;
          // The keys file where the game is started, so that its messages name it as given.
          FS.mkdir('/keys');
          if (keysBytes) FS.writeFile(`/keys/${keysName}`, keysBytes);
          FS.chdir('/keys');
          FS.mkdir(GameFolder);
          FS.mount(FS.filesystems.IDBFS, {}, GameFolder);
          module.addRunDependency('game-folder');
          FS.syncfs(true, (error) => {
            if (error) console.warn('no stored high scores:', error);
            module.removeRunDependency('game-folder');
          });
        },
      ],
      preRun: [
        () => {
          running = true;
          module.flonkardReady = true;
          module._flonkard_picture_size(deviceSize.width, deviceSize.height);
          showPause();
          document.documentElement.dataset.flonkard = 'running';
        },
      ],
    };
    try {
      const program = await programFor(
        editingRun ? 'edit' : watchedRun || request.mode !== 'live' ? 'full' : 'live',
      );
      if (thisRun !== runNumber) return;
      await program(module);
    } catch (error) {
      cannotStart([
        `The game's program could not be loaded (${error.message || error}).`,
        'Reload the page when the connection is back.',
      ]);
      document.documentElement.dataset.flonkard = 'ended';
    }
  }

  // ---- The data sets, the editor and the share links of mazes ----

  const dataSetChoice = element('data-set');
  const editButton = element('edit');
  const dataLinkField = element('data-link');

  // The set the next game plays: '' the shipped one.
  function playedSet() {
    return runSet !== null ? runSet : dataSets.current();
  }

  // The choice shows the set played; a link's set is offered while it is
  // in the address. Neither is changed under the editor.
  function showDataSet() {
    const linkSet = dataSets.linked();
    let option = dataSetChoice.querySelector('option[data-linked]');
    if (linkSet && !option) {
      option = document.createElement('option');
      option.dataset.linked = '';
      option.textContent = 'the shared mazes';
      dataSetChoice.append(option);
    }
    if (option) option.value = linkSet || '';
    if (option && !linkSet) option.remove();
    dataSetChoice.value = editingRun ? dataSets.Own : playedSet();
    dataSetChoice.disabled = editingRun && running;
    editButton.disabled = editingRun && running;
  }

  // Another run at once: a run going on ends first, by loading the page
  // again (its program holds the keyboard until it ends), with what to
  // run next kept for the tab. kind: 'play' (set) or 'edit'.
  const NextRunKey = 'flonkard.next';
  function runNext(next) {
    if (running) {
      try {
        sessionStorage.setItem(NextRunKey, JSON.stringify({...next, hash: location.hash}));
      } catch (error) {
        // Not kept: the page starts as it would.
      }
      location.reload();
      return;
    }
    if (next.kind === 'edit') {
      editingRun = true;
      runSet = null;
    } else {
      editingRun = false;
      runSet = next.set === dataSets.linked() ? next.set : null;
      if (next.set !== dataSets.linked()) dataSets.choose(next.set);
    }
    sharedGame = null;
    if (!editingRun && runSet === null) history.replaceState(null, '', location.pathname);
    request = address.read(editingRun || runSet !== null ? location.search : '');
    showStatus();
    start();
  }
  function takeNextRun() {
    try {
      const next = JSON.parse(sessionStorage.getItem(NextRunKey) || 'null');
      sessionStorage.removeItem(NextRunKey);
      return next && next.hash === location.hash ? next : null;
    } catch (error) {
      return null;
    }
  }

  // A share link of mazes: kept in the browser, then offered to play, to
  // watch the game it carries, or to edit; a link that cannot be opened
  // says why, and nothing else plays.
  async function openSharedLink(text) {
    document.documentElement.dataset.flonkard = 'starting';
    let opened;
    try {
      opened = await dataSets.open(text);
    } catch (error) {
      opened = {refused: `the game's program could not be loaded (${error.message || error})`};
    }
    if (opened.refused) {
      showMessage(
        'The share link cannot be opened',
        [
          `${opened.refused[0].toUpperCase()}${opened.refused.slice(1)}.`,
          'Ask for the link again, or play the mazes the page comes with.',
        ],
        [["Play the page's own mazes", playNewGame]],
      );
      document.documentElement.dataset.flonkard = 'ended';
      return;
    }
    dataSets.setLinked(opened.set);
    offerSharedSet(opened.recording);
  }
  function offerSharedSet(recording) {
    const set = dataSets.linked();
    const buttons = [];
    if (recording) {
      buttons.push([
        'Watch the game',
        () => {
          sharedGame = recording;
          runSet = set;
          editingRun = false;
          start();
        },
      ]);
    }
    buttons.push(
      ['Play these mazes', () => runNext({kind: 'play', set})],
      ['Edit them', () => askToEditShared(recording)],
      ["Play the page's own mazes", playNewGame],
    );
    showMessage(
      'Mazes shared with you',
      [
        recording
          ? "The link carries mazes of someone's own, and a game played on them."
          : "The link carries mazes of someone's own.",
        'Their high scores are kept apart from the others.',
      ],
      buttons,
    );
    showDataSet();
    document.documentElement.dataset.flonkard = 'offered';
  }
  function askToEditShared(recording) {
    showMessage(
      'Edit the shared mazes?',
      [
        'They become your own mazes, in place of those you have: download yours first ' +
          '(Mazes, Download) to keep them.',
      ],
      [
        [
          'Make them mine and edit',
          async () => {
            const why = await dataSets.takeAsOwn(dataSets.linked());
            if (why) notice(`The mazes could not be taken: ${why}`, GameNoticeMs);
            else runNext({kind: 'edit'});
          },
        ],
        ['Back', () => offerSharedSet(recording)],
      ],
    );
  }

  // The player's own set: its three files, and a link that carries it.
  async function downloadOwn() {
    try {
      for (const file of await dataSets.files(dataSets.Own)) {
        dataSets.download(file.bytes, file.name);
      }
      notice('downloaded your mazes, figures and settings');
    } catch (error) {
      notice(`Not downloaded: ${error.message}`, GameNoticeMs);
    }
  }
  async function shareOwn() {
    const made = await dataSets.linkOf(dataSets.Own);
    if (made.refused) {
      notice(`No link: ${made.refused}`, GameNoticeMs);
      return;
    }
    dataLinkField.value = made.link;
    dataLinkField.hidden = false;
    dataLinkField.select();
    try {
      await navigator.clipboard.writeText(made.link);
      notice(`The link to your mazes (${made.link.length} characters) is copied.`, GameNoticeMs);
    } catch (error) {
      notice(`The link to your mazes (${made.link.length} characters) is in Mazes.`, GameNoticeMs);
    }
  }

  // The editor's pointer: a mouse's left and right buttons, or a finger
  // (walls, or corridors while the touch key says so); two fingers move
  // the large grid of a touch screen instead, painting nothing.
  let paintCorridors = false;
  const fingers = new Map();
  let panning = null;
  function screenPoint(event) {
    const box = canvas.getBoundingClientRect();
    const {width, height} = tables.screen;
    const x = Math.floor(((event.clientX - box.left) / box.width) * width);
    const y = Math.floor(((event.clientY - box.top) / box.height) * height);
    return {x: Math.min(Math.max(x, 0), width - 1), y: Math.min(Math.max(y, 0), height - 1)};
  }
  function point(event, drag) {
    if (!running || !editingRun || !tables || !messageBox.hidden) return;
    const right = event.pointerType === 'touch' ? paintCorridors : (event.buttons & 2) !== 0;
    const {x, y} = screenPoint(event);
    game._flonkard_point(x, y, right ? 1 : 0, drag ? 1 : 0, event.shiftKey ? 1 : 0);
  }
  canvas.addEventListener('pointerdown', (event) => {
    if (!editingRun) return;
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    fingers.set(event.pointerId, {x: event.clientX, y: event.clientY});
    if (fingers.size === 2) {
      const [a, b] = [...fingers.values()];
      panning = {x: (a.x + b.x) / 2, y: (a.y + b.y) / 2};
    } else if (fingers.size === 1) {
      point(event, false);
    }
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!editingRun || !fingers.has(event.pointerId)) return;
    fingers.set(event.pointerId, {x: event.clientX, y: event.clientY});
    if (panning) {
      const [a, b] = [...fingers.values()];
      const middle = {x: (a.x + b.x) / 2, y: (a.y + b.y) / 2};
      stage.scrollBy(panning.x - middle.x, panning.y - middle.y);
      panning = middle;
    } else if (event.buttons) {
      point(event, true);
    }
  });
  for (const type of ['pointerup', 'pointercancel']) {
    canvas.addEventListener(type, (event) => {
      fingers.delete(event.pointerId);
      if (fingers.size === 0) panning = null;
    });
  }
  canvas.addEventListener('contextmenu', (event) => {
    if (editingRun) event.preventDefault();
  });

  dataSets.attach(() => programFor('edit'));
  editButton.addEventListener('click', () => runNext({kind: 'edit'}));
  dataSetChoice.addEventListener('change', () => {
    runNext({kind: 'play', set: dataSetChoice.value});
  });
  element('download-data').addEventListener('click', downloadOwn);
  element('share-data').addEventListener('click', shareOwn);

  function readTables(module) {
    tables = JSON.parse(module.UTF8ToString(module._flonkard_page_tables()));
    // The program's exit codes by name: done, failure, badCommandLine, stopped, break.
    tables.exitCodes = JSON.parse(module.UTF8ToString(module._flonkard_exit_codes()));
    touchKeys.build(editingRun ? tables.editorKeys : tables.touchKeys);
    replayPlayer.build(tables);
    volumeInput.step = String(tables.volume.step);
    speaker.useLevels(tables.volume);
  }

  window.flonkardScreen = screenIndices;
  window.flonkardTrace = () => (lastGame ? lastGame.UTF8ToString(lastGame._flonkard_trace()) : '');
  window.flonkardFile = (name) => {
    // A file of the game's folder, or of one of its data sets' ("mine/board.dat").
    const inFolder = /^((mine|link-[0-9a-f]{16})\/)?[^/]+$/;
    if (typeof name !== 'string' || !inFolder.test(name) || name.includes('..') || !lastGame) {
      return null;
    }
    try {
      return lastGame.FS.readFile(`${GameFolder}/${name}`);
    } catch (error) {
      return null;
    }
  };
  window.flonkardSound = () => ({context: speaker.context, output: speaker.output});

  recordings.attach((text) => notice(text, GameNoticeMs));
  playerName.attach();
  scoreClient.attach({
    say: (text) => notice(text, GameNoticeMs),
    recording() {
      try {
        return game.FS.readFile(recordings.RecordingFile, {encoding: 'utf8'});
      } catch (error) {
        return null;
      }
    },
    askName: playerName.ask,
  });
  // The Scores view holds a running game still while it is open.
  scoresView.attach({
    hold() {
      if (!running || !confirmBox.hidden || pausedByKey) return () => {};
      setPaused(true);
      return () => setPaused(false);
    },
  });
  function replayKey(name) {
    if (running) game.ccall('flonkard_replay_key', null, ['string'], [name]);
  }
  replayPlayer.attach(element('play'), {
    key: replayKey,
    bar: (fraction) => {
      if (running) game._flonkard_replay_bar(fraction);
    },
  });
  element('fullscreen').addEventListener('click', toggleFullScreen);
  soundButton.addEventListener('click', () => {
    speaker.setWanted(!speaker.wanted);
    notice(speaker.wanted ? 'sound on' : 'sound off');
  });
  volumeInput.addEventListener('input', () => {
    speaker.setVolume(Number(volumeInput.value));
    notice(`volume ${speaker.volume}`);
  });
  element('screenshot').addEventListener('click', saveScreenshot);
  pauseButton.addEventListener('click', () => setPaused(!pausedByKey));
  element('break').addEventListener('click', askBreak);
  element('confirm-yes').addEventListener('click', () => answerBreak(true));
  element('confirm-no').addEventListener('click', () => answerBreak(false));
  confirmBox.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') answerBreak(false);
    event.stopPropagation();
  });
  // Keys on the message's buttons are the buttons'; Ctrl-Break and Ctrl+C
  // still reach a watched recording's standing end.
  messageBox.addEventListener('keydown', (event) => {
    if (!event.ctrlKey) event.stopPropagation();
  });
  // While the question is up, no key reaches the game: it holds still.
  window.addEventListener(
    'keydown',
    (event) => {
      if (confirmBox.hidden || confirmBox.contains(event.target)) return;
      event.stopImmediatePropagation();
      if (event.key === 'Escape') answerBreak(false);
    },
    {capture: true},
  );
  touchButton.addEventListener('change', () => {
    touchKeys.choose(touchButton.checked);
    showTouchKeys(touchButton.checked);
  });
  function showTouchKeys(show) {
    document.body.classList.toggle('touch', show);
    touchButton.checked = show;
  }
  showTouchKeys(touchKeys.shown());
  exactShotsBox.checked = settings.exactShots;
  exactShotsBox.addEventListener('change', () => {
    settings.exactShots = exactShotsBox.checked;
    try {
      localStorage.setItem('flonkard.shots', settings.exactShots ? 'exact' : '4:3');
    } catch (error) {
      // Not remembered; this visit only.
    }
  });
  touchKeys.attach(element('play'), {
    press: pressKey,
    pad: (down, x, y, nowMs) => (running ? game._flonkard_touch_pad(down ? 1 : 0, x, y, nowMs) : 0),
    tick: (nowMs) => {
      if (running) game._flonkard_controller_tick(nowMs);
    },
    pause: () => setPaused(!pausedByKey),
    askBreak,
    zoom: (button) => {
      zoomedGrid = !zoomedGrid;
      button.setAttribute('aria-pressed', String(zoomedGrid));
      fitPicture();
    },
    corridor: (button) => {
      paintCorridors = !paintCorridors;
      button.setAttribute('aria-pressed', String(paintCorridors));
      notice(paintCorridors ? 'a finger paints corridors' : 'a finger paints walls');
    },
    gesture: () => speaker.gesture(),
  });
  // The pad plays while a game runs and nothing is asked; else it moves
  // between the page's controls.
  let soundHinted = false;
  gamepads.watch({
    game: () => {
      const asking = !confirmBox.hidden || !messageBox.hidden;
      return running && !asking && !scoresView.isOpen() && !playerName.isOpen() ? game : null;
    },
    scope() {
      if (!confirmBox.hidden) return confirmBox;
      if (scoresView.isOpen()) return element('scores-view');
      if (playerName.isOpen()) return element('player-name');
      return document.body;
    },
    back: padBack,
    used: () => replayPlayer.used('pad'),
    seen: () => {
      // A pad's buttons are no gesture for the browser: sound waits for a key or a tap.
      if (soundHinted || speaker.context || !speaker.wanted) return;
      soundHinted = true;
      notice('Press a key or tap the screen to turn the sound on', GameNoticeMs);
    },
  });
  // B on a pad: the question is answered no, the settings close, the
  // last message comes back.
  function padBack() {
    const settingsBox = element('settings');
    if (!confirmBox.hidden) answerBreak(false);
    else if (scoresView.isOpen()) scoresView.close();
    else if (settingsBox.open) settingsBox.open = false;
    else if (!running && messageBox.hidden && messageBox.childElementCount) {
      messageBox.hidden = false;
      const first = messageBox.querySelector('div button');
      if (first) first.focus();
    }
  }
  // A button keeps no focus, so that Space and Enter go to the game; a
  // gamepad's focus stays, to be moved on from.
  for (const button of document.querySelectorAll('header button')) {
    button.addEventListener('click', () => {
      if (!document.body.classList.contains('pad-focus')) button.blur();
    });
  }
  // Browsers let a page make sound only after a gesture: the first key.
  window.addEventListener('keydown', () => speaker.gesture(), {capture: true});
  document.addEventListener('visibilitychange', () => {
    speaker.follow();
    showNotices();
    if (game && game.flonkardWake) game.flonkardWake();
  });

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker
      .register('service_worker.js')
      .catch((error) => console.warn('the page will not work offline:', error));
  }
  showSound();
  showPause();
  showStatus();
  fitPicture();
  // What to run first: what the tab asked for before it was loaded again,
  // or a share link's mazes, or what the address asks.
  const next = takeNextRun();
  const sharedLink = dataSets.linkInAddress();
  if (next && next.kind === 'play' && next.set && next.set.startsWith('link-')) {
    dataSets.setLinked(next.set);
    runNext(next);
  } else if (next) {
    runNext(next);
  } else if (sharedLink !== null) {
    openSharedLink(sharedLink);
  } else {
    start();
  }
})();
