// The EGA screen as 640x350 colour indices, for presenting and screenshots.
#pragma once

#include <cstdint>

const std::uint8_t* ScreenPixels();  // ScreenWidth * ScreenHeight indices, row by row
// Grows with every drawing operation that changed a pixel.
std::uint64_t ScreenVersion();

// The default 16-colour palette as 0xRRGGBB.
constexpr std::uint32_t EgaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
