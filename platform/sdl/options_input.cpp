/*
 * Maps a key or a controller button to a move in the options menu through two fixed switches that
 * keep no state. Both give the same MenuMove values, so the menu can treat them alike, and an
 * empty result means that the input has no part in the menu.
 */
#include "platform/sdl/options_input.h"

#include <SDL_gamecontroller.h>

std::optional<MenuMove> MenuMoveForKey(const SDL_Keysym& key) {
  // Goes by the key's place, not the layout, and ignores modifiers: keypad 8 moves up with NumLock
  // on too, and Shift+Tab moves down like Tab.
  switch (key.scancode) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_KP_8:
      return MenuMove::Up;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_KP_2:
    case SDL_SCANCODE_TAB:
      return MenuMove::Down;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_KP_4:
      return MenuMove::Left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_KP_6:
      return MenuMove::Right;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
      return MenuMove::Activate;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_F10:
      return MenuMove::Back;
    case SDL_SCANCODE_BACKSPACE:
    case SDL_SCANCODE_DELETE:
      return MenuMove::Clear;
    default:
      return std::nullopt;
  }
}

std::optional<MenuMove> MenuMoveForButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return MenuMove::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return MenuMove::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return MenuMove::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return MenuMove::Right;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START:
      return MenuMove::Activate;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      return MenuMove::Back;
    case SDL_CONTROLLER_BUTTON_X:
      return MenuMove::Clear;
    default:
      return std::nullopt;
  }
}
