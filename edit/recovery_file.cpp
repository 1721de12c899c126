#include "edit/recovery_file.h"

#include <charconv>

namespace {

constexpr std::string_view FirstLine = "flonkard editor recovery 1\n";
constexpr std::string_view LastLine = "end\n";

// Reads "LENGTH\n" and that many bytes from text at *at.
bool ReadPart(std::string_view text, std::size_t* at, std::string* part) {
  std::size_t newline = text.find('\n', *at);
  if (newline == std::string_view::npos) return false;
  std::size_t length = 0;
  const char* first = text.data() + *at;
  const char* last = text.data() + newline;
  auto [end, error] = std::from_chars(first, last, length);
  if (error != std::errc() || end != last || newline + 1 + length > text.size()) return false;
  *part = std::string(text.substr(newline + 1, length));
  *at = newline + 1 + length;
  return true;
}

std::string Part(std::string_view bytes) {
  return std::to_string(bytes.size()) + "\n" + std::string(bytes);
}

}  // namespace

std::string RecoveryFileName(std::string_view iniName) {
  return std::string(iniName) + ".unsaved";
}

std::string RecoveryText(const std::vector<RecoveredFile>& files) {
  std::string text(FirstLine);
  for (const RecoveredFile& file : files)
    text += Part(file.Name) + Part(file.Existed ? "1" : "0") + Part(file.Saved) + Part(file.Edited);
  return text + std::string(LastLine);
}

std::optional<std::vector<RecoveredFile>> RecoveredFiles(std::string_view text) {
  if (text.substr(0, FirstLine.size()) != FirstLine) return std::nullopt;
  std::size_t at = FirstLine.size();
  std::vector<RecoveredFile> files;
  while (text.substr(at) != LastLine) {
    RecoveredFile file;
    std::string existed;
    if (!ReadPart(text, &at, &file.Name) || !ReadPart(text, &at, &existed) ||
        !ReadPart(text, &at, &file.Saved) || !ReadPart(text, &at, &file.Edited) ||
        (existed != "0" && existed != "1"))
      return std::nullopt;
    file.Existed = existed == "1";
    files.push_back(std::move(file));
  }
  return files;
}
