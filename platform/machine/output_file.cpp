/*
 * Creates and removes output files through the C library and POSIX calls, with failures told by
 * errno or its text.
 */
#include "platform/machine/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::FILE* OpenOutputFile(const std::string& name) {
  return std::fopen(name.c_str(), "w");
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
