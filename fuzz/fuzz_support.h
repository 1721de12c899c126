// What the fuzz targets share: the input as a file the readers can open,
// a headless machine, and a check that stops the run loudly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Ends the process with the broken rule, so the fuzzer keeps the input.
void Require(bool holds, const char* rule);

// No control bytes (C0, DEL, or C1 as UTF-8 writes it) and nothing but
// well-formed UTF-8: text a terminal shows as it is, on one line.
bool IsOneCleanLine(std::string_view text);

// The bytes as a regular file in memory, under a short name the game's
// readers open like any other; each call replaces the last one's bytes.
const std::string& AsFile(std::string_view bytes);

// A fresh headless machine and game state, random numbers from seed.
void FreshMachine(std::uint32_t seed);

// A folder of this process's own, for files a target writes.
const std::string& ScratchFolder();
