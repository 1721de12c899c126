// The files of the game on Windows, as on Linux: data files read without
// ever waiting and never more than asked for, and a file replaced as a
// whole through a fresh file in the same folder that is flushed and then
// moved over the old one.
#include <algorithm>
#include <cstring>

#include "core/machine.h"
#include "platform/machine/file_steps_windows.h"
#include "platform/machine/wide_text.h"

namespace {

// An existing entry may be replaced only when it is a regular file that
// can be read: its contents are then not lost to anything but the new ones.
bool MayReplace(const std::string& name, std::string* why) {
  if (IsDeviceName(name)) {
    *why = "not a regular file";
    return false;
  }
  Handle file(OpenForReading(name));
  if (!file.Valid()) {
    const DWORD error = GetLastError();
    if (IsMissingError(error)) return true;
    const DWORD attributes = GetFileAttributesW(SystemPath(name).c_str());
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

}  // namespace

// A device name is an entry in every folder, as a device is in /dev.
bool EntryExists(std::string_view name) {
  const std::string path = SystemName(name);
  return !path.empty() && (IsDeviceName(path) ||
                           GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES);
}

bool RemoveFile(std::string_view name) {
  const std::string path = SystemName(name);
  if (path.empty() || IsDeviceName(path)) return true;
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  return DeleteFileW(SystemPath(path).c_str()) != 0 || IsMissingError(GetLastError());
}

bool MakeFolder(std::string_view name, std::string* why) {
  why->clear();
  const std::string path = SystemName(name);
  if (path.empty() || IsDeviceName(path)) {
    *why = path.empty() ? "no name" : "a device's name";
    return false;
  }
  if (CreateDirectoryW(SystemPath(path).c_str(), nullptr) != 0) return true;
  const DWORD error = GetLastError();
  if (error != ERROR_ALREADY_EXISTS) *why = SystemErrorText(error);
  return false;
}

FileRead ReadRegularFile(std::string_view name, std::size_t maxBytes, std::string* data,
                         std::string* why) {
  data->clear();
  const std::string path = SystemName(name);
  if (path.empty()) return FileRead::Missing;
  if (IsDeviceName(path)) return FileRead::NotRegular;
  Handle file(OpenForReading(path));
  if (!file.Valid()) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return FileRead::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileRead::NotRegular;
    *why = SystemErrorText(error);
    return FileRead::Refused;
  }
  if (!IsRegular(file.get())) return FileRead::NotRegular;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file.get(), &size))
    data->reserve(std::min(static_cast<std::size_t>(size.QuadPart), maxBytes));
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
  std::string temporary;
  Handle file;
  if (!WriteTemporary(target, contents, &temporary, &file) ||
      !MovedOver(&file, temporary, target, true))
    return fail(SystemErrorText(GetLastError()));
  return true;
}
