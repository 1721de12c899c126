// Linux: the program from /proc, the player's folders by the XDG rules.
#include "app/system_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The game's folder under an XDG base folder: $VARIABLE/flonkard when the
// variable names an absolute folder, else $HOME/underHome/flonkard.
std::string XdgFolder(const char* variable, const char* underHome) {
  const char* base = std::getenv(variable);
  if (base && base[0] == '/') return (fs::path(base) / "flonkard").string();
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return (fs::path(home) / underHome / "flonkard").string();
}

}  // namespace

std::string ProgramFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.parent_path().string();
}

std::string UserGameFolder() {
  return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string UserSettingsFolder() {
  return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home ? home : "";
}

bool EnterFolder(const std::string& folder) {
  return chdir(folder.c_str()) == 0;
}
