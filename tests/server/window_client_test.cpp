// The window's score client as it runs, over its own HTTP module, against
// the real server on loopback: the ticket's seed taken, the player
// registered and the secret kept, a real game sent at its end, replayed by
// the server and told back ranked; and, with the server gone, the run kept
// for the next start, which sends it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/score_client.h"
#include "platform/net/http_transport.h"
#include "server_process.h"
#include "server_runs.h"
#include "support/scratch.h"

namespace {

// A data set whose games end by themselves within seconds: the idle
// player and Grimpler share one corridor.
void QuickData(const ScratchFolder& folder) {
  folder.CopyIn(FLONKARD_QUICK_GAME, {"flonkard.ini", "board.dat"});
  folder.CopyIn(ShippedData(), {"figures.dat"});
}

// The notices until one is said, or the time is up: all of them.
std::vector<std::string> NoticesUntilOne(ScoreClient& client, std::chrono::seconds most) {
  std::vector<std::string> all;
  const auto end = std::chrono::steady_clock::now() + most;
  while (all.empty() && std::chrono::steady_clock::now() < end) {
    for (std::string& notice : client.TakeNotices()) all.push_back(std::move(notice));
    if (all.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return all;
}

// A game as the machine gives it to the client: the recording (with the
// data line of the server's data set) and the trace's end of the game.
void PlayIdleGame(ScoreClient& client, std::uint32_t seed, const std::string& data) {
  client.Recorded(Recording(seed, data, "0 ESC\n500 9\n"));
  client.Traced("9000 end caught=1 level=1 score=0 high=0");
}

// A server on a fresh database ranking the quick data set, and the
// per-user folder of a window that sends to it.
class WindowScoreClient : public ::testing::Test {
 protected:
  void SetUp() override {
    QuickData(data_);
    options_ = TestDatabase(scratch_.Folder().string(), "scores");
    options_.insert(options_.end(),
                    {"--data", data_.Folder().string(), "--play-time-percent", "0"});
    server_ = std::make_unique<ServerProcess>(options_);
    ASSERT_TRUE(server_->Started());
    address_ = "http://127.0.0.1:" + std::to_string(server_->Port());
  }

  // The window's client over its own transport, started, with its ticket.
  struct Window {
    std::unique_ptr<ScoreTransport> transport;
    std::unique_ptr<ScoreClient> client;
    std::optional<std::uint32_t> seed;
  };
  Window StartWindow(const std::string& name) {
    Window window;
    std::string why;
    window.transport = MakeHttpTransport(address_, {FLONKARD_MODULES}, &why);
    EXPECT_NE(window.transport, nullptr) << why;
    if (!window.transport) return window;
    window.client = std::make_unique<ScoreClient>(
        *window.transport, ScoreClientSetup{address_, name, home_.Folder().string()});
    window.client->Start();
    window.seed = window.client->Seed(ScoreTicketWaitMs * 5);
    EXPECT_TRUE(window.seed.has_value())
        << "no ticket: " << ::testing::PrintToString(window.client->TakeNotices());
    return window;
  }

  const ScratchFolder scratch_{"server"};
  const ScratchFolder data_{"quick"};
  const ScratchFolder home_{"home"};
  std::vector<std::string> options_;
  std::unique_ptr<ServerProcess> server_;
  std::string address_;
};

TEST_F(WindowScoreClient, AGameIsSentAtItsEndReplayedAndToldRanked) {
  Window window = StartWindow("Ann");
  ASSERT_TRUE(window.seed.has_value());
  PlayIdleGame(*window.client, *window.seed, server_->Data());
  EXPECT_EQ(NoticesUntilOne(*window.client, std::chrono::seconds(60)),
            std::vector<std::string>{"verified: 1st of skill 9"});
  const HttpAnswer table = server_->Get("/api/scores?skill=9&data=" + server_->Data());
  EXPECT_NE(table.body.find("\"name\":\"Ann\""), std::string::npos) << table.body;
  // The secret the client keeps is one the server cannot tell again.
  const nlohmann::json kept =
      nlohmann::json::parse(home_.Read("score-players.json"), nullptr, false);
  ASSERT_TRUE(kept.is_array() && kept.size() == 1u) << kept;
  const std::string secret = kept[0].value("secret", "");
  EXPECT_EQ(secret.size(), 64u);
  EXPECT_EQ(StoredPlayers(options_).find(secret), std::string::npos);
}

TEST_F(WindowScoreClient, ARunThatFoundNoServerGoesAtTheNextStart) {
  const int port = server_->Port();
  {
    Window window = StartWindow("Bob");
    ASSERT_TRUE(window.seed.has_value());
    // Registered before the game ends; then the server goes.
    const auto registered = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (home_.Read("score-players.json").empty() &&
           std::chrono::steady_clock::now() < registered)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(server_->Stop(), 0);
    PlayIdleGame(*window.client, *window.seed, server_->Data());
    const std::vector<std::string> notices =
        NoticesUntilOne(*window.client, std::chrono::seconds(30));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].rfind("score server offline (", 0), 0u) << notices[0];
  }
  // The same database and port again, and the program started again.
  std::vector<std::string> again = options_;
  again.insert(again.end(), {"--listen", "127.0.0.1:" + std::to_string(port)});
  server_ = std::make_unique<ServerProcess>(again);
  ASSERT_TRUE(server_->Started());
  Window window = StartWindow("Bob");
  ASSERT_TRUE(window.seed.has_value());
  EXPECT_EQ(NoticesUntilOne(*window.client, std::chrono::seconds(60)),
            std::vector<std::string>{"verified: 1st of skill 9"});
}

}  // namespace
