/*
 * Carries calls from C++ into the page's script: each plain function hands its arguments to a
 * JavaScript body, most of which call a method of Module.flonkardPage, so that object must exist
 * first. WaitForPageEvent and SaveGameFolder await a promise, which suspends the C++ stack while
 * the browser runs its events. WaitForPageEvent and WakeGame meet in Module.flonkardWake, set just
 * while a wait is pending.
 */
#include "platform/web/page.h"

#include <emscripten.h>

// The page's script keeps its half of each of these on Module.flonkardPage.

EM_JS(void, PageShowPictureJs,
      (const std::uint32_t* rgba, int width, int height, int x, int y, int w, int h),
      { Module.flonkardPage.showPicture(Module, rgba, width, height, x, y, w, h); });
void PageShowPicture(const std::uint32_t* rgba, int width, int height, int x, int y, int w, int h) {
  PageShowPictureJs(rgba, width, height, x, y, w, h);
}

EM_JS(void, PageSpeakerSwitchJs, (double hz, double gameMs),
      { Module.flonkardPage.speakerSwitch(hz, gameMs); });
void PageSpeakerSwitch(double hz, double gameMs) {
  PageSpeakerSwitchJs(hz, gameMs);
}

EM_JS(int, PageHiddenJs, (), { return document.hidden ? 1 : 0; });
bool PageHidden() {
  return PageHiddenJs() != 0;
}

EM_JS(void, PageShowPausedJs, (int paused), { Module.flonkardPage.showPaused(!!paused); });
void PageShowPaused(bool paused) {
  PageShowPausedJs(paused ? 1 : 0);
}

EM_JS(void, PageToggleFullScreenJs, (), { Module.flonkardPage.toggleFullScreen(); });
void PageToggleFullScreen() {
  PageToggleFullScreenJs();
}

// The script gets an address in the program's memory; UTF8ToString copies the text out while the
// caller's string still lives.
EM_JS(void, PageShowNoticeJs, (const char* text),
      { Module.flonkardPage.notice(UTF8ToString(text)); });
void PageShowNotice(const std::string& text) {
  PageShowNoticeJs(text.c_str());
}

EM_JS(void, PageStepVolumeJs, (int step), { Module.flonkardPage.stepVolume(step); });
void PageStepVolume(int step) {
  PageStepVolumeJs(step);
}

// Written without arrow functions, which the formatter would split.
EM_ASYNC_JS(void, WaitForPageEventJs, (int longestMs), {
  await new Promise(function(resolve) {
    var timer = 0;
    function done() {
      // A wait of 250 ms woken after 40 would otherwise leave its timer running, and that late
      // call would clear flonkardWake under the next wait.
      clearTimeout(timer);
      Module.flonkardWake = null;
      resolve();
    }
    timer = setTimeout(done, longestMs);
    Module.flonkardWake = done;
  });
});
void WaitForPageEvent(int longestMs) {
  WaitForPageEventJs(longestMs);
}

// With no wait pending this does nothing, and the wake is not remembered for the next wait.
EM_JS(void, WakeGameJs, (), {
  if (Module.flonkardWake) Module.flonkardWake();
});
void WakeGame() {
  WakeGameJs();
}

EM_ASYNC_JS(void, SaveGameFolderJs, (), { await Module.flonkardPage.saveGameFolder(); });
void SaveGameFolder() {
  SaveGameFolderJs();
}

EM_JS(void, PageShowReplayOverJs, (int over), { Module.flonkardPage.replayOver(!!over); });
void PageShowReplayOver(bool over) {
  PageShowReplayOverJs(over ? 1 : 0);
}

EM_JS(void, PageGameEndedJs, (), { Module.flonkardPage.gameEnded(); });
void PageGameEnded() {
  PageGameEndedJs();
}

EM_JS(void, PageEndedJs, (int code), { Module.flonkardPage.ended(code); });
void PageEnded(int code) {
  PageEndedJs(code);
}
