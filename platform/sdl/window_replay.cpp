#include "platform/sdl/window_replay.h"

#include <SDL_stdinc.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/host/notices.h"
#include "platform/machine/watching.h"

namespace {

// How long the overlay stays after a request or the mouse.
constexpr auto OverlayShown = std::chrono::milliseconds(3000);

}  // namespace

std::optional<std::int64_t> WindowReplay::Apply(ReplayCommand command, bool paused) {
  state_.paused = paused;
  const std::optional<std::int64_t> jump =
      ApplyReplayCommand(command, CurrentMoment(), WatchedTimeline(), &state_);
  overlayUntil_ = Clock::now() + OverlayShown;
  return jump;
}

// The part of the recording to make a video of, and the making.
void WindowReplay::Export(ExportCommand command) {
  const std::int64_t now = CurrentMoment().nowMs;
  if (command == ExportCommand::MarkStart) {
    exportFrom_ = now;
    say_("the video starts at " + ReplayClock(now));
    return;
  }
  if (command == ExportCommand::MarkEnd) {
    exportTo_ = now;
    say_("the video ends at " + ReplayClock(now));
    return;
  }
  const std::int64_t from = exportTo_ && *exportTo_ < exportFrom_ ? *exportTo_ : exportFrom_;
  std::optional<std::int64_t> to = exportTo_;
  if (to && *to < exportFrom_) to = exportFrom_;
  std::string why;
  const std::string path = export_.Start(settings_.recordingFile, settings_.iniArgument, from, to,
                                         settings_.screenshotFolder, &why);
  if (path.empty()) {
    say_("cannot make the video: " + why);
  } else {
    exportPath_ = path;
    say_("making " + std::filesystem::path(path).filename().string());
  }
}

// Says when a video being made is ready.
void WindowReplay::FollowExport() {
  const std::optional<bool> made = export_.Finished();
  if (!made) return;
  const char* home = SDL_getenv("HOME");
  say_(*made ? SavedScreenNotice(exportPath_, home ? home : "")
             : "the video could not be made: try flonkard --video in a terminal");
}

void WindowReplay::HandleMouse(const SDL_Event& event) {
  overlayUntil_ = Clock::now() + OverlayShown;
  const bool click = event.type == SDL_MOUSEBUTTONDOWN;
  const bool pressed =
      click ? event.button.button == SDL_BUTTON_LEFT : (event.motion.state & SDL_BUTTON_LMASK) != 0;
  if (!pressed) return;
  const double along = click ? screen_.BarFractionAt(event.button.x, event.button.y)
                             : screen_.BarFractionAt(event.motion.x, event.motion.y);
  if (along >= 0) RequestJump(MomentOnBar(along, WatchedTimeline()));
}

bool WindowReplay::Show(bool paused, bool ended) {
  FollowExport();
  if (!settings_.watching) return false;
  const WatchedMoment moment = CurrentMoment();
  const ReplayTimeline& timeline = WatchedTimeline();
  state_.paused = paused;
  ReplayOverlay overlay;
  overlay.shown = state_.paused || ended || state_.help || Clock::now() < overlayUntil_;
  if (overlay.shown) {
    overlay.status = ReplayStatusLine(moment, timeline, state_);
    overlay.progress = ReplayProgress(moment, timeline);
    for (std::int64_t level : timeline.levels)
      overlay.marks.push_back(ReplayProgress({level, 0, 0, false}, timeline));
    if (state_.help) {
      overlay.help = ReplayHelpLines();
      for (std::string& line : ExportHelpLines()) overlay.help.push_back(std::move(line));
    }
  }
  screen_.SetOverlay(overlay);
  std::string at = state_.paused ? ReplayClock(moment.nowMs) : "";
  if (at == titleMoment_) return false;
  titleMoment_ = std::move(at);
  return true;
}
