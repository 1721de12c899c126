// What the window leaves out of the desktop at its start: never a player's
// own choice, never a message bus the session has.
#include "platform/sdl/desktop_services.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Each row gives a made-up environment and the settings that must come back for it.
// DesktopServicesLeftOut sees the environment and the disk through the two functions passed in, so
// the outcome rests on the row and not on the machine running the test.
TEST(DesktopServices, LeftOutOnlyWhereNothingIsChosenOrRunning) {
  using Environment = std::map<std::string, std::string>;
  const struct {
    const char* what;
    Environment environment;
    bool busInRuntimeFolder;
    Environment set;
  } cases[] = {
      {"a bare session",
       {},
       false,
       {{"XCOMPOSEFILE", "/dev/null"}, {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}}},
      {"the player's own compose table",
       {{"XCOMPOSEFILE", "/home/p/.XCompose"}},
       false,
       {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"}}},
      {"an empty compose setting is still a choice",
       {{"XCOMPOSEFILE", ""}},
       false,
       {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"}}},
      {"a bus address",
       {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"}},
       false,
       {{"XCOMPOSEFILE", "/dev/null"}}},
      {"a bus in the runtime folder",
       {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
       true,
       {{"XCOMPOSEFILE", "/dev/null"}}},
      {"a runtime folder without a bus",
       {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
       false,
       {{"XCOMPOSEFILE", "/dev/null"}, {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}}},
      {"a relative runtime folder is none",
       {{"XDG_RUNTIME_DIR", "run"}},
       true,
       {{"XCOMPOSEFILE", "/dev/null"}, {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}}},
  };
  for (const auto& c : cases) {
    // An unset name gives a null pointer and a name set to nothing gives a pointer to an empty
    // string, as getenv does. The row with the empty compose setting rests on that difference.
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    // Says yes to one full path alone, so a row counts as having a bus only if the folder and
    // "/bus" are joined exactly.
    const auto exists = [&](const std::string& path) {
      return c.busInRuntimeFolder && path == "/run/user/1000/bus";
    };
    Environment set;
    // A map would silently drop a second setting of the same name, so emplace must report each one
    // as new.
    for (const EnvironmentSetting& setting : DesktopServicesLeftOut(lookup, exists))
      EXPECT_TRUE(set.emplace(setting.name, setting.value).second)
          << c.what << ": " << setting.name;
    // Comparing whole maps catches a setting too many as well as one missing or with another
    // value.
    EXPECT_EQ(set, c.set) << c.what;
  }
}

}  // namespace
