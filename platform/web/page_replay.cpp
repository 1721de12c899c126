/*
 * Turns the browser's key names into SDL's and hands the replay overlay to the page's script. Show
 * keeps the overlay last sent and calls the script only when the new one differs, so repeated
 * calls with the same overlay leave the page alone.
 */
#include "platform/web/page_replay.h"

#include <emscripten.h>

#include <cctype>
#include <utility>
#include <vector>

namespace {

// The browser's names of the keys the player uses, where SDL's differ.
struct KeyName {
  std::string_view browser;
  std::string_view sdl;
};
constexpr KeyName KeyNames[] = {
    {" ", "Space"},        {"ArrowLeft", "Left"},      {"ArrowRight", "Right"},  {"ArrowUp", "Up"},
    {"ArrowDown", "Down"}, {"PageUp", "PageUp"},       {"PageDown", "PageDown"}, {"Home", "Home"},
    {"End", "End"},        {"Backspace", "Backspace"}, {"Pause", "Pause"},       {"F1", "F1"},
    {"F9", "F9"},
};

// The overlay's lines for the page: one string, the parts split by LF.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

// The code is tested before the key, because the keypad's minus and plus report the same key as
// the main ones. A one-character key is capitalised, so "k" gives "K"; anything unmatched comes
// back unchanged.
std::string SdlKeyName(std::string_view key, std::string_view code) {
  if (code == "NumpadSubtract") return "Keypad -";
  if (code == "NumpadAdd") return "Keypad +";
  for (const KeyName& name : KeyNames)
    if (name.browser == key) return std::string(name.sdl);
  // A character key: SDL names letters by their capital.
  if (key.size() == 1)
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
  return std::string(key);
}

// marks is a byte address; shifting it by 3 makes it an index of 8-byte doubles.
EM_JS(void, PageShowReplayJs,
      (const char* status, double progress, const double* marks, int markCount, const char* help), {
        Module.flonkardPage.showReplay(
            UTF8ToString(status), progress,
            Array.from(HEAPF64.subarray(marks >> 3, (marks >> 3) + markCount)), UTF8ToString(help));
      });

void PageReplayShown::Show(ReplayOverlay overlay, bool ended) {
  // The end's words go in before the comparison, so reaching or leaving the end counts as a
  // change.
  if (ended) overlay.status += "   the end (Ctrl-Break leaves)";
  if (overlay == shown_) return;
  shown_ = std::move(overlay);
  PageShowReplayJs(shown_.status.c_str(), shown_.progress, shown_.marks.data(),
                   static_cast<int>(shown_.marks.size()), Joined(shown_.help).c_str());
}
