#include "platform/host/controller_input.h"

#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include "platform/host/pad_button_names.h"
#include "platform/sdl/bound_keys.h"
#include "platform/sdl/controller_map.h"

namespace {

constexpr std::uint8_t Up = 72, Down = 80, Left = 75, Right = 77;

// The bytes of the presses, an extended key as its scan code.
std::vector<int> Bytes(const PadEffects& effects) {
  std::vector<int> bytes;
  for (const KeyPress& press : effects.presses) {
    bytes.push_back(press.length == 2 ? press.bytes[1] : press.bytes[0]);
  }
  return bytes;
}

TEST(StickDirection, DeadZoneThenTheAxisLeaningFurther) {
  struct Case {
    int x, y;
    PadDirection expected;
  } cases[] = {
      {0, 0, PadDirection::None},           {9000, 0, PadDirection::None},  // inside 30%
      {0, -9000, PadDirection::None},       {6500, 6500, PadDirection::None},
      {11000, 0, PadDirection::Right},      {-11000, 0, PadDirection::Left},
      {0, 11000, PadDirection::Down},       {0, -32768, PadDirection::Up},
      {20000, -19000, PadDirection::Right}, {-19000, 20000, PadDirection::Down},
      {8000, 8000, PadDirection::Down},  // a diagonal past the zone, ties go up or down
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StickDirection(c.x, c.y, 30), c.expected) << c.x << "," << c.y;
  }
  EXPECT_EQ(StickDirection(2000, 0, 0), PadDirection::Right);
}

TEST(PadInput, TheDefaultButtons) {
  int digit = 1;
  PadInput pad(ControllerSettings{}, &digit);
  struct Case {
    SDL_GameControllerButton button;
    std::vector<int> bytes;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, {13}},           {SDL_CONTROLLER_BUTTON_B, {27}},
      {SDL_CONTROLLER_BUTTON_X, {'n'}},          {SDL_CONTROLLER_BUTTON_Y, {'y'}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {Up}},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Down}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Left}}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Right}},
      {SDL_CONTROLLER_BUTTON_START, {'1'}},      {SDL_CONTROLLER_BUTTON_GUIDE, {}},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, {}},
  };
  for (const Case& c : cases) {
    PadEffects effects;
    pad.ButtonDown(c.button, 0, &effects);
    pad.ButtonUp(c.button, 0);
    EXPECT_EQ(Bytes(effects), c.bytes) << PadButtonName(c.button);
    EXPECT_TRUE(effects.commands.empty()) << PadButtonName(c.button);
  }
  PadEffects back;
  pad.ButtonDown(SDL_CONTROLLER_BUTTON_BACK, 0, &back);
  EXPECT_EQ(back.commands, std::vector<FrontendCommand>{FrontendCommand::TogglePause});
}

// The shoulders step the digit around 1..9 and Start types it: every
// skill level within reach, the shortest way either side.
TEST(PadInput, ShouldersStepTheDigitAroundAndStartTypesIt) {
  int digit = 1;
  PadInput pad(ControllerSettings{}, &digit);
  const auto tap = [&](SDL_GameControllerButton button) {
    PadEffects effects;
    pad.ButtonDown(button, 0, &effects);
    pad.ButtonUp(button, 0);
    return effects;
  };
  EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER).digitChosen, 9);
  EXPECT_EQ(Bytes(tap(SDL_CONTROLLER_BUTTON_START)), std::vector<int>{'9'});
  EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER).digitChosen, 1);
  for (int expected = 2; expected <= 9; ++expected) {
    const PadEffects effects = tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(effects.digitChosen, expected);
    EXPECT_TRUE(effects.presses.empty());
  }
  EXPECT_EQ(digit, 9);
  // Another controller carries on from the same digit.
  PadInput other(ControllerSettings{}, &digit);
  PadEffects typed;
  other.ButtonDown(SDL_CONTROLLER_BUTTON_START, 0, &typed);
  EXPECT_EQ(Bytes(typed), std::vector<int>{'9'});
}

