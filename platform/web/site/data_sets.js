// The page's data sets: the mazes, figures and settings the game plays
// with. The shipped ones by default; the player's own, which the page's
// editor edits, in the browser's storage beside them; and those a share
// link brought (index.html#data=...), each with its own high scores. The
// program keeps them (app/page_data.h); this part chooses between them,
// opens share links, and gives the player's own files to download or to
// share, by an instance of the program that runs no game.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.dataSets = (() => {
  const GameFolder = '/flonkard';
  const ShippedFolder = '/shipped';
  const Own = 'mine';
  const LinkKey = 'data';
  const ChoiceKey = 'flonkard.data';
  // Where the program puts a shared game for the page to watch.
  const SharedRecording = '/keys/shared.keys';

  // The program that holds the share links (the page's editing one), when
  // the page has said how it is loaded.
  let loadProgram = () => Promise.reject(new Error('the page has not started'));
  function attach(loader) {
    loadProgram = loader;
  }

  // The program run for its exported functions only, on the browser's
  // storage as the game sees it; saved back when asked.
  async function withProgram(work, save = false) {
    const module = {
      noInitialRun: true,
      arguments: [],
      flonkardPage: {},
      print: () => {},
      printErr: (text) => console.warn(text),
      preRun: [
        () => {
          const FS = module.FS;
          FS.mkdir('/keys');
          FS.mkdir(GameFolder);
          FS.mount(FS.filesystems.IDBFS, {}, GameFolder);
          module.addRunDependency('game-folder');
          FS.syncfs(true, (error) => {
            if (error) console.warn('the stored data could not be read:', error);
            module.removeRunDependency('game-folder');
          });
        },
      ],
    };
    const factory = await loadProgram();
    const program = await factory(module);
    const result = await work(program);
    if (save) {
      await new Promise((resolve) => {
        program.FS.syncfs(false, (error) => {
          if (error) console.warn('the data could not be kept:', error);
          resolve();
        });
      });
    }
    return result;
  }

  // A call of the program's that writes files may give the browser its
  // turn while it waits: its answer comes later.
  const call = (program, name, returns, args) =>
    program.ccall(
      name,
      returns,
      args.map((arg) => (typeof arg === 'number' ? 'number' : 'string')),
      args,
      {async: true},
    );

  // The share link the address carries: its text, or null.
  function linkInAddress() {
    const hash = new URLSearchParams(location.hash.slice(1));
    return hash.has(LinkKey) ? hash.get(LinkKey) : null;
  }

  // A share link's data set kept in the browser: {set, recording} (the
  // set's name, the game it carries or null), or {refused} in the player's
  // words.
  function open(text) {
    return withProgram(async (program) => {
      const set = await call(program, 'flonkard_open_data_link', 'string', [GameFolder, text]);
      if (!set) return {refused: program.UTF8ToString(program._flonkard_link_refusal())};
      let recording = null;
      try {
        recording = program.FS.readFile(SharedRecording);
      } catch (error) {
        // The link carries the mazes alone.
      }
      return {set, recording};
    }, true);
  }

  // The set the page plays: the player's choice of the shipped data ('')
  // and their own, remembered; a link's set for the visit only.
  let linked = null;
  function chosen() {
    let choice = '';
    try {
      choice = localStorage.getItem(ChoiceKey) || '';
    } catch (error) {
      // The shipped data, as for a first visit.
    }
    return choice === Own ? Own : '';
  }
  let current = chosen();
  function choose(set) {
    current = set;
    if (set === '' || set === Own) {
      try {
        localStorage.setItem(ChoiceKey, set);
      } catch (error) {
        // Chosen for this visit.
      }
    }
  }

  // The program's arguments that play the set.
  function args(set = current) {
    return set ? ['--page-data', set] : [];
  }

  // A data set's three files as the game reads them: [{name, bytes}].
  function files(set) {
    return withProgram(async (program) => {
      const paths = (
        await call(program, 'flonkard_data_set_files', 'string', [GameFolder, ShippedFolder, set])
      )
        .split('\n')
        .filter((line) => line);
      if (!paths.length) throw new Error(program.UTF8ToString(program._flonkard_link_refusal()));
      return paths.map((path) => ({
        name: path.slice(path.lastIndexOf('/') + 1),
        bytes: program.FS.readFile(path),
      }));
    });
  }

  // The link of a set kept in the browser, and of a game played on it
  // when recording holds its bytes: {link}, or {refused} and why.
  const GameRecording = '/keys/game.keys';
  function linkOf(set, recording = null) {
    return withProgram(async (program) => {
      if (recording) program.FS.writeFile(GameRecording, recording);
      const paths = await call(program, 'flonkard_data_set_files', 'string', [
        GameFolder,
        ShippedFolder,
        set,
      ]);
      const refusal = () => ({refused: program.UTF8ToString(program._flonkard_link_refusal())});
      if (!paths) return refusal();
      const text = await call(program, 'flonkard_data_link', 'string', [
        recording ? GameRecording : '',
      ]);
      if (!text) return refusal();
      const here = new URL(location.href);
      here.search = '';
      here.hash = `${LinkKey}=${text}`;
      return {link: here.href};
    });
  }

  // A link's set becomes the player's own, to edit.
  function takeAsOwn(set) {
    return withProgram(async (program) => {
      const done = await call(program, 'flonkard_copy_data_set', 'number', [
        GameFolder,
        ShippedFolder,
        set,
        Own,
      ]);
      return done ? '' : program.UTF8ToString(program._flonkard_link_refusal());
    }, true);
  }

  function download(bytes, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  return {
    Own,
    linkInAddress,
    open,
    args,
    choose,
    current: () => current,
    linked: () => linked,
    setLinked: (set) => {
      linked = set;
    },
    attach,
    files,
    linkOf,
    takeAsOwn,
    download,
  };
})();
