// The replay player's own in the window: the progress bar under the mouse,
// and the video made of the recording (the keys [ ] and V). The player's
// keys and buttons, the pause and the speed they ask for, the jumps and the
// overlay's model are shared with the page (platform/host/watching_mode.h).
#pragma once

#include <SDL_events.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/host/settings.h"
#include "platform/host/watching_mode.h"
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

  // A mark for the video, or the video made.
  void Export(ExportCommand command);

  // A click or a drag on the bar jumps there.
  void HandleMouse(const SDL_Event& event, WatchingMode& watching);

  // Says when a video being made is ready.
  void FollowExport();

 private:
  const WindowSettings& settings_;
  SdlScreen& screen_;
  Say say_;
  VideoExport export_;
  std::string exportPath_;
  std::int64_t exportFrom_ = 0;
  std::optional<std::int64_t> exportTo_;
};
