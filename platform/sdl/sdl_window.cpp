// The window front end: waits to deadlines while it handles the window's
// events, shows the screen while the game waits, and plays the speaker.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/host/editing_mode.h"
#include "platform/host/frontend_session.h"
#include "platform/host/notices.h"
#include "platform/host/pad_actions.h"
#include "platform/host/replay_controls.h"
#include "platform/host/screenshot_file.h"
#include "platform/host/stop_signals.h"
#include "platform/host/watching_mode.h"
#include "platform/machine/watching.h"
#include "platform/sdl/bound_keys.h"
#include "platform/sdl/controller.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/display_errors.h"
#include "platform/sdl/display_wait.h"
#include "platform/sdl/key_text.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_frontend.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/video_export.h"
#include "platform/sdl/window_options.h"
#include "platform/sdl/window_replay.h"
#include "platform/sdl/window_sound.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// How far behind a wait may start before it starts from now instead (see
// PacerTiming); the window's timers wait to the microsecond.
constexpr PacerTiming WindowTiming{1'000'000, 0};
// The last stretch of a wait is slept precisely, without looking at events,
// and so is a short wait whole: the events were handled as it began, and
// waiting on them costs more than a plain sleep.
constexpr auto PreciseFinish = Milliseconds(8);
// The grid the game's thread wakes on while the game runs (see WakeAfter):
// less than the sound's device buffer (sdl_audio.cpp).
constexpr auto WakeGrid = std::chrono::microseconds(16'000);
// How long the waits may look at the display's connection alone (see
// QuietWait): a controller plugged in meanwhile is found this much later.
// SDL's look at everything costs about what a dozen of the game's wakes do.
constexpr auto LookAtEverything = Milliseconds(1000);
// How often the window's events are fetched while the game runs.
constexpr auto PollInterval = Milliseconds(1);
// The longest sleep between looks at the title while the game stands still.
constexpr auto LongestIdle = Milliseconds(250);

std::int64_t MicrosecondsOf(Clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
}

bool SameButtons(const ControllerSettings& a, const ControllerSettings& b) {
  for (std::size_t button = 0; button < a.buttons.size(); ++button) {
    if (PadActionText(a.buttons[button]) != PadActionText(b.buttons[button])) return false;
  }
  return true;
}

Clock::time_point TimeOf(std::int64_t us) {
  if (us == std::numeric_limits<std::int64_t>::max()) return Clock::time_point::max();
  return Clock::time_point(std::chrono::microseconds(us));
}

class SdlWindowFrontend final : public Frontend, PacerHost, OptionsHost, FrontendActions {
 public:
  SdlWindowFrontend(const WindowSettings& settings, WindowEndState* endState,
                    std::string firstNotice, SettingsChanged settingsChanged, SessionMode* scores)
      : firstNotice_(std::move(firstNotice)),
        settings_(settings),
        settingsChanged_(std::move(settingsChanged)),
        endState_(endState) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    CatchStopSignals();
    if (settings.watching) session_.AddMode(watching_);
    if (settings.editing) session_.AddMode(editing_);
    if (scores) session_.AddMode(*scores);
    session_.Pacer().Restart();
  }
  ~SdlWindowFrontend() override {
    RememberWindow();
    if (windowDestroyed_) {
      screen_.Abandon();
    } else {
      screen_.Close();
    }
    controllers_.reset();
    sound_.Close();
    // Closing the video would close the destroyed window too.
    if (!windowDestroyed_) {
      if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
      SDL_Quit();
    }
    WayOutClosed();
  }

  // Once the game has ended, nothing of the closing may hold it.
  void Ending(int code) override {
    RememberWindow();
    GuardTheWayOut(code);
  }

  bool RealTime() const override { return true; }

  bool OpenDisplay(const ScreenSource& screen, std::string* why) override {
    source_ = &screen;
    if (!videoStarted_) {
      WatchDisplayErrors();
      LeaveOutDesktopServices();
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = SDL_GetError();
        return false;
      }
      videoStarted_ = true;
      WatchWindowDestruction();
      if (!ShowsAWindow(why)) return false;
    }
    if (!screen_.Open(screen, settings_, why)) return false;
    if (!firstNotice_.empty()) Note(std::exchange(firstNotice_, {}));
    if (screen_.SizeWasBounded() && !toldBounded_) {
      toldBounded_ = true;
      const WindowPlacement opened = screen_.Placement();
      const std::string size = std::to_string(opened.width) + "x" + std::to_string(opened.height);
      std::fprintf(stderr,
                   "flonkard: a %dx%d window is larger than the desktop has room for; it opens "
                   "at %s\n",
                   settings_.width, settings_.height, size.c_str());
      Note("the window is " + size + ", all the desktop has room for");
    }
    if (endState_) {
      opened_ = screen_.Placement();
      RememberWindow();
    }
    SDL_StartTextInput();
    ShowTitle();
    // The first picture at once, before the controllers and the sound
    // device are looked for: both take a while to start.
    screen_.PresentIfDue(Clock::now());
    if (!controllers_) {
      controllers_ = std::make_unique<Controllers>(settings_.controller);
      controllers_->Start();
    }
    sound_.OpenUnlessMuted();
    session_.Pacer().Restart();
    return true;
  }

  void CloseDisplay() override {
    RememberWindow();
    screen_.Close();
  }

  // The speaker is told how far the game's time goes before it can switch
  // again, so that a tone ends in its place even if the game's thread wakes
  // late.
  void PassTime(int ms) override {
    if (SdlSpeaker* speaker = sound_.Speaker())
      speaker->WaitsUntil(session_.Pacer().GameUsAfter(ms));
    session_.Pacer().PassTime(ms);
  }

  // The game may look at the keyboard many times between two waits; the
  // window's events are fetched once a millisecond at most, which is soon
  // enough for any key.
  void Poll() override {
    if (!PollDue()) return;
    HandlePendingEvents();
    session_.Pacer().HoldIfPaused();
  }
  bool PollDue() {
    const Clock::time_point now = Clock::now();
    if (now - lastPoll_ < PollInterval) return false;
    lastPoll_ = now;
    return true;
  }

  std::int64_t WaitForInput() override {
    if (SdlSpeaker* speaker = sound_.Speaker()) speaker->WaitsOpenEnded();
    return session_.Pacer().WaitForInput();
  }

  void Jumped() override {
    session_.Pacer().Restart();
    ShowOverlay();
  }

  void WaitWhileEnded() override { session_.WaitWhileEnded(); }

  void SpeakerOn(double hz) override {
    if (SdlSpeaker* speaker = sound_.Speaker())
      speaker->SpeakerOn(hz, session_.Pacer().GameUs(), session_.Pacer().MomentUs());
  }
  void SpeakerOff() override {
    if (SdlSpeaker* speaker = sound_.Speaker())
      speaker->SpeakerOff(session_.Pacer().GameUs(), session_.Pacer().MomentUs());
  }

 private:
  // The pacer's side of the waits.
  std::int64_t NowUs() override { return MicrosecondsOf(Clock::now()); }
  // What the game drew since it woke is shown as it goes to sleep, once
  // for all the waits it passed meanwhile, and a picture that has to wait
  // for the display waits for a wake on the grid: in play the thread wakes
  // on the grid alone.
  void WaitTowards(std::int64_t nowUs, std::int64_t deadlineUs) override {
    const Clock::time_point now = TimeOf(nowUs);
    const Clock::time_point grid = WakeAfter(TimeOf(deadlineUs));
    screen_.PresentIfDue(now, grid);
    const Clock::time_point wake =
        std::min({grid, WakeAfter(screen_.NextPresentTime()), TimeOf(session_.NoteEndsUs())});
    if (screen_.IsOpen() && wake - now > PreciseFinish) {
      WaitForEvent(std::chrono::ceil<Milliseconds>(wake - now));
    } else {
      std::this_thread::sleep_until(wake);
    }
  }
  // The game's short waits (its 5 ms ticks while it looks for a key) are
  // slept through a few at a time, to a moment on a steady grid: the thread
  // wakes about a third as often, and the waits it slept past pass at once
  // when it wakes. The game's time keeps to real time over any stretch; a
  // picture drawn meanwhile is shown at the wake, at most a grid step (about
  // a frame) later; a key ends a long wait at once and a short one within
  // 8 ms; and the speaker is told where each switch stands in time
  // (MomentUs), which the sound's lead, more than a grid step, keeps in its
  // place.
  static Clock::time_point WakeAfter(Clock::time_point deadline) {
    if (deadline == Clock::time_point::max()) return deadline;
    const Clock::duration since = deadline.time_since_epoch();
    const Clock::duration step = WakeGrid;
    return Clock::time_point(((since + step - Clock::duration(1)) / step) * step);
  }
  // A wait begins just after the game looked at the keyboard: the events
  // fetched then are the wait's too.
  void HandleEvents() override {
    if (PollDue()) HandlePendingEvents();
  }
  // The game stands still while paused and while the options are open.
  bool Paused() override { return session_.StandsStill() || options_.IsOpen(); }
  // The picture is shown by the waits that sleep (WaitTowards).
  void BeforeWait(std::int64_t, std::int64_t) override { ShowOverlay(); }
  void AfterWaitStep(std::int64_t, std::int64_t) override {
    ShowOverlay();
    session_.Tend();
  }

  // Without a display SDL falls back to drivers that draw nowhere; unless
  // the player asked for one of them by name, there is no window to play in.
  static bool ShowsAWindow(std::string* why) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && name == asked) return true;
    if (why) *why = "no display to open a window on";
    return false;
  }

  // Waits for one event at most this long, and handles it with any others
  // that came along. A stop signal is taken after every wait, an event or
  // none: while the game stands still (paused, the options screen, the
  // replay's end) these waits are all that runs.
  void WaitForEvent(Clock::duration longest) {
    if (!videoStarted_) {
      std::this_thread::sleep_for(longest);
      HandleStopRequest();
      return;
    }
    const auto ms = std::chrono::duration_cast<Milliseconds>(longest).count();
    const int waitMs = static_cast<int>(std::max<std::int64_t>(ms, 1));
    if (QuietWait(waitMs)) return;
    lastLook_ = Clock::now();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, waitMs)) {
      HandleEvent(event);
      HandlePendingEvents();
    } else {
      HandleStopRequest();
    }
    // Every event until now has been fetched: the game's next look at the
    // keyboard needs not fetch them again.
    lastPoll_ = Clock::now();
  }

  // A wait on the display's connection alone, while SDL has looked at its
  // other sources (controllers, devices coming and going) lately and has
  // nothing queued: true if the time passed that way. Whatever the display
  // sends ends it, and SDL looks at everything then.
  bool QuietWait(int ms) {
    const Clock::time_point now = Clock::now();
    if (now - lastLook_ > LookAtEverything || (controllers_ && controllers_->AnyOpen()) ||
        SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
      return false;
    switch (WaitOnDisplay(screen_.Window(), ms)) {
      case DisplayWait::Unavailable:
        return false;
      case DisplayWait::Quiet:
        HandleStopRequest();
        break;
      case DisplayWait::Readable:
        HandlePendingEvents();
        break;
    }
    lastPoll_ = Clock::now();
    return true;
  }

  // The window as it stands, for the settings file: full screen or not,
  // and its size as a window if the player changed it.
  void RememberWindow() {
    if (!endState_ || !screen_.IsOpen()) return;
    const WindowPlacement now = screen_.Placement();
    endState_->known = true;
    endState_->fullScreen = now.fullScreen;
    endState_->resized = now.width != opened_.width || now.height != opened_.height;
    endState_->width = now.width;
    endState_->height = now.height;
  }

  // One step of standing still: the picture and the notes kept up to date,
  // then a wait for an event until the next of them is due.
  void IdleOnce() override {
    ShowOverlay();
    const Clock::time_point now = Clock::now();
    screen_.PresentIfDue(now);
    session_.Tend();
    const Clock::time_point wake =
        std::min(screen_.NextPresentTime(), TimeOf(session_.NoteEndsUs()));
    WaitForEvent(std::clamp<Clock::duration>(wake - now, Milliseconds(1), LongestIdle));
  }

  // The session's asking: the window's own output.
  void PauseChanged(PauseState before, PauseState now) override {
    if (IsPaused(now) == IsPaused(before)) return;
    if (SdlSpeaker* speaker = sound_.Speaker()) speaker->SetPaused(IsPaused(now));
    ShowTitle();
  }
  void TitleChanged() override { ShowTitle(); }
  void ToggleFullScreen() override { screen_.ToggleFullScreen(); }
  void ToggleOptions() override { options_.Toggle(); }

  void ToggleMute() override { sound_.SwitchMute(); }
  // Softer or louder by a step, as the notice tells; remembered at the end.
  void StepVolume(int steps) override {
    sound_.StepBy(steps);
    if (endState_) endState_->volume = sound_.Volume();
  }

  void SaveScreen() override {
    std::string why;
    if (!source_) return;
    const std::string name = SaveScreenshot(source_->Pixels(), settings_.screenshotShape,
                                            settings_.screenshotFolder, &why);
    if (name.empty()) {
      std::fprintf(stderr, "flonkard: cannot save the screen: %s\n", why.c_str());
      Note(CannotSaveScreenNotice(why));
    } else {
      const char* home = SDL_getenv("HOME");
      Note(SavedScreenNotice(name, home ? home : ""));
    }
  }

  void Note(const std::string& text) { session_.Note(text); }
  // Under the options screen the title names the chosen row.
  void ShowTitle() {
    const std::string title = session_.Title(titleMoment_);
    if (!options_.IsOpen()) {
      screen_.SetNote(title);
      return;
    }
    screen_.SetNote(options_.TitleRow() + (title.empty() ? "" : " - " + title));
  }

  // The options screen's side of the window: the game stands still under
  // it, and goes on where it stood when it closes.
  WindowSettings SettingsForOptions() override {
    settings_.fullScreen = screen_.Placement().fullScreen;
    settings_.volume = sound_.Volume();
    settings_.mute = sound_.Muted();
    return settings_;
  }
  void ChangeSettings(const WindowSettings& after) override {
    const WindowSettings before = settings_;
    ApplySettings(before, after);
    const std::string notKept = settingsChanged_ ? settingsChanged_(before, settings_) : "";
    if (!notKept.empty()) Note(notKept);
  }
  void OptionsOpened(bool open) override {
    if (SdlSpeaker* speaker = sound_.Speaker()) speaker->SetPaused(open || session_.IsPaused());
  }
  void OptionsShown() override { ShowTitle(); }

  void ApplySettings(const WindowSettings& before, const WindowSettings& after) {
    settings_ = after;
    session_.SetPauseOnFocusLoss(after.pauseOnFocusLoss);
    if (after.fullScreen != screen_.Placement().fullScreen) screen_.ToggleFullScreen();
    if (after.width != before.width || after.height != before.height)
      screen_.Resize(after.width, after.height);
    if (after.shape != before.shape || after.integerScale != before.integerScale)
      screen_.SetShape(after.shape, after.integerScale);
    if (after.volume != sound_.Volume()) {
      sound_.SetVolume(after.volume);
      if (endState_) endState_->volume = sound_.Volume();
    }
    if (after.mute != sound_.Muted()) sound_.SwitchMute();
    if (after.speakerFilter != before.speakerFilter) sound_.SetFiltered(after.speakerFilter);
    if (controllers_ && (after.controller.enabled != before.controller.enabled ||
                         after.controller.deadZonePercent != before.controller.deadZonePercent ||
                         !SameButtons(after.controller, before.controller)))
      controllers_->Reconfigure(after.controller);
  }

  // Ctrl-Break reaches the game at its next look at the keyboard, which the
  // options screen would hold off for as long as it stays open.
  void Break() {
    if (options_.IsOpen()) options_.Toggle();
    session_.Command(FrontendCommand::Break);
  }

  void HandlePendingEvents() {
    HandleStopRequest();
    if (!videoStarted_) return;
    lastLook_ = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
  }

  // A stop asked by the system (a signal) is taken like the window's.
  void HandleStopRequest() {
    switch (TakeStopRequest()) {
      case StopRequest::Quit:
        Input().Quit();
        break;
      case StopRequest::Break:
        Break();
        break;
      case StopRequest::None:
        break;
    }
  }

  // An event goes first to what holds in every mode (the window itself,
  // opening and closing the options screen), then to the options screen
  // while it is open, else to the replay player while a recording is
  // watched; what neither takes goes to the game and the window's keys.
  void HandleEvent(const SDL_Event& event) {
    if (WindowEvent(event) || OptionsToggled(event)) return;
    if (options_.IsOpen()) {
      OptionsEvent(event);
    } else if (!session_.Watching() || !ReplayEvent(event)) {
      PlayEvent(event);
    }
  }

  // The window closed, destroyed by another program, or its focus.
  bool WindowEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        Close();
        return true;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) Close();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          session_.ChangePause(PauseEvent::FocusLost);
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          session_.ChangePause(PauseEvent::FocusGained);
        }
        screen_.HandleWindowEvent(event.window);
        return true;
      case SDL_SYSWMEVENT:
        if (DestroyedFromOutside(event, screen_.Window())) {
          windowDestroyed_ = true;
          Input().Quit();
        }
        return true;
      default:
        return false;
    }
  }

  // The player closes the window: the editor may ask first, on its own
  // screen, so the options screen gives way there.
  void Close() {
    if (settings_.editing && options_.IsOpen()) options_.Toggle();
    session_.Close();
  }

  // A right click, or Back and Start together, opens and closes the
  // options screen, whatever else is going on.
  bool OptionsToggled(const SDL_Event& event) {
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_RIGHT &&
        !settings_.editing) {
      session_.Command(FrontendCommand::OpenOptions);
      return true;
    }
    return controllers_ && PadPairActs(event);
  }

  // The pair acts once however the two presses come, and the pause the
  // Back press made a moment before is taken back.
  bool PadPairActs(const SDL_Event& event) {
    if (event.type != SDL_CONTROLLERBUTTONDOWN && event.type != SDL_CONTROLLERBUTTONUP)
      return false;
    const int button = event.cbutton.button;
    if (button != SDL_CONTROLLER_BUTTON_BACK && button != SDL_CONTROLLER_BUTTON_START) return false;
    if (event.type == SDL_CONTROLLERBUTTONUP) {
      // Once one of them is let go, the pair can act again.
      const bool pairHeld = padPairActed_;
      padPairActed_ = false;
      return pairHeld;
    }
    if (padPairActed_) return true;
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cbutton.which);
    const auto other = button == SDL_CONTROLLER_BUTTON_BACK ? SDL_CONTROLLER_BUTTON_START
                                                            : SDL_CONTROLLER_BUTTON_BACK;
    if (!pad || !SDL_GameControllerGetButton(pad, other)) return false;
    if (!options_.IsOpen() && session_.Pause() == PauseState::PausedByKey) {
      session_.ChangePause(PauseEvent::PauseKey);
    }
    padPairActed_ = true;
    session_.Command(FrontendCommand::OpenOptions);
    return true;
  }

  // Under the options screen every key, text, click and button drives it;
  // Ctrl+C and Ctrl+Break still end the game, Alt+Enter still switches.
  void OptionsEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_KEYDOWN: {
        const KeyOutcome own = MapKeyDown(event.key.keysym, event.key.repeat != 0);
        if (own.command == FrontendCommand::Break) {
          Break();
        } else if (own.command == FrontendCommand::ToggleFullScreen) {
          session_.Command(own.command, own.press);
        } else {
          options_.HandleKey(event.key);
        }
        break;
      }
      case SDL_TEXTINPUT:
        options_.HandleText(event.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEWHEEL:
        options_.HandleMouse(event);
        break;
      case SDL_MOUSEMOTION:
        break;
      default:
        if (!controllers_) break;
        // The controllers keep track of what is held; what they would do
        // is dropped.
        if (event.type == SDL_CONTROLLERBUTTONDOWN) options_.HandleButton(event.cbutton);
        PadEffects dropped;
        controllers_->Handle(event, &dropped);
        break;
    }
  }

  // The replay player's keys, the mouse over its bar and its buttons;
  // false for an event it leaves to the window and the game.
  bool ReplayEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_KEYDOWN:
        return ReplayKey(event.key.keysym);
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
        watching_.Touched();
        replay_.HandleMouse(event, watching_);
        watching_.JumpIfAsked();
        return true;
      case SDL_CONTROLLERBUTTONDOWN:
        return controllers_ && ReplayButton(event.cbutton);
      default:
        return false;
    }
  }

  // Ctrl or Alt held asks for the window's meaning of a key instead.
  bool ReplayKey(const SDL_Keysym& key) {
    if ((key.mod & (KMOD_CTRL | KMOD_ALT)) != 0) return false;
    const std::string name = SDL_GetKeyName(key.sym);
    const ExportCommand exporting = ExportCommandOfKey(name);
    if (exporting != ExportCommand::None) {
      DropTextOfKey();
      replay_.Export(exporting);
      return true;
    }
    if (!session_.TakeKey(name, false)) return false;
    DropTextOfKey();
    Replayed();
    return true;
  }

  bool ReplayButton(const SDL_ControllerButtonEvent& button) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button.button));
    if (!name || !session_.TakeButton(name)) return false;
    Replayed();
    return true;
  }

  // The replay player took a request, and the session followed its pause
  // and speed: a jump is thrown to the run that watches.
  void Replayed() {
    ShowOverlay();
    watching_.JumpIfAsked();
  }

  // The player's overlay, and the moment the title tells when paused.
  void ShowOverlay() {
    replay_.FollowExport();
    if (!session_.Watching()) return;
    screen_.SetOverlay(watching_.Overlay(false));
    std::string at = watching_.TitleMoment();
    if (at == titleMoment_) return;
    titleMoment_ = std::move(at);
    ShowTitle();
  }

  // Live play: the keys, the text they type and the controllers' buttons,
  // as presses for the game or the window's own commands.
  void PlayEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_KEYDOWN:
        PlayKey(event.key);
        break;
      case SDL_TEXTINPUT:
        for (const KeyPress& press : MapTextInput(event.text.text))
          session_.Command(FrontendCommand::Press, press);
        break;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (settings_.editing) PointEvent(event);
        break;
      case SDL_MOUSEWHEEL:
        break;
      default:
        if (controllers_) PlayPadEvent(event);
        break;
    }
  }

  // The editor's mouse: the left or right button pressed, the moves while
  // it is held, at the screen pixel under it.
  void PointEvent(const SDL_Event& event) {
    const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    int x = 0;
    int y = 0;
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT)
          return;
        if (screen_.ScreenPixelAt(event.button.x, event.button.y, &x, &y))
          editing_.Press(x, y, event.button.button == SDL_BUTTON_RIGHT, shift);
        return;
      case SDL_MOUSEMOTION:
        // A button let go outside the window comes as no event.
        if ((event.motion.state & (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)) == 0 ||
            !screen_.ScreenPixelAt(event.motion.x, event.motion.y, &x, &y)) {
          editing_.Release();
          return;
        }
        editing_.Move(x, y, shift);
        return;
      default:
        editing_.Release();
        return;
    }
  }

  // A bound key types only its bytes, and a keypad key that types a
  // character comes as its text.
  void PlayKey(const SDL_KeyboardEvent& key) {
    const bool repeat = key.repeat != 0;
    const std::optional<KeyOutcome> bound = BoundKeyDown(settings_.keys, key.keysym, repeat);
    if (bound) DropTextOfKey();
    const KeyOutcome outcome = bound ? *bound : MapKeyDown(key.keysym, repeat);
    if (!bound && outcome.command == FrontendCommand::Press && TextFollows(key.keysym)) return;
    session_.Command(outcome.command, outcome.press);
  }

  void PlayPadEvent(const SDL_Event& event) {
    PadEffects effects;
    if (!controllers_->Handle(event, &effects)) return;
    for (const FrontendCommand command : effects.commands) session_.Command(command);
    if (effects.digitChosen) Note(ChosenDigitNotice(*effects.digitChosen));
    for (const KeyPress& press : effects.presses) session_.Command(FrontendCommand::Press, press);
  }

  std::string firstNotice_;  // until the window first opens
  WindowSettings settings_;  // as the options screen leaves them
  SettingsChanged settingsChanged_;
  bool padPairActed_ = false;  // Back and Start opened or closed the options
  WindowEndState* const endState_;
  WindowPlacement opened_{};
  std::unique_ptr<Controllers> controllers_;
  const ScreenSource* source_ = nullptr;
  bool videoStarted_ = false;
  bool windowDestroyed_ = false;  // by another program
  bool toldBounded_ = false;      // that the window is smaller than asked for
  SdlScreen screen_;
  WindowOptions options_{screen_, *this};
  FrontendSession session_{*this,
                           *this,
                           WindowTiming,
                           [this]() -> FrontendInput& { return Input(); },
                           {settings_.watching, settings_.pauseOnFocusLoss}};
  WatchingMode watching_{session_, ExportHelpLines()};
  EditingMode editing_{session_};
  WindowSound sound_{settings_, session_};
  WindowReplay replay_{settings_, screen_, [this](const std::string& text) { Note(text); }};
  std::string titleMoment_;  // a paused viewer's moment, in the title
  Clock::time_point lastPoll_{};
  Clock::time_point lastLook_{};  // SDL's last look at all its sources
};

}  // namespace

std::unique_ptr<Frontend> MakeWindowFrontend(const WindowSettings& settings,
                                             WindowEndState* endState, std::string firstNotice,
                                             SettingsChanged settingsChanged, SessionMode* scores) {
  return std::make_unique<SdlWindowFrontend>(settings, endState, std::move(firstNotice),
                                             std::move(settingsChanged), scores);
}
