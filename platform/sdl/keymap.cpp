#include "platform/sdl/keymap.h"

#include <optional>

#include "core/key_codes.h"
#include "platform/host/typed_text.h"

namespace {

KeyOutcome Byte(std::uint8_t byte) {
  return {FrontendCommand::Press, {{byte, 0}, 1}};
}
KeyOutcome Extended(std::uint8_t scanCode) {
  return {FrontendCommand::Press, {{ExtendedKeyPrefix, scanCode}, 2}};
}

// The grey keys and the function keys, by where they sit on the keyboard.
std::optional<std::uint8_t> ExtendedScanCode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_UP:
      return ScanUp;
    case SDL_SCANCODE_DOWN:
      return ScanDown;
    case SDL_SCANCODE_LEFT:
      return ScanLeft;
    case SDL_SCANCODE_RIGHT:
      return ScanRight;
    case SDL_SCANCODE_HOME:
      return ScanHome;
    case SDL_SCANCODE_END:
      return ScanEnd;
    case SDL_SCANCODE_PAGEUP:
      return ScanPageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return ScanPageDown;
    case SDL_SCANCODE_INSERT:
      return ScanInsert;
    case SDL_SCANCODE_DELETE:
      return ScanDelete;
    default:
      break;
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return static_cast<std::uint8_t>(ScanF1 + (scancode - SDL_SCANCODE_F1));
  }
  return std::nullopt;
}

// The keypad's cursor keys, which only count while NumLock is off; with it
// on they type digits, which come as text.
std::optional<std::uint8_t> KeypadScanCode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_8:
      return ScanUp;
    case SDL_SCANCODE_KP_2:
      return ScanDown;
    case SDL_SCANCODE_KP_4:
      return ScanLeft;
    case SDL_SCANCODE_KP_6:
      return ScanRight;
    case SDL_SCANCODE_KP_7:
      return ScanHome;
    case SDL_SCANCODE_KP_1:
      return ScanEnd;
    case SDL_SCANCODE_KP_9:
      return ScanPageUp;
    case SDL_SCANCODE_KP_3:
      return ScanPageDown;
    case SDL_SCANCODE_KP_0:
      return ScanInsert;
    case SDL_SCANCODE_KP_PERIOD:
      return ScanDelete;
    default:
      return std::nullopt;
  }
}

std::uint8_t ControlCodeOf(char letter) {
  return static_cast<std::uint8_t>(letter - 'a' + 1);
}

// Ctrl and a letter give its control code, 1 for A to 26 for Z, as the
// PC's keyboard gave them (no text comes for them): the editor's Ctrl+Z,
// Ctrl+Y and Ctrl+S. Ctrl+Shift+Z, redo in most editors, gives Ctrl+Y's:
// the game reads neither.
std::optional<std::uint8_t> ControlCode(const SDL_Keysym& key) {
  const bool ctrlAlone = (key.mod & KMOD_CTRL) != 0 && (key.mod & KMOD_ALT) == 0;
  if (!ctrlAlone || key.sym < SDLK_a || key.sym > SDLK_z) return std::nullopt;
  if (key.sym == SDLK_z && (key.mod & KMOD_SHIFT) != 0) return ControlCodeOf('y');
  return ControlCodeOf(static_cast<char>(key.sym));
}

}  // namespace

KeyOutcome MapKeyDown(const SDL_Keysym& key, bool repeat) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool numLock = (key.mod & KMOD_NUM) != 0;
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;

  if (alt && enter)
    return {repeat ? FrontendCommand::Nothing : FrontendCommand::ToggleFullScreen, {}};
  if (ctrl && (key.sym == SDLK_PAUSE || key.sym == SDLK_c)) return {FrontendCommand::Break, {}};
  if (const auto code = ControlCode(key)) return Byte(*code);
  // The window's own keys act once per press, however long they are held.
  const auto once = [repeat](FrontendCommand command) {
    return KeyOutcome{repeat ? FrontendCommand::Nothing : command, {}};
  };
  // F9 pauses as Pause does, for the keyboards that have no Pause.
  if (key.sym == SDLK_PAUSE || key.scancode == SDL_SCANCODE_F9)
    return once(FrontendCommand::TogglePause);
  // Softer and louder go on while held, as the page's keys do.
  if (key.scancode == SDL_SCANCODE_F7) return {FrontendCommand::Softer, {}};
  if (key.scancode == SDL_SCANCODE_F8) return {FrontendCommand::Louder, {}};
  if (key.scancode == SDL_SCANCODE_F10) return once(FrontendCommand::OpenOptions);
  if (key.scancode == SDL_SCANCODE_F11) return once(FrontendCommand::ToggleMute);
  if (key.scancode == SDL_SCANCODE_F12) return once(FrontendCommand::SaveScreen);
  if (enter) return Byte(KeyEnter);
  if (key.sym == SDLK_ESCAPE) return Byte(KeyEsc);
  if (key.sym == SDLK_BACKSPACE) return Byte(KeyBackspace);
  if (key.sym == SDLK_TAB) return Byte(KeyTab);
  if (auto scan = ExtendedScanCode(key.scancode)) return Extended(*scan);
  if (auto scan = KeypadScanCode(key.scancode); scan && !numLock) return Extended(*scan);
  return {};
}

std::vector<KeyPress> MapTextInput(std::string_view utf8) {
  return TypedTextPresses(utf8);
}
