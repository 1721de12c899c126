// Recordings on the page. A live game is recorded as the window records
// one; when it is over the page offers to save the recording as a file, to
// watch it again and to share it as a link. A share link carries the
// recording itself, compressed, after the '#' of the address, so that no
// server ever sees it: index.html#recording=... plays that game on the
// page's own data (and says so when the recording was made with other
// data: the program refuses it in its own words). "Watch a recording"
// opens a file, from a picker or dropped on the page.
//
// The page plays one run per load, so watching is opening the page again
// on the recording's link. A game played on mazes of the player's own or
// shared ones has one link that carries both (data_sets.js): that one is
// shared and watched instead.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.recordings = (() => {
  const LinkKey = 'recording';
  // Where the page's program writes a live game's recording and finds a
  // watched one: its folder of keys files, in memory.
  const RecordingFile = '/keys/recording.keys';
  const WatchedFile = 'watched.keys';
  const OpenedKey = 'flonkard.opened';
  // As large as the program reads a keys file at all.
  const MostBytes = 4 * 1024 * 1024;

  function toBase64Url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(plain, (c) => c.charCodeAt(0));
  }

  async function pipe(bytes, stream, limit) {
    const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      size += value.length;
      if (size > limit) {
        reader.cancel().catch(() => {});
        throw new Error('the recording is larger than 4 MiB');
      }
      parts.push(value);
    }
    return new Uint8Array(await new Blob(parts).arrayBuffer());
  }

  const compress = (bytes) => pipe(bytes, new CompressionStream('deflate-raw'), Infinity);
  const decompress = (bytes) => pipe(bytes, new DecompressionStream('deflate-raw'), MostBytes);

  // The address of this page that plays the recording.
  async function linkFor(bytes) {
    const here = new URL(location.href);
    here.hash = `${LinkKey}=${toBase64Url(await compress(bytes))}`;
    return here.href;
  }

  // The recording the address carries: null when it carries none, or an
  // Error to say when it cannot be read.
  async function fromAddress() {
    const hash = new URLSearchParams(location.hash.slice(1));
    if (!hash.has(LinkKey)) return null;
    try {
      return await decompress(fromBase64Url(hash.get(LinkKey)));
    } catch (error) {
      return new Error('the share link is damaged: its recording cannot be read');
    }
  }

  // fileName: the file it came from, for the page's words if it cannot be
  // played; kept for this tab, with the link it belongs to.
  async function watch(bytes, fileName = '') {
    const link = await linkFor(bytes);
    try {
      if (fileName) sessionStorage.setItem(OpenedKey, JSON.stringify({link, fileName}));
      else sessionStorage.removeItem(OpenedKey);
    } catch (error) {
      // Not kept: the page names it as a share link.
    }
    location.href = link;
    location.reload();
  }

  // The name of the file the address's recording was opened from, or ''.
  function openedFileName() {
    try {
      const opened = JSON.parse(sessionStorage.getItem(OpenedKey) || 'null');
      return opened && opened.link === location.href ? opened.fileName : '';
    } catch (error) {
      return '';
    }
  }

  // Watching a file: from the picker, or dropped anywhere on the page.
  function openFile(file) {
    if (!file) return;
    if (file.size > MostBytes) {
      say('That file is larger than 4 MiB: it is no recording.');
      return;
    }
    file.arrayBuffer().then((buffer) => watch(new Uint8Array(buffer), file.name));
  }

  let say = (text) => console.warn(text);
  let recorded = null;
  let recordedLink = ''; // the link that carries the game with its mazes

  function download(bytes, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // The buttons and the share line after a live game: bytes, its
  // recording; dataLink, the link that carries it with its mazes, if any
  // (or its promise).
  function offer(bytes, dataLink = '') {
    recorded = bytes;
    recordedLink = dataLink;
    document.getElementById('recording-done').hidden = false;
  }

  // A new run: what the last one offered goes.
  function hideOffer() {
    recorded = null;
    recordedLink = '';
    document.getElementById('recording-done').hidden = true;
    document.getElementById('share-link').hidden = true;
  }

  async function share() {
    if (!recorded) return;
    const link = (await recordedLink) || (await linkFor(recorded));
    const field = document.getElementById('share-link');
    field.value = link;
    field.hidden = false;
    field.select();
    try {
      await navigator.clipboard.writeText(link);
      say(`The link to this game (${link.length} characters) is copied.`);
    } catch (error) {
      say(`The link to this game (${link.length} characters) is below: copy it from there.`);
    }
  }

  // Sets up the page's parts: sayer shows a line in the page's status.
  function attach(sayer) {
    say = sayer;
    const picker = document.getElementById('recording-file');
    document.getElementById('watch-file').addEventListener('click', () => picker.click());
    picker.addEventListener('change', () => openFile(picker.files[0]));
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      openFile(event.dataTransfer.files[0]);
    });
    document.getElementById('save-recording').addEventListener('click', () => {
      if (recorded) download(recorded, 'flonkard.keys');
    });
    document.getElementById('watch-again').addEventListener('click', () => {
      if (!recorded) return;
      const bytes = recorded;
      Promise.resolve(recordedLink).then((link) => {
        if (!link) {
          watch(bytes);
          return;
        }
        location.href = link;
        location.reload();
      });
    });
    document.getElementById('share').addEventListener('click', () => share());
  }

  return {
    RecordingFile,
    WatchedFile,
    fromAddress,
    openedFileName,
    linkFor,
    offer,
    hideOffer,
    attach,
    toBase64Url,
    fromBase64Url,
  };
})();
