// The score client as a mode of the front end's session: what the client
// has to say is shown as the session's notices, one at a time, each for
// its whole time, from the front end's regular look (Tend). It takes no
// key and never holds the game.
#pragma once

#include <deque>
#include <string>

#include "platform/host/frontend_session.h"
#include "platform/host/score_client.h"

class ScoreMode final : public SessionMode {
 public:
  explicit ScoreMode(ScoreClient& client) : client_(client) {}

  void Tend(FrontendSession& session) override;

 private:
  ScoreClient& client_;
  std::deque<std::string> waiting_;
};
