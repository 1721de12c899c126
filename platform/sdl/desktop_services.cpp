#include "platform/sdl/desktop_services.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::vector<EnvironmentSetting> DesktopServicesLeftOut(
    const std::function<const char*(const char*)>& lookup,
    const std::function<bool(const std::string&)>& exists) {
  std::vector<EnvironmentSetting> settings;
  // An empty table: the keys still type their characters, only composing
  // with a dead key or a compose key is gone.
  if (!lookup("XCOMPOSEFILE")) settings.push_back({"XCOMPOSEFILE", "/dev/null"});
  // With no address and no bus in the runtime folder the bus library would
  // start a bus of its own for the game (a process, forked at start-up,
  // which outlives it); an address it does not know makes it give up at
  // once.
  if (!lookup("DBUS_SESSION_BUS_ADDRESS")) {
    const char* runtime = lookup("XDG_RUNTIME_DIR");
    if (!(runtime && runtime[0] == '/' && exists(std::string(runtime) + "/bus")))
      settings.push_back({"DBUS_SESSION_BUS_ADDRESS", "disabled:"});
  }
  return settings;
}

void LeaveOutDesktopServices() {
#if !defined(_WIN32)
  const auto lookup = [](const char* name) -> const char* { return std::getenv(name); };
  const auto exists = [](const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
  };
  for (const EnvironmentSetting& setting : DesktopServicesLeftOut(lookup, exists))
    setenv(setting.name.c_str(), setting.value.c_str(), 0);
#endif
}
