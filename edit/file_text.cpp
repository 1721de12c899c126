/*
 * Finds places in a data file's bytes as offsets, and builds new text with a span replaced; it
 * keeps no state between calls. A CR ends a line, together with an LF right after it, and an LF
 * alone ends nothing. An offset is good only for the bytes it was found in: after a change, those
 * behind it must be found again.
 */
#include "edit/file_text.h"

#include <algorithm>
#include <cstring>

#include "files/text_file.h"

std::size_t DataEnd(std::string_view bytes) {
  std::size_t end = bytes.find(EndOfData);
  return end == std::string_view::npos ? bytes.size() : end;
}

std::string_view LineEndOf(std::string_view bytes) {
  std::size_t end = DataEnd(bytes);
  // Only the first CR decides, and one that is the data's last byte counts as CR alone.
  std::size_t cr = bytes.substr(0, end).find('\r');
  if (cr != std::string_view::npos && (cr + 1 >= end || bytes[cr + 1] != '\n')) return "\r";
  return "\r\n";
}

std::size_t LineStart(std::string_view bytes, std::size_t position) {
  // The search starts a byte before position, so a CR at position itself ends this line and does
  // not begin the next.
  std::size_t cr = position == 0 ? std::string_view::npos : bytes.rfind('\r', position - 1);
  if (cr == std::string_view::npos) return 0;
  std::size_t start = cr + 1;
  if (start < position && bytes[start] == '\n') ++start;
  return start;
}

std::size_t LineEnd(std::string_view bytes, std::size_t position, std::size_t dataEnd) {
  std::size_t cr = bytes.substr(0, dataEnd).find('\r', position);
  return cr == std::string_view::npos ? dataEnd : cr;
}

std::size_t NextLine(std::string_view bytes, std::size_t position, std::size_t dataEnd) {
  std::size_t end = LineEnd(bytes, position, dataEnd);
  if (end >= dataEnd) return dataEnd;
  ++end;
  if (end < dataEnd && bytes[end] == '\n') ++end;
  return end;
}

bool EndsLine(std::string_view bytes, std::size_t end) {
  if (end == 0) return true;
  if (bytes[end - 1] == '\r') return true;
  return bytes[end - 1] == '\n' && end >= 2 && bytes[end - 2] == '\r';
}

std::size_t TokenEnd(std::string_view bytes, std::size_t start, std::size_t dataEnd) {
  std::size_t end = start;
  while (end < dataEnd && !IsBlankOrControl(bytes[end])) ++end;
  return end;
}

// Equal from and to insert text and remove nothing. from must not be above to, nor to above the
// size.
std::string Replaced(std::string_view bytes, std::size_t from, std::size_t to,
                     std::string_view text) {
  std::string result;
  result.reserve(bytes.size() - (to - from) + text.size());
  result.append(bytes.substr(0, from));
  result.append(text);
  result.append(bytes.substr(to));
  return result;
}

NumberSpan ReadNumberSpan(TextFile& file) {
  NumberRead number = ReadNumberText(file);
  std::size_t end = file.Data.size();
  std::size_t start = std::min(number.Start, end);
  // The span covers the whole run of text, so replacing something like 12x leaves no x behind.
  return {start, TokenEnd(file.Data, start, end), number.Value, number.WellFormed};
}

std::size_t CommonStart(std::string_view a, std::string_view b) {
  // Block by block first: a click changes a byte or two of a large file.
  constexpr std::size_t Block = 4096;
  std::size_t most = std::min(a.size(), b.size());
  std::size_t at = 0;
  while (at + Block <= most && std::memcmp(a.data() + at, b.data() + at, Block) == 0) at += Block;
  while (at < most && a[at] == b[at]) ++at;
  return at;
}

std::size_t CommonEnd(std::string_view a, std::string_view b, std::size_t start) {
  constexpr std::size_t Block = 4096;
  // What already matched at the start is left out, so the two matches can't overlap: aa and aaa
  // share 2 bytes at the start, which leaves 0 to compare here.
  std::size_t most = std::min(a.size(), b.size()) - start;
  std::size_t at = 0;
  while (at + Block <= most && std::memcmp(a.data() + a.size() - at - Block,
                                           b.data() + b.size() - at - Block, Block) == 0)
    at += Block;
  while (at < most && a[a.size() - 1 - at] == b[b.size() - 1 - at]) ++at;
  return at;
}
