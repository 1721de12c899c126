// The player's screenshots: flonkard-0001.png, flonkard-0002.png, ... in
// the screenshot folder (the current folder unless the settings name
// another), the first free number, never over an existing file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/settings.h"

// The shared shape's size: every EGA row three times, the columns widened
// to 4:3.
constexpr int MonitorShotWidth = 1400;
constexpr int MonitorShotHeight = 1050;

// Writes the 640x350 screen in the shape asked for into folder (empty: the
// current folder, made if missing). Returns the file's path, or an empty
// string with the reason in *why.
std::string SaveScreenshot(const std::uint8_t* pixels, ScreenshotShape shape,
                           const std::string& folder, std::string* why);

// The name for number n: flonkard-NNNN.png (more digits past 9999).
std::string ScreenshotName(int n);

// The screen at 1400x1050 in its own colour indices: rows tripled, each
// column 2 or 3 pixels wide, spread evenly, so the picture stays sharp.
std::vector<std::uint8_t> MonitorPicture(const std::uint8_t* pixels);
