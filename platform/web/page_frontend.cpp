// The live page: waits to deadlines on top of the browser's timers, which
// are coarse and late, so that the waits add up to the game's time; shows
// the screen while the game waits; passes the speaker's switches on with
// their moment in the game's time.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/host/frontend_session.h"
#include "platform/host/pad_button_names.h"
#include "platform/host/pc_timer.h"
#include "platform/web/browser_keymap.h"
#include "platform/web/page.h"
#include "platform/web/page_controllers.h"
#include "platform/web/page_frontends.h"
#include "platform/web/page_picture.h"
#include "platform/web/page_replay.h"
#include "platform/web/page_watching.h"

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
// While a recording plays on, the replay player's panel is brought up to
// date this often: each change lays out and paints the panel again, which
// at 20 times a second made watching cost half as much again as playing.
// The viewer's own commands show at once.
constexpr double ReplayShownEveryMs = 250;

class PageFrontend;
PageFrontend* LivePage = nullptr;
double BreathedAt = 0;

class PageFrontend final : public Frontend, PacerHost, FrontendActions {
 public:
  PageFrontend(PageWatchingMaker watching, bool editing)
      : editing_(editing),
        session_(*this, *this, PageTiming, [this]() -> FrontendInput& { return Input(); },
                 {watching != nullptr, true}),
        watching_(watching ? watching(session_) : nullptr) {
    LivePage = this;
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
    session_.Pacer().Restart();
    return true;
  }

  void CloseDisplay() override {}

  void PassTime(int ms) override {
    session_.Pacer().PassTime(ms);
    if (emscripten_get_now() - yieldedAt_ >= LongestWithoutYieldMs) {
      emscripten_sleep(0);
      yieldedAt_ = emscripten_get_now();
    }
    BreathedAt = emscripten_get_now();  // real time passed: the page had its turns
  }

  // A live game looks at its events: it is no catching up that would hold
  // the tab, and is given no turns of its own (the waits give them).
  void Poll() override {
    session_.Pacer().HoldIfPaused();
    BreathedAt = emscripten_get_now();
  }

  std::int64_t WaitForInput() override {
    const std::int64_t waited = session_.Pacer().WaitForInput();
    yieldedAt_ = emscripten_get_now();
    BreathedAt = yieldedAt_;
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
    const PageKeyOutcome outcome = editing_ ? MapEditorBrowserKey(key) : MapBrowserKey(key);
    Command(outcome.command, outcome.press);
    return outcome.taken;
  }

  // The Pause button, and the question before Break, which holds the game.
  void SetPausedByKey(bool paused) {
    if (paused != (session_.Pause() == PauseState::PausedByKey)) {
      Command(FrontendCommand::TogglePause, {});
    }
  }

  // Watching a recording: a jump has caught up, or its end stands.
  void Jumped() override {
    session_.Pacer().Restart();
    ShowPicture();
    ShowReplayNow();
  }
  // The end stands, however it was reached, with the page's word that the
  // recording is over, until the viewer jumps back into it (which throws)
  // or leaves.
  void WaitWhileEnded() override {
    struct EndStands {
      EndStands() { PageShowReplayOver(true); }
      ~EndStands() { PageShowReplayOver(false); }
      EndStands(const EndStands&) = delete;
      EndStands& operator=(const EndStands&) = delete;
    } stands;
    session_.WaitWhileEnded();
  }
  bool HoldsEveryEnd() const override { return true; }

  void Point(const PointerEvent& event) {
    if (!editing_) return;
    FollowVisibility();
    Input().Point(event);
  }

  // The page's replay buttons and bar.
  void ReplayKey(std::string_view sdlName) {
    if (!watching_ || !session_.Watching()) return;
    watching_->PressKey(sdlName);
    ShowReplayNow();
  }
  void ReplayBar(double fraction) {
    if (watching_ && session_.Watching()) watching_->PressBar(fraction);
  }

  // The gamepads and the touch pad, as the browser reports them; a pad's
  // button is offered to the replay player first, as in the window.
  void PadButton(int pad, int index, bool down, std::int64_t nowMs) {
    const std::optional<int> button = PadButtonOfStandardIndex(index);
    if (down && button && session_.TakeButton(PadButtonSettingsName(*button))) {
      ShowReplayNow();
      return;
    }
    PadEffects effects;
    controllers_.Button(pad, index, down, nowMs, &effects);
    Apply(effects);
  }
  void PadStick(int pad, double x, double y, std::int64_t nowMs) {
    PadEffects effects;
    controllers_.Stick(pad, x, y, nowMs, &effects);
    Apply(effects);
  }
  void PadGone(int pad) { controllers_.Gone(pad); }
  PadDirection TouchPad(bool down, double x, double y, std::int64_t nowMs) {
    PadEffects effects;
    const PadDirection direction = controllers_.Touch(down, x, y, nowMs, &effects);
    Apply(effects);
    return direction;
  }
  void ControllerTick(std::int64_t nowMs) {
    PadEffects effects;
    controllers_.Tick(nowMs, &effects);
    Apply(effects);
  }

