// The steps the game's file routines share: system calls retried when a
// signal interrupts them, names as the system takes them, links followed,
// and a new file written beside the one it is to replace.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <string>
#include <string_view>

// Who is told that a file was written anew (the front end, whose files
// may live elsewhere than on a disk); the machine sets it up.
void WhenFileReplaced(void (*tell)());

// Runs a system call again for as long as a signal interrupts it.
template <typename Call>
auto Retried(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  // False with errno set when the last of the data could not be written.
  // An interrupted close has closed the descriptor all the same (Linux
  // frees it before it is interrupted), so it is not called again.
  bool Close();

 private:
  int fd_;
};

// Names reach the system as C strings, so a name ends at its first NUL,
// the same for reading and for writing.
std::string SystemName(std::string_view name);

std::string FolderOf(const std::string& name);
std::string BaseOf(const std::string& name);

// Opened for reading without ever waiting: a FIFO or a device opens at
// once, and is then seen to be no regular file.
int OpenWithoutWaiting(const std::string& name);

// Follows symlinks to the entry they finally name, which may not exist yet.
bool FollowLinks(std::string* name, int* error);

// The permissions a newly created file gets.
mode_t NewFileMode();

bool WriteAll(int fd, std::string_view contents);

// A new file in the target's folder holding contents with the given mode,
// flushed to disk, under a temporary name (in *temporary); it is locked
// (in *lock) until it has its real name, so that no other save takes it for
// one left by a save cut short. False with errno set.
bool WriteTemporary(const std::string& target, std::string_view contents, mode_t mode,
                    std::string* temporary, FileDescriptor* lock);

// The folder's entries flushed to disk, after a rename.
void SyncFolder(const std::string& folder);

// The new file has its name now: its folder flushed, the front end told.
void Replaced(const std::string& target);

// The written temporary given the target's name; false with errno set,
// the temporary removed.
bool RenamedOver(const std::string& temporary, const std::string& target);
