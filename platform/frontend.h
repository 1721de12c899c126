// The window side of the machine, seen from the runtime. The headless
// machine has no front end; a window run has one, which shows the screen,
// turns SDL's events into key presses and plays the speaker.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/picture_fit.h"

// One press as the keyboard buffer holds it: a single byte, or an extended
// key's 0 followed by its scan code.
struct KeyPress {
  std::uint8_t bytes[2];
  std::uint8_t length;  // 1 or 2
};

class Frontend {
 public:
  virtual ~Frontend() = default;

  // Opens the window (graphics on). Returns false with SDL's reason in *why.
  virtual bool OpenDisplay(std::string* why) = 0;
  // Graphics off: the window goes away.
  virtual void CloseDisplay() = 0;

  // Lets ms milliseconds of real time pass, measured from the end of the
  // previous wait (deadline based, so the waits do not drift), handling
  // events and presenting the screen meanwhile.
  virtual void PassTime(int ms) = 0;
  // Handles pending events without waiting.
  virtual void Poll() = 0;
  // Blocks until an event has given input (a key press, Break or a close);
  // returns the whole milliseconds of real time spent waiting.
  virtual std::int64_t WaitForInput() = 0;

  virtual void SpeakerOn(double hz) = 0;
  virtual void SpeakerOff() = 0;
};

// What the front end reports back; the runtime takes the presses into the
// keyboard buffer at the game's next look at the keyboard, so that a
// recorded game replays exactly.
void QueueKeyPress(const KeyPress& press);
void RequestBreak();              // Ctrl-Break or Ctrl-C: exit code 255 at the next keyboard poll
[[noreturn]] void RequestQuit();  // the window was closed: exit code 0 at once

// How the player asked the window to be; none of it reaches the game.
struct WindowSettings {
  bool mute = false;  // starts muted; F11 switches
  int volume = 70;    // 0..100
  bool fullScreen = false;
  int width = 0;  // in the desktop's points; 0: as large as the desktop allows
  int height = 0;
  PictureShape shape = PictureShape::Monitor;
  bool integerScale = false;
  bool pauseOnFocusLoss = false;
};

std::unique_ptr<Frontend> MakeWindowFrontend(const WindowSettings& settings);