 private:
  static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
    return static_cast<PageFrontend*>(self)->HandleKey(*event) ? EM_TRUE : EM_FALSE;
  }

  bool HandleKey(const EmscriptenKeyboardEvent& event) {
    if (session_.TakeKey(SdlKeyName(event.key, event.code),
                         event.ctrlKey || event.altKey || event.metaKey)) {
      ShowReplayNow();
      return true;
    }
    return HandleKey(
        {event.key, event.ctrlKey != 0, event.altKey != 0, event.metaKey != 0, event.repeat != 0});
  }

  void Apply(const PadEffects& effects) {
    for (const KeyPress& press : effects.presses) Command(FrontendCommand::Press, press);
    for (FrontendCommand command : effects.commands) Command(command, {});
    if (effects.digitChosen) PageShowNotice("skill " + std::to_string(*effects.digitChosen));
  }

  // Keys typed while the game stands still are dropped, as in the
  // window; the tab hidden meanwhile stands it still.
  void Command(FrontendCommand command, const KeyPress& press) {
    FollowVisibility();
    session_.Command(command, press);
  }

  // The session's asking: the page's own output. The page's own buttons
  // switch the sound and save the picture; the window's options screen
  // has no page of its own.
  void ToggleFullScreen() override { PageToggleFullScreen(); }
  void StepVolume(int steps) override { PageStepVolume(steps); }
  void PauseChanged(PauseState before, PauseState now) override {
    const bool byKey = now == PauseState::PausedByKey;
    if (byKey != (before == PauseState::PausedByKey)) PageShowPaused(byKey);
  }
  void WakeGame() override { ::WakeGame(); }

  // A hidden tab pauses the game as a window that lost the focus does
  // when asked to.
  void FollowVisibility() {
    const bool hidden = PageHidden();
    if (hidden == hidden_) return;
    hidden_ = hidden;
    session_.ChangePause(hidden ? PauseEvent::FocusLost : PauseEvent::FocusGained);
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
    JumpIfAsked();
    ShowReplay();
  }
  bool Paused() override {
    FollowVisibility();
    return session_.StandsStill();
  }
  void IdleOnce() override {
    ShowPicture();
    ShowReplay();
    WaitForPageEvent(LongestIdleMs);
    yieldedAt_ = emscripten_get_now();
    JumpIfAsked();
  }
  void BeforeWait(std::int64_t nowUs, std::int64_t deadlineUs) override {
    const double now = static_cast<double>(nowUs) / 1000;
    const double deadline = static_cast<double>(deadlineUs) / 1000;
    if (now - shownAt_ >= PictureEveryMs || deadline - now >= PictureEveryMs) ShowPicture();
  }
  void AfterWaitStep(std::int64_t, std::int64_t) override { JumpIfAsked(); }
  void JumpIfAsked() {
    if (watching_) watching_->JumpIfAsked();
  }

  // The player's panel, a few times a second while the game runs.
  void ShowReplay() {
    if (!watching_ || !session_.Watching()) return;
    const double now = emscripten_get_now();
    if (now - replayShownAt_ < ReplayShownEveryMs) return;
    replayShownAt_ = now;
    ShowReplayNow();
  }
  void ShowReplayNow() {
    if (watching_ && session_.Watching()) watching_->Show(session_.HoldingEnd());
  }

  void ShowPicture() {
    ThePagePicture().ShowIfChanged();
    shownAt_ = emscripten_get_now();
  }

  double GameMs() const { return static_cast<double>(session_.Pacer().GameUs()) / 1000; }

  bool editing_;
  FrontendSession session_;
  std::unique_ptr<PageWatching> watching_;  // the replay player, for a watched recording
  PageControllers controllers_;
  double replayShownAt_ = -1e9;
  bool hidden_ = false;
  double speakerHz_ = 0;
  double shownAt_ = 0;
  double yieldedAt_ = 0;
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

std::unique_ptr<Frontend> MakePageFrontend(PageWatchingMaker watching, bool editing) {
  return std::make_unique<PageFrontend>(watching, editing);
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
  BrowserKey pressed = TouchKeyOf(key);
  pressed.repeat = repeat;
  return LivePage && LivePage->HandleKey(pressed);
}

void SetPageKeyPause(bool paused) {
  if (LivePage) LivePage->SetPausedByKey(paused);
}

void PointAtPage(int x, int y, bool right, bool drag, bool shift) {
  if (LivePage) LivePage->Point({x, y, right, drag, shift});
}

void PressReplayKey(std::string_view sdlName) {
  if (LivePage) LivePage->ReplayKey(sdlName);
}

void PressReplayBar(double fraction) {
  if (LivePage) LivePage->ReplayBar(fraction);
}

void PressPadButton(int pad, int index, bool down, std::int64_t nowMs) {
  if (LivePage) LivePage->PadButton(pad, index, down, nowMs);
}

void MovePadStick(int pad, double x, double y, std::int64_t nowMs) {
  if (LivePage) LivePage->PadStick(pad, x, y, nowMs);
}

void ForgetPad(int pad) {
  if (LivePage) LivePage->PadGone(pad);
}

int TouchPagePad(bool down, double x, double y, std::int64_t nowMs) {
  return LivePage ? static_cast<int>(LivePage->TouchPad(down, x, y, nowMs)) : 0;
}

void TickControllers(std::int64_t nowMs) {
  if (LivePage) LivePage->ControllerTick(nowMs);
}
