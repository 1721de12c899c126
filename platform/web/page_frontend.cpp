// The live page: waits to deadlines on top of the browser's timers, which
// are coarse and late, so that the waits add up to the game's time; shows
// the screen while the game waits; passes the speaker's switches on with
// their moment in the game's time.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/machine/pc_timer.h"
#include "platform/web/browser_keymap.h"
#include "platform/web/page.h"
#include "platform/web/page_frontends.h"
#include "platform/web/page_picture.h"

namespace {

// A wait that starts this far behind its deadline starts from now instead:
// after a stall the game does not race to catch up.
constexpr double MostBehindMs = 50;
// While the game is running behind, the page still gets a turn this often.
constexpr double LongestWithoutYieldMs = 50;
// The longest wait for an event while the game stands still.
constexpr int LongestIdleMs = 250;
// A picture is shown at most this often while the game runs.
constexpr double PictureEveryMs = 15;

class PageFrontend;
PageFrontend* LivePage = nullptr;

class PageFrontend final : public Frontend {
 public:
  PageFrontend() { LivePage = this; }
  ~PageFrontend() override {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    if (speakerHz_ > 0) PageSpeakerSwitch(0, gameMs_);
    picture_.ShowIfChanged();  // the last picture stays on the page
    LivePage = nullptr;
  }

  bool RealTime() const override { return true; }

  bool OpenDisplay(const ScreenSource& screen, std::string*) override {
    picture_.Attach(screen);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &OnKeyDown);
    ShowPicture();
    deadline_ = emscripten_get_now();
    return true;
  }

  void CloseDisplay() override {}

  void PassTime(int ms) override {
    gameMs_ += std::max(ms, 0);
    double now = emscripten_get_now();
    if (now - deadline_ > MostBehindMs) deadline_ = now;
    deadline_ += std::max(ms, 0);
    deadline_ += HoldWhilePaused();
    if (now - shownAt_ >= PictureEveryMs || deadline_ - now >= PictureEveryMs) ShowPicture();
    for (now = emscripten_get_now(); deadline_ - now >= 1; now = emscripten_get_now()) {
      emscripten_sleep(static_cast<unsigned>(deadline_ - now));
      yieldedAt_ = emscripten_get_now();
      deadline_ += HoldWhilePaused();
    }
    if (now - yieldedAt_ >= LongestWithoutYieldMs) {
      emscripten_sleep(0);
      yieldedAt_ = emscripten_get_now();
    }
  }

  void Poll() override { deadline_ += HoldWhilePaused(); }

  std::int64_t WaitForInput() override {
    const double start = emscripten_get_now();
    inputArrived_ = false;
    double paused = HoldWhilePaused();
    ShowPicture();
    while (!inputArrived_) {
      WaitForPageEvent(LongestIdleMs);
      paused += HoldWhilePaused();
      ShowPicture();
    }
    const double end = emscripten_get_now();
    yieldedAt_ = end;
    deadline_ = end;
    const auto waited = static_cast<std::int64_t>(std::max(end - start - paused, 0.0));
    gameMs_ += static_cast<double>(waited);
    return waited;
  }

  void SpeakerOn(double hz) override {
    if (hz == speakerHz_) return;
    speakerHz_ = hz;
    PageSpeakerSwitch(PitFrequency(hz), gameMs_);
  }
  void SpeakerOff() override {
    if (speakerHz_ == 0) return;
    speakerHz_ = 0;
    PageSpeakerSwitch(0, gameMs_);
  }

  void FileReplaced() override { SaveGameFolder(); }

