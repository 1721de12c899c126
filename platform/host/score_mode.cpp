#include "platform/host/score_mode.h"

#include <limits>

void ScoreMode::Tend(FrontendSession& session) {
  if (news_)
    for (std::string& notice : news_()) waiting_.push_back(std::move(notice));
  // A notice of the front end's own (where the game plays from, the
  // volume) has its moment first.
  if (waiting_.empty() || session.NoteEndsUs() != std::numeric_limits<std::int64_t>::max()) return;
  session.Note(std::move(waiting_.front()));
  waiting_.pop_front();
}
