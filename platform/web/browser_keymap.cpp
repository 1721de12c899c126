#include "platform/web/browser_keymap.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/key_codes.h"
#include "platform/host/typed_text.h"

namespace {

PageKeyOutcome Command(FrontendCommand command) {
  return {command, {}, true};
}
PageKeyOutcome Byte(std::uint8_t byte) {
  return {FrontendCommand::Press, {{byte, 0}, 1}, true};
}
PageKeyOutcome Extended(std::uint8_t scanCode) {
  return {FrontendCommand::Press, {{ExtendedKeyPrefix, scanCode}, 2}, true};
}

// The keys that type nothing, by the names the browser gives them. The
// keypad's keys come under the same names while NumLock is off, and as
// digits while it is on.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 10> ExtendedKeys = {{
    {"ArrowUp", ScanUp},
    {"ArrowDown", ScanDown},
    {"ArrowLeft", ScanLeft},
    {"ArrowRight", ScanRight},
    {"Home", ScanHome},
    {"End", ScanEnd},
    {"PageUp", ScanPageUp},
    {"PageDown", ScanPageDown},
    {"Insert", ScanInsert},
    {"Delete", ScanDelete},
}};

constexpr std::array<std::pair<std::string_view, std::uint8_t>, 4> ControlKeys = {{
    {"Enter", KeyEnter},
    {"Escape", KeyEsc},
    {"Backspace", KeyBackspace},
    {"Tab", KeyTab},
}};

// F1 to F10 (but those the page keeps); F11 and F12 are the browser's.
int FunctionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int number = 0;
  for (char digit : key.substr(1)) {
    if (digit < '0' || digit > '9') return 0;
    number = number * 10 + (digit - '0');
  }
  return number >= 1 && number <= 10 ? number : 0;
}

}  // namespace

BrowserKey TouchKeyOf(std::string_view name) {
  constexpr std::string_view Ctrl = "Ctrl+";
  BrowserKey key{name};
  if (name.size() > Ctrl.size() && name.starts_with(Ctrl)) {
    key.key = name.substr(Ctrl.size());
    key.ctrl = true;
  }
  return key;
}

PageKeyOutcome MapEditorBrowserKey(const BrowserKey& key) {
  if (key.ctrl && !key.alt && !key.meta && key.key.size() == 1) {
    const char letter = key.key[0];
    // Ctrl+Shift+Z comes as "Z": done again, as Ctrl+Y.
    if (letter == 'z') return Byte(26);
    if (letter == 'y' || letter == 'Y' || letter == 'Z') return Byte(25);
    if (letter == 's' || letter == 'S') return Byte(19);
  }
  return MapBrowserKey(key);
}

PageKeyOutcome MapBrowserKey(const BrowserKey& key) {
  const bool onlyCtrl = key.ctrl && !key.alt;
  // Ctrl+Pause arrives as "Cancel" on some systems.
  if (key.key == "Cancel" || (key.ctrl && key.key == "Pause"))
    return Command(FrontendCommand::Break);
  if (onlyCtrl && (key.key == "c" || key.key == "C")) return Command(FrontendCommand::Break);
  // The page's own keys act once per press, however long they are held.
  const auto once = [&key](FrontendCommand command) {
    return key.repeat ? Command(FrontendCommand::Nothing) : Command(command);
  };
  if (key.alt && key.key == "Enter") return once(FrontendCommand::ToggleFullScreen);
  // F9 pauses as Pause does, on keyboards that have no Pause key.
  if (key.key == "Pause" || key.key == "F9") return once(FrontendCommand::TogglePause);
  if (key.key == "F7") return Command(FrontendCommand::Softer);
  if (key.key == "F8") return Command(FrontendCommand::Louder);
  for (const auto& [name, byte] : ControlKeys)
    if (key.key == name) return Byte(byte);
  for (const auto& [name, scanCode] : ExtendedKeys)
    if (key.key == name) return Extended(scanCode);
  if (const int number = FunctionKeyNumber(key.key))
    return Extended(static_cast<std::uint8_t>(ScanF1 + number - 1));

  // A character. With Ctrl alone or the system key it is a shortcut, not
  // typing; Ctrl with Alt is AltGr on some systems, which types.
  if (onlyCtrl || key.meta) return {};
  const std::vector<KeyPress> typed = TypedTextPresses(key.key);
  if (typed.size() != 1) return {};
  return {FrontendCommand::Press, typed.front(), true};
}
