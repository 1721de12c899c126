// The page's files, as the program's JavaScript library: the game's folder
// is kept in the browser's storage as a whole (IDBFS), which the page
// saves after every file the game replaces and at the program's end. An
// fsync would save the whole folder there and then as well, a round trip
// of the browser's database for every file written and every folder
// synced, before the game may go on: filling a new player's folder took
// most of the time to the first picture that way. The file is in memory
// at once; fsync has nothing more to wait for.
'use strict';

mergeInto(LibraryManager.library, {
  // Emscripten's library takes functions written this way only.
  fd_sync: function (_fd) {
    return 0;
  },
});
