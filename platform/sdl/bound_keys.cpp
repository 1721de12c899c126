#include "platform/sdl/bound_keys.h"

std::optional<KeyOutcome> BoundKeyDown(const std::vector<KeyBinding>& bindings,
                                       const SDL_Keysym& key, bool repeat) {
  if (key.mod & (KMOD_CTRL | KMOD_ALT)) return std::nullopt;
  // The last binding of a key counts, as in the settings file.
  for (auto binding = bindings.rbegin(); binding != bindings.rend(); ++binding) {
    if (binding->scancode != key.scancode) continue;
    // A held key types again, and steps the volume again; another command
    // acts once per press.
    if (binding->command == FrontendCommand::Press || binding->command == FrontendCommand::Softer ||
        binding->command == FrontendCommand::Louder)
      return KeyOutcome{binding->command, binding->press};
    return KeyOutcome{repeat ? FrontendCommand::Nothing : binding->command, {}};
  }
  return std::nullopt;
}
