/*
 * Checks how SDL's keyboard input becomes the bytes the game reads, in two halves that must fit
 * together. Key presses go through MapKeyDown, which gives either a command for the window or a
 * press of one or two bytes; characters go through MapTextInput, which gives one byte for each
 * character that code page 437 has. A key that also arrives as text must give nothing as a key
 * press, or the game would read it twice. The last test looks up single characters directly,
 * without the UTF-8 around them.
 */
#include "platform/sdl/keymap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One key press as SDL reports it, and what must come of it. The order of the fields is the order
// of the values in the table's rows.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  // SDL sends further key-down events while a key is held. Arrows and the volume keys go on acting
  // on them, while the toggles must not: a held F9 would otherwise pause and resume in turn.
  bool repeat;
  FrontendCommand command;
  // What the game reads, in order; empty where the command is not Press. Keys without a character
  // give a 0 and then their scan code, so Up is 0, 72.
  std::vector<int> bytes;
};

// Takes just the first length bytes, as the rest of the array is no part of the press. Widened to
// int, they compare with the rows' lists and print as numbers when a case fails.
std::vector<int> BytesOf(const KeyPress& press) {
  return std::vector<int>(press.bytes, press.bytes + press.length);
}

// The rows with modifiers pin down which rule wins. Ctrl with a letter gives its place in the
// alphabet, so s, the 19th, gives 19, but c gives Break instead of 3, and Shift held as well turns
// z's 26 into 25. Ctrl and Alt together give nothing. The letter is taken from the keycode and not
// the scancode: the key at Y's place that types z gives 26.
TEST(MapKeyDown, GivesTheGameItsBytes) {
  using enum FrontendCommand;
  const KeyCase cases[] = {
      {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, false, Press, {27}},
      {"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, false, Press, {13}},
      {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, false, Press, {13}},
      {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, false, Press, {8}},
      {"tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, false, Press, {9}},
      {"up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, false, Press, {0, 72}},
      {"down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, false, Press, {0, 80}},
      {"left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, false, Press, {0, 75}},
      {"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, false, Press, {0, 77}},
      {"home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, false, Press, {0, 71}},
      {"end", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, false, Press, {0, 79}},
      {"page up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, false, Press, {0, 73}},
      {"page down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, false, Press, {0, 81}},
      {"insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, false, Press, {0, 82}},
      {"delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, false, Press, {0, 83}},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, false, Press, {0, 59}},
      {"F6", SDL_SCANCODE_F6, SDLK_F6, KMOD_NONE, false, Press, {0, 64}},
      {"F7 softer", SDL_SCANCODE_F7, SDLK_F7, KMOD_NONE, false, Softer, {}},
      {"F8 louder", SDL_SCANCODE_F8, SDLK_F8, KMOD_NONE, false, Louder, {}},
      {"held F8 goes on getting louder", SDL_SCANCODE_F8, SDLK_F8, KMOD_NONE, true, Louder, {}},
      {"F9 pauses", SDL_SCANCODE_F9, SDLK_F9, KMOD_NONE, false, TogglePause, {}},
      {"held F9 pauses once", SDL_SCANCODE_F9, SDLK_F9, KMOD_NONE, true, Nothing, {}},
      {"F10 the options", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, false, OpenOptions, {}},
      {"F11 mutes", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, false, ToggleMute, {}},
      {"held F11 mutes once", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, true, Nothing, {}},
      {"F12 saves the screen", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, false, SaveScreen, {}},
      {"shifted F12 too", SDL_SCANCODE_F12, SDLK_F12, KMOD_LSHIFT, false, SaveScreen, {}},
      {"held F12 saves once", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, true, Nothing, {}},
      {"shifted arrow", SDL_SCANCODE_UP, SDLK_UP, KMOD_LSHIFT, false, Press, {0, 72}},
      {"grey arrow with NumLock on", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NUM, false, Press, {0, 75}},
      {"held arrow repeats", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, true, Press, {0, 77}},
      // NumLock off: the keypad is a cursor pad.
      {"keypad 8", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, false, Press, {0, 72}},
      {"keypad 2", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NONE, false, Press, {0, 80}},
      {"keypad 4", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, false, Press, {0, 75}},
      {"keypad 6", SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NONE, false, Press, {0, 77}},
      {"keypad 7", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, false, Press, {0, 71}},
      {"keypad 9", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NONE, false, Press, {0, 73}},
      {"keypad 1", SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NONE, false, Press, {0, 79}},
      {"keypad 3", SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NONE, false, Press, {0, 81}},
      {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, false, Press, {0, 82}},
      {"keypad point", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, false, Press, {0, 83}},
      {"keypad 5 gives nothing", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, false, Nothing, {}},
      // NumLock on: the digits come as typed text, not from the key.
      {"keypad 8 NumLock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, false, Nothing, {}},
      {"keypad point NumLock",
       SDL_SCANCODE_KP_PERIOD,
       SDLK_KP_PERIOD,
       KMOD_NUM,
       false,
       Nothing,
       {}},
      {"letters come as text", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, false, Nothing, {}},
      {"space comes as text", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, false, Nothing, {}},
      {"ctrl-c", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, false, Break, {}},
      {"ctrl-a its control code", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, false, Press, {1}},
      {"ctrl-z where the layout puts z", SDL_SCANCODE_Y, SDLK_z, KMOD_RCTRL, false, Press, {26}},
      {"ctrl-shift-s", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL | KMOD_LSHIFT, false, Press, {19}},
      {"ctrl-shift-z gives ctrl-y's, redo",
       SDL_SCANCODE_Z,
       SDLK_z,
       KMOD_LCTRL | KMOD_RSHIFT,
       false,
       Press,
       {25}},
      {"ctrl-alt-s is none", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL | KMOD_LALT, false, Nothing, {}},
      {"ctrl-c where the layout puts c", SDL_SCANCODE_I, SDLK_c, KMOD_RCTRL, false, Break, {}},
      {"ctrl-break", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, false, Break, {}},
      {"pause alone", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, false, TogglePause, {}},
      {"held pause toggles once", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, true, Nothing, {}},
      {"ctrl-break held is still break",
       SDL_SCANCODE_PAUSE,
       SDLK_PAUSE,
       KMOD_RCTRL,
       true,
       Break,
       {}},
      {"alt-enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, false, ToggleFullScreen, {}},
      {"alt-keypad enter",
       SDL_SCANCODE_KP_ENTER,
       SDLK_KP_ENTER,
       KMOD_RALT,
       false,
       ToggleFullScreen,
       {}},
      {"alt-enter held toggles once",
       SDL_SCANCODE_RETURN,
       SDLK_RETURN,
       KMOD_LALT,
       true,
       Nothing,
       {}},
  };
  for (const KeyCase& c : cases) {
    // The values follow SDL_Keysym's own order of fields; the last one is unused by SDL and stays
    // 0.
    const SDL_Keysym key{c.scancode, c.sym, c.mod, 0};
    // Repeat travels beside the key because SDL keeps it in the keyboard event, not in the
    // SDL_Keysym.
    const KeyOutcome outcome = MapKeyDown(key, c.repeat);
    EXPECT_EQ(outcome.command, c.command) << c.name;
    // The press is compared only where one is expected; for the other commands the command alone
    // decides.
    if (c.command == FrontendCommand::Press) {
      EXPECT_EQ(BytesOf(outcome.press), c.bytes) << c.name;
    }
  }
}

// The texts are UTF-8 written out as bytes: C3 A9 stands for U+00E9, é, which is byte 130 in code
// page 437. A hex escape swallows every hex digit that follows it, so a new row must not put 0 to
// 9 or a to f, in either case, straight after one; the Z and y here are no hex digits.
TEST(MapTextInput, TypedCharactersGiveTheirCodePage437Bytes) {
  const struct {
    std::string text;
    std::vector<int> bytes;
  } cases[] = {
      {"a", {'a'}},
      {"A", {'A'}},  // shift is the layout's business
      {" ", {32}},
      {"~", {126}},
      {"\xC3\xA9", {130}},       // é
      {"\xC2\xA3", {156}},       // £
      {"\xC3\x9F", {225}},       // ß
      {"\xC3\x87", {128}},       // Ç, the first of the upper half
      {"\xC2\xA0", {255}},       // no-break space, the last
      {"\xE2\x96\x91", {176}},   // light shade, three bytes of UTF-8
      {"\xE2\x82\xAC", {}},      // the euro sign has no byte
      {"\xF0\x9F\x98\x80", {}},  // nor has an emoji
      {"\x07", {}},              // control characters come as key events
      {"\x7F", {}},
      {"\xC3", {}},            // a sequence cut short
      {"x\xA9y", {'x', 'y'}},  // a stray continuation byte
      {"a\xC3\xA9Z", {'a', 130, 'Z'}},
  };
  for (const auto& c : cases) {
    std::vector<int> bytes;
    for (const KeyPress& press : MapTextInput(c.text)) {
      // An ASSERT and not an EXPECT: it ends the test before a byte is read from a press that may
      // have none. A typed character is one byte, never the 0 and scan code pair of an arrow.
      ASSERT_EQ(press.length, 1) << c.text;
      bytes.push_back(press.bytes[0]);
    }
    // The whole list is compared, so the order counts, and a character without a byte must vanish
    // without taking its neighbours along: the stray byte between x and y leaves just those two.
    EXPECT_EQ(bytes, c.bytes) << c.text;
  }
}

// Takes code points rather than UTF-8, hence the U literals, and gives an empty optional where
// code page 437 has no such character.
TEST(Cp437FromUnicode, KnowsTheUpperHalf) {
  // A few characters that code page 437 shares with Latin-1 by different
  // bytes, and the box drawing that it does not.
  EXPECT_EQ(Cp437FromUnicode(U'ü'), 0x81);
  EXPECT_EQ(Cp437FromUnicode(U'ÿ'), 0x98);
  EXPECT_EQ(Cp437FromUnicode(U'±'), 0xF1);
  // Box drawing lies far beyond Latin-1, at U+256C here, so the lookup cannot stop at code points
  // that fit in a byte.
  EXPECT_EQ(Cp437FromUnicode(U'╬'), 0xCE);
  EXPECT_EQ(Cp437FromUnicode(U'■'), 0xFE);
  EXPECT_EQ(Cp437FromUnicode(U'µ'), 0xE6);
  // This one is in Latin-1, as U+00A4, and still has no byte: being below 256 is not enough to be
  // found.
  EXPECT_EQ(Cp437FromUnicode(U'¤'), std::nullopt);
  // U+0100 is the first code point past Latin-1. Cut down to eight bits it would become 0, so this
  // also shows that the whole value is compared.
  EXPECT_EQ(Cp437FromUnicode(U'Ā'), std::nullopt);
}

}  // namespace
