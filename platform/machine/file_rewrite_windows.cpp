// Windows: a file rewritten from what it holds now, as on Linux. Windows
// replaces no file that is open, so the lock cannot be the file's own: it
// is a mutex named after the file's full name, which a second game saving
// the same file waits for. A file that is not there yet is made by a move
// that replaces nothing, which fails when something else made it meanwhile;
// then that one is read and rewritten. A file whose folder may not be
// written is not saved: Windows offers no safe write in place.
#include <cstdint>
#include <cstring>

#include "core/machine.h"
#include "platform/machine/file_steps_windows.h"
#include "platform/machine/size_text.h"
#include "platform/machine/wide_text.h"

namespace {

// Errors after which the same save may well work the next time.
bool Passing(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ||
         error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY ||
         error == ERROR_TOO_MANY_OPEN_FILES;
}

// Held while one save of the file runs: every program saving it, in this
// session, takes the same mutex, named by the file's full name in lower
// case (Windows' names are the same in either case).
class SaveLock {
 public:
  explicit SaveLock(const std::string& target) {
    std::wstring full(MAX_PATH, L'\0');
    const std::wstring name = WideText(target);
    DWORD length =
        GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
      full.resize(length);
      length = GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
    }
    full.resize(length);
    CharLowerBuffW(full.data(), static_cast<DWORD>(full.size()));
    std::uint64_t hash = 14695981039346656037ull;
    for (wchar_t c : full) hash = (hash ^ static_cast<std::uint16_t>(c)) * 1099511628211ull;
    const std::wstring mutexName = L"Local\\flonkard-save-" + std::to_wstring(hash);
    mutex_ = CreateMutexW(nullptr, FALSE, mutexName.c_str());
    if (mutex_) {
      const DWORD waited = WaitForSingleObject(mutex_, INFINITE);
      // A game that ended while it saved leaves the mutex abandoned: its
      // save never reached the file's name, so this one may go on.
      held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
  }
  ~SaveLock() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
  }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  bool held() const { return held_; }

 private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
};

bool ReadAll(HANDLE file, std::size_t limit, std::string* data) {
  data->clear();
  char buffer[65536];
  while (data->size() < limit) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min(sizeof buffer, limit - data->size()));
    if (!ReadFile(file, buffer, want, &got, nullptr)) return false;
    if (got == 0) break;
    data->append(buffer, got);
  }
  return true;
}

}  // namespace

FileSave RewriteFile(std::string_view name, std::size_t maxBytes, const FileRewrite& rewrite,
                     std::string* why) {
  auto say = [why](FileSave outcome, const std::string& reason) {
    if (why) *why = reason;
    return outcome;
  };
  auto sayError = [&](FileSave outcome, DWORD error) {
    return say(outcome, SystemErrorText(error));
  };
  std::string target = SystemName(name);
  if (target.empty()) return say(FileSave::NeverReplaced, std::strerror(ENOENT));
  target = FinalName(target);
  if (IsDeviceName(target)) return say(FileSave::NeverReplaced, "not a regular file");

  const SaveLock lock(target);
  if (!lock.held()) return sayError(FileSave::Failed, GetLastError());
  for (int round = 0; round < 1000; ++round) {
    Handle file(OpenForReading(target));
    std::string temporary;
    Handle written;
    if (!file.valid()) {
      const DWORD error = GetLastError();
      const DWORD attributes = GetFileAttributesW(SystemPath(target).c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return say(FileSave::NeverReplaced, "not a regular file");
      if (!IsMissingError(error) || error == ERROR_PATH_NOT_FOUND)
        return sayError(Passing(error) ? FileSave::Failed : FileSave::NeverReplaced, error);
      const std::optional<std::string> contents = rewrite("", false);
      if (!contents) return FileSave::Left;
      if (!WriteTemporary(target, *contents, &temporary, &written))
        return sayError(FileSave::Failed, GetLastError());
      if (MovedOver(&written, temporary, target, false)) return FileSave::Saved;
      const DWORD failure = GetLastError();
      if (failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS) continue;
      return sayError(FileSave::Failed, failure);
    }
    if (!IsRegular(file.get())) return say(FileSave::NeverReplaced, "not a regular file");
    std::string current;
    if (!ReadAll(file.get(), maxBytes + 1, &current))
      return sayError(FileSave::Failed, GetLastError());
    file.Close();
    if (current.size() > maxBytes)
      return say(FileSave::NeverReplaced, "larger than " + SizeText(maxBytes));
    const std::optional<std::string> contents = rewrite(current, true);
    if (!contents || *contents == current) return FileSave::Left;
    if (!WriteTemporary(target, *contents, &temporary, &written) ||
        !MovedOver(&written, temporary, target, true))
      return sayError(FileSave::Failed, GetLastError());
    return FileSave::Saved;
  }
  return say(FileSave::Failed, "the file kept changing under the save");
}
