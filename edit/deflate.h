// Compression for the share links: the deflate format (a raw stream, no
// header of its own), which the browser and zlib read too. The game's
// files are small, so the whole input is one block and the whole output is
// held in memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The bytes as a deflate stream: the shortest of a block of literals as
// they stand, one with the fixed codes and one with codes made for them.
std::string Deflate(std::string_view bytes);

enum class Inflated { Whole, Damaged, TooLarge };

// The bytes a deflate stream gives, at most most of them: a stream that
// would give more is not read past that (TooLarge), and one that breaks the
// format, stops short or has bytes after its last block is Damaged.
Inflated Inflate(std::string_view stream, std::size_t most, std::string* bytes);
