/*
 * Builds the score table as one string of HTML, with small helpers for escaping, times and
 * recording names. ScorePage takes the rows in the order given and numbers them itself; it reads
 * no storage.
 */
#include "server/score_page.h"

#include <ctime>

// One pass over the input, so the ampersands it adds are not escaped again: A&B becomes A&amp;B.
std::string HtmlEscaped(const std::string& text) {
  std::string safe;
  for (const char c : text) {
    switch (c) {
      case '&':
        safe += "&amp;";
        break;
      case '<':
        safe += "&lt;";
        break;
      case '>':
        safe += "&gt;";
        break;
      case '"':
        safe += "&quot;";
        break;
      case '\'':
        safe += "&#39;";
        break;
      default:
        safe += c;
    }
  }
  return safe;
}

std::string WhenText(std::int64_t ms) {
  // Whole seconds, then cut to the minute by the format: 90000 ms gives 1970-01-01 00:01 UTC.
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

// ScoreApi::Play takes this name apart again, so the prefix and the ending must change in both
// places.
std::string RecordingName(std::int64_t run) {
  return "run-" + std::to_string(run) + ".keys";
}

std::string ScorePage(const std::vector<SkillTable>& tables, bool withPlayer) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Verified high scores</title>\n<style>body{font-family:sans-serif;margin:2em}"
      "table{border-collapse:collapse;margin-bottom:1.5em}td,th{padding:.2em .8em;text-align:"
      "left}th{border-bottom:1px solid #888}</style>\n</head>\n<body>\n"
      "<h1>Verified high scores</h1>\n<p>Every game below was replayed by this server from "
      "its recording; its score is what the replay gave.";
  // Links under /play/ appear only when there is a site to serve there.
  if (withPlayer) page += " <a href=\"/play/\">Play</a>";
  page += "</p>\n";
  for (const SkillTable& table : tables) {
    page += "<h2>Skill " + std::to_string(table.skill) + "</h2>\n";
    if (table.rows.empty()) {
      page += "<p>No verified game yet.</p>\n";
      continue;
    }
    page += "<table>\n<tr><th>Rank</th><th>Name</th><th>Score</th><th>When</th><th></th></tr>\n";
    int rank = 0;
    for (const ScoreRow& row : table.rows) {
      // The name is the one field a player chooses, hence the escaping; the others are numbers or
      // made here.
      page += "<tr><td>" + std::to_string(++rank) + "</td><td>" + HtmlEscaped(row.name) +
              "</td><td>" + std::to_string(row.score) + "</td><td>" + WhenText(row.whenMs) +
              "</td><td>";
      if (withPlayer) page += "<a href=\"/play/?replay=" + RecordingName(row.run) + "\">Watch</a>";
      page += "</td></tr>\n";
    }
    page += "</table>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}
