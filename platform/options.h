// The command line: every option declared once, with its help line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ShotRequest {
  bool atEnd;  // --shot end:FILE
  std::int64_t ms;
  std::string path;
};

struct Options {
  std::string iniArgument;  // first argument not beginning with "--", cut to 80; may be empty
  bool headless = false;
  std::string keysFile;
  std::optional<std::uint32_t> seed;
  std::string traceFile;
  std::vector<ShotRequest> shots;
  std::optional<std::int64_t> untilMs;
  bool mute = false;
  // The window.
  bool fullScreen = false;
  int windowWidth = 0;  // --window WxH; 0: as large as the desktop allows
  int windowHeight = 0;
  bool squarePixels = false;  // --aspect native
  bool integerScale = false;
  int volume = 70;  // 0..100; the loudness the speaker's tones are played at
  bool pauseOnFocusLoss = false;
  std::string recordFile;
  std::string replayFile;
  bool showHelp = false;
  bool showVersion = false;
};

// False with "--option: reason" in *error for an unknown option or a bad value.
bool ParseCommandLine(const std::vector<std::string>& args, Options* options, std::string* error);

std::string HelpText();
