// The window front end: an SDL window that shows the screen, turns the
// window's events into key presses and plays the speaker.
#pragma once

#include <memory>

#include "platform/machine/frontend.h"
#include "platform/sdl/picture_fit.h"

// The default loudness of the speaker, 0..100.
constexpr int DefaultVolume = 70;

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
};

std::unique_ptr<Frontend> MakeWindowFrontend(const WindowSettings& settings);
