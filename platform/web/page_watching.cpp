/*
 * Joins the window's watching mode to the page: keys and bar presses go into the mode, and Show
 * takes its overlay out and passes it on to the page's script.
 */
#include "platform/web/page_watching.h"

#include "platform/host/replay_controls.h"
#include "platform/host/watching_mode.h"
#include "platform/web/page_replay.h"

namespace {

class PagePlayer final : public PageWatching {
 public:
  explicit PagePlayer(FrontendSession& session) : mode_(session) { session.AddMode(mode_); }

  void JumpIfAsked() override { mode_.JumpIfAsked(); }
  void PressKey(std::string_view sdlName) override { mode_.Apply(ReplayCommandOfKey(sdlName)); }
  void PressBar(double fraction) override { mode_.PressBar(fraction); }
  // The overlay is asked for anew at each call; PageReplayShown drops it if nothing changed.
  void Show(bool ended) override { shown_.Show(mode_.Overlay(true), ended); }

 private:
  WatchingMode mode_;
  PageReplayShown shown_;
};

}  // namespace

std::unique_ptr<PageWatching> MakePageWatching(FrontendSession& session) {
  return std::make_unique<PagePlayer>(session);
}
