/*
 * Does the tests' system work with POSIX calls and the standard library, telling of failure by
 * false or null, or not at all for a removal. A hold is a descriptor with a lock on it, and lasts
 * as long as its object.
 */
#include "support/system_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

bool OnWindows() {
  return false;
}

bool MakeFifo(const std::string& path) {
  return mkfifo(path.c_str(), 0600) == 0;
}

void SetEnvironment(const char* name, const char* value) {
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

bool MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directory(folder, error);
  return !error;
}

void RemoveTree(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

bool RunningAsRoot() {
  return geteuid() == 0;
}

const char* NullDevice() {
  return "/dev/null";
}

namespace {

class LockedFile : public HeldFile {
 public:
  explicit LockedFile(int fd) : fd_(fd) {}
  ~LockedFile() override { close(fd_); }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<HeldFile> HoldAsASaveDoes(const std::string& path) {
  // Without O_CLOEXEC a program started meanwhile would inherit the descriptor, and with it the
  // lock, which could then outlast the LockedFile.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // Waits while another holder has the lock.
  if (flock(fd, LOCK_EX) != 0) {
    close(fd);
    return nullptr;
  }
  return std::make_unique<LockedFile>(fd);
}

std::unique_ptr<HeldFile> HoldUnshared(const std::string&) {
  return nullptr;
}
