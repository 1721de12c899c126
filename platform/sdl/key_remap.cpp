/*
 * Looks up scancodes by SDL's key names and back, accepting one extra name.
 */
#include "platform/sdl/key_remap.h"

#include <SDL_keyboard.h>

std::optional<int> ScancodeFromName(std::string_view name) {
  // c_str() would stop at an inner null, and "W\0x" would pass as "W".
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  if (SDL_strcasecmp(std::string(name).c_str(), "Equals") == 0) return SDL_SCANCODE_EQUALS;
  const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(name).c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return scancode;
}

std::string ScancodeName(int scancode) {
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}
