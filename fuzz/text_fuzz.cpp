// The text-file rules and the numbers: every read moves forward and stays
// in the data, a string holds no line end, a number is its text's value,
// and outside text is shown as well-formed UTF-8 without control bytes on
// one short line.
#include <algorithm>
#include <string>

#include "core/shown_text.h"
#include "files/text_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  TextFile file{bytes, 0};
  std::size_t step = 0;
  while (!AtEnd(file)) {
    std::size_t before = file.Position;
    switch (step++ % 3) {
      case 0: {
        std::size_t max = before % 90;
        std::string text = ReadString(file, max);
        Require(text.size() <= max, "a string is at most max long");
        Require(text.find('\r') == std::string::npos, "a string holds no CR");
        Require(file.Position == before + text.size(), "a string is read in place");
        SkipLine(file);
        break;
      }
      case 1: {
        NumberRead number = ReadNumberText(file);
        Require(number.Text.size() <= 32, "a number's text is at most 32 characters");
        Require(number.WellFormed || number.Value == 0, "a malformed number reads as 0");
        if (number.WellFormed)
          Require(static_cast<std::uint16_t>(number.Written & 0xFFFF) ==
                      static_cast<std::uint16_t>(number.Value),
                  "a number is the low 16 bits of its value");
        // A sign may stand before a hexadecimal number as well.
        Require(number.Written >= -0xFFFFFFFFLL && number.Written <= 0xFFFFFFFFLL,
                "a number's value is within 32 bits");
        break;
      }
      default:
        SkipLine(file);
    }
    Require(file.Position <= file.Data.size(), "reading stays within the data");
    Require(file.Position > before || step % 3 == 1, "every line read moves on");
  }
  for (std::size_t max : {std::size_t{0}, std::size_t{10}, MaxShownTextLength}) {
    std::string shown = ShownText(bytes, max);
    Require(shown.size() <= max + 3, "shown text is cut to its length");
    Require(IsOneCleanLine(shown), "shown text is well-formed UTF-8 without control bytes");
    if (IsOneCleanLine(bytes) && bytes.size() <= max)
      Require(shown == bytes, "clean text within the length shows as it is");
  }
  return 0;
}
