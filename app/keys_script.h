// Reading a keys file named by an option (--keys, --replay), for the
// program's main and for the page's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/machine/keys_file.h"

// False with "OPTION: cannot read PATH", "OPTION: PATH is larger than
// 4 MiB..." or the parser's "PATH:LINE: reason" in *error; only a regular
// file is a keys file. A file whose end was cut off is read up to its
// last whole line, and said so once on the console.
bool LoadKeysScript(const std::string& option, const std::string& path, KeysScript* script,
                    std::string* error);

// The run's seed: the one asked for, else the keys file's, else the clock's.
std::uint32_t RunSeed(std::optional<std::uint32_t> asked, const KeysScript& script);
