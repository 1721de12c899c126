#include "app/user_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/shown_text.h"

namespace fs = std::filesystem;

std::string ShippedDataFolder() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  fs::path shipped = exe.parent_path() / FLONKARD_DATA_RELATIVE;
  if (!fs::is_regular_file(shipped / "flonkard.ini", error)) return {};
  return shipped.lexically_normal().string();
}

std::string UserGameFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return (fs::path(dataHome) / "flonkard").string();
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return (fs::path(home) / ".local" / "share" / "flonkard").string();
}

bool FillUserFolder(const std::string& shipped, const std::string& folder, std::string* why) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    *why = "cannot create " + folder + ": " + error.message();
    return false;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped, error)) {
    if (!entry.is_regular_file()) continue;
    fs::path target = fs::path(folder) / entry.path().filename();
    if (fs::exists(fs::symlink_status(target))) continue;
    fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, error);
    if (error) {
      *why = "cannot copy " + entry.path().string() + " to " + folder + ": " + error.message();
      return false;
    }
  }
  if (error) {
    *why = "cannot read " + shipped + ": " + error.message();
    return false;
  }
  return true;
}

void EnterUserFolderIfInstalled(const std::string& iniArgument) {
  std::error_code error;
  if (!iniArgument.empty() || fs::exists("flonkard.ini", error)) return;
  std::string shipped = ShippedDataFolder();
  if (shipped.empty()) return;
  std::string folder = UserGameFolder();
  std::string why;
  if (folder.empty())
    why = "no home folder";
  else if (FillUserFolder(shipped, folder, &why) && chdir(folder.c_str()) != 0)
    why = "cannot enter " + folder;
  if (!why.empty())
    std::fprintf(stderr, "flonkard: cannot use a game folder of your own (%s)\n",
                 ShownText(why, 2 * MaxShownTextLength).c_str());
}
