#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/machine/folders.h"
#include "platform/machine/utf8_path.h"
#include "platform/machine/wide_text.h"

bool MakeFolders(const std::string& folder, std::string* why) {
  const std::wstring path = SystemPath(folder);
  if (!path.starts_with(L"\\\\?\\")) {
    std::error_code error;
    std::filesystem::create_directories(Utf8Path(folder), error);
    if (!error) return true;
    *why = error.message();
    return false;
  }
  // A long form is a full path: every folder on it below the drive's root
  // (\\?\C:\), or the share's (\\?\UNC\server\share\), is made in turn.
  std::size_t root = 6;
  // Index 6 is the slash after "C:"; in \\?\UNC\srv\pub\a the one after the share is 15.
  if (path.starts_with(L"\\\\?\\UNC\\")) root = path.find(L'\\', path.find(L'\\', 8) + 1);
  DWORD failure = ERROR_PATH_NOT_FOUND;
  for (std::size_t end = root; end != std::wstring::npos;) {
    // For \\?\C:\a\b, end goes 6, 8, npos: first \\?\C:\a is made, then the whole path.
    end = path.find(L'\\', end + 1);
    if (!CreateDirectoryW(path.substr(0, end).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS)
      failure = GetLastError();
  }
  // A folder above may refuse to be made and yet exist, so what stands at the full path decides.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  *why = attributes == INVALID_FILE_ATTRIBUTES ? SystemErrorText(failure) : std::strerror(ENOTDIR);
  return false;
}

bool FilesInFolder(const std::string& folder, std::vector<std::string>* names, std::string* why) {
  names->clear();
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(SystemPath(folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    *why = SystemErrorText(GetLastError());
    return false;
  }
  do {
    // This also drops the "." and ".." entries.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names->push_back(Utf8Text(found.cFileName));
  } while (FindNextFileW(search, &found));
  // Taken before FindClose, which may change it.
  const DWORD error = GetLastError();
  FindClose(search);
  if (error == ERROR_NO_MORE_FILES) return true;
  *why = SystemErrorText(error);
  return false;
}
