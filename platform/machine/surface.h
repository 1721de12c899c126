// The EGA screen as 640x350 colour indices, for presenting and screenshots.
#pragma once

#include <cstdint>

#include "platform/machine/frontend.h"

const std::uint8_t* ScreenPixels();  // ScreenWidth * ScreenHeight indices, row by row
// Grows with every drawing operation that changed a pixel.
std::uint64_t ScreenVersion();

// The same screen, as the front ends read it.
const ScreenSource& TheScreen();
