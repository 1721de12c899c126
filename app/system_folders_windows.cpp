// Windows: the program from its module, the player's folders where Windows
// keeps each user's own: the game's files in the local application data
// (they stay on this machine), the settings in the roaming one.
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include "app/system_folders.h"
#include "platform/machine/wide_text.h"

namespace {

std::wstring KnownFolder(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  std::wstring folder;
  if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK && path) folder = path;
  CoTaskMemFree(path);
  return folder;
}

std::string GameFolderIn(const KNOWNFOLDERID& id) {
  const std::wstring base = KnownFolder(id);
  return base.empty() ? std::string() : Utf8Text(base + L"\\flonkard");
}

}  // namespace

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::string() : Utf8Text(path.substr(0, slash));
}

std::string UserGameFolder() {
  return GameFolderIn(FOLDERID_LocalAppData);
}

std::string UserSettingsFolder() {
  return GameFolderIn(FOLDERID_RoamingAppData);
}

std::string HomeFolder() {
  return Utf8Text(KnownFolder(FOLDERID_Profile));
}

bool EnterFolder(const std::string& folder) {
  return SetCurrentDirectoryW(WideText(folder).c_str()) != 0;
}
