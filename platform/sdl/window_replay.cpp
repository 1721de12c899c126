/*
 * Turns marks set during a replay into a video made by a separate process, and turns mouse presses
 * on the progress bar into jumps. Export starts the process, and FollowExport has to be called
 * repeatedly afterwards to notice its end. The marks stay set between exports.
 */
#include "platform/sdl/window_replay.h"

#include <SDL_stdinc.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/host/notices.h"
#include "platform/machine/watching.h"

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
  // Marks set in reverse are swapped: a start of 90000 and an end of 30000 give 30000 to 90000.
  // Without an end mark, the video runs to the recording's end.
  const std::int64_t from = exportTo_ && *exportTo_ < exportFrom_ ? *exportTo_ : exportFrom_;
  std::optional<std::int64_t> to = exportTo_;
  if (to && *to < exportFrom_) to = exportFrom_;
  std::string why;
  const std::string path = export_.Start(settings_.recordingFile, settings_.iniArgument, from, to,
                                         settings_.screenshotFolder, &why);
  if (path.empty()) {
    say_("cannot make the video: " + why);
  } else {
    // Kept only on success, so a refused second export leaves the running video's path for
    // FollowExport.
    exportPath_ = path;
    say_("making " + std::filesystem::path(path).filename().string());
  }
}

void WindowReplay::FollowExport() {
  const std::optional<bool> made = export_.Finished();
  // Finished forgets the process once it answers, so each result is said once.
  if (!made) return;
  const char* home = SDL_getenv("HOME");
  say_(*made ? SavedScreenNotice(exportPath_, home ? home : "")
             : "the video could not be made: try flonkard --video in a terminal");
}

void WindowReplay::HandleMouse(const SDL_Event& event, WatchingMode& watching) {
  const bool click = event.type == SDL_MOUSEBUTTONDOWN;
  const bool pressed =
      click ? event.button.button == SDL_BUTTON_LEFT : (event.motion.state & SDL_BUTTON_LMASK) != 0;
  if (!pressed) return;
  const double along = click ? screen_.BarFractionAt(event.button.x, event.button.y)
                             : screen_.BarFractionAt(event.motion.x, event.motion.y);
  // A negative fraction means the pointer is off the bar.
  if (along >= 0) watching.PressBar(along);
}
