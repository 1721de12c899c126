// The files of the game: data files read without ever waiting and never
// more than asked for, and a file replaced as a whole. The new contents go
// into a fresh file in the same folder, which is flushed to disk and then
// renamed over the old one. A rename within one file system is atomic, so
// a reader sees either the old file or the new one, never a part.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "core/machine.h"
#include "platform/machine/file_steps.h"

namespace {

// An existing entry may be replaced only when it is a regular file that
// can be read: its contents are then not lost to anything but the new ones.
// *mode is what the new file gets: the old one's permissions, or those a
// newly created file would get.
bool MayReplace(const std::string& name, mode_t* mode, std::string* why) {
  FileDescriptor fd(Retried([&] { return OpenWithoutWaiting(name); }));
  if (fd.get() < 0) {
    if (errno != ENOENT) {
      *why = std::strerror(errno);
      return false;
    }
    *mode = NewFileMode();
    return true;
  }
  struct stat status;
  if (fstat(fd.get(), &status) != 0) {
    *why = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    *why = "not a regular file";
    return false;
  }
  *mode = status.st_mode & 07777;
  return true;
}

}  // namespace

bool EntryExists(std::string_view name) {
  const std::string path = SystemName(name);
  struct stat status;
  return !path.empty() && lstat(path.c_str(), &status) == 0;
}

bool RemoveFile(std::string_view name) {
  const std::string path = SystemName(name);
  struct stat status;
  if (path.empty() || lstat(path.c_str(), &status) != 0) return true;
  if (S_ISDIR(status.st_mode)) return false;
  return unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool MakeFolder(std::string_view name, std::string* why) {
  why->clear();
  const std::string path = SystemName(name);
  if (path.empty()) {
    *why = "no name";
    return false;
  }
  if (mkdir(path.c_str(), 0777) == 0) return true;
  if (errno != EEXIST) *why = std::strerror(errno);
  return false;
}

FileRead ReadRegularFile(std::string_view name, std::size_t maxBytes, std::string* data,
                         std::string* why) {
  data->clear();
  std::string path = SystemName(name);
  if (path.empty()) return FileRead::Missing;
  FileDescriptor fd(Retried([&] { return OpenWithoutWaiting(path); }));
  if (fd.get() < 0) {
    int error = errno;
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return FileRead::Missing;
    if (!S_ISREG(status.st_mode)) return FileRead::NotRegular;
    *why = std::strerror(error);
    return FileRead::Refused;
  }
  struct stat status;
  if (fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return FileRead::NotRegular;
  data->reserve(std::min<std::size_t>(static_cast<std::size_t>(status.st_size), maxBytes));
  char buffer[65536];
  while (data->size() < maxBytes) {
    ssize_t got = Retried(
        [&] { return read(fd.get(), buffer, std::min(sizeof buffer, maxBytes - data->size())); });
    if (got == 0) break;
    if (got < 0) {
      *why = std::strerror(errno);
      data->clear();
      return FileRead::Refused;
    }
    data->append(buffer, static_cast<std::size_t>(got));
  }
  return FileRead::Read;
}

bool ReplaceFileAtomically(std::string_view name, std::string_view contents, std::string* why) {
  std::string target = SystemName(name);
  auto fail = [why](int error) {
    if (why) *why = std::strerror(error);
    return false;
  };
  if (target.empty()) return fail(ENOENT);
  int linkError = 0;
  if (!FollowLinks(&target, &linkError)) return fail(linkError);
  std::string refusal;
  mode_t mode = 0;
  if (!MayReplace(target, &mode, &refusal)) {
    if (why) *why = refusal;
    return false;
  }
  std::string temporary;
  FileDescriptor lock;
  if (!WriteTemporary(target, contents, mode, &temporary, &lock)) return fail(errno);
  if (!RenamedOver(temporary, target)) return fail(errno);
  return true;
}
