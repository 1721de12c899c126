#include "platform/video/video_module.h"

#include "platform/machine/loaded_module.h"

namespace {

// The module's two entry points, once loaded; it stays loaded, since the
// encoders it makes run its code until the program ends.
struct VideoModule {
  VideoModuleCreate create = nullptr;
};

// The first folder's module that loads, or why none did.
bool LoadModule(const std::vector<std::string>& folders, VideoModule* module, std::string* why) {
  std::string failure;
  const std::vector<void*> entries =
      LoadModuleEntries(folders, VideoModuleFile, "video module", FLONKARD_VIDEO_MODULE_BUILD,
                        VideoModuleBuildId, {FLONKARD_VIDEO_MODULE_CREATE}, &failure);
  if (!entries.empty()) {
    module->create = reinterpret_cast<VideoModuleCreate>(entries[0]);
    return true;
  }
  *why = failure.empty() ? std::string("this build makes no videos: its video module (") +
                               VideoModuleFile + ") is not installed"
                         : "the video module does not load: " + failure;
  return false;
}

}  // namespace

std::unique_ptr<VideoEncoder> CreateVideoEncoder(const std::vector<std::string>& moduleFolders,
                                                 const VideoFormat& format, std::string* why) {
  static VideoModule module;
  if (!module.create && !LoadModule(moduleFolders, &module, why)) return nullptr;
  return std::unique_ptr<VideoEncoder>(module.create(format, why));
}
