// The replay player's export: the recording watched, or the part of it
// between two marks, made into a video by the program itself (--video, as
// on the command line) in a process of its own, so that the window plays
// on meanwhile. Made in the screenshot folder as flonkard-0001.mp4, ...
// (the first free number).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The window's keys for it, by SDL's names.
enum class ExportCommand { None, MarkStart, MarkEnd, Export };
ExportCommand ExportCommandOfKey(std::string_view keyName);
// Their lines for the replay player's help.
std::vector<std::string> ExportHelpLines();

// The name for number n: flonkard-NNNN.mp4.
std::string VideoFileName(int n);

class VideoExport {
 public:
  VideoExport() = default;
  VideoExport(const VideoExport&) = delete;
  VideoExport& operator=(const VideoExport&) = delete;
  ~VideoExport();

  // Starts making the video of recording (played with iniArgument, in the
  // current folder) from fromMs to toMs (none: to its end) into folder
  // (empty: the current one). Returns the video's path, or an empty string
  // with the reason in *why (one is being made already, say).
  std::string Start(const std::string& recording, const std::string& iniArgument,
                    std::int64_t fromMs, std::optional<std::int64_t> toMs,
                    const std::string& folder, std::string* why);
  // Once the process has ended: whether the video was made. Empty while it
  // runs, or when none was started.
  std::optional<bool> Finished();

 private:
  // The process making the video; the Windows build starts none.
  [[maybe_unused]] pid_t child_ = -1;
};
