// Replacing a file as a whole: the new contents go into a fresh file in the
// same folder, which is flushed to disk and then renamed over the old one.
// A rename within one file system is atomic, so a reader sees either the
// old file or the new one, never a part.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/machine.h"
#include "platform/machine/machine_state.h"

namespace {

std::string FolderOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

// The new file gets the old one's permissions, or those a newly created
// file would get.
mode_t ModeForNewFile(const std::string& name) {
  struct stat old;
  if (stat(name.c_str(), &old) == 0) return old.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    ssize_t written = write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool ReplaceFileAtomically(std::string_view name, std::string_view contents, std::string* why) {
  std::string target(name);
  auto fail = [why](int error) {
    if (why) *why = std::strerror(error);
    return false;
  };
  if (target.empty()) return fail(ENOENT);

  std::string folder = FolderOf(target);
  std::string pattern = folder + "/." + target.substr(target.rfind('/') + 1) + ".XXXXXX";
  std::vector<char> tempName(pattern.begin(), pattern.end());
  tempName.push_back('\0');
  int fd = mkstemp(tempName.data());
  if (fd < 0) return fail(errno);

  bool written =
      fchmod(fd, ModeForNewFile(target)) == 0 && WriteAll(fd, contents) && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && rename(tempName.data(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    unlink(tempName.data());
    return fail(error);
  }
  SyncFolder(folder);
  if (Machine.frontend) Machine.frontend->FileReplaced();
  return true;
}
