// The browser build has no PNG library; the page saves its pictures with
// the browser's own means (page.js), and runs in the page ask for no shots.
#include "platform/machine/png_file.h"

bool WriteScreenPng(const std::string&, const std::uint8_t*, bool, std::string* why) {
  if (why) *why = "the browser version writes no PNG files";
  return false;
}
