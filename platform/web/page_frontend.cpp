// The live page: waits to deadlines on top of the browser's timers, which
// are coarse and late, so that the waits add up to the game's time; shows
// the screen while the game waits; passes the speaker's switches on with
// their moment in the game's time.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/host/pause_policy.h"
#include "platform/host/pc_timer.h"
#include "platform/host/realtime_pacer.h"
#include "platform/machine/watching.h"
#include "platform/web/browser_keymap.h"
#include "platform/web/page.h"
#include "platform/web/page_frontends.h"
#include "platform/web/page_picture.h"
#include "platform/web/page_replay.h"

namespace {

// A wait that starts 50 ms behind its deadline starts from now instead;
// the browser's timers sleep whole milliseconds.
constexpr PacerTiming PageTiming{50'000, 999};
// While the game is running behind, the page still gets a turn this often.
constexpr double LongestWithoutYieldMs = 50;
// The longest wait for an event while the game stands still.
constexpr int LongestIdleMs = 250;
// A picture is shown at most this often while the game runs.
constexpr double PictureEveryMs = 15;
// The replay player's overlay is brought up to date this often.
constexpr double ReplayShownEveryMs = 50;

class PageFrontend;
PageFrontend* LivePage = nullptr;
double BreathedAt = 0;

class PageFrontend final : public Frontend, PacerHost {
 public:
  explicit PageFrontend(bool watching) {
    LivePage = this;
    if (watching) replay_.Watch();
  }
  ~PageFrontend() override {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    if (speakerHz_ > 0) PageSpeakerSwitch(0, GameMs());
    ThePagePicture().Detach();  // the last picture stays on the page
    LivePage = nullptr;
  }

  bool RealTime() const override { return true; }

  bool OpenDisplay(const ScreenSource& screen, std::string*) override {
    ThePagePicture().Attach(screen);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &OnKeyDown);
    ShowPicture();
    pacer_.Restart();
    return true;
  }

  void CloseDisplay() override {}

  void PassTime(int ms) override {
    pacer_.PassTime(ms);
    if (emscripten_get_now() - yieldedAt_ >= LongestWithoutYieldMs) {
      emscripten_sleep(0);
      yieldedAt_ = emscripten_get_now();
    }
    BreathedAt = emscripten_get_now();  // real time passed: the page had its turns
  }

  void Poll() override { pacer_.HoldIfPaused(); }

  std::int64_t WaitForInput() override {
    const std::int64_t waited = pacer_.WaitForInput();
    yieldedAt_ = emscripten_get_now();
    return waited;
  }

  void SpeakerOn(double hz) override {
    if (hz == speakerHz_) return;
    speakerHz_ = hz;
    PageSpeakerSwitch(PitFrequency(hz), GameMs());
  }
  void SpeakerOff() override {
    if (speakerHz_ == 0) return;
    speakerHz_ = 0;
    PageSpeakerSwitch(0, GameMs());
  }

  void FileReplaced() override { SaveGameFolder(); }

  // A jump catching up runs through the waits without passing real time
  // (a wait that passes it has just given the page its turns).
  void ClockRuns(std::int64_t, std::int64_t) override { BreatheNowAndThen(); }

  void PressBreak() { Command(FrontendCommand::Break, {}); }

  // A key from the page's keyboard, its touch keys or a gamepad; true if
  // the page keeps it from the browser.
  bool HandleKey(const BrowserKey& key) {
    const PageKeyOutcome outcome = MapBrowserKey(key);
    Command(outcome.command, outcome.press);
    return outcome.taken;
  }

  // The Pause button, and the question before Break, which holds the game.
  void SetPausedByKey(bool paused) {
    if (paused != (pause_ == PauseState::PausedByKey)) Command(FrontendCommand::TogglePause, {});
  }

  // Watching a recording: a jump has caught up, or its end stands.
  void Jumped() override {
    pacer_.Restart();
    ShowPicture();
    replay_.Show(false);
  }
  void WaitWhileEnded() override {
    leave_ = false;
    holdingEnd_ = true;
    while (!leave_) IdleOnce();
    holdingEnd_ = false;
  }

  // The page's replay buttons and bar.
  void ReplayKey(std::string_view sdlName) {
    replay_.HandleKeyName(sdlName, IsPaused(pause_));
    FollowReplay();
  }
  void ReplayBar(double fraction) { replay_.HandleBar(fraction); }

 private:
  static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
    return static_cast<PageFrontend*>(self)->HandleKey(*event) ? EM_TRUE : EM_FALSE;
  }

  bool HandleKey(const EmscriptenKeyboardEvent& event) {
    if (replay_.HandleKey(event, IsPaused(pause_))) {
      FollowReplay();
      return true;
    }
    return HandleKey(
        {event.key, event.ctrlKey != 0, event.altKey != 0, event.metaKey != 0, event.repeat != 0});
  }

  // The player's pause and speed, as its last request left them.
  void FollowReplay() {
    if (replay_.WantsPause() != IsPaused(pause_)) ChangePause(PauseEvent::PauseKey);
    pacer_.SetSpeed(replay_.SpeedQuarters());
  }

