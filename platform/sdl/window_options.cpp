/*
 * Feeds keys, typed text, mouse and controller buttons to a menu laid over the picture. Moves and
 * captured keys go through After, which passes changed settings to the host, then closes or
 * redraws the screen. The menu exists only while the screen is open, and the handlers and TitleRow
 * use it unchecked, so IsOpen must hold before they are called.
 */
#include "platform/sdl/window_options.h"

#include "platform/sdl/controller_map.h"
#include "platform/sdl/key_remap.h"
#include "platform/sdl/key_text.h"
#include "platform/sdl/options_input.h"

void WindowOptions::Toggle() {
  if (menu_) {
    Close();
    return;
  }
  menu_ = std::make_unique<OptionsMenu>(host_.SettingsForOptions(), &ScancodeName, &PadButtonName);
  host_.OptionsOpened(true);
  Show();
}

void WindowOptions::Close() {
  menu_.reset();
  screen_.SetOptions({}, 0, {});
  host_.OptionsOpened(false);
  // The menu is already gone here, so a host that answers with TitleRow must check IsOpen first.
  host_.OptionsShown();
}

void WindowOptions::Show() {
  screen_.SetOptions(menu_->Rows(), menu_->Chosen(), menu_->Message());
  host_.OptionsShown();
}

// After a move, a key or a click: what changed takes effect at once.
void WindowOptions::After(bool changed) {
  // This comes before Close, which destroys the menu and its settings.
  if (changed) host_.ChangeSettings(menu_->Settings());
  if (menu_->Closed()) {
    Close();
  } else {
    Show();
  }
}

void WindowOptions::HandleKey(const SDL_KeyboardEvent& key) {
  const bool ctrlOrAlt = (key.keysym.mod & (KMOD_CTRL | KMOD_ALT)) != 0;
  if (menu_->Waiting() && key.keysym.scancode != SDL_SCANCODE_ESCAPE) {
    // Repeats are ignored, so a key still held from starting the wait is not taken as the answer.
    if (key.repeat == 0) After(menu_->KeyPressed(key.keysym.scancode, ctrlOrAlt));
    DropTextOfKey();
    return;
  }
  const std::optional<MenuMove> move = MenuMoveForKey(key.keysym);
  if (move && !ctrlOrAlt) After(menu_->Move(*move));
}

// Typing goes only to the folder's line.
void WindowOptions::HandleText(const char* utf8) {
  if (!menu_->Editing()) return;
  menu_->Typed(utf8);
  Show();
}

void WindowOptions::HandleMouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEWHEEL) {
    if (event.wheel.y != 0) After(menu_->Move(event.wheel.y > 0 ? MenuMove::Up : MenuMove::Down));
    return;
  }
  if (event.button.button != SDL_BUTTON_LEFT) return;
  const int row = screen_.OptionsRowAt(event.button.x, event.button.y);
  if (row < 0) return;
  // The first click on a row chooses it; a click on the chosen row activates it.
  if (row == menu_->Chosen()) {
    After(menu_->Move(MenuMove::Activate));
  } else {
    menu_->Choose(row);
    Show();
  }
}

void WindowOptions::HandleButton(const SDL_ControllerButtonEvent& button) {
  if (const auto move = MenuMoveForButton(button.button)) After(menu_->Move(*move));
}

std::string WindowOptions::TitleRow() const {
  std::string row = "OPTIONS: " + menu_->Rows()[static_cast<std::size_t>(menu_->Chosen())].label;
  if (menu_->Waiting()) row += " (press a key)";
  if (menu_->Editing()) row += " (typing)";
  return row;
}
