// The options screen over the window's picture: the menu of
// platform/host/options_menu.h, driven by the window's keys, mouse and
// controller buttons (options_input.h) and drawn by the screen. What a
// change means to the window (its size, its sound, the settings file) is
// the window's own: it is the screen's OptionsHost.
#pragma once

#include <SDL_events.h>

#include <memory>
#include <string>

#include "platform/host/options_menu.h"
#include "platform/host/settings.h"
#include "platform/sdl/sdl_screen.h"

class OptionsHost {
 public:
  virtual ~OptionsHost() = default;
  // The settings as they stand in the window now (full screen, volume and
  // mute as the player left them), which the window takes as its own.
  virtual WindowSettings SettingsForOptions() = 0;
  // What the options screen changed: it takes effect at once and is kept.
  virtual void ChangeSettings(const WindowSettings& after) = 0;
  // The screen opened or closed: the game's sound stands still under it.
  virtual void OptionsOpened(bool open) = 0;
  // The screen changed: the title names the chosen row.
  virtual void OptionsShown() = 0;
};

class WindowOptions {
 public:
  WindowOptions(SdlScreen& screen, OptionsHost& host) : screen_(screen), host_(host) {}

  bool IsOpen() const { return menu_ != nullptr; }
  // Opens the screen over the picture, or closes it.
  void Toggle();

  // The events it takes while open: they reach neither the game nor the
  // window's own keys.
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleText(const char* utf8);
  // A click or the wheel.
  void HandleMouse(const SDL_Event& event);
  void HandleButton(const SDL_ControllerButtonEvent& button);

  // The title's words under the screen: the chosen row, and whether it
  // waits for a key or is being typed.
  std::string TitleRow() const;

 private:
  void After(bool changed);
  void Show();
  void Close();

  SdlScreen& screen_;
  OptionsHost& host_;
  std::unique_ptr<OptionsMenu> menu_;  // while the screen is open
};
