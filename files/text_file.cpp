/*
 * Turns a data file, held in memory or on disk, into a string with a cursor, and reads lines and
 * numbers from it. Opening goes through ReadDataFile, which looks among the held files first, and
 * then TextOf, which cuts the data at Ctrl-Z. The readers share only the cursor, Position, and
 * move it forward, never past the end of Data. The held files live in two maps: one of views, and
 * one owning the bytes that replaced them.
 */
#include "files/text_file.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "core/state.h"

namespace {

constexpr char CarriageReturn = 13;
constexpr char LineFeed = 10;
constexpr std::size_t ExistsNameLength = 50;
constexpr std::size_t NumberTextLength = 32;

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of a number's text, or nothing when the text is malformed.
std::optional<std::int64_t> NumberValue(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // The limit applies before the sign, so -2147483648 is malformed although it would fit in 32
  // bits.
  std::int64_t limit = 0x7FFFFFFF;
  if (!text.empty() && text[0] == '$') {
    base = 16;
    limit = 0xFFFFFFFF;
    text.remove_prefix(1);
  }
  // A lone sign or "$" ends here as malformed.
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    int digit = base == 16 ? HexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    // Checked after every digit, so value stays far below the 64-bit range however long the text
    // is.
    if (value > limit) return std::nullopt;
  }
  return negative ? -value : value;
}

std::map<std::string, std::string_view, std::less<>>& HeldFiles() {
  static std::map<std::string, std::string_view, std::less<>> held;
  return held;
}

// What held files were given in place of their bytes.
std::map<std::string, std::string, std::less<>>& WrittenHeldFiles() {
  static std::map<std::string, std::string, std::less<>> written;
  return written;
}

}  // namespace

void HoldFile(std::string_view name, std::string_view bytes) {
  HeldFiles()[std::string(name.substr(0, OpenNameLength))] = bytes.substr(0, MaxFileBytes);
}

// Views given earlier by ReplaceHeldFile point into the second map, so both maps are emptied
// together.
void ReleaseHeldFiles() {
  HeldFiles().clear();
  WrittenHeldFiles().clear();
}

bool FileIsHeld(std::string_view name) {
  return HeldFiles().contains(name.substr(0, OpenNameLength));
}

void ReplaceHeldFile(std::string_view name, std::string bytes) {
  std::string key(name.substr(0, OpenNameLength));
  // A map's entries stay put when others are added, so the view stored below lasts until this name
  // is replaced again or the files are released.
  std::string& kept = WrittenHeldFiles()[key] = std::move(bytes);
  HeldFiles()[key] = kept;
}

FileRead ReadDataFile(std::string_view name, std::string* data, std::string* why) {
  name = name.substr(0, OpenNameLength);
  if (auto held = HeldFiles().find(name); held != HeldFiles().end()) {
    data->assign(held->second);
    return FileRead::Read;
  }
  return ReadRegularFile(name, MaxFileBytes, data, why);
}

bool OpenTextFile(TextFile& file, std::string_view name, FileRead* outcome, std::string* why) {
  file.Position = 0;
  std::string reason;
  FileRead read = ReadDataFile(name, &file.Data, &reason);
  if (outcome) *outcome = read;
  if (why) *why = reason;
  if (read != FileRead::Read) return false;
  file = TextOf(std::move(file.Data));
  return true;
}

TextFile TextOf(std::string bytes) {
  TextFile file{std::move(bytes), 0};
  std::size_t end = file.Data.find(EndOfData);
  if (end != std::string::npos) file.Data.resize(end);
  return file;
}

std::string ReadString(TextFile& file, std::size_t max) {
  std::size_t start = file.Position;
  std::size_t end = file.Data.find(CarriageReturn, start);
  if (end == std::string::npos) end = file.Data.size();
  // Compares the distance instead of start + max, which could overflow for a huge max. The rest of
  // a longer line stays unread until SkipLine.
  if (end - start > max) end = start + max;
  file.Position = end;
  return file.Data.substr(start, end - start);
}

NumberRead ReadNumberText(TextFile& file) {
  const std::string& data = file.Data;
  while (file.Position < data.size() && IsBlankOrControl(data[file.Position])) ++file.Position;
  std::size_t start = file.Position;
  while (file.Position < data.size() && !IsBlankOrControl(data[file.Position])) ++file.Position;
  // Only the text is cut. The cursor has already passed the whole word, so its tail is not read as
  // another number.
  std::size_t length = std::min(file.Position - start, NumberTextLength);
  std::string text = data.substr(start, length);
  std::optional<std::int64_t> value = NumberValue(text);
  if (!value) return {0, start, std::move(text), false, 0};
  // Keeps the low 16 bits as a signed value: 40000 is 0x9C40 and gives -25536, while 65536 gives
  // 0.
  auto low16 = static_cast<std::int16_t>(static_cast<std::uint16_t>(*value & 0xFFFF));
  return {low16, start, std::move(text), true, *value};
}

std::int16_t ReadNumber(TextFile& file) {
  return ReadNumberText(file).Value;
}

void SkipLine(TextFile& file) {
  std::size_t end = file.Data.find(CarriageReturn, file.Position);
  if (end == std::string::npos) {
    file.Position = file.Data.size();
    return;
  }
  file.Position = end + 1;
  if (file.Position < file.Data.size() && file.Data[file.Position] == LineFeed) ++file.Position;
}

bool AtEnd(const TextFile& file) {
  return file.Position >= file.Data.size();
}

bool FileExists(std::string_view name) {
  name = name.substr(0, ExistsNameLength);
  return HeldFiles().contains(name) || EntryExists(name);
}

std::string NumberLine(std::uint16_t value) {
  return std::to_string(value) + "\r\n";
}
