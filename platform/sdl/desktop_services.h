#pragma once

#include <functional>
#include <string>
#include <vector>

// What the desktop offers that the game does without, left out of its own
// start: the input method's table of compose sequences (the game takes
// keys, not composed text; the options screen's folder and the editor take
// what the keys type), and a message bus of its own launched where the
// session has none. Each costs milliseconds before the window shows.
struct EnvironmentSetting {
  std::string name;
  std::string value;
};
// The settings to make, given the environment's lookup (nullptr where a
// name is not set) and whether a file exists. A player's own choice, or a
// bus the session has, is left as it is.
std::vector<EnvironmentSetting> DesktopServicesLeftOut(
    const std::function<const char*(const char*)>& lookup,
    const std::function<bool(const std::string&)>& exists);
// Makes them in the program's own environment, before the display opens.
void LeaveOutDesktopServices();
