// What shows the game and hears the player, seen from the runtime: a
// window, a browser page, or nothing at all (headless). The machine the
// game sees is the same under every one of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/machine.h"
#include "platform/machine/changed_region.h"
#include "platform/machine/key_press.h"

// The EGA screen as a front end reads it.
class ScreenSource {
 public:
  virtual ~ScreenSource() = default;
  // ScreenWidth * ScreenHeight colour indices, row by row.
  virtual const std::uint8_t* Pixels() const = 0;
  // Grows with every drawing operation that changed a pixel.
  virtual std::uint64_t Version() const = 0;
  // The parts drawn into since the last call (or since the screen was
  // reset), a few rectangles; the screen itself is not changed by asking.
  virtual std::vector<ScreenRect> TakeChanged() const = 0;
};

// What a front end hands the player's input to; the runtime takes the
// presses into the keyboard buffer at the game's next look at the
// keyboard, so that a recorded game replays exactly.
class FrontendInput {
 public:
  virtual ~FrontendInput() = default;
  virtual void Press(const KeyPress& press) = 0;
  // Ctrl-Break or Ctrl-C: the game ends with exit code 255 at its next
  // look at the keyboard.
  virtual void Break() = 0;
  // The window was closed: the game ends at once, with exit code 0.
  [[noreturn]] virtual void Quit() = 0;
  // The player closes the window: as Quit, unless the program asks first
  // (the editor, with changes unsaved), which it does at its next look.
  virtual void AskToClose() { Quit(); }
  // The mouse over the picture, at a screen pixel (the editor's).
  virtual void Point(const PointerEvent& /*event*/) {}
};

class Frontend {
 public:
  virtual ~Frontend() = default;

  // Where the input goes from now on; the machine connects itself before
  // the game starts. Until then presses and Break are dropped, and a close
  // still ends the program.
  virtual void ConnectInput(FrontendInput& input) { input_ = &input; }

  // Whether the game's time follows real time. Without it (headless) the
  // virtual clock jumps straight to the next thing that happens.
  virtual bool RealTime() const = 0;

  // Graphics on: from now on the front end shows screen. False with the
  // reason in *why.
  virtual bool OpenDisplay(const ScreenSource& screen, std::string* why) = 0;
  // Graphics off.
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

  // The virtual clock is about to run on from fromMs to toMs, the screen
  // and the speaker staying as they are until then: what a recording of
  // the run as seen and heard (a video) takes in.
  virtual void ClockRuns(std::int64_t /*fromMs*/, std::int64_t /*toMs*/) {}

  // The game wrote one of its files anew (the high scores). A front end
  // whose files live elsewhere than on a disk (a browser's storage) saves
  // them there now.
  virtual void FileReplaced() {}

  // Watching a recording: a jump has caught up and the game goes on from
  // its new moment; the picture is new, and real time starts from now.
  virtual void Jumped() {}
  // Watching a recording: it has ended; shows its last picture until the
  // viewer jumps back (which throws) or leaves (returns, or throws as a
  // closed window does).
  virtual void WaitWhileEnded() {}
  // Watching a recording: whether its end stands however it was reached,
  // played straight through too, so that it ends one way only (the page);
  // else only after the viewer took a hand (the window).
  virtual bool HoldsEveryEnd() const { return false; }
  // The run is over with this exit code, its trace and recording
  // complete; next the front end is closed.
  virtual void Ending(int) {}

 protected:
  FrontendInput& Input() const { return *input_; }

 private:
  static FrontendInput& Unconnected();
  FrontendInput* input_ = &Unconnected();
};
