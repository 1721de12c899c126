// File names are UTF-8 strings everywhere in the game; a std::filesystem
// path made from a plain string would take it in the system's code page
// on Windows, so paths are made from the name's UTF-8 bytes, the same on
// every system. A path's string() gives UTF-8 back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path Utf8Path(std::string_view name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}
