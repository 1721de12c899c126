// Windows: the player's Pictures folder as Windows knows it, and in it a
// folder of the game's own. (No user-dirs.dirs to read there.)
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include "app/pictures_folder.h"
#include "platform/machine/wide_text.h"

std::string PicturesFolder() {
  wchar_t* path = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DEFAULT, nullptr, &path) == S_OK && path)
    folder = Utf8Text(std::wstring(path) + L"\\flonkard");
  CoTaskMemFree(path);
  return folder;
}
