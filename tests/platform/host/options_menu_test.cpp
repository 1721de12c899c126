// The options screen's rules, without a window: moves change the settings,
// a key is bound by pressing it and what it did before is said.
#include "platform/host/options_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/pad_actions.h"

namespace {

std::string KeyName(int scancode) {
  switch (scancode) {
    case 19:
      return "P";
    case 26:
      return "W";
    case 68:
      return "F11";
    default:
      return "key" + std::to_string(scancode);
  }
}
std::string ButtonName(int button) {
  return "button" + std::to_string(button);
}

OptionsMenu Menu(const WindowSettings& settings = {}) {
  return OptionsMenu(settings, &KeyName, &ButtonName);
}

// The row with this label.
int RowOf(const OptionsMenu& menu, const std::string& label) {
  const std::vector<MenuRow> rows = menu.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].label == label) return static_cast<int>(i);
  }
  ADD_FAILURE() << "no row " << label;
  return 0;
}

std::string ValueOf(const OptionsMenu& menu, const std::string& label) {
  return menu.Rows()[static_cast<std::size_t>(RowOf(menu, label))].value;
}

TEST(OptionsMenu, MovesChangeTheSettingsOfTheChosenRow) {
  OptionsMenu menu = Menu();
  EXPECT_EQ(menu.Chosen(), 0);
  EXPECT_FALSE(menu.Move(MenuMove::Up));  // round to the last row, Close
  EXPECT_EQ(menu.Rows()[static_cast<std::size_t>(menu.Chosen())].label, "Close");
  menu.Choose(RowOf(menu, "Volume"));
  EXPECT_TRUE(menu.Move(MenuMove::Right));
  EXPECT_EQ(menu.Settings().volume, 80);
  for (int i = 0; i < 5; ++i) menu.Move(MenuMove::Right);
  EXPECT_EQ(menu.Settings().volume, 100);  // no further
  EXPECT_EQ(ValueOf(menu, "Volume"), "[##########] 100");
  menu.Choose(RowOf(menu, "Window size"));
  menu.Move(MenuMove::Right);
  EXPECT_EQ(ValueOf(menu, "Window size"), "640x480");
  menu.Move(MenuMove::Left);
  menu.Move(MenuMove::Left);
  EXPECT_EQ(ValueOf(menu, "Window size"), "2560x1920");  // around
  menu.Choose(RowOf(menu, "Aspect"));
  menu.Move(MenuMove::Activate);
  EXPECT_EQ(menu.Settings().shape, PictureShape::SquarePixels);
  menu.Choose(RowOf(menu, "Controller dead zone"));
  menu.Move(MenuMove::Left);
  EXPECT_EQ(menu.Settings().controller.deadZonePercent, 25);
  menu.Choose(RowOf(menu, "Button: button6"));  // Start types the digit
  EXPECT_TRUE(menu.Move(MenuMove::Right));
  EXPECT_EQ(PadActionText(menu.Settings().controller.buttons[PadStart]), "digit up");
  EXPECT_FALSE(menu.Closed());
  menu.Move(MenuMove::Back);
  EXPECT_TRUE(menu.Closed());
}

TEST(OptionsMenu, AKeyIsBoundByPressingItAndTheConflictIsSaid) {
  WindowSettings settings;
  settings.keys.push_back({26, {{0, 72}, 2}});  // W gives the Up arrow
  OptionsMenu menu = Menu(settings);
  EXPECT_EQ(ValueOf(menu, "Key: up"), "W");
  EXPECT_EQ(ValueOf(menu, "Key: pause"), "its own keys");
  menu.Choose(RowOf(menu, "Key: pause"));
  EXPECT_FALSE(menu.KeyPressed(19, false));  // not waiting yet
  menu.Move(MenuMove::Activate);
  EXPECT_TRUE(menu.Waiting());
  // Ctrl+C and Alt+Enter keep their meaning: refused, still waiting.
  EXPECT_FALSE(menu.KeyPressed(6, true));
  EXPECT_TRUE(menu.Waiting());
  // W was the Up arrow: it is taken over, and that is said.
  EXPECT_TRUE(menu.KeyPressed(26, false));
  EXPECT_EQ(menu.Message(), "W is pause now, no longer UP");
  EXPECT_EQ(ValueOf(menu, "Key: pause"), "W");
  EXPECT_EQ(ValueOf(menu, "Key: up"), "its own keys");
  // F11 mutes of its own.
  menu.Choose(RowOf(menu, "Key: up"));
  menu.Move(MenuMove::Activate);
  EXPECT_TRUE(menu.KeyPressed(68, false));
  EXPECT_EQ(menu.Message(), "F11 is UP now, no longer mute");
  ASSERT_EQ(menu.Settings().keys.size(), 2u);
  EXPECT_EQ(menu.Settings().keys[1].press.bytes[1], 72);
  // Esc leaves a binding as it was; Delete takes a row's keys away.
  menu.Move(MenuMove::Activate);
  EXPECT_FALSE(menu.Move(MenuMove::Back));
  EXPECT_FALSE(menu.Waiting());
  EXPECT_FALSE(menu.Closed());
  EXPECT_TRUE(menu.Move(MenuMove::Clear));
  EXPECT_EQ(ValueOf(menu, "Key: up"), "its own keys");
  EXPECT_EQ(menu.Settings().keys.size(), 1u);
}

