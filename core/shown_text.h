// Text from outside (an argument, a token, a file name) as a message shows
// it: control bytes written out as escapes, so that nothing reaches the
// terminal but the text and a message stays one line, and cut short, so
// that a huge token gives a short line. Text without control bytes and
// within the length is shown exactly as it is.
#pragma once

#include <string>
#include <string_view>

constexpr std::size_t MaxShownTextLength = 256;

inline std::string ShownText(std::string_view text, std::size_t max = MaxShownTextLength) {
  static constexpr char Hex[] = "0123456789abcdef";
  auto escape = [](unsigned char c) {
    if (c == '\t') return std::string("\\t");
    if (c == '\n') return std::string("\\n");
    if (c == '\r') return std::string("\\r");
    return std::string{'\\', 'x', Hex[c >> 4], Hex[c & 15]};
  };
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    std::string piece;
    if (c < 0x20 || c == 0x7F) {
      piece = escape(c);
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // The second set of control characters, as UTF-8 writes them.
      piece = escape(c) + escape(static_cast<unsigned char>(text[++i]));
    } else {
      piece.assign(1, static_cast<char>(c));
    }
    if (shown.size() + piece.size() > max) return shown + "...";
    shown += piece;
  }
  return shown;
}
