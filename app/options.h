// The command line: every option declared once, with its help line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/settings.h"
#include "platform/machine/runtime.h"
#include "platform/video/video_container.h"

struct Options {
  std::string iniArgument;  // first argument that is not an option, cut to the name limit
  bool headless = false;
  std::string keysFile;
  std::optional<std::uint32_t> seed;
  std::string traceFile;
  std::vector<ShotRequest> shots;
  std::optional<std::int64_t> untilMs;
  WindowSettings window;
  std::string recordFile;
  std::string replayFile;
  std::string configFile;  // empty: the usual settings file
  // --video: a headless run made into a video file.
  std::string videoFile;
  VideoContainer videoContainer = VideoContainer::Mp4;
  int videoWidth = 1400;
  int videoHeight = 1050;
  std::int64_t videoFromMs = 0;  // the video's part starts here (and ends at --until)
  bool showHelp = false;
  bool showVersion = false;
  bool checkData = false;
  bool edit = false;  // --edit: the editor of the data files in place of the game
};

// False with "--option: reason" in *error for an unknown option, a bad
// value, or an option that does not go with the run's kind (headless or
// in a window).
bool ParseCommandLine(const std::vector<std::string>& args, Options* options, std::string* error);

std::string HelpText();
