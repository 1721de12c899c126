// The characters a keyboard layout types, as the bytes the game reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/machine/key_press.h"

// The characters of UTF-8 text, each printable one that code page 437 has
// as its byte; control characters and the others give nothing.
std::vector<KeyPress> TypedTextPresses(std::string_view utf8);

// The code page 437 byte that shows this character, if there is one.
std::optional<std::uint8_t> Cp437FromUnicode(char32_t character);
