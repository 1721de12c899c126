#include "platform/machine/file_steps_windows.h"

#include <cctype>
#include <random>

#include "platform/machine/save_temporary.h"
#include "platform/machine/wide_text.h"

namespace {

void (*TellReplaced)() = nullptr;

}  // namespace

void WhenFileReplaced(void (*tell)()) {
  TellReplaced = tell;
}

bool Handle::Close() {
  const bool closed = !Valid() || CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  return closed;
}

std::string SystemName(std::string_view name) {
  return std::string(name.substr(0, name.find('\0')));
}

namespace {

// The folder part with its slash ("" for a name in the current folder,
// "C:" for one in a drive's current folder).
std::string FolderPrefixOf(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) return name.substr(0, slash + 1);
  if (name.size() >= 2 && name[1] == ':') return name.substr(0, 2);
  return {};
}

std::string BaseOf(const std::string& name) {
  return name.substr(FolderPrefixOf(name).size());
}

// A save cut short leaves its temporary behind; the next save removes it.
// A save running beside this one holds its temporary open, unshared, so
// only those that nobody holds open here, and they go when closed.
void RemoveStaleTemporaries(const std::string& prefix, const std::string& base) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(SystemPath(prefix + "." + base + ".*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
      continue;
    const std::string entry = Utf8Text(found.cFileName);
    if (!IsTemporaryOf(entry, base)) continue;
    Handle stale(CreateFileW(SystemPath(prefix + entry).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

HANDLE CreateTemporary(const std::string& target, std::string* name) {
  static constexpr char Letters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device device;
  std::mt19937 pick(device());
  std::uniform_int_distribution<std::size_t> letter(0, sizeof Letters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string unique(SaveTemporaryUnique, ' ');
    for (char& c : unique) c = Letters[letter(pick)];
    *name = FolderPrefixOf(target) + "." + BaseOf(target) + "." + unique;
    // Readers may open it once it has the target's name, before it is
    // closed; no other save may (they ask for it unshared).
    HANDLE file = CreateFileW(SystemPath(*name).c_str(), GENERIC_WRITE | DELETE,
                              FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view contents) {
  while (!contents.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size(), 1 << 20));
    DWORD written = 0;
    if (!WriteFile(file, contents.data(), chunk, &written, nullptr)) return false;
    contents.remove_prefix(written);
  }
  return true;
}

// Removes the temporary, keeping the error that ended the save.
void Discard(Handle* file, const std::string& temporary) {
  const DWORD error = GetLastError();
  file->Close();
  DeleteFileW(SystemPath(temporary).c_str());
  SetLastError(error);
}

}  // namespace

bool IsDeviceName(const std::string& name) {
  // Windows reads the device's name up to an extension or a colon ("CON:"
  // is the console too), without the blanks before it.
  const std::string base = BaseOf(name);
  std::string stem = base.substr(0, base.find_first_of(".:"));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" ||
      stem == "CONOUT$")
    return true;
  if (!stem.starts_with("COM") && !stem.starts_with("LPT")) return false;
  // A port's number is a digit, the superscript ones (UTF-8 ¹ ² ³) among them.
  const std::string number = stem.substr(3);
  return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xc2\xb9" ||
         number == "\xc2\xb2" || number == "\xc2\xb3";
}

HANDLE OpenForReading(const std::string& name) {
  return CreateFileW(SystemPath(name).c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsRegular(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsMissingError(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::string FinalName(const std::string& name) {
  const DWORD attributes = GetFileAttributesW(SystemPath(name).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return name;
  Handle file(OpenForReading(name));
  if (!file.Valid()) return name;
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()), 0);
    if (length == 0) return name;
    if (length < final.size()) {
      final.resize(length);
      return Utf8Text(final);
    }
    final.resize(length + 1);
  }
}

bool WriteTemporary(const std::string& target, std::string_view contents, std::string* temporary,
                    Handle* file) {
  RemoveStaleTemporaries(FolderPrefixOf(target), BaseOf(target));
  file->Reset(CreateTemporary(target, temporary));
  if (!file->Valid()) return false;
  if (WriteAll(file->get(), contents) && FlushFileBuffers(file->get())) return true;
  Discard(file, *temporary);
  return false;
}

bool MovedOver(Handle* file, const std::string& temporary, const std::string& target,
               bool replace) {
  // Windows moves a file that is open when it was opened for that: the
  // temporary stays held until it has its name. It replaces no file that
  // is open, though: a reader holds one for a moment, so the move is tried
  // again for a second before the save gives up.
  const DWORD how = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  for (int tries = 1;; ++tries) {
    if (MoveFileExW(SystemPath(temporary).c_str(), SystemPath(target).c_str(), how)) break;
    const DWORD error = GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || tries == 100) {
      Discard(file, temporary);
      return false;
    }
    Sleep(10);
  }
  if (!file->Close()) return false;
  if (TellReplaced) TellReplaced();
  return true;
}
