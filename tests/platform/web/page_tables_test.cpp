// The tables the page's script builds its controls from: every touch key
// types what the keyboard's key of that name types, and the replay
// player's buttons reach every control of the window's player, each once,
// by a key of that control's.
#include "platform/web/page_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/host/replay_controls.h"
#include "platform/web/browser_keymap.h"

namespace {

TEST(PageTables, EveryTouchKeyTypesItsKeyOrIsOneOfThePagesActions) {
  std::set<std::string> actions;
  for (const PageTouchKey& key : PageTouchKeys()) {
    EXPECT_FALSE(key.label.empty());
    EXPECT_TRUE(key.group == "digits" || key.group == "actions") << key.label;
    if (key.key.empty()) {
      actions.insert(std::string(key.action));
      continue;
    }
    const PageKeyOutcome outcome = MapBrowserKey({key.key});
    EXPECT_EQ(outcome.command, FrontendCommand::Press) << key.label;
    EXPECT_TRUE(outcome.taken) << key.label;
  }
  EXPECT_EQ(actions, (std::set<std::string>{"pause", "break"}));
}

// The editor's keys reach it as the keyboard's do, its Ctrl keys as their
// control codes.
TEST(PageTables, EveryEditorTouchKeyTypesWhatItsKeyTypesInTheEditor) {
  std::set<std::string> actions;
  std::set<std::string> groups;
  for (const PageTouchKey& key : PageEditorTouchKeys()) {
    EXPECT_FALSE(key.label.empty());
    groups.insert(std::string(key.group));
    if (key.key.empty()) {
      actions.insert(std::string(key.action));
      continue;
    }
    const PageKeyOutcome outcome = MapEditorBrowserKey(TouchKeyOf(key.key));
    EXPECT_EQ(outcome.command, FrontendCommand::Press) << key.label;
    EXPECT_TRUE(outcome.taken) << key.label;
    if (key.key.starts_with("Ctrl+")) {
      EXPECT_EQ(outcome.press.length, 1) << key.label;
      EXPECT_EQ(outcome.press.bytes[0], key.key.back() - 'a' + 1) << key.label;
    }
  }
  EXPECT_EQ(actions, (std::set<std::string>{"corridor", "zoom"}));
  EXPECT_EQ(groups, (std::set<std::string>{"pages", "actions", "digits"}));
}

TEST(PageTables, TheReplayButtonsReachEveryControlOnce) {
  std::set<ReplayCommand> reached;
  for (const PageReplayButton& button : PageReplayButtons()) {
    EXPECT_FALSE(button.label.empty());
    EXPECT_TRUE(reached.insert(button.command).second) << button.label;
  }
  for (const ReplayControl& control : ReplayControls()) {
    EXPECT_TRUE(reached.contains(control.command)) << control.what;
    // The page sends a button's request by the control's first key.
    ASSERT_FALSE(control.keys.empty()) << control.what;
    EXPECT_EQ(ReplayCommandOfKey(control.keys.front()), control.command) << control.what;
  }
  EXPECT_EQ(reached.size(), ReplayControls().size());
}

// The one text holds every table, under the names the script reads.
TEST(PageTables, TheJsonTextHoldsEveryTable) {
  const std::string json = PageTablesJson();
  constexpr const char* Jump = R"({"label":"Jump","group":"actions","key":"Escape")";
  for (const char* part :
       {R"("touchKeys":[)", R"("replayButtons":[)", R"("replayControls":[)", R"("palette":[0,170,)",
        R"("screen":{"width":640,"height":350})", R"("monitor":{"width":1400,"height":1050})",
        R"("volume":{"default":70,"step":10,"amplitudes":[0.000000,)", Jump}) {
    EXPECT_NE(json.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.back(), '}');
}

}  // namespace
