// The Windows build has no FFmpeg libraries to encode with: --video says
// so, and the Linux build makes the video.
#include "platform/video/video_frontend.h"

std::unique_ptr<Frontend> MakeVideoFrontend(const VideoSettings&, VideoEnd*, std::string* why) {
  *why = "this Windows build makes no videos; the Linux build does";
  return nullptr;
}
