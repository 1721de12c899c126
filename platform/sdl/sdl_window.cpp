// The window front end: waits to deadlines while it handles the window's
// events, shows the screen while the game waits, and plays the speaker.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <utility>

#include "platform/host/notices.h"
#include "platform/host/options_menu.h"
#include "platform/host/pause_policy.h"
#include "platform/host/realtime_pacer.h"
#include "platform/host/replay_controls.h"
#include "platform/host/screenshot_file.h"
#include "platform/host/stop_signals.h"
#include "platform/machine/watching.h"
#include "platform/sdl/bound_keys.h"
#include "platform/sdl/controller.h"
#include "platform/sdl/controller_map.h"
#include "platform/sdl/display_errors.h"
#include "platform/sdl/key_remap.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/options_input.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_frontend.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/video_export.h"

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
// How long the replay player's overlay stays after a command or the mouse.
constexpr auto OverlayShown = Milliseconds(3000);
// How often the window's events are fetched while the game runs.
constexpr auto PollInterval = Milliseconds(1);
// The longest sleep between looks at the title while the game stands still.
constexpr auto LongestIdle = Milliseconds(250);
// What a press of the softer or louder key changes the volume by.
constexpr int VolumeStep = 10;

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

class SdlWindowFrontend final : public Frontend, PacerHost {
 public:
  SdlWindowFrontend(const WindowSettings& settings, WindowEndState* endState,
                    std::string firstNotice, SettingsChanged settingsChanged)
      : firstNotice_(std::move(firstNotice)),
        settings_(settings),
        settingsChanged_(std::move(settingsChanged)),
        endState_(endState),
        muted_(settings.mute),
        volume_(settings.volume) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    CatchStopSignals();
    pacer_.Restart();
  }
  ~SdlWindowFrontend() override {
    RememberWindow();
    if (windowDestroyed_) {
      screen_.Abandon();
    } else {
      screen_.Close();
    }
    controllers_.reset();
    speaker_.reset();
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
    if (!muted_) OpenSpeaker();
    pacer_.Restart();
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
    if (speaker_) speaker_->WaitsUntil(pacer_.GameUsAfter(ms));
    pacer_.PassTime(ms);
  }

  // The game may look at the keyboard many times between two waits; the
  // window's events are fetched once a millisecond at most, which is soon
  // enough for any key.
  void Poll() override {
    const Clock::time_point now = Clock::now();
    if (now - lastPoll_ < PollInterval) return;
    lastPoll_ = now;
    HandlePendingEvents();
    pacer_.HoldIfPaused();
  }

  std::int64_t WaitForInput() override {
    if (speaker_) speaker_->WaitsOpenEnded();
    return pacer_.WaitForInput();
  }

  void Jumped() override {
    pacer_.Restart();
    ShowOverlay();
  }

  void WaitWhileEnded() override {
    leave_ = false;
    holdingEnd_ = true;
    while (!leave_) IdleOnce();
    holdingEnd_ = false;
  }

  void SpeakerOn(double hz) override {
    if (speaker_) speaker_->SpeakerOn(hz, pacer_.GameUs());
  }
  void SpeakerOff() override {
    if (speaker_) speaker_->SpeakerOff(pacer_.GameUs());
  }

 private:
  // The pacer's side of the waits.
  std::int64_t NowUs() override { return MicrosecondsOf(Clock::now()); }
  void WaitTowards(std::int64_t nowUs, std::int64_t deadlineUs) override {
    const Clock::time_point now = TimeOf(nowUs);
    const Clock::time_point deadline = TimeOf(deadlineUs);
    const Clock::time_point wake = std::min({deadline, screen_.NextPresentTime(), NoteEnds()});
    if (screen_.IsOpen() && wake - now > PreciseFinish) {
      WaitForEvent(wake - now - Milliseconds(1));
    } else {
      std::this_thread::sleep_until(wake);
    }
  }
  void HandleEvents() override { HandlePendingEvents(); }
  // The game stands still while paused and while the options are open.
  bool Paused() override { return IsPaused(pause_) || options_; }
  void BeforeWait(std::int64_t nowUs, std::int64_t deadlineUs) override {
    ShowOverlay();
    screen_.PresentIfDue(TimeOf(nowUs), TimeOf(deadlineUs));
  }
  void AfterWaitStep(std::int64_t nowUs, std::int64_t deadlineUs) override {
    ShowOverlay();
    screen_.PresentIfDue(TimeOf(nowUs), TimeOf(deadlineUs));
    EndNoteIfDue();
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
  // that came along.
  void WaitForEvent(Clock::duration longest) {
    if (!videoStarted_) {
      std::this_thread::sleep_for(longest);
      return;
    }
    const auto ms = std::chrono::duration_cast<Milliseconds>(longest).count();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<std::int64_t>(ms, 1)))) {
      HandleEvent(event);
      HandlePendingEvents();
    }
  }

  // Without a sound device the game plays on in silence; the player is
  // told once, and SDL's answer goes to the terminal.
  void OpenSpeaker() {
    if (speaker_ || noSound_) return;
    speaker_ = std::make_unique<SdlSpeaker>();
    std::string why;
    if (!speaker_->Open(volume_, settings_.speakerFilter, &why)) {
      speaker_.reset();
      noSound_ = true;
      std::fprintf(stderr, "flonkard: no sound: %s\n",
                   why.empty() ? "no sound device could be opened" : why.c_str());
      Note(NoSoundNotice());
      return;
    }
    // The game has asked for nothing beyond its time as it stands.
    speaker_->WaitsUntil(pacer_.GameUs());
    // Sound turned on while the game stands still stands still with it.
    if (IsPaused(pause_)) speaker_->SetPaused(true);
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
    EndNoteIfDue();
    const Clock::time_point wake = std::min(screen_.NextPresentTime(), NoteEnds());
    WaitForEvent(std::clamp<Clock::duration>(wake - now, Milliseconds(1), LongestIdle));
  }

  void ChangePause(PauseEvent event) {
    const bool wasPaused = IsPaused(pause_);
    pause_ = NextPauseState(pause_, event, settings_.pauseOnFocusLoss);
    if (IsPaused(pause_) == wasPaused) return;
    if (speaker_) speaker_->SetPaused(IsPaused(pause_));
    ShowTitle();
  }

  void ToggleMute() {
    muted_ = !muted_;
    if (!muted_) OpenSpeaker();
    if (speaker_) speaker_->SetMuted(muted_);
    Note(noSound_ ? NoSoundNotice() : SoundNotice(muted_));
  }

  // Softer or louder by a step, as the notice tells; remembered at the end.
  void StepVolume(int steps) {
    volume_ = std::clamp(volume_ + steps * VolumeStep, 0, 100);
    if (speaker_) speaker_->SetVolume(volume_);
    if (endState_) endState_->volume = volume_;
    Note(noSound_ ? NoSoundNotice() : VolumeNotice(volume_));
  }

  void SaveScreen() {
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

  // A word in the title and over the picture for a moment.
  void Note(const std::string& text) {
    notices_.Show(text, NowUs());
    ShowTitle();
  }
  Clock::time_point NoteEnds() const { return TimeOf(notices_.EndsUs()); }
  void EndNoteIfDue() {
    if (notices_.EndIfDue(NowUs())) ShowTitle();
  }
  // Under the options screen the title names the chosen row, and whether
  // it waits for a key or is being typed.
  void ShowTitle() {
    const std::string title = notices_.Title(IsPaused(pause_), titleMoment_);
    if (!options_) {
      screen_.SetNote(title);
      return;
    }
    std::string row =
        "OPTIONS: " + options_->Rows()[static_cast<std::size_t>(options_->Chosen())].label;
    if (options_->Waiting()) row += " (press a key)";
    if (options_->Editing()) row += " (typing)";
    screen_.SetNote(row + (title.empty() ? "" : " - " + title));
  }

  // The options screen: the game stands still under it, and goes on where
  // it stood when it closes.
  void ToggleOptions() {
    if (options_) {
      CloseOptions();
      return;
    }
    WindowSettings now = settings_;
    now.fullScreen = screen_.Placement().fullScreen;
    now.volume = volume_;
    now.mute = muted_;
    settings_ = now;
    options_ = std::make_unique<OptionsMenu>(now, &ScancodeName, &PadButtonName);
    if (speaker_) speaker_->SetPaused(true);
    ShowOptions();
  }

  void CloseOptions() {
    options_.reset();
    screen_.SetOptions({}, 0, {});
    if (speaker_) speaker_->SetPaused(IsPaused(pause_));
    ShowTitle();
  }

  void ShowOptions() {
    screen_.SetOptions(options_->Rows(), options_->Chosen(), options_->Message());
    ShowTitle();
  }

  // After a move, a key or a click on the options screen: what changed
  // takes effect at once and goes into the settings file.
  void AfterOptions(bool changed) {
    if (changed) {
      const WindowSettings before = settings_;
      const WindowSettings& after = options_->Settings();
      ApplySettings(before, after);
      if (settingsChanged_) settingsChanged_(before, settings_);
    }
    if (options_->Closed()) {
      CloseOptions();
    } else {
      ShowOptions();
    }
  }

  void ApplySettings(const WindowSettings& before, const WindowSettings& after) {
    settings_ = after;
    if (after.fullScreen != screen_.Placement().fullScreen) screen_.ToggleFullScreen();
    if (after.width != before.width || after.height != before.height)
      screen_.Resize(after.width, after.height);
    if (after.shape != before.shape || after.integerScale != before.integerScale)
      screen_.SetShape(after.shape, after.integerScale);
    if (after.volume != volume_) {
      volume_ = after.volume;
      if (speaker_) speaker_->SetVolume(volume_);
      if (endState_) endState_->volume = volume_;
    }
    if (after.mute != muted_) ToggleMute();
    if (after.speakerFilter != before.speakerFilter && speaker_)
      speaker_->SetFiltered(after.speakerFilter);
    if (controllers_ && (after.controller.enabled != before.controller.enabled ||
                         after.controller.deadZonePercent != before.controller.deadZonePercent ||
                         !SameButtons(after.controller, before.controller)))
      controllers_->Reconfigure(after.controller);
  }

  void OptionsKeyDown(const SDL_KeyboardEvent& key) {
    const bool ctrlOrAlt = (key.keysym.mod & (KMOD_CTRL | KMOD_ALT)) != 0;
    if (options_->Waiting() && key.keysym.scancode != SDL_SCANCODE_ESCAPE) {
      if (key.repeat == 0) AfterOptions(options_->KeyPressed(key.keysym.scancode, ctrlOrAlt));
      DropTextOf();
      return;
    }
    const std::optional<MenuMove> move = MenuMoveForKey(key.keysym);
    if (move && !ctrlOrAlt) AfterOptions(options_->Move(*move));
  }

  void OptionsMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEWHEEL) {
      if (event.wheel.y != 0)
        AfterOptions(options_->Move(event.wheel.y > 0 ? MenuMove::Up : MenuMove::Down));
      return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    const int row = screen_.OptionsRowAt(event.button.x, event.button.y);
    if (row < 0) return;
    if (row == options_->Chosen()) {
      AfterOptions(options_->Move(MenuMove::Activate));
    } else {
      options_->Choose(row);
      ShowOptions();
    }
  }

  // Back and Start held together open and close the options screen; the
  // pause the Back press made a moment before is taken back.
  bool PadOpensOptions(const SDL_Event& event) {
    const int button = event.cbutton.button;
    if ((event.type != SDL_CONTROLLERBUTTONDOWN && event.type != SDL_CONTROLLERBUTTONUP) ||
        (button != SDL_CONTROLLER_BUTTON_BACK && button != SDL_CONTROLLER_BUTTON_START))
      return false;
    if (event.type == SDL_CONTROLLERBUTTONUP) {
      // Once one of them is let go, the pair can act again.
      const bool pairHeld = padPairActed_;
      padPairActed_ = false;
      return pairHeld;
    }
    // The pair acts once however the two presses come.
    if (padPairActed_) return true;
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cbutton.which);
    const auto other = button == SDL_CONTROLLER_BUTTON_BACK ? SDL_CONTROLLER_BUTTON_START
                                                            : SDL_CONTROLLER_BUTTON_BACK;
    if (!pad || !SDL_GameControllerGetButton(pad, other)) return false;
    if (!options_ && pause_ == PauseState::PausedByKey) ChangePause(PauseEvent::PauseKey);
    padPairActed_ = true;
    ToggleOptions();
    return true;
  }

  void HandlePendingEvents() {
    switch (TakeStopRequest()) {
      case StopRequest::Quit:
        Input().Quit();
        break;
      case StopRequest::Break:
        Command(FrontendCommand::Break, {});
        break;
      case StopRequest::None:
        break;
    }
    if (!videoStarted_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
  }

  void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        Input().Quit();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) Input().Quit();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ChangePause(PauseEvent::FocusLost);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          ChangePause(PauseEvent::FocusGained);
        }
        screen_.HandleWindowEvent(event.window);
        break;
      case SDL_KEYDOWN:
        HandleKeyDown(event.key);
        break;
      case SDL_TEXTINPUT:
        HandleText(event.text.text);
        break;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEWHEEL:
        HandleAnyMouse(event);
        break;
      case SDL_SYSWMEVENT:
        if (DestroyedFromOutside(event, screen_.Window())) {
          windowDestroyed_ = true;
          Input().Quit();
        }
        break;
      default:
        if (controllers_) HandlePadEvent(event);
        break;
    }
  }

  void HandleText(const char* utf8) {
    // Under the options screen typing goes only to the folder's line.
    if (options_) {
      if (options_->Editing()) {
        options_->Typed(utf8);
        ShowOptions();
      }
      return;
    }
    for (const KeyPress& press : MapTextInput(utf8)) Command(FrontendCommand::Press, press);
  }

  // A right click opens and closes the options screen; the other clicks
  // go to it while it is open, or to the replay player.
  void HandleAnyMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_RIGHT) {
      ToggleOptions();
    } else if (options_) {
      if (event.type != SDL_MOUSEMOTION) OptionsMouse(event);
    } else if (settings_.watching && event.type != SDL_MOUSEWHEEL) {
      HandleMouse(event);
    }
  }

  void HandlePadEvent(const SDL_Event& event) {
    if (PadOpensOptions(event)) return;
    if (settings_.watching && event.type == SDL_CONTROLLERBUTTONDOWN) {
      const char* name = SDL_GameControllerGetStringForButton(
          static_cast<SDL_GameControllerButton>(event.cbutton.button));
      const ReplayCommand command = name ? ReplayCommandOfButton(name) : ReplayCommand::None;
      if (command != ReplayCommand::None) {
        Replay(command);
        return;
      }
    }
    PadEffects effects;
    if (options_) {
      // The buttons drive the options; the controllers keep track of what
      // is held, and what they would do is dropped.
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        if (const auto move = MenuMoveForButton(event.cbutton.button))
          AfterOptions(options_->Move(*move));
      }
      controllers_->Handle(event, &effects);
      return;
    }
    if (!controllers_->Handle(event, &effects)) return;
    for (const FrontendCommand command : effects.commands) Command(command, {});
    if (effects.digitChosen) Note(ChosenDigitNotice(*effects.digitChosen));
    for (const KeyPress& press : effects.presses) Command(FrontendCommand::Press, press);
  }

  // A bound key types only its bytes: the text the layout makes of it is
  // dropped.
  static void DropTextOf() {
    SDL_Event next;
    if (TextIsNext()) SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  }

  static bool TextIsNext() {
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           next.type == SDL_TEXTINPUT;
  }

  // A keypad key that types a character comes with its text right behind
  // it. The text is what counts then, even when the NumLock state SDL
  // keeps disagrees with the display's (as with synthetic key events).
  static bool TextFollows(const SDL_Keysym& key) {
    return key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_PERIOD &&
           TextIsNext();
  }

  void HandleKeyDown(const SDL_KeyboardEvent& key) {
    // Ctrl+C and Ctrl+Break still end the game, Alt+Enter still switches.
    const KeyOutcome own = MapKeyDown(key.keysym, key.repeat != 0);
    if (options_ && own.command != FrontendCommand::Break &&
        own.command != FrontendCommand::ToggleFullScreen) {
      OptionsKeyDown(key);
      return;
    }
    // The replay player's keys, unless Ctrl or Alt asks for the window's.
    if (settings_.watching && (key.keysym.mod & (KMOD_CTRL | KMOD_ALT)) == 0) {
      const ExportCommand exporting = ExportCommandOfKey(SDL_GetKeyName(key.keysym.sym));
      if (exporting != ExportCommand::None) {
        DropTextOf();
        Export(exporting);
        return;
      }
      const ReplayCommand command = ReplayCommandOfKey(SDL_GetKeyName(key.keysym.sym));
      if (command != ReplayCommand::None) {
        DropTextOf();
        Replay(command);
        return;
      }
    }
    const std::optional<KeyOutcome> bound =
        BoundKeyDown(settings_.keys, key.keysym, key.repeat != 0);
    if (bound) DropTextOf();
    const KeyOutcome outcome = bound ? *bound : MapKeyDown(key.keysym, key.repeat != 0);
    if (!bound && outcome.command == FrontendCommand::Press && TextFollows(key.keysym)) return;
    Command(outcome.command, outcome.press);
  }

  // The part of the recording to make a video of, and the making.
  void Export(ExportCommand command) {
    const std::int64_t now = CurrentMoment().nowMs;
    if (command == ExportCommand::MarkStart) {
      exportFrom_ = now;
      Note("the video starts at " + ReplayClock(now));
      return;
    }
    if (command == ExportCommand::MarkEnd) {
      exportTo_ = now;
      Note("the video ends at " + ReplayClock(now));
      return;
    }
    const std::int64_t from = exportTo_ && *exportTo_ < exportFrom_ ? *exportTo_ : exportFrom_;
    std::optional<std::int64_t> to = exportTo_;
    if (to && *to < exportFrom_) to = exportFrom_;
    std::string why;
    const std::string path = export_.Start(settings_.recordingFile, settings_.iniArgument, from, to,
                                           settings_.screenshotFolder, &why);
    if (path.empty()) {
      Note("cannot make the video: " + why);
    } else {
      exportPath_ = path;
      Note("making " + std::filesystem::path(path).filename().string());
    }
  }

  // Says when a video being made is ready.
  void FollowExport() {
    const std::optional<bool> made = export_.Finished();
    if (!made) return;
    const char* home = SDL_getenv("HOME");
    Note(*made ? SavedScreenNotice(exportPath_, home ? home : "")
               : "the video could not be made: try flonkard --video in a terminal");
  }

  // A request of the replay player: the speed, the pause or the help
  // changed here, a jump thrown to the run that watches.
  void Replay(ReplayCommand command) {
    replay_.paused = IsPaused(pause_);
    const std::optional<std::int64_t> jump =
        ApplyReplayCommand(command, CurrentMoment(), WatchedTimeline(), &replay_);
    if (replay_.paused != IsPaused(pause_)) ChangePause(PauseEvent::PauseKey);
    pacer_.SetSpeed(ReplaySpeedQuarters[replay_.speed]);
    overlayUntil_ = Clock::now() + OverlayShown;
    ShowOverlay();
    if (jump) RequestJump(*jump);
  }

  // The mouse shows the overlay; a click or a drag on the bar jumps there.
  void HandleMouse(const SDL_Event& event) {
    overlayUntil_ = Clock::now() + OverlayShown;
    const bool click = event.type == SDL_MOUSEBUTTONDOWN;
    const bool pressed = click ? event.button.button == SDL_BUTTON_LEFT
                               : (event.motion.state & SDL_BUTTON_LMASK) != 0;
    if (!pressed) return;
    const double along = click ? screen_.BarFractionAt(event.button.x, event.button.y)
                               : screen_.BarFractionAt(event.motion.x, event.motion.y);
    if (along >= 0) RequestJump(MomentOnBar(along, WatchedTimeline()));
  }

  // The overlay as it stands: while paused, at the end, with the help, and
  // for a moment after each request.
  void ShowOverlay() {
    FollowExport();
    if (!settings_.watching) return;
    const WatchedMoment moment = CurrentMoment();
    const ReplayTimeline& timeline = WatchedTimeline();
    replay_.paused = IsPaused(pause_);
    ReplayOverlay overlay;
    overlay.shown = replay_.paused || holdingEnd_ || replay_.help || Clock::now() < overlayUntil_;
    if (overlay.shown) {
      overlay.status = ReplayStatusLine(moment, timeline, replay_);
      overlay.progress = ReplayProgress(moment, timeline);
      for (std::int64_t level : timeline.levels)
        overlay.marks.push_back(ReplayProgress({level, 0, 0, false}, timeline));
      if (replay_.help) {
        overlay.help = ReplayHelpLines();
        for (std::string& line : ExportHelpLines()) overlay.help.push_back(std::move(line));
      }
    }
    screen_.SetOverlay(overlay);
    // The title tells a paused viewer's moment, to the millisecond.
    const std::string at = replay_.paused ? ReplayClock(moment.nowMs) : "";
    if (at != titleMoment_) {
      titleMoment_ = at;
      ShowTitle();
    }
  }

  void Command(FrontendCommand command, const KeyPress& press) {
    if (IsPaused(pause_) && !ActsWhilePaused(command)) return;
    // Once the recording has run out the game may hear the keys again.
    if (settings_.watching && command == FrontendCommand::Press && !CurrentMoment().ended) return;
    if (settings_.watching && command == FrontendCommand::Break) leave_ = true;
    switch (command) {
      case FrontendCommand::Press:
        Input().Press(press);
        pacer_.InputArrived();
        break;
      case FrontendCommand::Break:
        Input().Break();
        pacer_.InputArrived();
        ChangePause(PauseEvent::Break);
        break;
      case FrontendCommand::ToggleFullScreen:
        screen_.ToggleFullScreen();
        break;
      case FrontendCommand::TogglePause:
        ChangePause(PauseEvent::PauseKey);
        break;
      case FrontendCommand::ToggleMute:
        ToggleMute();
        break;
      case FrontendCommand::SaveScreen:
        SaveScreen();
        break;
      case FrontendCommand::Softer:
        StepVolume(-1);
        break;
      case FrontendCommand::Louder:
        StepVolume(1);
        break;
      case FrontendCommand::OpenOptions:
        ToggleOptions();
        break;
      case FrontendCommand::Nothing:
        break;
    }
  }

  std::string firstNotice_;  // until the window first opens
  WindowSettings settings_;  // as the options screen leaves them
  SettingsChanged settingsChanged_;
  std::unique_ptr<OptionsMenu> options_;  // while the options screen is open
  bool padPairActed_ = false;             // Back and Start opened or closed the options
  WindowEndState* const endState_;
  WindowPlacement opened_{};
  std::unique_ptr<Controllers> controllers_;
  const ScreenSource* source_ = nullptr;
  bool videoStarted_ = false;
  bool windowDestroyed_ = false;  // by another program
  bool toldBounded_ = false;      // that the window is smaller than asked for
  SdlScreen screen_;
  std::unique_ptr<SdlSpeaker> speaker_;
  bool muted_;
  int volume_;
  bool noSound_ = false;  // no sound device could be opened
  PauseState pause_ = PauseState::Running;
  Notices notices_;
  ReplayState replay_;
  VideoExport export_;
  std::string exportPath_;
  std::int64_t exportFrom_ = 0;
  std::optional<std::int64_t> exportTo_;
  Clock::time_point overlayUntil_{};
  std::string titleMoment_;  // a watched recording's moment while paused
  bool leave_ = false;       // the viewer leaves the ended recording
  bool holdingEnd_ = false;  // the game's end stands, waiting for the viewer
  Clock::time_point lastPoll_{};
  RealTimePacer pacer_{*this, WindowTiming};
};

}  // namespace

std::unique_ptr<Frontend> MakeWindowFrontend(const WindowSettings& settings,
                                             WindowEndState* endState, std::string firstNotice,
                                             SettingsChanged settingsChanged) {
  return std::make_unique<SdlWindowFrontend>(settings, endState, std::move(firstNotice),
                                             std::move(settingsChanged));
}