  void Command(FrontendCommand command, const KeyPress& press) {
    // Keys typed while the game stands still are dropped, as in the window.
    if (Paused() && !ActsWhilePaused(command)) return;
    // A watched recording hears no keys until it has run out; Break leaves it.
    if (replay_.Watching() && command == FrontendCommand::Press && !CurrentMoment().ended) return;
    if (replay_.Watching() && command == FrontendCommand::Break) leave_ = true;
    switch (command) {
      case FrontendCommand::Press:
        Input().Press(press);
        pacer_.InputArrived();
        WakeGame();
        break;
      case FrontendCommand::Break:
        Input().Break();
        pacer_.InputArrived();
        ChangePause(PauseEvent::Break);
        WakeGame();
        break;
      case FrontendCommand::ToggleFullScreen:
        PageToggleFullScreen();
        break;
      case FrontendCommand::TogglePause:
        ChangePause(PauseEvent::PauseKey);
        WakeGame();
        break;
      case FrontendCommand::Softer:
        PageStepVolume(-1);
        break;
      case FrontendCommand::Louder:
        PageStepVolume(1);
        break;
      // The page's own buttons switch the sound and save the picture; the
      // window's options screen has no page of its own.
      case FrontendCommand::ToggleMute:
      case FrontendCommand::SaveScreen:
      case FrontendCommand::OpenOptions:
      case FrontendCommand::Nothing:
        break;
    }
  }

  // A hidden tab pauses the game as a window that lost the focus does
  // when asked to.
  void FollowVisibility() {
    const bool hidden = PageHidden();
    if (hidden == hidden_) return;
    hidden_ = hidden;
    ChangePause(hidden ? PauseEvent::FocusLost : PauseEvent::FocusGained);
  }

  void ChangePause(PauseEvent event) {
    const bool wasByKey = pause_ == PauseState::PausedByKey;
    pause_ = NextPauseState(pause_, event, true);
    const bool byKey = pause_ == PauseState::PausedByKey;
    if (byKey != wasByKey) PageShowPaused(byKey);
  }

  // The pacer's side of the waits.
  std::int64_t NowUs() override { return static_cast<std::int64_t>(emscripten_get_now() * 1000); }
  void WaitTowards(std::int64_t nowUs, std::int64_t deadlineUs) override {
    emscripten_sleep(static_cast<unsigned>((deadlineUs - nowUs) / 1000));
    yieldedAt_ = emscripten_get_now();
  }
  // The page's events come as the browser's callbacks, during the waits; a
  // jump they asked for is made here, in the game's wait.
  void HandleEvents() override {
    replay_.JumpIfAsked();
    ShowReplay();
  }
  bool Paused() override {
    FollowVisibility();
    return IsPaused(pause_);
  }
  void IdleOnce() override {
    ShowPicture();
    ShowReplay();
    WaitForPageEvent(LongestIdleMs);
    yieldedAt_ = emscripten_get_now();
    replay_.JumpIfAsked();
  }
  void BeforeWait(std::int64_t nowUs, std::int64_t deadlineUs) override {
    const double now = static_cast<double>(nowUs) / 1000;
    const double deadline = static_cast<double>(deadlineUs) / 1000;
    if (now - shownAt_ >= PictureEveryMs || deadline - now >= PictureEveryMs) ShowPicture();
  }
  void AfterWaitStep(std::int64_t, std::int64_t) override { replay_.JumpIfAsked(); }

  // The player's overlay, a few times a second while the game runs.
  void ShowReplay() {
    if (!replay_.Watching()) return;
    const double now = emscripten_get_now();
    if (now - replayShownAt_ < ReplayShownEveryMs) return;
    replayShownAt_ = now;
    replay_.Show(holdingEnd_);
  }

  void ShowPicture() {
    ThePagePicture().ShowIfChanged();
    shownAt_ = emscripten_get_now();
  }

  double GameMs() const { return static_cast<double>(pacer_.GameUs()) / 1000; }

  PageReplay replay_;
  bool leave_ = false;       // the viewer leaves the ended recording
  bool holdingEnd_ = false;  // the recording's end stands, waiting for the viewer
  double replayShownAt_ = -1e9;
  PauseState pause_ = PauseState::Running;
  bool hidden_ = false;
  double speakerHz_ = 0;
  double shownAt_ = 0;
  double yieldedAt_ = 0;
  RealTimePacer pacer_{*this, PageTiming};
};

// Headless, but the page gets a turn now and then to show the picture.
class FullSpeedPageFrontend final : public Frontend {
 public:
  bool RealTime() const override { return false; }
  bool OpenDisplay(const ScreenSource& screen, std::string*) override {
    ThePagePicture().Attach(screen);
    ThePagePicture().ShowIfChanged();
    return true;
  }
  void CloseDisplay() override { ThePagePicture().Detach(); }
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
    ThePagePicture().ShowIfChanged();
    emscripten_sleep(0);
    yieldedAt_ = emscripten_get_now();
  }

  double yieldedAt_ = 0;
};

}  // namespace

std::unique_ptr<Frontend> MakePageFrontend(bool watching) {
  return std::make_unique<PageFrontend>(watching);
}

std::unique_ptr<Frontend> MakeFullSpeedPageFrontend() {
  return std::make_unique<FullSpeedPageFrontend>();
}

void BreatheNowAndThen() {
  if (emscripten_get_now() - BreathedAt < LongestWithoutYieldMs) return;
  emscripten_sleep(0);
  BreathedAt = emscripten_get_now();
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

void PressReplayKey(std::string_view sdlName) {
  if (LivePage) LivePage->ReplayKey(sdlName);
}

void PressReplayBar(double fraction) {
  if (LivePage) LivePage->ReplayBar(fraction);
}
