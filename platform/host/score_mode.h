// The score client as a mode of the front end's session: what it has to
// say is shown as the session's notices, one at a time, each for its
// whole time, from the front end's regular look (Tend). It takes no key
// and never holds the game.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/frontend_session.h"

class ScoreMode final : public SessionMode {
 public:
  // news gives what the client has said since it was last asked (the
  // client's TakeNotices); none where there is no client, only Say.
  explicit ScoreMode(std::function<std::vector<std::string>()> news = {})
      : news_(std::move(news)) {}

  // From now on news gives what the client says.
  void Follow(std::function<std::vector<std::string>()> news) { news_ = std::move(news); }
  // A notice of the front end's own about the score server (why there is
  // no client, say).
  void Say(std::string text) { waiting_.push_back(std::move(text)); }
  void Tend(FrontendSession& session) override;

 private:
  std::function<std::vector<std::string>()> news_;
  std::deque<std::string> waiting_;
};
