// Many clients at once, and the server killed in the middle of them: every
// run answered 202 is there after the restart and verified, none twice.
// Bounded for CI; the full figure (50 clients, 1,000 runs) is the bench's.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>

#include "load_clients.h"
#include "server_process.h"
#include "server_runs.h"
#include "support/scratch.h"

namespace {

TEST(ScoreServerLoad, ClientsAtOnceWithAKillLoseNoRun) {
  const ScratchFolder scratch("load");
  std::vector<std::string> options = TestDatabase(scratch.Folder().string(), "load");
  // Claims left by the kill last a few seconds only.
  options.insert(options.end(), {"--play-time-percent", "0", "--address-rate", "0", "--player-rate",
                                 "0", "--worker-seconds", "1"});
  auto server = std::make_unique<ServerProcess>(options);
  ASSERT_TRUE(server->Started());
  const int port = server->Port();
  const std::string data = server->Data();
  std::mutex mutex;
  bool killed = false;
  LoadPlan plan;
  plan.clients = 10;
  plan.runs = 60;
  plan.recording = [&](unsigned long long seed) { return Recording(seed, data, "0 ESC\n500 9\n"); };
  plan.answered = [&](int answered) {
    if (answered != plan.runs / 2) return;
    const std::lock_guard lock(mutex);
    server->Kill();
    killed = true;
    std::vector<std::string> again = options;
    again.insert(again.end(), {"--listen", "127.0.0.1:" + std::to_string(port)});
    server = std::make_unique<ServerProcess>(again);
  };
  const LoadOutcome outcome = SendLoad(port, plan);
  ASSERT_TRUE(killed);
  ASSERT_TRUE(server->Started());
  EXPECT_TRUE(outcome.complete) << outcome.runs.size() << " runs answered";
  EXPECT_EQ(outcome.runs.size(), static_cast<std::size_t>(plan.runs));
  for (const long long run : outcome.runs) {
    const std::string done = RunWhenDone(*server, run, std::chrono::seconds(120));
    EXPECT_EQ(Field(done, "status"), "verified") << done;
    EXPECT_EQ(GamesOfRun(done).size(), 1u) << done;
  }
}

}  // namespace
