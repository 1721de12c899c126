// A run made into a video: headless, on the virtual clock and as fast as
// the encoder goes, every 60th of a second of the game's time a frame of
// the picture as the window shows it at 4:3, and the speaker as the window
// plays it, through the same filter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/settings.h"
#include "platform/machine/frontend.h"
#include "platform/video/video_encoder.h"

struct VideoSettings {
  VideoFormat format;
  int volume = DefaultVolume;  // 0..100, as the window's
  bool mute = false;
  // Where the video starts in the run's time: the part before is played
  // (headless) but left out.
  std::int64_t fromMs = 0;
  // How long the run is expected to be, for the progress bar (0: not
  // known), and whether to show that on the terminal.
  std::int64_t expectedMs = 0;
  bool showProgress = false;
  // Where to look for the encoder's module, first to last.
  std::vector<std::string> moduleFolders;
};

// Filled in when the front end closes, the video written out.
struct VideoEnd {
  bool written = false;
  // The file could not be started (a full disk), as opposed to a video
  // that cannot be made at all (no encoder).
  bool cannotWrite = false;
};

// Creates the file's temporary, which takes the file's name once the video
// is whole; null with the reason in *why. A failure on the way is
// said on the console, naming the file, when the front end closes.
std::unique_ptr<Frontend> MakeVideoFrontend(const VideoSettings& settings, VideoEnd* end,
                                            std::string* why);
