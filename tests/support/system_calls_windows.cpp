/*
 * Does the same work through the Windows API. Folders are made and removed under the names
 * LongName gives; RemoveTree settles what the top entry is and leaves a real folder's contents to
 * RemoveTreeAt, which calls itself for each subfolder. The two holds differ only in the sharing
 * they ask of Hold, and end when their object closes the handle.
 */
#include <windows.h>

#include <cstdlib>

#include "platform/machine/wide_text.h"
#include "support/system_calls.h"

bool OnWindows() {
  return true;
}

bool MakeFifo(const std::string&) {
  return false;
}

void SetEnvironment(const char* name, const char* value) {
  // _putenv_s removes a variable given an empty value, so "" unsets it here just as null does.
  _putenv_s(name, value ? value : "");
}

namespace {

std::wstring LongName(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return SystemPath(std::string(name.begin(), name.end()));
}

// A link to a folder is removed as the link, never followed.
void RemoveTreeAt(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring entry = folder + L"\\" + name;
      const DWORD attributes = found.dwFileAttributes;
      // DeleteFileW refuses a read-only file, so the mark is cleared first, leaving the other
      // attributes as they were.
      if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(entry.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
      // Going into a reparse point, such as a junction, would delete files outside the tree.
      if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        RemoveTreeAt(entry);
      else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveDirectoryW(entry.c_str());
      else
        DeleteFileW(entry.c_str());
    } while (FindNextFileW(search, &found));
    // Closed before the folder is removed, since an open search keeps the folder in use.
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

bool MakeFolder(const std::filesystem::path& folder) {
  return CreateDirectoryW(LongName(folder).c_str(), nullptr) != 0 ||
         GetLastError() == ERROR_ALREADY_EXISTS;
}

// Each name is found in the folder named, so the walk goes only down and ends.
void RemoveTree(const std::filesystem::path& folder) {
  std::wstring name = LongName(folder);
  while (name.size() > 1 && (name.back() == L'\\' || name.back() == L'/')) name.pop_back();
  const DWORD attributes = GetFileAttributesW(name.c_str());
  // Nothing there is no error: a ScratchFolder clears its name before first making it.
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    DeleteFileW(name.c_str());
    return;
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    RemoveDirectoryW(name.c_str());
    return;
  }
  RemoveTreeAt(name);
}

bool RunningAsRoot() {
  return false;
}

const char* NullDevice() {
  return "NUL";
}

namespace {

class OpenFile : public HeldFile {
 public:
  explicit OpenFile(HANDLE handle) : handle_(handle) {}
  ~OpenFile() override { CloseHandle(handle_); }

 private:
  HANDLE handle_;
};

std::unique_ptr<HeldFile> Hold(const std::string& path, DWORD share) {
  const HANDLE handle = CreateFileW(WideText(path).c_str(), GENERIC_READ, share, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<OpenFile>(handle);
}

}  // namespace

// A save holds its temporary shared only for the move over its target.
std::unique_ptr<HeldFile> HoldAsASaveDoes(const std::string& path) {
  // While this is held, others may rename or delete the file, but opening it to read or write
  // fails.
  return Hold(path, FILE_SHARE_DELETE);
}

std::unique_ptr<HeldFile> HoldUnshared(const std::string& path) {
  // Sharing nothing makes every other open for reading, writing or deleting fail until the handle
  // is closed.
  return Hold(path, 0);
}
