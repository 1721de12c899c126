/*
 * Replaces a file in one step: the new contents are finished and flushed under a temporary name
 * before rename puts them in place, so a failure on the way leaves the old file untouched.
 */
#include "platform/host/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = write(fd, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure, or the loop could spin for ever.
    if (written <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool WritePrivateFile(const std::string& path, std::string_view contents, std::string* why) {
  std::string temporary = path + ".XXXXXX";
  // mkstemp makes the file for its owner alone (0600), whatever the umask.
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, contents) && fsync(fd) == 0;
  // Kept now because close may overwrite errno.
  const int error = errno;
  written = close(fd) == 0 && written;
  if (written && rename(temporary.c_str(), path.c_str()) == 0) return true;
  *why = std::strerror(written ? errno : error);
  unlink(temporary.c_str());
  return false;
}
