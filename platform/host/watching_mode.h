// The replay player as a mode of the session: the window's controls
// (replay_controls.h) by the player's keys, a controller's buttons, the
// page's buttons and the progress bar; the pause and the speed they ask
// for, followed by the session; the jump they ask for, made from the
// game's wait (JumpIfAsked), as a jump must be; and the overlay's model,
// which each front end draws in its own way, never into a screenshot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/frontend_session.h"
#include "platform/host/replay_controls.h"
#include "platform/host/replay_overlay.h"

class WatchingMode final : public SessionMode {
 public:
  // extraHelp: the front end's own lines under the help (the window's
  // video keys).
  explicit WatchingMode(FrontendSession& session, std::vector<std::string> extraHelp = {})
      : session_(session), extraHelp_(std::move(extraHelp)) {}

  // Ctrl or Alt held keeps the key's meaning outside the player.
  bool TakeKey(std::string_view keyName, bool ctrlOrAlt) override;
  bool TakeButton(std::string_view buttonName) override;

  // A request, applied with the pause as it stands.
  void Apply(ReplayCommand command);
  // A press on the progress bar at fraction 0..1 of it.
  void PressBar(double fraction);
  // The mouse moved over the picture: the overlay shows for a moment.
  void Touched();
  // Throws the jump asked for, if any; from the game's waits only.
  void JumpIfAsked();

  // The overlay at this moment: while paused, while the game's end stands
  // waiting for the viewer, with the help, and for a moment after each
  // request; or always.
  ReplayOverlay Overlay(bool always);
  // A paused viewer's moment to the millisecond, for the title.
  std::string TitleMoment() const;

 private:
  FrontendSession& session_;
  const std::vector<std::string> extraHelp_;
  ReplayState state_;
  std::optional<std::int64_t> jumpTo_;
  std::int64_t overlayUntilUs_ = 0;
};
