// The values that both the command line and the settings file take, read
// the same way in both places.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/picture_fit.h"

// on/off, yes/no, true/false, 1/0.
bool ParseSwitch(std::string_view text, bool* value);
// WIDTHxHEIGHT in points, each 1..16384.
bool ParseWindowSize(std::string_view text, int* width, int* height);
bool ParseAspect(std::string_view text, PictureShape* shape);
bool ParseVolume(std::string_view text, int* volume);

constexpr std::string_view WindowSizeExpected = "expected WIDTHxHEIGHT, e.g. 1280x960";
constexpr std::string_view AspectExpected = "expected 4:3 or native";
constexpr std::string_view VolumeExpected = "expected a number 0..100";
