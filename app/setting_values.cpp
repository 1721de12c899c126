/*
 * Turns the text of a setting into a checked value. The caller's variables are written only once
 * the whole text is accepted, so a refused text leaves the earlier values standing.
 */
#include "app/setting_values.h"

#include "platform/machine/whole_number.h"

namespace {
// Far beyond any display, small enough that sizes in pixels stay in an int.
constexpr int MostWindowPoints = 16384;
}  // namespace

bool ParseSwitch(std::string_view text, bool* value) {
  for (std::string_view on : {"on", "yes", "true", "1"}) {
    if (text == on) return *value = true;
  }
  for (std::string_view off : {"off", "no", "false", "0"}) {
    // The assignment yields the stored false, which is negated to report success.
    if (text == off) return !(*value = false);
  }
  return false;
}

bool ParseWindowSize(std::string_view text, int* width, int* height) {
  const std::size_t x = text.find('x');
  int w = 0, h = 0;
  // Split at the first x: "1280x960" gives 1280 and 960, and a second x would stay in the height's
  // text.
  if (x == std::string_view::npos || !ParseWhole(text.substr(0, x), &w) ||
      !ParseWhole(text.substr(x + 1), &h) || w < 1 || h < 1 || w > MostWindowPoints ||
      h > MostWindowPoints)
    return false;
  *width = w;
  *height = h;
  return true;
}

bool ParseAspect(std::string_view text, PictureShape* shape) {
  if (text != "4:3" && text != "native") return false;
  *shape = text == "native" ? PictureShape::SquarePixels : PictureShape::Monitor;
  return true;
}

bool ParseVolume(std::string_view text, int* volume) {
  int value = 0;
  if (!ParseWhole(text, &value) || value < 0 || value > 100) return false;
  *volume = value;
  return true;
}
