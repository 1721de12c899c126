// The player's screenshots: flonkard-0001.png, flonkard-0002.png, ... in
// the current folder, the first free number, never over an existing file.
#pragma once

#include <cstdint>
#include <string>

// Writes the 640x350 screen there with the 4:3 display shape. Returns the
// file's name, or an empty string with the reason in *why.
std::string SaveScreenshot(const std::uint8_t* pixels, std::string* why);

// The name for number n: flonkard-NNNN.png (more digits past 9999).
std::string ScreenshotName(int n);