TEST(OptionsMenu, TheFolderIsTyped) {
  WindowSettings settings;
  settings.screenshotFolder = "/old";
  OptionsMenu menu = Menu(settings);
  menu.Choose(RowOf(menu, "Screenshot folder"));
  menu.Move(MenuMove::Activate);
  EXPECT_TRUE(menu.Editing());
  for (int i = 0; i < 3; ++i) menu.Move(MenuMove::Clear);
  menu.Typed("/n\xC3\xA9");  // "/né": Clear rubs out the whole é
  menu.Move(MenuMove::Clear);
  menu.Typed("ew");
  EXPECT_EQ(ValueOf(menu, "Screenshot folder"), "//new_");
  EXPECT_TRUE(menu.Move(MenuMove::Activate));
  EXPECT_EQ(menu.Settings().screenshotFolder, "//new");
  // Esc leaves it; an empty folder is not taken.
  menu.Move(MenuMove::Activate);
  menu.Typed("x");
  menu.Move(MenuMove::Back);
  EXPECT_EQ(menu.Settings().screenshotFolder, "//new");
  menu.Move(MenuMove::Activate);
  for (int i = 0; i < 10; ++i) menu.Move(MenuMove::Clear);
  EXPECT_FALSE(menu.Move(MenuMove::Activate));
  EXPECT_TRUE(menu.Editing());
}

TEST(OptionsMenu, TheScoreServerAndThePlayersNameAreTypedAndEmptyIsNone) {
  WindowSettings settings;
  settings.playerName = "Ann";
  OptionsMenu menu = Menu(settings);
  EXPECT_EQ(ValueOf(menu, "Score server"), "none");
  menu.Choose(RowOf(menu, "Score server"));
  EXPECT_FALSE(menu.Move(MenuMove::Right)) << "typed only";
  menu.Move(MenuMove::Activate);
  menu.Typed("https://scores.example.org");
  EXPECT_TRUE(menu.Move(MenuMove::Activate));
  EXPECT_EQ(menu.Settings().scoreServer, "https://scores.example.org");
  EXPECT_EQ(menu.Message(), "Score server: from the next start");
  // Rubbed out, it is none again.
  menu.Move(MenuMove::Activate);
  for (int i = 0; i < 40; ++i) menu.Move(MenuMove::Clear);
  EXPECT_TRUE(menu.Move(MenuMove::Activate));
  EXPECT_EQ(menu.Settings().scoreServer, "");

  menu.Choose(RowOf(menu, "Player name"));
  menu.Move(MenuMove::Activate);
  EXPECT_EQ(ValueOf(menu, "Player name"), "Ann_");
  menu.Typed(" the Bold of the North");
  EXPECT_FALSE(menu.Move(MenuMove::Activate)) << "a name of more than 20 characters";
  EXPECT_TRUE(menu.Editing());
  EXPECT_EQ(menu.Settings().playerName, "Ann");
  menu.Move(MenuMove::Back);
  EXPECT_EQ(ValueOf(menu, "Player name"), "Ann");
  EXPECT_EQ(menu.Settings().screenshotFolder, settings.screenshotFolder);
}

}  // namespace
