/*
 * Turns jobs and answers into compact JSON text and back. The keys are spelled out on both sides,
 * so a change to a writing function needs the same change in its reading partner. Text that does
 * not fit is reported by returning false, not by an exception.
 */
#include "server/replay_job.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

std::string JobText(const ReplayJob& job) {
  // Bytes that are not UTF-8 are replaced, where dump would otherwise throw, so such a file does
  // not arrive byte for byte.
  return json{{"ini", job.data.ini},
              {"board", job.data.board},
              {"figures", job.data.figures},
              {"recording", job.recording}}
      .dump(-1, ' ', false, json::error_handler_t::replace);
}

bool JobFromText(const std::string& text, ReplayJob* job) {
  const json parsed = json::parse(text, nullptr, false);
  if (!parsed.is_object()) return false;
  // Checked before anything is stored, so a refused text leaves *job as it was.
  for (const char* key : {"ini", "board", "figures", "recording"})
    if (!parsed.contains(key) || !parsed[key].is_string()) return false;
  job->data = {parsed["ini"], parsed["board"], parsed["figures"]};
  job->recording = parsed["recording"];
  return true;
}

std::string AnswerText(const ReplayAnswer& answer) {
  json games = json::array();
  for (const ReplayedGame& game : answer.games)
    games.push_back({{"skill", game.skill}, {"score", game.score}, {"end", game.endMs}});
  return json{{"failure", answer.failure}, {"check", answer.checkLines}, {"games", games},
              {"inGame", answer.inGame},   {"exit", answer.exitCode},    {"ours", answer.ours}}
      .dump(-1, ' ', false, json::error_handler_t::replace);
}

bool AnswerFromText(const std::string& text, ReplayAnswer* answer) {
  const json parsed = json::parse(text, nullptr, false);
  if (!parsed.is_object()) return false;
  // A missing key or a wrong type throws here. Fields are filled as they are read, so after false
  // *answer may be partly overwritten.
  try {
    answer->failure = parsed.at("failure").get<std::string>();
    answer->checkLines = parsed.at("check").get<std::vector<std::string>>();
    answer->games.clear();
    for (const json& game : parsed.at("games"))
      answer->games.push_back({game.at("skill").get<int>(), game.at("score").get<std::int64_t>(),
                               game.at("end").get<std::int64_t>()});
    answer->inGame = parsed.at("inGame").get<bool>();
    answer->exitCode = parsed.at("exit").get<int>();
    answer->ours = parsed.at("ours").get<bool>();
  } catch (const json::exception&) {
    return false;
  }
  return true;
}
