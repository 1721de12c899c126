// The bytes the PC's keyboard hands the game. An ordinary key gives its
// character code; an extended key gives 0 and then its scan code.
#pragma once

#include <cstdint>

constexpr std::uint8_t KeyBackspace = 8;
constexpr std::uint8_t KeyTab = 9;
constexpr std::uint8_t KeyEnter = 13;
constexpr std::uint8_t KeyEsc = 27;
constexpr std::uint8_t KeySpace = 32;

// The first byte of an extended key.
constexpr std::uint8_t ExtendedKeyPrefix = 0;

// Scan codes of the extended keys. Read as characters they are the letters
// "H", "P", "K" and "M", which is how the game's move keys know the arrows.
constexpr std::uint8_t ScanF1 = 59;  // F1 to F10 follow in order
constexpr std::uint8_t ScanF10 = 68;
constexpr std::uint8_t ScanHome = 71;
constexpr std::uint8_t ScanUp = 72;
constexpr std::uint8_t ScanPageUp = 73;
constexpr std::uint8_t ScanLeft = 75;
constexpr std::uint8_t ScanRight = 77;
constexpr std::uint8_t ScanEnd = 79;
constexpr std::uint8_t ScanDown = 80;
constexpr std::uint8_t ScanPageDown = 81;
constexpr std::uint8_t ScanInsert = 82;
constexpr std::uint8_t ScanDelete = 83;
