// Writing the screen as an 8-bit indexed PNG with the 16-colour palette.
#pragma once

#include <cstdint>
#include <string>

// displayAspect adds a pHYs chunk that makes viewers show the 640x350
// picture at the 4:3 shape of the monitor. Returns false with a reason in *why.
bool WriteScreenPng(const std::string& path, const std::uint8_t* pixels, bool displayAspect,
                    std::string* why);

// Any picture of colour indices 0..15, row by row, with the same palette
// and square pixels.
bool WriteIndexedPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                     std::string* why);
