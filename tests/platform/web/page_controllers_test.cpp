// The page's gamepads and touch pad, as the browser reports them, give
// what the window's controllers give: each case is a short story of
// events and the presses, commands and digits that come out.
#include "platform/web/page_controllers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_codes.h"
#include "platform/host/settings.h"

namespace {

constexpr int Up = 72, Down = 80, Left = 75, Right = 77;

// The browser's standard mapping.
enum Standard : int {
  A = 0,
  B = 1,
  X = 2,
  Y = 3,
  LeftShoulder = 4,
  RightShoulder = 5,
  LeftTrigger = 6,
  BackButton = 8,
  Start = 9,
  DpadUp = 12,
  DpadRight = 15,
  Guide = 16,
};

// A press as its byte, an extended key as its scan code; a command as
// -1 - its number; a chosen digit as 100 + it.
std::vector<int> Out(const PadEffects& effects) {
  std::vector<int> out;
  for (const KeyPress& press : effects.presses)
    out.push_back(press.length == 2 ? press.bytes[1] : press.bytes[0]);
  for (FrontendCommand command : effects.commands) out.push_back(-1 - static_cast<int>(command));
  if (effects.digitChosen) out.push_back(100 + *effects.digitChosen);
  return out;
}

int CommandOut(FrontendCommand command) {
  return -1 - static_cast<int>(command);
}

TEST(PageControllers, TheStandardMappingIsTheWindowsButtons) {
  const struct {
    int index;
    std::optional<int> button;
  } cases[] = {{A, PadA},
               {B, PadB},
               {X, PadX},
               {Y, PadY},
               {LeftShoulder, PadLeftShoulder},
               {RightShoulder, PadRightShoulder},
               {LeftTrigger, std::nullopt},
               {7, std::nullopt},
               {BackButton, PadBack},
               {Start, PadStart},
               {10, PadLeftStick},
               {11, PadRightStick},
               {DpadUp, PadDpadUp},
               {13, PadDpadDown},
               {14, PadDpadLeft},
               {DpadRight, PadDpadRight},
               {Guide, PadGuide},
               {17, std::nullopt},
               {-1, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(PadButtonOfStandardIndex(c.index), c.button) << c.index;
}

// One pad's buttons, by the window's default mapping.
TEST(PageControllers, ButtonsActAsTheWindowsDefaults) {
  PageControllers pads;
  const struct {
    int index;
    std::vector<int> out;
  } cases[] = {
      {A, {KeyEnter}},
      {B, {KeyEsc}},
      {X, {'n'}},
      {Y, {'y'}},
      {BackButton, {CommandOut(FrontendCommand::TogglePause)}},
      {Start, {'1'}},         // the chosen digit, 1 at first
      {LeftShoulder, {109}},  // down from 1 is 9
      {Start, {'9'}},
      {RightShoulder, {101}},
      {LeftTrigger, {}},  // no button of the window's
      {Guide, {}},        // bound to nothing
  };
  std::int64_t now = 0;
  for (const auto& c : cases) {
    PadEffects effects;
    pads.Button(0, c.index, true, now, &effects);
    pads.Button(0, c.index, false, now + 10, &effects);
    EXPECT_EQ(Out(effects), c.out) << c.index;
    now += 100;
  }
}

// The digit is the page's, whichever pad steps it; an unplugged pad lets
// go of what it held.
TEST(PageControllers, PadsShareTheDigitAndAGonePadStopsRepeating) {
  PageControllers pads;
  PadEffects effects;
  pads.Button(0, RightShoulder, true, 0, &effects);
  pads.Button(1, Start, true, 0, &effects);
  EXPECT_EQ(Out(effects), (std::vector<int>{'2', 102}));

  PadEffects held;
  pads.Button(1, DpadRight, true, 1000, &held);
  pads.Gone(1);
  pads.Tick(2000, &held);
  EXPECT_EQ(Out(held), std::vector<int>{Right});
}

// A stick or a finger held in one direction presses once, then repeats
// after the window's delay at its rate; turning presses the new way at
// once; the middle lets go.
TEST(PageControllers, HeldDirectionsRepeatAsTheWindowsDo) {
  const struct {
    const char* name;
    bool touch;
    double x, y;
    std::vector<int> out;
  } cases[] = {
      {"stick within its dead zone", false, -0.2, 0.1, {}},
      {"stick leaning left", false, -0.9, 0.2, {Left, Left, Left}},
      {"stick up", false, 0.1, -0.5, {Up, Up, Up}},
      // A quarter of the way out of the touch pad's middle is beyond its
      // dead zone, though within a stick's.
      {"finger a little right", true, 0.28, 0.0, {Right, Right, Right}},
      {"finger in the middle", true, 0.1, 0.1, {}},
      {"finger down", true, -0.3, 0.9, {Down, Down, Down}},
  };
  for (const auto& c : cases) {
    PageControllers pads;
    PadEffects effects;
    if (c.touch)
      pads.Touch(true, c.x, c.y, 0, &effects);
    else
      pads.Stick(0, c.x, c.y, 0, &effects);
    pads.Tick(499, &effects);  // not yet
    pads.Tick(500, &effects);
    pads.Tick(539, &effects);
    pads.Tick(540, &effects);
    if (c.touch)
      pads.Touch(false, 0, 0, 560, &effects);
    else
      pads.Stick(0, 0, 0, 560, &effects);
    pads.Tick(5000, &effects);
    EXPECT_EQ(Out(effects), c.out) << c.name;
  }
}

TEST(PageControllers, AFingerSlidingRoundTurnsWithoutLiftingAndALateTickRepeatsOnce) {
  PageControllers pads;
  PadEffects effects;
  EXPECT_EQ(pads.Touch(true, 0, -0.9, 0, &effects), PadDirection::Up);
  EXPECT_EQ(pads.Touch(true, 0.05, -0.8, 100, &effects), PadDirection::Up);
  EXPECT_EQ(pads.Touch(true, 0.9, 0.1, 200, &effects), PadDirection::Right);  // at once
  pads.Tick(2000, &effects);  // a late look: one repeat
  EXPECT_EQ(pads.Touch(false, 0.9, 0.1, 2010, &effects), PadDirection::None);
  pads.Tick(3000, &effects);
  EXPECT_EQ(Out(effects), (std::vector<int>{Up, Right, Right}));
}

}  // namespace
