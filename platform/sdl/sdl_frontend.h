// The window front end: an SDL window that shows the screen, turns the
// window's events into key presses and plays the speaker.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/machine/frontend.h"
#include "platform/sdl/controller_map.h"
#include "platform/sdl/key_remap.h"
#include "platform/sdl/picture_fit.h"

// The default loudness of the speaker, 0..100.
constexpr int DefaultVolume = 70;

// What F12 saves: the picture as it is shared, 4:3 at 1400x1050 in the 16
// colours, or the exact 640x350 screen marked to be shown at 4:3.
enum class ScreenshotShape { Monitor, Exact };

// How the player asked the window to be; none of it reaches the game.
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
  // A recording watched with the replay player's controls: no key reaches
  // the game (platform/machine/watching.h plays it).
  bool watching = false;
};

// How the window was when it closed, for the settings file to remember.
struct WindowEndState {
  bool known = false;  // false: no window was ever open
  bool fullScreen = false;
  bool resized = false;  // the window's size differs from its size at the start
  int width = 0;         // as a window (not full screen), in points
  int height = 0;
};

// endState, when given, is filled in when the window closes.
std::unique_ptr<Frontend> MakeWindowFrontend(const WindowSettings& settings,
                                             WindowEndState* endState = nullptr);
