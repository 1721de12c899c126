// The replay player in the window: the overlay over the picture, the
// progress bar under the mouse, and the video made of the recording (the
// keys [ ] and V). What the player's keys and buttons ask, and what that
// does to the speed and the pause, is shared with the page
// (platform/host/replay_controls.h); the window follows the pause and the
// speed asked for, and throws the jump.
#pragma once

#include <SDL_events.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/host/replay_controls.h"
#include "platform/host/settings.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/video_export.h"

class WindowReplay {
 public:
  using Clock = std::chrono::steady_clock;
  using Say = std::function<void(const std::string&)>;

  // settings are the window's, as the options screen leaves them; say puts
  // a word in the title and over the picture for a moment.
  WindowReplay(const WindowSettings& settings, SdlScreen& screen, Say say)
      : settings_(settings), screen_(screen), say_(std::move(say)) {}

  bool Watching() const { return settings_.watching; }

  // A request of the player's keys or buttons, applied: the jump it asks
  // for, if any, to throw once the window has followed the pause and the
  // speed.
  std::optional<std::int64_t> Apply(ReplayCommand command, bool paused);
  bool WantsPause() const { return state_.paused; }
  int SpeedQuarters() const { return ReplaySpeedQuarters[state_.speed]; }

  // A mark for the video, or the video made.
  void Export(ExportCommand command);

  // The mouse shows the overlay; a click or a drag on the bar jumps there.
  void HandleMouse(const SDL_Event& event);

  // The overlay as it stands: while paused, while the game's end stands
  // waiting for the viewer, with the help, and for a moment after each
  // request. True when the moment the title tells has changed.
  bool Show(bool paused, bool ended);
  // A paused viewer's moment, to the millisecond, for the title.
  const std::string& TitleMoment() const { return titleMoment_; }

 private:
  void FollowExport();

  const WindowSettings& settings_;
  SdlScreen& screen_;
  Say say_;
  ReplayState state_;
  VideoExport export_;
  std::string exportPath_;
  std::int64_t exportFrom_ = 0;
  std::optional<std::int64_t> exportTo_;
  Clock::time_point overlayUntil_{};
  std::string titleMoment_;
};
