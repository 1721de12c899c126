/*
 * Keeps an unsaved edit as the one stretch that differs from the saved bytes, and turns such
 * records into text and back. RecoveryOf makes a record and Recovered puts it back, but only on
 * the same saved bytes it was made from. RecoveryText and RecoveredFiles must agree on the order
 * of the parts, since the parts carry no names.
 */
#include "edit/recovery_file.h"

#include <algorithm>
#include <charconv>

#include "edit/file_text.h"

namespace {

// RecoveredFiles refuses a text that starts in any other way, so a change to the order or kind of
// parts needs a change here too.
constexpr std::string_view FirstLine = "flonkard editor recovery 2\n";
constexpr std::string_view LastLine = "end\n";

// Reads "LENGTH\n" and that many bytes from text at *at.
bool ReadPart(std::string_view text, std::size_t* at, std::string* part) {
  // The length comes first, so a part may itself hold line ends or any other byte.
  std::size_t newline = text.find('\n', *at);
  if (newline == std::string_view::npos) return false;
  std::size_t length = 0;
  const char* first = text.data() + *at;
  const char* last = text.data() + newline;
  auto [end, error] = std::from_chars(first, last, length);
  // A length with anything behind its digits, or longer than what is left, is refused before *at
  // and *part are touched.
  if (error != std::errc() || end != last || length > text.size() - newline - 1) return false;
  *part = std::string(text.substr(newline + 1, length));
  *at = newline + 1 + length;
  return true;
}

// A number is a part as well: 12 is stored as the length 2, a line end and then 12.
template <typename Number>
bool ReadNumber(std::string_view text, std::size_t* at, Number* value) {
  std::string part;
  if (!ReadPart(text, at, &part)) return false;
  auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), *value);
  return error == std::errc() && end == part.data() + part.size();
}

std::string Part(std::string_view bytes) {
  return std::to_string(bytes.size()) + "\n" + std::string(bytes);
}

template <typename Number>
std::string NumberPart(Number value) {
  return Part(std::to_string(value));
}

}  // namespace

std::uint64_t Fingerprint(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (char c : bytes) {
    // The cast gives bytes above 127 the same print whether char is signed or not.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

RecoveredFile RecoveryOf(std::string name, bool existed, std::string_view saved,
                         std::uint64_t savedPrint, std::string_view edited) {
  // Saved "1 2 3" and edited "1 5 3" share 2 bytes at each end, which leaves 1 byte removed at 2
  // and "5" inserted.
  std::size_t prefix = CommonStart(saved, edited);
  std::size_t suffix = CommonEnd(saved, edited, prefix);
  return {std::move(name),
          existed,
          saved.size(),
          savedPrint,
          prefix,
          saved.size() - prefix - suffix,
          std::string(edited.substr(prefix, edited.size() - prefix - suffix))};
}

std::optional<std::string> Recovered(const RecoveredFile& file, bool existed,
                                     std::string_view saved) {
  // Existed is compared too, because a missing file and an empty one have the same bytes. At is
  // checked before it is subtracted, as the difference would wrap round otherwise.
  if (existed != file.Existed || saved.size() != file.SavedSize ||
      Fingerprint(saved) != file.SavedPrint || file.At > saved.size() ||
      file.Removed > saved.size() - file.At)
    return std::nullopt;
  std::string bytes(saved);
  return bytes.replace(file.At, file.Removed, file.Inserted);
}

std::string RecoveryFileName(std::string_view iniName) {
  return std::string(iniName) + ".unsaved";
}

std::string RecoveryText(const std::vector<RecoveredFile>& files) {
  std::string text(FirstLine);
  for (const RecoveredFile& file : files)
    text += Part(file.Name) + NumberPart(file.Existed ? 1 : 0) + NumberPart(file.SavedSize) +
            NumberPart(file.SavedPrint) + NumberPart(file.At) + NumberPart(file.Removed) +
            Part(file.Inserted);
  return text + std::string(LastLine);
}

std::optional<std::vector<RecoveredFile>> RecoveredFiles(std::string_view text) {
  if (text.substr(0, FirstLine.size()) != FirstLine) return std::nullopt;
  std::size_t at = FirstLine.size();
  std::vector<RecoveredFile> files;
  // Only the last line, with nothing behind it, ends the list. A text cut short fails in one of
  // the reads below, and then none of its files are given.
  while (text.substr(at) != LastLine) {
    RecoveredFile file;
    int existed = 0;
    if (!ReadPart(text, &at, &file.Name) || !ReadNumber(text, &at, &existed) ||
        !ReadNumber(text, &at, &file.SavedSize) || !ReadNumber(text, &at, &file.SavedPrint) ||
        !ReadNumber(text, &at, &file.At) || !ReadNumber(text, &at, &file.Removed) ||
        !ReadPart(text, &at, &file.Inserted) || (existed != 0 && existed != 1))
      return std::nullopt;
    file.Existed = existed == 1;
    files.push_back(std::move(file));
  }
  return files;
}
