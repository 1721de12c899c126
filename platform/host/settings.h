// How the player asked the front end to be: the window's shape and size,
// the sound, the screenshots, the controller and the keys. None of it
// reaches the game. The command line and the settings file fill it in;
// every front end reads it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/host/frontend_command.h"
#include "platform/host/picture_fit.h"
#include "platform/machine/key_press.h"

// The default loudness of the speaker, 0..100, and the step of the
// player's softer and louder.
constexpr int DefaultVolume = 70;
constexpr int VolumeStep = 10;

// What a screenshot saves: the picture as it is shared, 4:3 at 1400x1050
// in the 16 colours, or the exact 640x350 screen marked to be shown at 4:3.
enum class ScreenshotShape { Monitor, Exact };

// A controller's buttons, numbered as SDL numbers them (the window's
// controller code checks that they agree).
enum PadButton : int {
  PadA,
  PadB,
  PadX,
  PadY,
  PadBack,
  PadGuide,
  PadStart,
  PadLeftStick,
  PadRightStick,
  PadLeftShoulder,
  PadRightShoulder,
  PadDpadUp,
  PadDpadDown,
  PadDpadLeft,
  PadDpadRight,
  PadMisc1,
  PadPaddle1,
  PadPaddle2,
  PadPaddle3,
  PadPaddle4,
  PadTouchpad,
  PadButtonCount
};

// What a button does: the bytes of a key, one of the front end's own
// commands, or the chosen digit (stepped by two buttons and typed by a
// third, so that all nine skill levels can be picked without a keyboard).
enum class PadActionKind { Nothing, Press, Command, TypeDigit, DigitUp, DigitDown };

struct PadAction {
  PadActionKind kind = PadActionKind::Nothing;
  KeyPress press{};                                    // for Press
  FrontendCommand command = FrontendCommand::Nothing;  // for Command
};

struct ControllerSettings {
  bool enabled = true;
  // How far the stick must lean before it counts, in percent of its travel.
  int deadZonePercent = 30;
  // A direction held repeats as a held key does: after this delay, then
  // this many times a second.
  int repeatDelayMs = 500;
  int repeatPerSecond = 25;
  std::array<PadAction, PadButtonCount> buttons = DefaultPadButtons();

  static std::array<PadAction, PadButtonCount> DefaultPadButtons();
};

// A physical key that gives the game other bytes, so that the four
// directions can sit where a keyboard layout wants them, or that does one
// of the front end's own commands (pause, mute, ...) or nothing.
struct KeyBinding {
  int scancode;  // an SDL_Scancode
  KeyPress press;
  FrontendCommand command = FrontendCommand::Press;
};

struct WindowSettings {
  bool mute = false;  // starts muted; F11 switches
  int volume = DefaultVolume;
  bool fullScreen = false;
  int width = 0;  // in the desktop's points; 0: as large as the desktop allows
  int height = 0;
  PictureShape shape = PictureShape::Monitor;
  bool integerScale = false;
  bool pauseOnFocusLoss = false;
  bool speakerFilter = true;  // off: the raw square wave
  ScreenshotShape screenshotShape = ScreenshotShape::Monitor;
  std::string screenshotFolder;  // empty: the folder the game plays in
  ControllerSettings controller;
  std::vector<KeyBinding> keys;  // physical keys that give other bytes
  // The score server the window sends its games to (https://..., or
  // http:// on this machine); empty: none. The name it knows the player
  // by.
  std::string scoreServer;
  std::string playerName;
  // A recording watched with the replay player's controls: no key reaches
  // the game before the recording has run out (platform/machine/watching.h
  // plays it).
  bool watching = false;
  // The editor of the data files: the mouse paints, so a right click is
  // the editor's and does not open the options screen.
  bool editing = false;
  // What the replay player makes a video of: the recording watched (as an
  // absolute path) and the initialisation file it is played with.
  std::string recordingFile;
  std::string iniArgument;
};

// How the window was when it closed, for the settings file to remember.
struct WindowEndState {
  bool known = false;  // false: no window was ever open
  bool fullScreen = false;
  bool resized = false;  // the window's size differs from its size at the start
  int width = 0;         // as a window (not full screen), in points
  int height = 0;
  int volume = -1;  // as the softer and louder keys left it; -1: not changed
};
