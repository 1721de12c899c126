// The score table at /: the best games of each skill level on the
// server's own data set, each with a link that watches it in the page's
// replay player.
#pragma once

#include <string>
#include <vector>

#include "server/storage.h"

struct SkillTable {
  int skill = 0;
  std::vector<ScoreRow> rows;
};

// The whole page; players' names are text, never markup.
std::string ScorePage(const std::vector<SkillTable>& tables, bool withPlayer);

// Text safe inside HTML, in an element or in a quoted attribute.
std::string HtmlEscaped(const std::string& text);

// A moment (ms since 1970) as "2027-01-03 21:50 UTC".
std::string WhenText(std::int64_t ms);

// The name under /play/ that the page fetches a run's recording by.
std::string RecordingName(std::int64_t run);
