#include "platform/sdl/bound_keys.h"

std::optional<KeyOutcome> BoundKeyDown(const std::vector<KeyBinding>& bindings,
                                       const SDL_Keysym& key) {
  if (key.mod & (KMOD_CTRL | KMOD_ALT)) return std::nullopt;
  // The last binding of a key counts, as in the settings file.
  for (auto binding = bindings.rbegin(); binding != bindings.rend(); ++binding) {
    if (binding->scancode == key.scancode)
      return KeyOutcome{FrontendCommand::Press, binding->press};
  }
  return std::nullopt;
}
