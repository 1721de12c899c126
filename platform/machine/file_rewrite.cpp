// A file rewritten from what it holds now. The lock is the file's own
// (flock): a second game saving the same file waits for the first, then
// sees that the name has a new file (the first one's, renamed over the
// old) and starts again with that. A file that is not there yet is made
// by a hard link, which fails when another game made it meanwhile; then
// that one is read and rewritten.
//
// When the folder may not be written, the file cannot be replaced, only
// written in place, which can never be atomic: a rename is the one change
// of a file that a reader sees whole or not at all, and it needs the
// folder. In place, room for the new contents is taken first, so a full
// disk stops the save before anything is changed; the file is then
// written, cut to length, flushed and read back, and written with its old
// contents again when any of that fails.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "core/machine.h"
#include "platform/machine/file_steps.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/size_text.h"

namespace {

// Errors after which the same save may well work the next time.
bool Passing(int error) {
  return error == EMFILE || error == ENFILE || error == ENOMEM || error == EIO || error == EAGAIN ||
         error == ENOSPC || error == EDQUOT;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file's contents from its start, at most limit bytes.
bool ReadFromStart(int fd, std::size_t limit, std::string* data) {
  data->clear();
  char buffer[65536];
  while (data->size() < limit) {
    const ssize_t got = Retried([&] {
      return pread(fd, buffer, std::min(sizeof buffer, limit - data->size()),
                   static_cast<off_t>(data->size()));
    });
    if (got < 0) return false;
    if (got == 0) break;
    data->append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

bool WriteFromStart(int fd, std::string_view contents) {
  for (std::size_t done = 0; done < contents.size();) {
    const ssize_t put = Retried([&] {
      return pwrite(fd, contents.data() + done, contents.size() - done, static_cast<off_t>(done));
    });
    if (put < 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return Retried([&] { return ftruncate(fd, static_cast<off_t>(contents.size())); }) == 0 &&
         Retried([&] { return fsync(fd); }) == 0;
}

// Writes contents over the locked file (readFd) in place; false with the
// reason in *error, the old contents written back as far as the disk lets.
bool WriteInPlace(const std::string& target, int readFd, const struct stat& locked,
                  std::string_view old, std::string_view contents, int* error) {
  FileDescriptor out(
      Retried([&] { return open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }));
  struct stat status;
  if (out.get() < 0 || fstat(out.get(), &status) != 0) {
    *error = errno;
    return false;
  }
  if (!SameFile(status, locked)) {
    *error = EAGAIN;
    return false;
  }
  if (contents.size() > old.size()) {
    int room = 0;
    do room = posix_fallocate(out.get(), 0, static_cast<off_t>(contents.size()));
    while (room == EINTR);
    if (room != 0 && room != EOPNOTSUPP && room != EINVAL) {
      *error = room;
      return false;
    }
  }
  std::string back;
  if (WriteFromStart(out.get(), contents) && ReadFromStart(readFd, contents.size() + 1, &back)) {
    if (back == contents) return true;
    *error = EIO;
  } else {
    *error = errno;
  }
  WriteFromStart(out.get(), old);
  return false;
}

FileSave Say(std::string* why, FileSave outcome, const std::string& reason) {
  if (why) *why = reason;
  return outcome;
}

FileSave SayError(std::string* why, FileSave outcome, int error) {
  return Say(why, outcome, std::strerror(error));
}

// A round of the save for a file that is not there: nothing when another
// game made it meanwhile, and the round starts again.
std::optional<FileSave> SaveNewFile(const std::string& target, const FileRewrite& rewrite,
                                    std::string* why) {
  std::string temporary;
  FileDescriptor temporaryLock;
  const std::optional<std::string> contents = rewrite("", false);
  if (!contents) return FileSave::Left;
  if (!WriteTemporary(target, *contents, NewFileMode(), &temporary, &temporaryLock)) {
    const int failure = errno;
    const bool nowhere = failure == ENOENT || failure == ENOTDIR || failure == ELOOP;
    return SayError(why, nowhere ? FileSave::NeverReplaced : FileSave::Failed, failure);
  }
  if (Retried([&] { return link(temporary.c_str(), target.c_str()); }) == 0) {
    unlink(temporary.c_str());
    Replaced(target);
    return FileSave::Saved;
  }
  if (errno == EEXIST) {
    unlink(temporary.c_str());
    return std::nullopt;
  }
  // A file system without hard links (and the browser's): renamed.
  if (RenamedOver(temporary, target)) return FileSave::Saved;
  return SayError(why, FileSave::Failed, errno);
}

// A round of the save for the file open as fd: nothing when the name has
// another file by the time fd is locked, and the round starts again.
std::optional<FileSave> SaveOverFile(const std::string& target, int fd, std::size_t maxBytes,
                                     const FileRewrite& rewrite, std::string* why) {
  struct stat locked, named;
  if (fstat(fd, &locked) != 0) return SayError(why, FileSave::Failed, errno);
  if (!S_ISREG(locked.st_mode)) return Say(why, FileSave::NeverReplaced, "not a regular file");
  if (Retried([&] { return flock(fd, LOCK_EX); }) != 0)
    return SayError(why, FileSave::Failed, errno);
  if (Retried([&] { return stat(target.c_str(), &named); }) != 0 || !SameFile(named, locked))
    return std::nullopt;
  std::string current;
  if (!ReadFromStart(fd, maxBytes + 1, &current)) return SayError(why, FileSave::Failed, errno);
  if (current.size() > maxBytes)
    return Say(why, FileSave::NeverReplaced, "larger than " + SizeText(maxBytes));
  const std::optional<std::string> contents = rewrite(current, true);
  if (!contents || *contents == current) return FileSave::Left;
  std::string temporary;
  FileDescriptor temporaryLock;
  if (WriteTemporary(target, *contents, locked.st_mode & 07777, &temporary, &temporaryLock)) {
    if (RenamedOver(temporary, target)) return FileSave::Saved;
    return SayError(why, FileSave::Failed, errno);
  }
  const int failure = errno;
  if (failure != EACCES && failure != EPERM) return SayError(why, FileSave::Failed, failure);
  int inPlace = 0;
  if (WriteInPlace(target, fd, locked, current, *contents, &inPlace)) {
    Replaced(target);
    return FileSave::Saved;
  }
  // A file that may not be written either: the folder's refusal says why.
  return SayError(why, FileSave::Failed, inPlace == EACCES || inPlace == EPERM ? failure : inPlace);
}

}  // namespace

FileSave RewriteFile(std::string_view name, std::size_t maxBytes, const FileRewrite& rewrite,
                     std::string* why) {
  // A watched recording is played again at every jump: each run must read
  // the files the first one read, and a replay (or its video) is no game of
  // the player's.
  if (Machine.watching || Machine.leaveFiles) return FileSave::Left;
  std::string target = SystemName(name);
  if (target.empty()) return SayError(why, FileSave::NeverReplaced, ENOENT);
  int linkError = 0;
  if (!FollowLinks(&target, &linkError)) return SayError(why, FileSave::NeverReplaced, linkError);

  // Each round ends in a save, or starts again when another game changed
  // the file under this one; a thousand rounds are far more than any
  // number of games saving at once need.
  for (int round = 0; round < 1000; ++round) {
    FileDescriptor file(Retried([&] { return OpenWithoutWaiting(target); }));
    std::optional<FileSave> saved;
    if (file.get() >= 0) {
      saved = SaveOverFile(target, file.get(), maxBytes, rewrite, why);
    } else {
      const int error = errno;
      if (error != ENOENT)
        return SayError(why, Passing(error) ? FileSave::Failed : FileSave::NeverReplaced, error);
      saved = SaveNewFile(target, rewrite, why);
    }
    if (saved) return *saved;
  }
  return Say(why, FileSave::Failed, "the file kept changing under the save");
}
