// The Windows build makes no videos (it has no encoder), so the replay
// player's export says so instead of starting one.
#include "platform/sdl/video_export.h"

// No process was started, so none is left to end.
VideoExport::~VideoExport() {}

std::string VideoExport::Start(const std::string&, const std::string&, std::int64_t,
                               std::optional<std::int64_t>, const std::string&, std::string* why) {
  *why = "the Windows build makes no videos";
  return {};
}

std::optional<bool> VideoExport::Finished() {
  return std::nullopt;
}