  // A key from the page's keyboard, its touch keys or a gamepad; true if
  // the page keeps it from the browser.
  bool HandleKey(const BrowserKey& key) {
    const PageKeyOutcome outcome = MapBrowserKey(key);
    switch (outcome.command) {
      case PageKeyCommand::Press:
        // Keys typed while the game stands still are dropped, as in the window.
        if (Paused()) break;
        QueueKeyPress(outcome.press);
        inputArrived_ = true;
        WakeGame();
        break;
      case PageKeyCommand::Break:
        PressBreak();
        break;
      case PageKeyCommand::ToggleFullScreen:
        PageToggleFullScreen();
        break;
      case PageKeyCommand::TogglePause:
        SetPausedByKey(!pausedByKey_);
        WakeGame();
        break;
      case PageKeyCommand::Softer:
        PageStepVolume(-1);
        break;
      case PageKeyCommand::Louder:
        PageStepVolume(1);
        break;
      case PageKeyCommand::Nothing:
        break;
    }
    return outcome.taken;
  }

  void SetPausedByKey(bool paused) {
    if (paused == pausedByKey_) return;
    pausedByKey_ = paused;
    PageShowPaused(paused);
    WakeGame();
  }

  void PressBreak() {
    RequestBreak();
    inputArrived_ = true;
    SetPausedByKey(false);
    WakeGame();
  }

 private:
  static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
    return static_cast<PageFrontend*>(self)->HandleKey(*event) ? EM_TRUE : EM_FALSE;
  }

  bool HandleKey(const EmscriptenKeyboardEvent& event) {
    return HandleKey(
        {event.key, event.ctrlKey != 0, event.altKey != 0, event.metaKey != 0, event.repeat != 0});
  }

  bool Paused() const { return pausedByKey_ || PageHidden(); }

  // While the game stands still nothing of it runs: this returns only when
  // it goes on, with how long it stood still. The page stays alive.
  double HoldWhilePaused() {
    if (!Paused()) return 0;
    const double start = emscripten_get_now();
    while (Paused()) {
      ShowPicture();
      WaitForPageEvent(LongestIdleMs);
    }
    const double end = emscripten_get_now();
    yieldedAt_ = end;
    return end - start;
  }

  void ShowPicture() {
    picture_.ShowIfChanged();
    shownAt_ = emscripten_get_now();
  }

  PagePicture picture_;
  bool inputArrived_ = false;
  bool pausedByKey_ = false;
  double speakerHz_ = 0;
  // Where the running wait ends; each wait adds its milliseconds to it.
  double deadline_ = 0;
  double shownAt_ = 0;
  double yieldedAt_ = 0;
  // The game's time as the speaker's schedule counts it: every wait in full.
  double gameMs_ = 0;
};

// Headless, but the page gets a turn now and then to show the picture.
class FullSpeedPageFrontend final : public Frontend {
 public:
  bool RealTime() const override { return false; }
  bool OpenDisplay(const ScreenSource& screen, std::string*) override {
    picture_.Attach(screen);
    picture_.ShowIfChanged();
    return true;
  }
  void CloseDisplay() override { picture_.ShowIfChanged(); }
  void PassTime(int) override { YieldNowAndThen(); }
  void Poll() override { YieldNowAndThen(); }
  // Never called: without real time the runtime moves the clock itself.
  std::int64_t WaitForInput() override { return 0; }
  void SpeakerOn(double) override {}
  void SpeakerOff() override {}
  void FileReplaced() override { SaveGameFolder(); }

 private:
  static constexpr double RunForMs = 30;

  void YieldNowAndThen() {
    if (emscripten_get_now() - yieldedAt_ < RunForMs) return;
    picture_.ShowIfChanged();
    emscripten_sleep(0);
    yieldedAt_ = emscripten_get_now();
  }

  PagePicture picture_;
  double yieldedAt_ = 0;
};

}  // namespace

std::unique_ptr<Frontend> MakePageFrontend() {
  return std::make_unique<PageFrontend>();
}

std::unique_ptr<Frontend> MakeFullSpeedPageFrontend() {
  return std::make_unique<FullSpeedPageFrontend>();
}

void PressBreakButton() {
  if (LivePage) LivePage->PressBreak();
}

bool PressPageKey(std::string_view key, bool repeat) {
  return LivePage && LivePage->HandleKey(BrowserKey{key, false, false, false, repeat});
}

void SetPageKeyPause(bool paused) {
  if (LivePage) LivePage->SetPausedByKey(paused);
}
