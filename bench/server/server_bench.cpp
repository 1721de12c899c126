// The score server under load, by hand: clients send runs at once, each
// on a ticket of its own (a game at skill 9 on the ticket's seed, the
// player idle until Grimpler takes him: a few seconds to a minute of
// game), the server replays them all; how many runs it verifies a second
// for each worker, how many seconds of game that is, and how long a client
// waits for its 202.
//   server_bench [--clients N] [--runs N] [--workers N] [--kill 1]
// With --kill 1 the server is killed (SIGKILL) when half the runs have
// been answered, and started again on the same port and database.
// On SQLite in a scratch folder; under tests/server/with_postgresql.sh on
// PostgreSQL (FLONKARD_TEST_POSTGRESQL).
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "load_clients.h"
#include "server_process.h"
#include "server_runs.h"
#include "support/scratch.h"

namespace {

struct Settings {
  int clients = 50;
  int runs = 1000;
  int workers = 2;
  bool kill = false;
};

Settings Read(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (option == "--clients") settings.clients = value;
    if (option == "--runs") settings.runs = value;
    if (option == "--workers") settings.workers = value;
    if (option == "--kill") settings.kill = value != 0;
  }
  return settings;
}

// Seconds of game the verified runs hold, and how many are not verified.
long long GameMs(const ServerProcess& server, const std::vector<long long>& runs, int* unverified) {
  long long ms = 0;
  for (const long long run : runs) {
    const nlohmann::json state =
        nlohmann::json::parse(RunWhenDone(server, run, std::chrono::seconds(600)), nullptr, false);
    if (!state.is_object() || state.value("status", "") != "verified") {
      ++*unverified;
      continue;
    }
    if (!state["games"].empty()) ms += state["games"].back().value("ms", 0LL);
  }
  return ms;
}

}  // namespace

namespace {

int Bench(int argc, char** argv) {
  const Settings settings = Read(argc, argv);
  const ScratchFolder scratch("bench");
  std::vector<std::string> options = TestDatabase(scratch.Folder().string(), "bench");
  options.insert(options.end(), {"--play-time-percent", "0", "--address-rate", "0", "--player-rate",
                                 "0", "--workers", std::to_string(settings.workers)});
  auto running = std::make_unique<ServerProcess>(options);
  const ServerProcess& first = *running;
  if (!first.Started()) {
    std::fprintf(stderr, "server_bench: the server did not start\n");
    return 1;
  }
  LoadPlan plan;
  plan.clients = settings.clients;
  plan.runs = settings.runs;
  const std::string fingerprint = first.Data();
  const int port = first.Port();
  plan.recording = [&](unsigned long long seed) {
    return Recording(seed, fingerprint, "0 ESC\n500 9\n");
  };
  std::mutex mutex;
  if (settings.kill) {
    plan.answered = [&](int answered) {
      if (answered != settings.runs / 2) return;
      const std::lock_guard lock(mutex);
      running->Kill();
      std::vector<std::string> again = options;
      again.insert(again.end(), {"--listen", "127.0.0.1:" + std::to_string(port)});
      running = std::make_unique<ServerProcess>(again);
    };
  }
  const auto start = std::chrono::steady_clock::now();
  const LoadOutcome outcome = SendLoad(port, plan);
  int unverified = 0;
  const long long gameMs = GameMs(*running, outcome.runs, &unverified);
  // Every run was answered and replayed by now. The clock ran from before
  // the tickets and the recordings were made: that is taken off.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() -
      outcome.prepareSeconds;
  std::printf("database: %s\n", options[1].starts_with("postgresql") ? "PostgreSQL" : "SQLite");
  std::printf("clients %d, runs answered 202: %zu of %d, not verified: %d, retries: %d%s\n",
              settings.clients, outcome.runs.size(), settings.runs, unverified, outcome.retries,
              settings.kill ? ", the server killed and started again half-way" : "");
  std::printf("answer time to POST /api/runs: p50 %.1f ms, p99 %.1f ms (sent in %.1f s)\n",
              Percentile(outcome.answerMs, 50), Percentile(outcome.answerMs, 99),
              outcome.sendSeconds);
  std::printf(
      "verified: %.1f runs/s in all, %.1f runs/s per worker (%d workers), %.0f game-s/s\n",
      static_cast<double>(outcome.runs.size() - static_cast<std::size_t>(unverified)) / seconds,
      static_cast<double>(outcome.runs.size() - static_cast<std::size_t>(unverified)) / seconds /
          settings.workers,
      settings.workers, static_cast<double>(gameMs) / 1000.0 / seconds);
  return unverified == 0 && outcome.complete ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Bench(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "server_bench: %s\n", error.what());
    return 1;
  }
}
