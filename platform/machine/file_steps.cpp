/*
 * These steps write a new file beside its target and then give it the target's name.
 * WriteTemporary clears leftovers, makes a locked temporary, fills it and flushes it; RenamedOver
 * then puts it in place, and Replaced flushes the folder and calls the function set by
 * WhenFileReplaced. The caller must keep the lock descriptor open across both calls. Failures are
 * reported through errno, so clean-up code saves it and puts it back.
 */
#include "platform/machine/file_steps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/machine/machine_state.h"
#include "platform/machine/save_temporary.h"

namespace {

void (*TellReplaced)() = nullptr;

}  // namespace

void WhenFileReplaced(void (*tell)()) {
  TellReplaced = tell;
}

// The member is cleared before the system call, so the destructor or a later Reset cannot close a
// number the system has since given to another file.
bool FileDescriptor::Close() {
  if (fd_ < 0) return true;
  const int fd = fd_;
  fd_ = -1;
  return close(fd) == 0 || errno == EINTR;
}

std::string SystemName(std::string_view name) {
  return std::string(name.substr(0, name.find('\0')));
}

// "save" gives ".", "/save" gives "/" and "games/save" gives "games", so a slash and a base name
// can always be appended.
std::string FolderOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

// Without a slash, rfind gives npos, and adding 1 wraps to 0: the whole name is kept.
std::string BaseOf(const std::string& name) {
  return name.substr(name.rfind('/') + 1);
}

int OpenWithoutWaiting(const std::string& name) {
  return open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool FollowLinks(std::string* name, int* error) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat entry;
    // A failing lstat also ends the walk with success; an entry that does not exist yet is a valid
    // final name.
    if (Retried([&] { return lstat(name->c_str(), &entry); }) != 0 || !S_ISLNK(entry.st_mode))
      return true;
    std::vector<char> target(static_cast<std::size_t>(std::max<off_t>(entry.st_size, 255)) + 2);
    ssize_t length =
        Retried([&] { return readlink(name->c_str(), target.data(), target.size() - 1); });
    if (length < 0) {
      *error = errno;
      return false;
    }
    // readlink adds no NUL, so the length it returns bounds the text. A relative target counts
    // from the link's own folder: "a/b" pointing to "c" becomes "a/c".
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

mode_t NewFileMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    // write may take only part of the data; the rest goes in the next round.
    ssize_t written = Retried([&] { return write(fd, contents.data(), contents.size()); });
    if (written < 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

namespace {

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
    FileDescriptor fd(Retried(
        [&] { return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC); }));
    struct stat status;
    // The lock is tried last and without waiting: a running save makes it fail, and its temporary
    // stays.
    if (fd.get() >= 0 && fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode) &&
        Retried([&] { return flock(fd.get(), LOCK_EX | LOCK_NB); }) == 0)
      unlink(path.c_str());
  }
  closedir(dir);
}

// A new, empty temporary of this file, locked. Another save may take it
// for stale between its making and its locking and remove it; then it is
// made again.
bool MakeLockedTemporary(const std::string& target, FileDescriptor* fd, std::string* temporary,
                         FileDescriptor* lock) {
  const std::string pattern = FolderOf(target) + "/." + BaseOf(target) + ".XXXXXX";
  for (int tries = 0; tries < 100; ++tries) {
    // mkstemp overwrites the X's in place, so each try needs a fresh copy of the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd->Reset(Retried([&] { return mkstemp(name.data()); }));
    if (fd->get() < 0) return false;
    *temporary = name.data();
    // The lock lives as long as this second descriptor.
    lock->Reset(dup(fd->get()));
    // The duplicate shares one open file with fd, and flock belongs to that open file, so
    // WriteTemporary can close fd and the lock still holds.
    if (lock->get() < 0 || Retried([&] { return flock(lock->get(), LOCK_EX); }) != 0) {
      const int error = errno;
      unlink(temporary->c_str());
      errno = error;
      return false;
    }
    struct stat made, named;
    // Equal device and inode numbers prove that the name still leads to the file just locked.
    if (fstat(fd->get(), &made) == 0 &&
        Retried([&] { return stat(temporary->c_str(), &named); }) == 0 &&
        made.st_dev == named.st_dev && made.st_ino == named.st_ino)
      return true;
  }
  errno = EAGAIN;
  return false;
}

}  // namespace

bool WriteTemporary(const std::string& target, std::string_view contents, mode_t mode,
                    std::string* temporary, FileDescriptor* lock) {
  RemoveStaleTemporaries(FolderOf(target), BaseOf(target));
  FileDescriptor fd;
  if (!MakeLockedTemporary(target, &fd, temporary, lock)) return false;
  // mkstemp creates the file with mode 0600, hence the fchmod. Close comes last and counts too,
  // since a write error may only show there.
  const bool written = Retried([&] { return fchmod(fd.get(), mode); }) == 0 &&
                       WriteAll(fd.get(), contents) &&
                       Retried([&] { return fsync(fd.get()); }) == 0 && fd.Close();
  if (written) return true;
  const int error = errno;
  unlink(temporary->c_str());
  errno = error;
  return false;
}

void SyncFolder(const std::string& folder) {
  FileDescriptor fd(
      Retried([&] { return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  // Failure is ignored here: the rename has already happened.
  if (fd.get() >= 0) Retried([&] { return fsync(fd.get()); });
}

void Replaced(const std::string& target) {
  SyncFolder(FolderOf(target));
  if (TellReplaced) TellReplaced();
}

bool RenamedOver(const std::string& temporary, const std::string& target) {
  if (Retried([&] { return rename(temporary.c_str(), target.c_str()); }) == 0) {
    Replaced(target);
    return true;
  }
  const int error = errno;
  unlink(temporary.c_str());
  errno = error;
  return false;
}
