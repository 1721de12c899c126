// The EGA screen as 640x350 colour indices, for presenting and screenshots.
#pragma once

#include <cstdint>

#include "platform/machine/frontend.h"

const std::uint8_t* ScreenPixels();  // ScreenWidth * ScreenHeight indices, row by row
// Grows with every drawing operation that changed a pixel.
std::uint64_t ScreenVersion();

// The same screen, as the front ends read it.
const ScreenSource& TheScreen();

// The drawing state, for the runtime and for tests.
void ResetSurface();  // black screen, colour 7, cursor at (0, 0)
int SurfaceColour();
int SurfaceFillPattern();
int SurfaceFillColour();
int SurfaceCursorX();
int SurfaceCursorY();
