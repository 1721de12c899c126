// Text from outside (an argument, a token, a file name, a line of a file)
// as a message shows it: control bytes (NUL, escape, line ends, and the
// second set of control characters as UTF-8 writes them) and every byte
// that is not part of well-formed UTF-8 written out as escapes, so that
// nothing reaches the terminal but the text and a message stays one line;
// and cut short with "...", so that a huge token gives a short line. Text
// of printable characters in well-formed UTF-8 within the length is shown
// exactly as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t MaxShownTextLength = 256;

namespace shown_text_detail {

// The length of the well-formed UTF-8 character at text[i] (not counting
// the second set of control characters, U+0080 to U+009F), or 0.
inline std::size_t PrintableCharacterLength(std::string_view text, std::size_t i) {
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = at(0);
  std::size_t length = 0;
  unsigned char least = 0x80, most = 0xBF;  // the range of the second byte
  if (lead >= 0x20 && lead < 0x7F) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) least = 0xA0;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) least = 0xA0;  // no overlong forms
    if (lead == 0xED) most = 0x9F;   // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) least = 0x90;
    if (lead == 0xF4) most = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (i + length > text.size() || at(1) < least || at(1) > most) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (at(k) < 0x80 || at(k) > 0xBF) return 0;
  return length;
}

}  // namespace shown_text_detail

inline std::string ShownText(std::string_view text, std::size_t max = MaxShownTextLength) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = shown_text_detail::PrintableCharacterLength(text, i);
    std::string piece;
    if (length > 0) {
      piece = text.substr(i, length);
      i += length;
    } else {
      const auto c = static_cast<unsigned char>(text[i++]);
      if (c == '\t')
        piece = "\\t";
      else if (c == '\n')
        piece = "\\n";
      else if (c == '\r')
        piece = "\\r";
      else
        piece = {'\\', 'x', Hex[c >> 4], Hex[c & 15]};
    }
    if (shown.size() + piece.size() > max) return shown + "...";
    shown += piece;
  }
  return shown;
}
