#include "platform/host/score_mode.h"

#include <limits>

void ScoreMode::Tend(FrontendSession& session) {
  for (std::string& notice : client_.TakeNotices()) waiting_.push_back(std::move(notice));
  // A notice of the front end's own (the volume, a screenshot) has its
  // moment first.
  if (waiting_.empty() || session.NoteEndsUs() != std::numeric_limits<std::int64_t>::max()) return;
  session.Note(std::move(waiting_.front()));
  waiting_.pop_front();
}
