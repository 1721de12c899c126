// The page's keys give the game the same bytes as the window's: each case
// is one key as the browser reports it and as SDL does.
#include "platform/web/browser_keymap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/keymap.h"

namespace {

// One physical key press described twice, so that both mappings can be run on it and their results
// compared. The browser side is filled by position: the key's name or text, then ctrl, alt, the
// system key and the held flag.
struct SameKey {
  const char* name;
  BrowserKey browser;
  SDL_Keysym sdl;
  // Applies to both sides: InWindow passes it to MapKeyDown, and OnPage writes it over the browser
  // key's own flag. A case therefore sets it here and not in its BrowserKey.
  bool repeat;
  const char* text;  // the text SDL sends after the key, if any
};

// What the window makes of a key and the text behind it: the command, and
// the bytes of its presses.
std::pair<FrontendCommand, std::vector<int>> InWindow(const SameKey& key) {
  // SDL reports a typed character in two steps, a key event and then a text event, while the
  // browser reports it in one. This function joins the two steps so that the results can be
  // compared.
  const KeyOutcome outcome = MapKeyDown(key.sdl, key.repeat);
  std::vector<int> bytes;
  if (outcome.command == FrontendCommand::Press) {
    // A press can carry more than one byte, so the whole length is copied and a difference in any
    // of them fails the case. The text is not looked at here, or the key would count twice.
    bytes.assign(outcome.press.bytes, outcome.press.bytes + outcome.press.length);
  } else if (outcome.command == FrontendCommand::Nothing) {
    // Text can map to several presses, and each adds its first byte in order. Text without a
    // mapping adds nothing, so the command stays Nothing, as the page must also answer for the
    // euro sign.
    for (const KeyPress& press : MapTextInput(key.text)) bytes.push_back(press.bytes[0]);
  }
  // The text that follows a key that types is the same press.
  const FrontendCommand command = outcome.command == FrontendCommand::Nothing && !bytes.empty()
                                      ? FrontendCommand::Press
                                      : outcome.command;
  return {command, bytes};
}

std::pair<FrontendCommand, std::vector<int>> OnPage(const SameKey& key) {
  // The case is const, so the held flag is set on a copy.
  BrowserKey browser = key.browser;
  browser.repeat = key.repeat;
  const PageKeyOutcome outcome = MapBrowserKey(browser);
  std::vector<int> bytes;
  // Bytes are collected for a Press alone. For other commands the list stays empty, as it does in
  // InWindow, so pause or volume keys compare by their command.
  if (outcome.command == FrontendCommand::Press)
    bytes.assign(outcome.press.bytes, outcome.press.bytes + outcome.press.length);
  return {outcome.command, bytes};
}

// Builds the event's key with no modifiers unless a case names them; the final 0 fills SDL's
// unused field.
SDL_Keysym Sdl(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  return {scancode, sym, mod, 0};
}

TEST(MapBrowserKey, GivesWhatTheWindowGives) {
  const BrowserKey ctrl{"c", true};
  const SameKey cases[] = {
      {"letter", {"a"}, Sdl(SDL_SCANCODE_A, SDLK_a), false, "a"},
      {"shifted letter", {"A"}, Sdl(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), false, "A"},
      {"a layout's letter", {"\xC3\xA9"}, Sdl(SDL_SCANCODE_2, SDLK_2), false, "\xC3\xA9"},
      {"comma", {","}, Sdl(SDL_SCANCODE_COMMA, SDLK_COMMA), false, ","},
      {"less than", {"<"}, Sdl(SDL_SCANCODE_COMMA, SDLK_COMMA, KMOD_LSHIFT), false, "<"},
      {"space", {" "}, Sdl(SDL_SCANCODE_SPACE, SDLK_SPACE), false, " "},
      {"held letter repeats", {"z"}, Sdl(SDL_SCANCODE_Z, SDLK_z), true, "z"},
      {"AltGr", {"@", true, true}, Sdl(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), false, "@"},
      {"no byte for the euro",
       {"\xE2\x82\xAC"},
       Sdl(SDL_SCANCODE_E, SDLK_e),
       false,
       "\xE2\x82\xAC"},
      {"enter", {"Enter"}, Sdl(SDL_SCANCODE_RETURN, SDLK_RETURN), false, ""},
      {"keypad enter", {"Enter"}, Sdl(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM), false, ""},
      {"escape", {"Escape"}, Sdl(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), false, ""},
      {"backspace", {"Backspace"}, Sdl(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), false, ""},
      {"tab", {"Tab"}, Sdl(SDL_SCANCODE_TAB, SDLK_TAB), false, ""},
      {"up", {"ArrowUp"}, Sdl(SDL_SCANCODE_UP, SDLK_UP), false, ""},
      {"down", {"ArrowDown"}, Sdl(SDL_SCANCODE_DOWN, SDLK_DOWN), false, ""},
      {"left", {"ArrowLeft"}, Sdl(SDL_SCANCODE_LEFT, SDLK_LEFT), false, ""},
      {"right held", {"ArrowRight"}, Sdl(SDL_SCANCODE_RIGHT, SDLK_RIGHT), true, ""},
      {"home", {"Home"}, Sdl(SDL_SCANCODE_HOME, SDLK_HOME), false, ""},
      {"end", {"End"}, Sdl(SDL_SCANCODE_END, SDLK_END), false, ""},
      {"page up", {"PageUp"}, Sdl(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), false, ""},
      {"page down", {"PageDown"}, Sdl(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), false, ""},
      {"insert", {"Insert"}, Sdl(SDL_SCANCODE_INSERT, SDLK_INSERT), false, ""},
      {"delete", {"Delete"}, Sdl(SDL_SCANCODE_DELETE, SDLK_DELETE), false, ""},
      {"F1", {"F1"}, Sdl(SDL_SCANCODE_F1, SDLK_F1), false, ""},
      // F7 to F10 are the front ends' own keys (the window's F10 opens its
      // options screen).
      {"F6", {"F6"}, Sdl(SDL_SCANCODE_F6, SDLK_F6), false, ""},
      // The keypad without NumLock is a cursor pad; with it, it types digits.
      {"keypad 8", {"ArrowUp"}, Sdl(SDL_SCANCODE_KP_8, SDLK_KP_8), false, ""},
      {"keypad 7", {"Home"}, Sdl(SDL_SCANCODE_KP_7, SDLK_KP_7), false, ""},
      {"keypad point", {"Delete"}, Sdl(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), false, ""},
      {"keypad 5", {"Clear"}, Sdl(SDL_SCANCODE_KP_5, SDLK_KP_5), false, ""},
      {"keypad 8 NumLock", {"8"}, Sdl(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), false, "8"},
      {"keypad point NumLock",
       {"."},
       Sdl(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM),
       false,
       "."},
      {"ctrl-c", ctrl, Sdl(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), false, ""},
      {"ctrl-break", {"Pause", true}, Sdl(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), false, ""},
      {"ctrl-break as Cancel",
       {"Cancel", true},
       Sdl(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL),
       false,
       ""},
      {"pause", {"Pause"}, Sdl(SDL_SCANCODE_PAUSE, SDLK_PAUSE), false, ""},
      {"F9 pauses too", {"F9"}, Sdl(SDL_SCANCODE_F9, SDLK_F9), false, ""},
      {"held F9 pauses once", {"F9"}, Sdl(SDL_SCANCODE_F9, SDLK_F9), true, ""},
      {"F7 softer", {"F7"}, Sdl(SDL_SCANCODE_F7, SDLK_F7), false, ""},
      {"held F8 louder and louder", {"F8"}, Sdl(SDL_SCANCODE_F8, SDLK_F8), true, ""},
      {"held pause", {"Pause"}, Sdl(SDL_SCANCODE_PAUSE, SDLK_PAUSE), true, ""},
      {"alt-enter",
       {"Enter", false, true},
       Sdl(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
       false,
       ""},
      {"shift alone", {"Shift"}, Sdl(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), false, ""},
  };
  for (const SameKey& key : cases) EXPECT_EQ(OnPage(key), InWindow(key)) << key.name;
}

// Keys the page leaves to the browser, and keys it keeps from it.
TEST(MapBrowserKey, LeavesTheBrowserItsOwnKeys) {
  const struct {
    const char* name;
    BrowserKey key;
    bool taken;
  } cases[] = {
      {"F11, the browser's full screen", {"F11"}, false},
      {"F12, its tools", {"F12"}, false},
      {"ctrl-r, reload", {"r", true}, false},
      // The window gives Ctrl and a letter as its control code; the page
      // leaves every one to the browser, whose shortcuts they are.
      {"ctrl and a letter", {"a", true}, false},
      {"the system key with a letter", {"q", false, false, true}, false},
      {"a dead key, before its letter comes", {"Dead"}, false},
      {"arrows would scroll the page", {"ArrowDown"}, true},
      {"tab would move the focus", {"Tab"}, true},
      {"space would scroll", {" "}, true},
      {"held pause is still the page's", {"Pause", false, false, false, true}, true},
      {"F9, the pause of every keyboard", {"F9"}, true},
      {"F8, louder", {"F8"}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(MapBrowserKey(c.key).taken, c.taken) << c.name;
}

// The editor's own Ctrl keys are the page's while it edits; the rest stay
// as in play, the browser's shortcuts the browser's.
TEST(MapEditorBrowserKey, TakesTheEditorsCtrlKeysAndLeavesTheRest) {
  const struct {
    const char* name;
    BrowserKey key;
    FrontendCommand command;
    std::vector<int> bytes;
  } cases[] = {
      {"ctrl-z takes back", {"z", true}, FrontendCommand::Press, {26}},
      {"ctrl-y makes again", {"y", true}, FrontendCommand::Press, {25}},
      {"ctrl-shift-z makes again", {"Z", true}, FrontendCommand::Press, {25}},
      {"ctrl-s saves, not the page", {"s", true}, FrontendCommand::Press, {19}},
      {"as a touch key names it", TouchKeyOf("Ctrl+s"), FrontendCommand::Press, {19}},
      {"z alone types z", {"z"}, FrontendCommand::Press, {'z'}},
      {"F5 plays, not reloads", {"F5"}, FrontendCommand::Press, {0, 63}},
      {"ctrl-c still breaks", {"c", true}, FrontendCommand::Break, {}},
      {"ctrl-r still reloads", {"r", true}, FrontendCommand::Nothing, {}},
      {"ctrl-alt-z is AltGr's", {"z", true, true}, FrontendCommand::Press, {'z'}},
  };
  for (const auto& c : cases) {
    const PageKeyOutcome outcome = MapEditorBrowserKey(c.key);
    EXPECT_EQ(outcome.command, c.command) << c.name;
    EXPECT_EQ(outcome.taken, c.command != FrontendCommand::Nothing) << c.name;
    std::vector<int> bytes;
    if (outcome.command == FrontendCommand::Press)
      bytes.assign(outcome.press.bytes, outcome.press.bytes + outcome.press.length);
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
}

}  // namespace
