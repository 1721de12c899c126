#include "platform/sdl/keymap.h"

#include <array>

#include "core/key_codes.h"

namespace {

// The characters of code page 437 bytes 128 to 255.
constexpr std::array<char32_t, 128> UpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

KeyOutcome Byte(std::uint8_t byte) {
  return {KeyCommand::Press, {{byte, 0}, 1}};
}
KeyOutcome Extended(std::uint8_t scanCode) {
  return {KeyCommand::Press, {{ExtendedKeyPrefix, scanCode}, 2}};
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

// Decodes one UTF-8 sequence from the front of text; a broken one gives
// nothing and is passed over byte by byte.
std::optional<char32_t> NextCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  if (length == 0 || static_cast<int>(text.size()) < length) {
    text.remove_prefix(1);
    return std::nullopt;
  }
  char32_t character = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) {
      text.remove_prefix(1);
      return std::nullopt;
    }
    character = (character << 6) | (next & 0x3F);
  }
  text.remove_prefix(length);
  return character;
}

}  // namespace

KeyOutcome MapKeyDown(const SDL_Keysym& key, bool repeat) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool numLock = (key.mod & KMOD_NUM) != 0;
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;

  if (alt && enter) return {repeat ? KeyCommand::Nothing : KeyCommand::ToggleFullScreen, {}};
  if (ctrl && (key.sym == SDLK_PAUSE || key.sym == SDLK_c)) return {KeyCommand::Break, {}};
  // The window's own keys act once per press, however long they are held.
  const auto once = [repeat](KeyCommand command) {
    return KeyOutcome{repeat ? KeyCommand::Nothing : command, {}};
  };
  if (key.sym == SDLK_PAUSE) return once(KeyCommand::TogglePause);
  if (key.scancode == SDL_SCANCODE_F11) return once(KeyCommand::ToggleMute);
  if (key.scancode == SDL_SCANCODE_F12) return once(KeyCommand::SaveScreen);
  if (enter) return Byte(KeyEnter);
  if (key.sym == SDLK_ESCAPE) return Byte(KeyEsc);
  if (key.sym == SDLK_BACKSPACE) return Byte(KeyBackspace);
  if (key.sym == SDLK_TAB) return Byte(KeyTab);
  if (auto scan = ExtendedScanCode(key.scancode)) return Extended(*scan);
  if (auto scan = KeypadScanCode(key.scancode); scan && !numLock) return Extended(*scan);
  return {};
}

std::vector<KeyPress> MapTextInput(std::string_view utf8) {
  std::vector<KeyPress> presses;
  while (!utf8.empty()) {
    const auto character = NextCharacter(utf8);
    if (!character) continue;
    // Control characters arrive as key events, never as typed text.
    if (*character < 0x80) {
      if (*character >= 0x20 && *character < 0x7F) {
        presses.push_back({{static_cast<std::uint8_t>(*character), 0}, 1});
      }
    } else if (const auto byte = Cp437FromUnicode(*character)) {
      presses.push_back({{*byte, 0}, 1});
    }
  }
  return presses;
}

std::optional<std::uint8_t> Cp437FromUnicode(char32_t character) {
  if (character < 0x80) return static_cast<std::uint8_t>(character);
  for (std::size_t i = 0; i < UpperHalf.size(); ++i) {
    if (UpperHalf[i] == character) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}