// A held direction repeats like a held key: first after the delay, then
// at the rate; a late look gives one press, not a burst; letting go, or
// another direction, ends it.
TEST(PadInput, AHeldDirectionRepeatsAsAHeldKey) {
  ControllerSettings settings;
  settings.repeatDelayMs = 500;
  settings.repeatPerSecond = 25;  // every 40 ms
  int digit = 1;
  PadInput pad(settings, &digit);
  PadEffects effects;
  pad.ButtonDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1000, &effects);
  EXPECT_EQ(pad.NextRepeatMs(), 1500);
  struct Look {
    std::int64_t ms;
    std::size_t pressesBy;
  } looks[] = {{1499, 1}, {1500, 2}, {1520, 2}, {1540, 3},
               {1580, 4}, {2000, 5}, {2001, 5}, {2040, 6}};
  for (const Look& look : looks) {
    pad.RepeatIfDue(look.ms, &effects);
    EXPECT_EQ(effects.presses.size(), look.pressesBy) << "at " << look.ms;
  }
  EXPECT_EQ(Bytes(effects), std::vector<int>(6, Down));
  pad.ButtonUp(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 2050);
  EXPECT_EQ(pad.NextRepeatMs(), std::nullopt);
  pad.RepeatIfDue(5000, &effects);
  EXPECT_EQ(effects.presses.size(), 6u);
}

TEST(PadInput, TheStickActsAsTheDPad) {
  int digit = 1;
  PadInput pad(ControllerSettings{}, &digit);
  PadEffects effects;
  pad.StickMoved(0, 5000, 0, &effects);  // within the dead zone
  pad.StickMoved(0, 20000, 10, &effects);
  pad.StickMoved(0, 25000, 20, &effects);   // further the same way: no new press
  pad.StickMoved(1, -30000, 30, &effects);  // now more up than right
  EXPECT_EQ(Bytes(effects), (std::vector<int>{Right, Up}));
  EXPECT_EQ(pad.NextRepeatMs(), 530);
  pad.StickMoved(0, 0, 40, &effects);
  pad.StickMoved(1, 0, 50, &effects);
  EXPECT_EQ(pad.NextRepeatMs(), std::nullopt);
  // A D-pad button held while the stick moves keeps its own repeat until
  // the stick takes over; letting the stick go ends the stick's.
  pad.ButtonDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 100, &effects);
  pad.StickMoved(1, 30000, 200, &effects);
  EXPECT_EQ(pad.NextRepeatMs(), 700);
  pad.ButtonUp(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 300);
  EXPECT_EQ(pad.NextRepeatMs(), 700);
  pad.StickMoved(1, 0, 400, &effects);
  EXPECT_EQ(pad.NextRepeatMs(), std::nullopt);
  EXPECT_EQ(Bytes(effects), (std::vector<int>{Right, Up, Left, Down}));
}

