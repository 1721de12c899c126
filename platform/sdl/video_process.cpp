// The video made by the program itself, in a process of its own.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/machine.h"
#include "platform/sdl/video_export.h"

VideoExport::~VideoExport() {
  // A video still being made is left to finish: the window may close first.
  if (child_ > 0) waitpid(child_, nullptr, WNOHANG);
}

std::string VideoExport::Start(const std::string& recording, const std::string& iniArgument,
                               std::int64_t fromMs, std::optional<std::int64_t> toMs,
                               const std::string& folder, std::string* why) {
  namespace fs = std::filesystem;
  if (child_ > 0) {
    *why = "a video is being made already";
    return {};
  }
  std::error_code failed;
  const fs::path where = folder.empty() ? fs::current_path(failed) : fs::path(folder);
  if (!folder.empty()) fs::create_directories(where, failed);
  std::string path;
  for (int n = 1; n < 100000 && path.empty(); ++n)
    if (!fs::exists(where / VideoFileName(n), failed)) path = (where / VideoFileName(n)).string();
  std::vector<std::string> args = {"flonkard", "--video", path, "--keys", recording};
  if (fromMs > 0) args.insert(args.end(), {"--video-from", std::to_string(fromMs)});
  if (toMs) args.insert(args.end(), {"--until", std::to_string(*toMs)});
  if (!iniArgument.empty()) args.insert(args.end(), {"--", iniArgument});
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Its words (a progress bar, say) would only stand in the terminal's way.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int code = posix_spawn(&child, "/proc/self/exe", &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (code != 0) {
    *why = std::strerror(code);
    return {};
  }
  child_ = child;
  return path;
}

std::optional<bool> VideoExport::Finished() {
  if (child_ <= 0) return std::nullopt;
  int status = 0;
  const pid_t done = waitpid(child_, &status, WNOHANG);
  if (done == 0 || (done < 0 && errno == EINTR)) return std::nullopt;
  child_ = -1;
  // The run's own ends (done, stopped at --until, a Break in the
  // recording) all leave a whole video; a failure or a bad command line
  // leaves none.
  if (done < 0 || !WIFEXITED(status)) return false;
  const int exit = WEXITSTATUS(status);
  return exit == ExitDone || exit == ExitStopped || exit == ExitBreak;
}
