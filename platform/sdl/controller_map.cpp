/*
 * Turns SDL's button names into numbers and back with SDL's own lookups. No table is needed
 * because PadButton and SDL share their numbers, which the static_asserts check at build time.
 */
#include "platform/sdl/controller_map.h"

#include <SDL_gamecontroller.h>

namespace {

constexpr bool Same(PadButton ours, SDL_GameControllerButton sdl) {
  return static_cast<int>(ours) == static_cast<int>(sdl);
}

}  // namespace

// The front-end layer numbers the buttons as SDL does.
static_assert(Same(PadButtonCount, SDL_CONTROLLER_BUTTON_MAX));
static_assert(Same(PadA, SDL_CONTROLLER_BUTTON_A) && Same(PadBack, SDL_CONTROLLER_BUTTON_BACK) &&
              Same(PadStart, SDL_CONTROLLER_BUTTON_START) &&
              Same(PadLeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) &&
              Same(PadDpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP) &&
              Same(PadDpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) &&
              Same(PadTouchpad, SDL_CONTROLLER_BUTTON_TOUCHPAD));

std::optional<int> PadButtonFromName(std::string_view name) {
  // A string_view need not end in a null, which SDL's function needs, hence the copy.
  const SDL_GameControllerButton button =
      SDL_GameControllerGetButtonFromString(std::string(name).c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  return button;
}

std::string PadButtonName(int button) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  // SDL returns null for a number it has no name for, and a std::string cannot be made from null.
  return name ? name : "";
}
