#include "platform/video/video_module.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

namespace {

// The module's two entry points, once loaded; it stays loaded, since the
// encoders it makes run its code until the program ends.
struct VideoModule {
  VideoModuleCreate create = nullptr;
};

// The first folder's module that loads, or why none did.
bool LoadModule(const std::vector<std::string>& folders, VideoModule* module, std::string* why) {
  std::string firstFailure;
  for (const std::string& folder : folders) {
    const std::filesystem::path path = std::filesystem::path(folder) / VideoModuleFile;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) continue;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      // dlerror names the file and, for a missing FFmpeg library, that one.
      const char* error = dlerror();
      if (firstFailure.empty()) firstFailure = error ? error : path.string();
      continue;
    }
    auto build = reinterpret_cast<VideoModuleBuild>(dlsym(handle, FLONKARD_VIDEO_MODULE_BUILD));
    auto create = reinterpret_cast<VideoModuleCreate>(dlsym(handle, FLONKARD_VIDEO_MODULE_CREATE));
    if (!build || !create || std::strcmp(build(), VideoModuleBuildId) != 0) {
      if (firstFailure.empty())
        firstFailure = path.string() + " is not this build's video module (" +
                       (build ? build() : "no build named") + ", this program " +
                       VideoModuleBuildId + ")";
      dlclose(handle);
      continue;
    }
    module->create = create;
    return true;
  }
  *why = firstFailure.empty() ? std::string("this build makes no videos: its video module (") +
                                    VideoModuleFile + ") is not installed"
                              : "the video module does not load: " + firstFailure;
  return false;
}

}  // namespace

std::unique_ptr<VideoEncoder> CreateVideoEncoder(const std::vector<std::string>& moduleFolders,
                                                 const VideoFormat& format, std::string* why) {
  static VideoModule module;
  if (!module.create && !LoadModule(moduleFolders, &module, why)) return nullptr;
  return std::unique_ptr<VideoEncoder>(module.create(format, why));
}
