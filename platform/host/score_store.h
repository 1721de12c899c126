// What the score client keeps in the per-user folder between runs of the
// program: the player's secret for each server (a file its owner alone
// may read), and the runs that could not be sent yet, one file each, sent
// when the program next can. Nothing here is ever printed: the secret
// leaves the file only for the server.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KeptPlayer {
  std::string name;
  std::string secret;
};

// A run waiting to be sent: the ticket it was played on and the whole
// recording so far (a later one of the same ticket takes its place).
struct QueuedRun {
  long long game = 0;
  std::string recording;
};

class ScoreStore {
 public:
  // folder: the per-user folder; server: the server's address, which the
  // secret and the runs belong to.
  ScoreStore(std::string folder, std::string server);

  // The player kept for this server, if any.
  std::optional<KeptPlayer> Player() const;
  bool KeepPlayer(const KeptPlayer& player, std::string* why);
  // The server no longer knows the secret (its database is new).
  void ForgetPlayer();

  // This server's runs waiting, oldest ticket first.
  std::vector<QueuedRun> Queued() const;
  bool Queue(const QueuedRun& run, std::string* why);
  void Unqueue(long long game);

 private:
  std::string PlayersFile() const;
  std::string QueueFolder() const;
  std::string RunFile(long long game) const;

  std::string folder_;
  std::string server_;
};
