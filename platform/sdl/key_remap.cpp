#include "platform/sdl/key_remap.h"

#include <SDL_keyboard.h>

std::optional<int> ScancodeFromName(std::string_view name) {
  const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(name).c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return scancode;
}

std::string ScancodeName(int scancode) {
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}
