// The replay player on the page: the window's watching mode over the
// page's session, and its panel as the page's script shows it. Only the
// page's full program holds it: its entry hands MakePageWatching to the
// page's front end for a watched recording, and the live program, which
// never names it, is built without it.
#pragma once

#include <memory>
#include <string_view>

#include "platform/host/frontend_session.h"

class PageWatching {
 public:
  virtual ~PageWatching() = default;
  // Throws the jump asked for, if any; from the game's waits only.
  virtual void JumpIfAsked() = 0;
  // A replay button: the request by the window's key for it.
  virtual void PressKey(std::string_view sdlName) = 0;
  // A press on the progress bar at fraction 0..1 of it.
  virtual void PressBar(double fraction) = 0;
  // The panel as it stands now; ended while the recording's end stands.
  virtual void Show(bool ended) = 0;
};

// Makes the replay player a mode of session, for the session's life.
using PageWatchingMaker = std::unique_ptr<PageWatching> (*)(FrontendSession& session);
std::unique_ptr<PageWatching> MakePageWatching(FrontendSession& session);
