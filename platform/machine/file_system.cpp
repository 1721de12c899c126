// The files of the game: data files read without ever waiting and never
// more than asked for, and a file replaced as a whole. The new contents go
// into a fresh file in the same folder, which is flushed to disk and then
// renamed over the old one. A rename within one file system is atomic, so
// a reader sees either the old file or the new one, never a part.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/machine.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/save_temporary.h"

namespace {

// Names reach the system as C strings, so a name ends at its first NUL,
// the same for reading and for writing.
std::string SystemName(std::string_view name) {
  return std::string(name.substr(0, name.find('\0')));
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

int OpenWithoutWaiting(const std::string& name) {
  return open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

std::string FolderOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

std::string BaseOf(const std::string& name) {
  return name.substr(name.rfind('/') + 1);
}

// Follows symlinks to the entry they finally name, which may not exist yet.
bool FollowLinks(std::string* name, int* error) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat entry;
    if (lstat(name->c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return true;
    std::vector<char> target(static_cast<std::size_t>(std::max<off_t>(entry.st_size, 255)) + 2);
    ssize_t length = readlink(name->c_str(), target.data(), target.size() - 1);
    if (length < 0) {
      *error = errno;
      return false;
    }
    std::string next(target.data(), static_cast<std::size_t>(length));
    if (next.empty()) {
      *error = ENOENT;
      return false;
    }
    *name = next[0] == '/' || name->find('/') == std::string::npos ? next
                                                                   : FolderOf(*name) + "/" + next;
  }
  *error = ELOOP;
  return false;
}

// An existing entry may be replaced only when it is a regular file that
// can be read: its contents are then not lost to anything but the new ones.
// *mode is what the new file gets: the old one's permissions, or those a
// newly created file would get.
bool MayReplace(const std::string& name, mode_t* mode, std::string* why) {
  FileDescriptor fd(OpenWithoutWaiting(name));
  if (fd.get() < 0) {
    if (errno != ENOENT) {
      *why = std::strerror(errno);
      return false;
    }
    const mode_t mask = umask(0);
    umask(mask);
    *mode = 0666 & ~mask;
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

// A save cut short (the program killed) leaves its temporary behind; the
// next save removes it. Only regular files of exactly this file's
// temporary pattern are touched, and none that a save running beside this
// one (another game in the same folder) still holds locked.
void RemoveStaleTemporaries(const std::string& folder, const std::string& base) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    std::string path = folder + "/" + entry->d_name;
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat status;
    if (fd.get() >= 0 && fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode) &&
        flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
      unlink(path.c_str());
  }
  closedir(dir);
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
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

FileRead ReadRegularFile(std::string_view name, std::size_t maxBytes, std::string* data,
                         std::string* why) {
  data->clear();
  std::string path = SystemName(name);
  if (path.empty()) return FileRead::Missing;
  FileDescriptor fd(OpenWithoutWaiting(path));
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
    ssize_t got = read(fd.get(), buffer, std::min(sizeof buffer, maxBytes - data->size()));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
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

  std::string folder = FolderOf(target);
  std::string base = BaseOf(target);
  RemoveStaleTemporaries(folder, base);
  std::string pattern = folder + "/." + base + ".XXXXXX";
  std::vector<char> tempName(pattern.begin(), pattern.end());
  tempName.push_back('\0');
  int fd = mkstemp(tempName.data());
  if (fd < 0) return fail(errno);
  // Locked until it has its name, so that no other save takes it for stale;
  // the lock lives as long as its second descriptor.
  FileDescriptor lock(dup(fd));
  if (lock.get() >= 0) flock(lock.get(), LOCK_EX);

  bool written = fchmod(fd, mode) == 0 && WriteAll(fd, contents) && fsync(fd) == 0;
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
