// The pool that replays every pending run: a few threads, each claiming
// the oldest run no one is replaying and replaying it in a worker process
// of its own, then storing what the replay gave. A run is claimed for a
// while only: one whose server died is replayed again by another (or by
// the same after its restart).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/replay_job.h"
#include "server/replay_worker.h"
#include "server/storage.h"

struct VerifySettings {
  int workers = 2;
  WorkerLimits limits;
  std::string program;  // this program's path, started again as each worker
  // A run must come at least this share of its games' time after its
  // ticket (100: the games' whole length).
  int playTimePercent = 100;
};

// What a replay says of a run: verified with its games, or rejected.
struct Verdict {
  RunStatus status = RunStatus::Rejected;
  std::string reason;
  std::vector<GameRow> games;
};
// The verdict on a run received receivedAfterMs after its ticket.
Verdict JudgeReplay(const ReplayAnswer& answer, std::int64_t receivedAfterMs, int playTimePercent);

class Verifier {
 public:
  Verifier(Storage& storage, VerifySettings settings);
  ~Verifier();
  Verifier(const Verifier&) = delete;
  Verifier& operator=(const Verifier&) = delete;

  void Start();
  void Stop();
  // A run was stored: a waiting thread looks at once.
  void Wake();
  // The data check of a data set, in a worker process; as many at once
  // as there are workers, and a failure that is ours (busy) past that.
  ReplayAnswer CheckData(const DataFiles& files);

 private:
  void Loop();
  bool VerifyNext();
  std::int64_t LeaseMs() const;

  Storage& storage_;
  VerifySettings settings_;
  std::atomic<bool> running_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::uint64_t wakes_ = 0;
  std::atomic<int> checking_{0};
  std::vector<std::thread> threads_;
};

// Milliseconds since 1970: the time every stored moment is in.
std::int64_t NowMs();
