#include "platform/sdl/screenshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/machine/png_file.h"

namespace {
constexpr int MostScreenshots = 99999;
}

std::string ScreenshotName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "flonkard-%04d.png", n);
  return name;
}

std::string SaveScreenshot(const std::uint8_t* pixels, std::string* why) {
  for (int n = 1; n <= MostScreenshots; ++n) {
    const std::string name = ScreenshotName(n);
    // Creating the file claims its number, so another copy of the game
    // saving at the same moment takes the next one.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      *why = std::strerror(errno);
      return {};
    }
    ::close(fd);
    if (!WriteScreenPng(name, pixels, true, why)) {
      ::unlink(name.c_str());
      return {};
    }
    return name;
  }
  *why = "every number up to " + std::to_string(MostScreenshots) + " is taken";
  return {};
}
