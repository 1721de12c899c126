// The score client: what a front end does with a score server beside live
// play. As the program starts it asks for the run's ticket, whose seed the
// game then plays with (as --seed gives one), and registers the player the
// first time; after each game, at the "Play again" prompt, it sends the
// recording so far (the server takes a longer recording of the same ticket
// as the same run, extended), asks a few times whether the server has
// replayed it, and says what it found: "verified: 3rd of skill 5", or why
// the run was not ranked. A run that cannot be sent waits in the per-user
// folder and goes at the program's next start or after its next game.
// Offline, the game plays as ever and the client says so once.
//
// Only the transport touches the network, on its own time: nothing here
// waits for the server except Seed, as the program starts. The game's
// rules, timing, screens and trace are the same with a client or without.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/score_transport.h"

struct ScoreClientSetup {
  std::string server;      // the server's address, as the settings give it
  std::string playerName;  // as the settings give it; empty: none yet
  std::string folder;      // the per-user folder: the secret, the runs waiting
};

// How long the program waits for its ticket as it starts, before it plays
// on the clock's seed without one.
constexpr int ScoreTicketWaitMs = 2000;
// How long the program's end waits for the last recording to go.
constexpr int ScoreFinishWaitMs = 1500;
// How often, and how far apart, the client asks whether a run sent has
// been replayed.
constexpr int ScorePollTries = 40;
constexpr int ScorePollMs = 300;

class ScoreClient {
 public:
  // The transport must outlive the client.
  ScoreClient(ScoreTransport& transport, const ScoreClientSetup& setup);
  ~ScoreClient();
  ScoreClient(const ScoreClient&) = delete;
  ScoreClient& operator=(const ScoreClient&) = delete;

  // Asks for the ticket, then registers the player if need be and sends
  // the runs that wait.
  void Start();
  // The ticket's seed, waited for at most waitMs; none when there is no
  // ticket (said in a notice): the run then plays on the clock's seed and
  // none of its games is sent.
  std::optional<std::uint32_t> Seed(int waitMs);

  // From the machine, on the game's thread: each line of the recording as
  // it is written (with its line end), and each trace line (with its time
  // stamp, without a line end). A game's end sends the recording so far,
  // and so does the no to "Play again".
  void Recorded(std::string_view line);
  void Traced(std::string_view line);

  // The program ends: what waits to be sent is sent, waited for at most
  // waitMs; what cannot be sent stays for the next start.
  void Finish(int waitMs);

  // What the player is told, oldest first, each once.
  std::vector<std::string> TakeNotices();
  // Whether the client awaits an answer.
  bool Busy() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
  // The game's thread's own.
  std::string recording_;
  bool inGame_ = false;
  bool endedOne_ = false;
};

// "1st", "2nd", "3rd", "4th", ..., "11th", "21st", ...
std::string Ordinal(long long number);
