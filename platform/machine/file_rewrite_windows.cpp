// Windows: a file rewritten from what it holds now, as on Linux. Windows
// replaces no file that is open, so the lock cannot be the file's own: it
// is a mutex named after the file's full name, which a second game saving
// the same file waits for. A file that is not there yet is made by a move
// that replaces nothing, which fails when something else made it meanwhile;
// then that one is read and rewritten. A file whose folder may not be
// written is not saved: Windows offers no safe write in place.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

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
  bool Held() const { return held_; }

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

// One save of the file, round by round: a round reads the file as it
// stands and replaces it, or finds that something else made it meanwhile
// and leaves the next round to read that one.
class Rewriting {
 public:
  Rewriting(std::string target, const FileRewrite& rewrite, std::string* why)
      : target_(std::move(target)), rewrite_(rewrite), why_(why) {}

  FileSave Say(FileSave outcome, const std::string& reason) {
    if (why_) *why_ = reason;
    return outcome;
  }
  FileSave SayError(FileSave outcome, DWORD error) { return Say(outcome, SystemErrorText(error)); }

  // The save's outcome, or none when another round is wanted.
  std::optional<FileSave> Round(std::size_t maxBytes) {
    Handle file(OpenForReading(target_));
    if (!file.Valid()) return Missing(GetLastError());
    if (!IsRegular(file.get())) return Say(FileSave::NeverReplaced, "not a regular file");
    std::string current;
    if (!ReadAll(file.get(), maxBytes + 1, &current))
      return SayError(FileSave::Failed, GetLastError());
    file.Close();
    if (current.size() > maxBytes)
      return Say(FileSave::NeverReplaced, "larger than " + SizeText(maxBytes));
    const std::optional<std::string> contents = rewrite_(current, true);
    if (!contents || *contents == current) return FileSave::Left;
    std::string temporary;
    Handle written;
    if (!WriteTemporary(target_, *contents, &temporary, &written) ||
        !MovedOver(&written, temporary, target_, true))
      return SayError(FileSave::Failed, GetLastError());
    return FileSave::Saved;
  }

 private:
  // The file could not be opened (error): made anew when it is not there.
  std::optional<FileSave> Missing(DWORD error) {
    const DWORD attributes = GetFileAttributesW(SystemPath(target_).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return Say(FileSave::NeverReplaced, "not a regular file");
    if (!IsMissingError(error) || error == ERROR_PATH_NOT_FOUND)
      return SayError(Passing(error) ? FileSave::Failed : FileSave::NeverReplaced, error);
    const std::optional<std::string> contents = rewrite_("", false);
    if (!contents) return FileSave::Left;
    std::string temporary;
    Handle written;
    if (!WriteTemporary(target_, *contents, &temporary, &written))
      return SayError(FileSave::Failed, GetLastError());
    if (MovedOver(&written, temporary, target_, false)) return FileSave::Saved;
    const DWORD failure = GetLastError();
    if (failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS) return std::nullopt;
    return SayError(FileSave::Failed, failure);
  }

  const std::string target_;
  const FileRewrite& rewrite_;
  std::string* const why_;
};

}  // namespace

FileSave RewriteFile(std::string_view name, std::size_t maxBytes, const FileRewrite& rewrite,
                     std::string* why) {
  std::string target = SystemName(name);
  if (target.empty()) {
    if (why) *why = std::strerror(ENOENT);
    return FileSave::NeverReplaced;
  }
  target = FinalName(target);
  Rewriting rewriting(target, rewrite, why);
  if (IsDeviceName(target)) return rewriting.Say(FileSave::NeverReplaced, "not a regular file");

  const SaveLock lock(target);
  if (!lock.Held()) return rewriting.SayError(FileSave::Failed, GetLastError());
  for (int round = 0; round < 1000; ++round)
    if (const std::optional<FileSave> saved = rewriting.Round(maxBytes)) return *saved;
  return rewriting.Say(FileSave::Failed, "the file kept changing under the save");
}