TEST(PadAction, ReadsWhatTheSettingsFileWrites) {
  struct Case {
    const char* text;
    bool good;
  } cases[] = {{"ESC", true},     {"UP", true},          {"y", true},         {"code:0", true},
               {"BREAK", true},   {"digit", true},       {"digit up", true},  {"digit down", true},
               {"pause", true},   {"full screen", true}, {"mute", true},      {"screenshot", true},
               {"nothing", true}, {"jump", false},       {"code:256", false}, {"", false}};
  for (const Case& c : cases) {
    PadAction action;
    std::string why;
    EXPECT_EQ(ParsePadAction(c.text, &action, &why), c.good) << c.text;
    if (c.good) {
      EXPECT_EQ(PadActionText(action), c.text);
    }
  }
  EXPECT_EQ(PadButtonFromName("leftshoulder"), SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_EQ(PadButtonFromName("nosuchbutton"), std::nullopt);
}

// A bound key gives its press; with Ctrl or Alt it keeps the window's meaning.
TEST(BoundKeys, ABoundKeyGivesItsBytesUnlessCtrlOrAltIsHeld) {
  const std::vector<KeyBinding> bindings = {{SDL_SCANCODE_W, {{0, Up}, 2}},
                                            {SDL_SCANCODE_C, {{'x', 0}, 1}},
                                            {SDL_SCANCODE_W, {{0, Down}, 2}}};
  const auto key = [](SDL_Scancode scancode, Uint16 mod) {
    SDL_Keysym keysym{};
    keysym.scancode = scancode;
    keysym.sym = SDL_GetKeyFromScancode(scancode);
    keysym.mod = mod;
    return keysym;
  };
  const auto down = BoundKeyDown(bindings, key(SDL_SCANCODE_W, KMOD_SHIFT));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->command, FrontendCommand::Press);
  EXPECT_EQ(down->press.bytes[1], Down);  // the last binding of a key counts
  EXPECT_EQ(BoundKeyDown(bindings, key(SDL_SCANCODE_C, KMOD_LCTRL)), std::nullopt);
  EXPECT_EQ(BoundKeyDown(bindings, key(SDL_SCANCODE_W, KMOD_RALT)), std::nullopt);
  EXPECT_EQ(BoundKeyDown(bindings, key(SDL_SCANCODE_A, KMOD_NONE)), std::nullopt);
  EXPECT_EQ(ScancodeFromName("keypad 8"), SDL_SCANCODE_KP_8);
  EXPECT_EQ(ScancodeFromName("NoSuchKey"), std::nullopt);
}

// A key bound to a command does it once per press, as the window's own
// keys do; softer and louder go on while it is held; a key bound to
// nothing does nothing, even where it had a meaning of its own.
TEST(BoundKeys, ABoundCommandActsOncePerPress) {
  const std::vector<KeyBinding> bindings = {{SDL_SCANCODE_P, {}, FrontendCommand::TogglePause},
                                            {SDL_SCANCODE_EQUALS, {}, FrontendCommand::Louder},
                                            {SDL_SCANCODE_F11, {}, FrontendCommand::Nothing}};
  const auto key = [](SDL_Scancode scancode) {
    SDL_Keysym keysym{};
    keysym.scancode = scancode;
    keysym.sym = SDL_GetKeyFromScancode(scancode);
    return keysym;
  };
  const struct {
    SDL_Scancode scancode;
    bool repeat;
    FrontendCommand command;
  } cases[] = {
      {SDL_SCANCODE_P, false, FrontendCommand::TogglePause},
      {SDL_SCANCODE_P, true, FrontendCommand::Nothing},
      {SDL_SCANCODE_EQUALS, false, FrontendCommand::Louder},
      {SDL_SCANCODE_EQUALS, true, FrontendCommand::Louder},
      {SDL_SCANCODE_F11, false, FrontendCommand::Nothing},
  };
  for (const auto& c : cases) {
    const auto outcome = BoundKeyDown(bindings, key(c.scancode), c.repeat);
    ASSERT_TRUE(outcome) << ScancodeName(c.scancode);
    EXPECT_EQ(outcome->command, c.command) << ScancodeName(c.scancode) << " repeat " << c.repeat;
  }
}

}  // namespace

// The page has no SDL, and names the buttons from its own table: every
// name must be SDL's, or a replay control or a settings line would be
// found in the window and lost on the page.
TEST(PadButtonNames, EveryButtonIsNamedAsSdlNamesIt) {
  for (int button = 0; button < PadButtonCount; ++button) {
    EXPECT_EQ(PadButtonSettingsName(button), PadButtonName(button)) << button;
    EXPECT_FALSE(PadButtonWords(button).empty()) << button;
  }
  EXPECT_EQ(PadButtonSettingsName(PadButtonCount), "");
  EXPECT_EQ(PadButtonSettingsName(-1), "");
}
