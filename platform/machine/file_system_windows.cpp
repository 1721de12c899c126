// The files of the game on Windows, as on Linux: data files read without
// ever waiting and never more than asked for, and a file replaced as a
// whole through a fresh file in the same folder that is flushed and then
// moved over the old one. Names are UTF-8, taken to the system as UTF-16;
// either slash separates folders. A device name (CON, NUL, COM1, ...) is
// never opened: it is no file, and opening some of them waits.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <string>

#include "core/machine.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/save_temporary.h"
#include "platform/machine/wide_text.h"

namespace {

// Names end at their first NUL, the same for reading and for writing.
std::string SystemName(std::string_view name) {
  return std::string(name.substr(0, name.find('\0')));
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Close() {
    const bool closed = !valid() || CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

std::size_t LastSlash(const std::string& name) {
  return name.find_last_of("/\\");
}

// The folder part with its slash ("" for a name in the current folder,
// "C:" for one in a drive's current folder), and the name without it.
std::string FolderPrefixOf(const std::string& name) {
  const std::size_t slash = LastSlash(name);
  if (slash != std::string::npos) return name.substr(0, slash + 1);
  if (name.size() >= 2 && name[1] == ':') return name.substr(0, 2);
  return {};
}

std::string BaseOf(const std::string& name) {
  return name.substr(FolderPrefixOf(name).size());
}

// CON, NUL, COM1, aux.txt, ...: Windows takes these for devices in every
// folder, with any extension.
bool IsDeviceName(const std::string& name) {
  std::string stem = BaseOf(name).substr(0, BaseOf(name).find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" ||
      stem == "CONOUT$")
    return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '0' && stem[3] <= '9';
}

HANDLE OpenForReading(const std::wstring& name) {
  return CreateFileW(name.c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsRegular(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsMissingError(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// An existing entry may be replaced only when it is a regular file that
// can be read: its contents are then not lost to anything but the new ones.
bool MayReplace(const std::string& name, std::string* why) {
  if (IsDeviceName(name)) {
    *why = "not a regular file";
    return false;
  }
  Handle file(OpenForReading(WideText(name)));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    if (IsMissingError(error)) return true;
    const DWORD attributes = GetFileAttributesW(WideText(name).c_str());
    *why = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
               ? "not a regular file"
               : SystemErrorText(error);
    return false;
  }
  if (!IsRegular(file.get())) {
    *why = "not a regular file";
    return false;
  }
  return true;
}

// A link is written through: the entry it finally names is replaced.
std::string FinalName(const std::string& name) {
  const DWORD attributes = GetFileAttributesW(WideText(name).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return name;
  Handle file(OpenForReading(WideText(name)));
  if (!file.valid()) return name;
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

// A save cut short leaves its temporary behind; the next save removes it.
// A save running beside this one holds its temporary open, unshared, so
// only those nobody holds can be opened here, and they go when closed.
void RemoveStaleTemporaries(const std::string& prefix, const std::string& base) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(WideText(prefix + "." + base + ".*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
      continue;
    const std::string entry = Utf8Text(found.cFileName);
    if (!IsTemporaryOf(entry, base)) continue;
    Handle stale(CreateFileW(WideText(prefix + entry).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// A fresh temporary beside the target, created exclusively and held open
// unshared but for the move over the target.
HANDLE CreateTemporary(const std::string& prefix, const std::string& base, std::string* name) {
  static constexpr char Letters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device device;
  std::mt19937 pick(device());
  std::uniform_int_distribution<std::size_t> letter(0, sizeof Letters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string unique(SaveTemporaryUnique, ' ');
    for (char& c : unique) c = Letters[letter(pick)];
    *name = prefix + "." + base + "." + unique;
    HANDLE file = CreateFileW(WideText(*name).c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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

}  // namespace

FileRead ReadRegularFile(std::string_view name, std::size_t maxBytes, std::string* data,
                         std::string* why) {
  data->clear();
  const std::string path = SystemName(name);
  if (path.empty()) return FileRead::Missing;
  if (IsDeviceName(path)) return FileRead::NotRegular;
  const std::wstring wide = WideText(path);
  Handle file(OpenForReading(wide));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return FileRead::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileRead::NotRegular;
    *why = SystemErrorText(error);
    return FileRead::Refused;
  }
  if (!IsRegular(file.get())) return FileRead::NotRegular;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file.get(), &size))
    data->reserve(std::min<std::size_t>(static_cast<std::size_t>(size.QuadPart), maxBytes));
  char buffer[65536];
  while (data->size() < maxBytes) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min(sizeof buffer, maxBytes - data->size()));
    if (!ReadFile(file.get(), buffer, want, &got, nullptr)) {
      *why = SystemErrorText(GetLastError());
      data->clear();
      return FileRead::Refused;
    }
    if (got == 0) break;
    data->append(buffer, got);
  }
  return FileRead::Read;
}

bool ReplaceFileAtomically(std::string_view name, std::string_view contents, std::string* why) {
  auto fail = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  std::string target = SystemName(name);
  if (target.empty()) return fail(std::strerror(ENOENT));
  target = FinalName(target);
  std::string refusal;
  if (!MayReplace(target, &refusal)) return fail(refusal);

  const std::string prefix = FolderPrefixOf(target);
  const std::string base = BaseOf(target);
  RemoveStaleTemporaries(prefix, base);
  std::string temporary;
  Handle file(CreateTemporary(prefix, base, &temporary));
  if (!file.valid()) return fail(SystemErrorText(GetLastError()));
  // Windows moves a file that is open when it was opened for that: the
  // temporary stays held until it has its name, so no other save takes it
  // for stale.
  if (!WriteAll(file.get(), contents) || !FlushFileBuffers(file.get()) ||
      !MoveFileExW(WideText(temporary).c_str(), WideText(target).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    file.Close();
    DeleteFileW(WideText(temporary).c_str());
    return fail(SystemErrorText(error));
  }
  if (!file.Close()) return fail(SystemErrorText(GetLastError()));
  if (Machine.frontend) Machine.frontend->FileReplaced();
  return true;
}
