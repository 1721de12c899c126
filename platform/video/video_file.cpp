/*
 * Keeps a half-made video away from its final name. Make creates a hidden temporary in the
 * target's own folder, and the caller ends with TakeName or Drop; the destructor drops whatever is
 * left. The temporary's name is also copied to globals for the signal handler, which therefore
 * knows one temporary at a time.
 */
#include "platform/video/video_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/machine/file_steps.h"

namespace {

// The temporary's name for a signal handler, which may take nothing else.
char signalledTemporary[4096];
volatile std::sig_atomic_t temporaryNamed = 0;

// Calls only functions allowed in a signal handler. Raising the signal again under its default
// action lets the parent see which signal ended the run.
extern "C" void RemoveTemporaryAndEnd(int signal) {
  if (temporaryNamed != 0) unlink(signalledTemporary);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void RemoveOnStopSignals(const std::string& temporary) {
  if (temporary.size() >= sizeof signalledTemporary) return;
  std::memcpy(signalledTemporary, temporary.c_str(), temporary.size() + 1);
  // Set only once the name is whole, and before the handlers that read it are installed.
  temporaryNamed = 1;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) std::signal(signal, &RemoveTemporaryAndEnd);
}

void Forget() {
  temporaryNamed = 0;
}

}  // namespace

VideoFile::~VideoFile() {
  Drop();
}

bool VideoFile::Make(const std::string& target, std::string* why) {
  target_ = SystemName(target);
  int error = 0;
  if (!FollowLinks(&target_, &error)) {
    *why = std::strerror(error);
    return false;
  }
  struct stat there;
  if (stat(target_.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
    *why = "not a regular file";
    return false;
  }
  std::string pattern = FolderOf(target_) + "/." + BaseOf(target_) + ".XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    *why = std::string("cannot create a file beside it: ") + std::strerror(errno);
    return false;
  }
  // As any new file of the game's, not mkstemp's private one.
  fchmod(fd, NewFileMode());
  close(fd);
  temporary_ = pattern;
  RemoveOnStopSignals(temporary_);
  return true;
}

bool VideoFile::TakeName(std::string* why) {
  Forget();
  const bool renamed = RenamedOver(temporary_, target_);
  if (!renamed) *why = std::strerror(errno);
  temporary_.clear();
  return renamed;
}

void VideoFile::Drop() {
  // Empty after TakeName or an earlier Drop, so a repeated call does nothing.
  if (temporary_.empty()) return;
  Forget();
  unlink(temporary_.c_str());
  temporary_.clear();
}
