/*
 * Looks up export commands and builds their help lines from one shared table, so keys and help
 * text cannot disagree.
 */
#include "platform/sdl/video_export.h"

#include <algorithm>
#include <cstdio>

namespace {

struct ExportKey {
  ExportCommand command;
  std::string_view key;
  std::string_view what;
};
constexpr ExportKey ExportKeys[] = {
    {ExportCommand::MarkStart, "[", "mark the video's start here"},
    {ExportCommand::MarkEnd, "]", "mark the video's end here"},
    {ExportCommand::Export, "V", "make a video (MP4) of the recording, or the part marked"},
};

}  // namespace

ExportCommand ExportCommandOfKey(std::string_view keyName) {
  for (const ExportKey& key : ExportKeys)
    if (key.key == keyName) return key.command;
  return ExportCommand::None;
}

std::vector<std::string> ExportHelpLines() {
  std::vector<std::string> lines;
  for (const ExportKey& key : ExportKeys) {
    std::string line(key.key);
    // Pads the key to twelve columns; the max keeps resize from cutting a longer key.
    line.resize(std::max<std::size_t>(line.size(), 12), ' ');
    lines.push_back(line + std::string(key.what));
  }
  return lines;
}

std::string VideoFileName(int n) {
  char name[32];
  // Four digits is a minimum: 7 gives flonkard-0007.mp4, 12345 gives flonkard-12345.mp4.
  std::snprintf(name, sizeof name, "flonkard-%04d.mp4", n);
  return name;
}
