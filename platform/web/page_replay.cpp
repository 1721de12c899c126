#include "platform/web/page_replay.h"

#include <emscripten.h>

#include <cctype>
#include <vector>

#include "platform/machine/watching.h"
#include "platform/web/page.h"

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

bool PageReplay::HandleKey(const EmscriptenKeyboardEvent& event, bool paused) {
  if (!watching_ || event.ctrlKey || event.altKey || event.metaKey) return false;
  const ReplayCommand command = ReplayCommandOfKey(SdlKeyName(event.key, event.code));
  if (command == ReplayCommand::None) return false;
  Apply(command, paused);
  return true;
}

void PageReplay::HandleKeyName(std::string_view sdlName, bool paused) {
  if (watching_) Apply(ReplayCommandOfKey(sdlName), paused);
}

bool PageReplay::HandleButtonName(std::string_view name, bool paused) {
  const ReplayCommand command = ReplayCommandOfButton(name);
  if (!watching_ || command == ReplayCommand::None) return false;
  Apply(command, paused);
  return true;
}

void PageReplay::HandleBar(double fraction) {
  if (!watching_) return;
  jumpTo_ = MomentOnBar(fraction, WatchedTimeline());
  WakeGame();
}

void PageReplay::Apply(ReplayCommand command, bool paused) {
  if (command == ReplayCommand::None) return;
  state_.paused = paused;
  const std::optional<std::int64_t> jump =
      ApplyReplayCommand(command, CurrentMoment(), WatchedTimeline(), &state_);
  if (jump) jumpTo_ = jump;
  Show(false);
  WakeGame();
}

void PageReplay::JumpIfAsked() {
  if (!jumpTo_) return;
  const std::int64_t to = *jumpTo_;
  jumpTo_.reset();
  RequestJump(to);
}

EM_JS(void, PageShowReplayJs,
      (const char* status, double progress, const double* marks, int markCount, const char* help), {
        Module.flonkardPage.showReplay(
            UTF8ToString(status), progress,
            Array.from(HEAPF64.subarray(marks >> 3, (marks >> 3) + markCount)), UTF8ToString(help));
      });

void PageReplay::Show(bool ended) {
  if (!watching_) return;
  const WatchedMoment moment = CurrentMoment();
  const ReplayTimeline& timeline = WatchedTimeline();
  ReplayOverlay overlay;
  overlay.shown = true;
  overlay.status = ReplayStatusLine(moment, timeline, state_);
  if (ended) overlay.status += "   the end (Ctrl-Break leaves)";
  overlay.progress = ReplayProgress(moment, timeline);
  for (std::int64_t level : timeline.levels)
    overlay.marks.push_back(ReplayProgress({level, 0, 0, false}, timeline));
  if (state_.help) overlay.help = ReplayHelpLines();
  if (overlay == shown_) return;
  shown_ = overlay;
  PageShowReplayJs(overlay.status.c_str(), overlay.progress, overlay.marks.data(),
                   static_cast<int>(overlay.marks.size()), Joined(overlay.help).c_str());
}
