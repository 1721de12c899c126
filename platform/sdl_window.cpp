// The window front end: waits to deadlines while it handles the window's
// events, shows the screen while the game waits, and plays the speaker.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/frontend.h"
#include "platform/keymap.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_screen.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// A wait that starts this far behind its deadline starts from now instead:
// after a stall the game does not race to catch up.
constexpr auto MostBehind = Milliseconds(50);
// The last stretch of a wait is slept precisely, without looking at events.
constexpr auto PreciseFinish = Milliseconds(2);

class SdlWindowFrontend final : public Frontend {
 public:
  explicit SdlWindowFrontend(const WindowSettings& settings) : settings_(settings) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  ~SdlWindowFrontend() override {
    screen_.Close();
    speaker_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }

  bool OpenDisplay(std::string* why) override {
    if (!videoStarted_) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = SDL_GetError();
        return false;
      }
      videoStarted_ = true;
    }
    if (!screen_.Open(why)) return false;
    SDL_StartTextInput();
    if (!settings_.mute && !speaker_) {
      speaker_ = std::make_unique<SdlSpeaker>();
      if (!speaker_->Open()) speaker_.reset();
    }
    deadline_ = Clock::now();
    return true;
  }

  void CloseDisplay() override { screen_.Close(); }

  void PassTime(int ms) override {
    gameUs_ += std::int64_t{std::max(ms, 0)} * 1000;
    Clock::time_point now = Clock::now();
    if (now - deadline_ > MostBehind) deadline_ = now;
    deadline_ += Milliseconds(std::max(ms, 0));
    HandlePendingEvents();
    screen_.PresentIfDue(now);
    for (now = Clock::now(); now < deadline_; now = Clock::now()) {
      const Clock::time_point wake = std::min(deadline_, screen_.NextPresentTime());
      if (screen_.IsOpen() && wake - now > PreciseFinish) {
        WaitForEvent(wake - now - Milliseconds(1));
      } else {
        std::this_thread::sleep_until(wake);
      }
      screen_.PresentIfDue(Clock::now());
    }
  }

  void Poll() override { HandlePendingEvents(); }

  std::int64_t WaitForInput() override {
    const Clock::time_point start = Clock::now();
    inputArrived_ = false;
    HandlePendingEvents();
    while (!inputArrived_) {
      const Clock::time_point now = Clock::now();
      screen_.PresentIfDue(now);
      const Clock::time_point wake = screen_.NextPresentTime();
      const auto longest = Milliseconds(250);
      WaitForEvent(wake - now > longest ? longest : std::max(wake - now, Clock::duration(0)));
    }
    const Clock::time_point end = Clock::now();
    gameUs_ += std::chrono::duration_cast<std::chrono::microseconds>(end - start).count();
    deadline_ = end;
    return std::chrono::duration_cast<Milliseconds>(end - start).count();
  }

  void SpeakerOn(double hz) override {
    if (speaker_) speaker_->SpeakerOn(hz, gameUs_);
  }
  void SpeakerOff() override {
    if (speaker_) speaker_->SpeakerOff(gameUs_);
  }

 private:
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

  void HandlePendingEvents() {
    if (!videoStarted_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
  }

  void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        RequestQuit();
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) RequestQuit();
        screen_.HandleWindowEvent(event.window);
        break;
      case SDL_KEYDOWN:
        HandleKeyDown(event.key);
        break;
      case SDL_TEXTINPUT:
        for (const KeyPress& press : MapTextInput(event.text.text)) {
          QueueKeyPress(press);
          inputArrived_ = true;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        screen_.HandleRenderReset();
        break;
      default:
        break;
    }
  }

  void HandleKeyDown(const SDL_KeyboardEvent& key) {
    const KeyOutcome outcome = MapKeyDown(key.keysym, key.repeat != 0);
    switch (outcome.command) {
      case KeyCommand::Press:
        QueueKeyPress(outcome.press);
        inputArrived_ = true;
        break;
      case KeyCommand::Break:
        RequestBreak();
        inputArrived_ = true;
        break;
      case KeyCommand::ToggleFullScreen:
        screen_.ToggleFullScreen();
        break;
      case KeyCommand::Nothing:
        break;
    }
  }

  const WindowSettings settings_;
  bool videoStarted_ = false;
  SdlScreen screen_;
  std::unique_ptr<SdlSpeaker> speaker_;
  bool inputArrived_ = false;
  // Where the running wait ends; each wait adds its milliseconds to it.
  Clock::time_point deadline_ = Clock::now();
  // The game's time as the speaker's schedule counts it: every wait in
  // full, but not the time a wait skipped after a stall.
  std::int64_t gameUs_ = 0;
};

}  // namespace

std::unique_ptr<Frontend> MakeWindowFrontend(const WindowSettings& settings) {
  return std::make_unique<SdlWindowFrontend>(settings);
}
