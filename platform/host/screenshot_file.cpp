/*
 * Saves a 640x350 screen of colour indices as a numbered PNG. SaveScreenshot makes the folder,
 * claims the first free name by creating the file, then has WriteShape fill it, either with the
 * exact pixels or with the enlarged copy from MonitorPicture. No state is kept between calls, so
 * the files on disk alone decide the next number.
 */
#include "platform/host/screenshot_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/machine.h"
#include "platform/machine/folders.h"
#include "platform/machine/output_file.h"
#include "platform/machine/png_file.h"
#include "platform/machine/utf8_path.h"

namespace {
constexpr int MostScreenshots = 99999;
constexpr int RowRepeat = MonitorShotHeight / ScreenHeight;
// With a ratio that is not whole, y / RowRepeat would run past the screen's last row.
static_assert(RowRepeat * ScreenHeight == MonitorShotHeight);

bool WriteShape(const std::string& path, const std::uint8_t* pixels, ScreenshotShape shape,
                std::string* why) {
  if (shape == ScreenshotShape::Exact) return WriteScreenPng(path, pixels, true, why);
  const std::vector<std::uint8_t> picture = MonitorPicture(pixels);
  return WriteIndexedPng(path, picture.data(), MonitorShotWidth, MonitorShotHeight, why);
}

}  // namespace

std::string ScreenshotName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "flonkard-%04d.png", n);
  return name;
}

// Sampling at pixel centres spreads the wider columns evenly: x = 0 and 1 read column 0, 2 and 3
// column 1, 4 to 6 column 2, and 1399 column 639.
std::vector<std::uint8_t> MonitorPicture(const std::uint8_t* pixels) {
  std::vector<std::uint8_t> picture(std::size_t{MonitorShotWidth} * MonitorShotHeight);
  int sourceColumn[MonitorShotWidth];
  for (int x = 0; x < MonitorShotWidth; ++x) {
    // The EGA column under the middle of this pixel.
    sourceColumn[x] = (2 * x + 1) * ScreenWidth / (2 * MonitorShotWidth);
  }
  for (int y = 0; y < MonitorShotHeight; ++y) {
    const std::uint8_t* row = pixels + std::size_t(y / RowRepeat) * ScreenWidth;
    std::uint8_t* out = picture.data() + std::size_t(y) * MonitorShotWidth;
    for (int x = 0; x < MonitorShotWidth; ++x) out[x] = row[sourceColumn[x]];
  }
  return picture;
}

std::string SaveScreenshot(const std::uint8_t* pixels, ScreenshotShape shape,
                           const std::string& folder, std::string* why) {
  if (!folder.empty()) {
    std::string failure;
    if (!MakeFolders(folder, &failure)) {
      *why = "cannot make " + folder + ": " + failure;
      return {};
    }
  }
  // Counting restarts at 1, so a deleted picture's number is used again.
  for (int n = 1; n <= MostScreenshots; ++n) {
    std::string name =
        folder.empty() ? ScreenshotName(n) : (Utf8Path(folder) / ScreenshotName(n)).string();
    // Creating the file claims its number, so another copy of the game
    // saving at the same moment takes the next one.
    bool exists = false;
    if (!CreateNewFile(name, &exists, why)) {
      // Only a taken name moves on; any other failure would likely meet every number.
      if (exists) continue;
      return {};
    }
    if (!WriteShape(name, pixels, shape, why)) {
      // Gives the claimed number back and leaves no partial picture.
      RemoveFile(name);
      return {};
    }
    return name;
  }
  *why = "every number up to " + std::to_string(MostScreenshots) + " is taken";
  return {};
}
