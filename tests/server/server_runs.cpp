/*
 * Wraps the server's JSON calls for the tests and works out independently what a recording should
 * yield. NewPlayer, NewTicket and SendRun post to a running ServerProcess, in that order for a
 * ranked run, since SendRun needs the secret and the ticket. GamesOfReplay runs the game program
 * on the same recording and reads its trace, while GamesOfRun reads the server's verdict; both
 * return (skill, score) pairs in order, so that they compare directly.
 */
#include "server_runs.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/scratch.h"

using nlohmann::json;

std::string NewPlayer(const ServerProcess& server, const std::string& name) {
  const HttpAnswer answer = server.Post("/api/players", json{{"name", name}}.dump());
  return answer.status == 201 ? Field(answer.body, "secret") : "";
}

TestTicket NewTicket(const ServerProcess& server) {
  const json answer = json::parse(server.Post("/api/games", "").body, nullptr, false);
  // A refused ticket comes back as id 0 and seed 0.
  if (!answer.is_object() || !answer.contains("game")) return {};
  return {answer["game"].get<long long>(), answer["seed"].get<unsigned long long>()};
}

HttpAnswer SendRun(const ServerProcess& server, const std::string& secret, long long ticket,
                   const std::string& recording) {
  return server.Post("/api/runs", json{{"game", ticket}, {"recording", recording}}.dump(), secret);
}

long long RunNumber(const HttpAnswer& answer) {
  const json parsed = json::parse(answer.body, nullptr, false);
  return parsed.is_object() && parsed.contains("run") ? parsed["run"].get<long long>() : 0;
}

std::string Recording(unsigned long long seed, const std::string& data, const std::string& keys) {
  std::string text = "# flonkard recording\nseed " + std::to_string(seed) + "\n";
  if (!data.empty()) {
    // Cuts the 50-character fingerprint at 0, 17 and 34, skipping the separators at 16 and 33. A
    // non-empty data shorter than 34 characters makes substr throw.
    text += "# data ini " + data.substr(0, 16) + " board " + data.substr(17, 16) + " figures " +
            data.substr(34, 16) + "\n";
  }
  return text + keys;
}

namespace {

// The trace of the game program's own headless replay of recording.
std::string TraceOfReplay(const std::string& recording) {
  const ScratchFolder scratch("replay");
  scratch.CopyIn(ShippedData(), {"flonkard.ini", "board.dat", "figures.dat", "highscor.dat"});
  scratch.Write("run.keys", recording);
  // The shell changes folder first, so GameProgram() has to be an absolute path, and the trace
  // lands in the scratch folder.
  const std::string command = "cd '" + scratch.Folder().string() + "' && '" + GameProgram() +
                              "' --headless --keys run.keys --trace run.trace >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  (void)status;  // a run stopped at its end time exits 3: the trace is what counts
  return scratch.Read("run.trace");
}

}  // namespace

long long LastGameEndMs(const std::string& recording) {
  std::istringstream trace(TraceOfReplay(recording));
  long long last = -1;
  for (std::string line; std::getline(trace, line);)
    if (line.find(" end ") != std::string::npos) last = std::stoll(line);
  return last;
}

std::vector<std::pair<int, long long>> GamesOfReplay(const std::string& recording) {
  std::vector<std::pair<int, long long>> games;
  std::istringstream trace(TraceOfReplay(recording));
  // Carried from a "game" line to the "end" line that follows it; a game the replay never ends is
  // not listed.
  int skill = 0;
  for (std::string line; std::getline(trace, line);) {
    const std::size_t blank = line.find(' ');
    // Drops the time: "9000 end caught=1 level=1 score=0 high=0" leaves "end caught=1" and the
    // rest, from which the score 0 is read.
    const std::string event = line.substr(blank + 1);
    if (event.starts_with("game ")) skill = std::stoi(event.substr(5));
    const std::size_t score = event.find(" score=");
    if (event.starts_with("end ") && score != std::string::npos)
      games.emplace_back(skill, std::stoll(event.substr(score + 7)));
  }
  return games;
}

std::vector<std::pair<int, long long>> GamesOfRun(const std::string& runJson) {
  std::vector<std::pair<int, long long>> games;
  const json run = json::parse(runJson, nullptr, false);
  // No games and an unreadable answer both give an empty list, so a test should check the run's
  // status as well.
  if (!run.is_object() || !run.contains("games")) return games;
  for (const json& game : run["games"])
    games.emplace_back(game["skill"].get<int>(), game["score"].get<long long>());
  return games;
}

std::string Field(const std::string& text, const std::string& name) {
  const json parsed = json::parse(text, nullptr, false);
  if (!parsed.is_object() || !parsed.contains(name)) return "";
  const json& value = parsed[name];
  // Strings come without their quotes, other values as JSON text: the number 12 gives "12", a null
  // gives "null".
  return value.is_string() ? value.get<std::string>() : value.dump();
}
