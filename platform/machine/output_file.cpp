#include "platform/machine/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

// A FIFO is opened without waiting: one that no program reads fails at
// once (ENXIO) rather than holding the run. Its reader may go before the
// run ends: a write then fails as any other (EPIPE), said and exit code 1,
// not the end of the program by SIGPIPE.
std::FILE* OpenOutputFile(const std::string& name) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat opened;
  if (::fstat(fd, &opened) == 0 && S_ISFIFO(opened.st_mode)) std::signal(SIGPIPE, SIG_IGN);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "w");
  if (!file) ::close(fd);
  return file;
}

bool CreateNewFile(const std::string& name, bool* exists, std::string* why) {
  *exists = false;
  // O_EXCL makes the check and the creation one step, so of two runs after the same name only one
  // gets it.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno == EEXIST)
    *exists = true;
  else
    *why = std::strerror(errno);
  return false;
}

void RemoveFile(const std::string& name) {
  ::unlink(name.c_str());
}
