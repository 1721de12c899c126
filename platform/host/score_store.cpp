#include "platform/host/score_store.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/content_hash.h"
#include "platform/host/private_file.h"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// The files the store reads are its own; one the player broke (or a
// newer program wrote otherwise) reads as nothing rather than stopping
// the game.
json ReadJson(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::ostringstream text;
  text << file.rdbuf();
  return json::parse(text.str(), nullptr, false);
}

// A name of a folder that is no UTF-8 (in a recording's data line) is
// kept with its odd bytes replaced, rather than failing the save.
std::string Dumped(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

// The players kept for the other servers.
json Others(const json& players, const std::string& server) {
  json others = json::array();
  for (const json& each : players)
    if (each.is_object() && each.value("server", "") != server) others.push_back(each);
  return others;
}

}  // namespace

ScoreStore::ScoreStore(std::string folder, std::string server)
    : folder_(std::move(folder)), server_(std::move(server)) {}

std::string ScoreStore::PlayersFile() const {
  return (fs::path(folder_) / "score-players.json").string();
}

// The queue of each server is a folder of its own, named by a hash of the
// server's address, so that no address reaches the file system as a name.
std::string ScoreStore::QueueFolder() const {
  return (fs::path(folder_) / "score-queue" / ContentHash(server_)).string();
}

std::string ScoreStore::RunFile(long long game) const {
  return (fs::path(QueueFolder()) / ("game-" + std::to_string(game) + ".json")).string();
}

std::optional<KeptPlayer> ScoreStore::Player() const {
  const json players = ReadJson(PlayersFile());
  if (!players.is_array()) return std::nullopt;
  for (const json& player : players) {
    if (!player.is_object() || player.value("server", "") != server_) continue;
    const std::string secret = player.value("secret", "");
    if (secret.empty()) continue;
    return KeptPlayer{player.value("name", ""), secret};
  }
  return std::nullopt;
}

bool ScoreStore::KeepPlayer(const KeptPlayer& player, std::string* why) {
  json players = ReadJson(PlayersFile());
  if (!players.is_array()) players = json::array();
  players = Others(players, server_);
  players.push_back({{"server", server_}, {"name", player.name}, {"secret", player.secret}});
  std::error_code ignored;
  fs::create_directories(folder_, ignored);
  return WritePrivateFile(PlayersFile(), Dumped(players), why);
}

void ScoreStore::ForgetPlayer() {
  json players = ReadJson(PlayersFile());
  if (!players.is_array()) return;
  players = Others(players, server_);
  std::string why;
  WritePrivateFile(PlayersFile(), Dumped(players), &why);
}

std::vector<QueuedRun> ScoreStore::Queued() const {
  std::vector<QueuedRun> runs;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(QueueFolder(), error)) {
    const json run = ReadJson(entry.path());
    if (!run.is_object() || run.value("server", "") != server_) continue;
    const json game = run.value("game", json());
    const json recording = run.value("recording", json());
    if (!game.is_number_integer() || !recording.is_string()) continue;
    runs.push_back({game.get<long long>(), recording.get<std::string>()});
  }
  std::sort(runs.begin(), runs.end(),
            [](const QueuedRun& a, const QueuedRun& b) { return a.game < b.game; });
  return runs;
}

bool ScoreStore::Queue(const QueuedRun& run, std::string* why) {
  std::error_code ignored;
  fs::create_directories(QueueFolder(), ignored);
  const json file = {{"server", server_}, {"game", run.game}, {"recording", run.recording}};
  return WritePrivateFile(RunFile(run.game), Dumped(file), why);
}

void ScoreStore::Unqueue(long long game) {
  std::error_code ignored;
  fs::remove(RunFile(game), ignored);
}
