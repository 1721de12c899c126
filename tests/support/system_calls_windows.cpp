/*
 * Answers the same questions on Windows, where the tests get no FIFO and no root. Both holds open
 * an existing file for reading and differ only in the sharing they allow; the object returned owns
 * the handle and closes it.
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
  // An empty value makes _putenv_s remove the variable, so null and "" do the same here.
  _putenv_s(name, value ? value : "");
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
  // CreateFileW reports failure with this value, not with null.
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<OpenFile>(handle);
}

}  // namespace

// A save holds its temporary shared only for the move over its target.
std::unique_ptr<HeldFile> HoldAsASaveDoes(const std::string& path) {
  return Hold(path, FILE_SHARE_DELETE);
}

std::unique_ptr<HeldFile> HoldUnshared(const std::string& path) {
  return Hold(path, 0);
}
