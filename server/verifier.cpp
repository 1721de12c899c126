/*
 * Takes pending runs from storage, replays each in a worker process and stores a verdict. Start
 * launches threads that run Loop, which calls VerifyNext until it finds nothing to do and then
 * sleeps until Wake, Stop or the passing of a second. VerifyNext claims a run in one transaction,
 * replays it with none open and stores JudgeReplay's verdict in another, so a slow replay holds no
 * database connection. CheckData runs on its caller's thread, beside the pool.
 */
#include "server/verifier.h"

#include <chrono>
#include <cstdio>

#include "core/machine.h"
#include "server/worker_process.h"

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Verdict JudgeReplay(const ReplayAnswer& answer, std::int64_t receivedAfterMs, int playTimePercent) {
  Verdict verdict;
  // The first reason that fits wins, and the status stays rejected unless the last branch is
  // reached. For the time test, take playTimePercent 50 and a last game ending at 120000 ms: 59000
  // * 100 is less than 120000 * 50, so 59 s is too soon, while 60 s passes.
  if (!answer.failure.empty()) {
    verdict.reason = answer.failure;
  } else if (answer.exitCode == ExitFailure) {
    verdict.reason = "the game cannot start on its data set";
  } else if (answer.inGame || answer.games.empty()) {
    verdict.reason = "it does not end where a game has ended";
  } else if (receivedAfterMs * 100 < answer.games.back().endMs * playTimePercent) {
    verdict.reason = "it came " + std::to_string(receivedAfterMs / 1000) +
                     " s after its ticket, sooner than its games take to play (" +
                     std::to_string(answer.games.back().endMs / 1000) + " s)";
  } else {
    verdict.status = RunStatus::Verified;
    for (const ReplayedGame& game : answer.games)
      verdict.games.push_back({game.skill, game.score, game.endMs});
  }
  return verdict;
}

Verifier::Verifier(Storage& storage, VerifySettings settings)
    : storage_(storage), settings_(std::move(settings)) {}

Verifier::~Verifier() {
  Stop();
}

void Verifier::Start() {
  running_ = true;
  for (int i = 0; i < settings_.workers; ++i) threads_.emplace_back([this] { Loop(); });
}

void Verifier::Stop() {
  // The exchange lets one caller through, so the destructor after a Stop does nothing. Threads
  // finish the run they are on before join returns.
  if (!running_.exchange(false)) return;
  Wake();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void Verifier::Wake() {
  {
    // Counted under the lock, so a thread between its test and its sleep cannot miss the call.
    const std::lock_guard lock(mutex_);
    ++wakes_;
  }
  wake_.notify_all();
}

ReplayAnswer Verifier::CheckData(const DataFiles& files) {
  // Each check is a process: a flood of data sets cannot start more than
  // the pool would.
  if (++checking_ > settings_.workers) {
    --checking_;
    ReplayAnswer busy;
    busy.failure = "the server is checking as many data sets as it can";
    busy.ours = true;
    return busy;
  }
  ReplayAnswer answer = RunInWorker(settings_.program, ReplayJob{files, ""}, settings_.limits);
  --checking_;
  return answer;
}

std::int64_t Verifier::LeaseMs() const {
  // Long enough for the worker's whole time and the verdict's storing.
  return (static_cast<std::int64_t>(settings_.limits.wallSeconds) + 5) * 1000;
}

void Verifier::Loop() {
  while (running_) {
    // Read before looking for a run, so a Wake that comes during VerifyNext ends the wait below at
    // once.
    std::uint64_t seen = 0;
    {
      const std::lock_guard lock(mutex_);
      seen = wakes_;
    }
    bool worked = false;
    try {
      worked = VerifyNext();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "flonkard-server: verifying: %s\n", error.what());
    }
    if (worked) continue;
    // Nothing to do here: wait for a run, or look again in a while for
    // those that other servers on the same database left.
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::seconds(1), [&] { return !running_ || wakes_ != seen; });
  }
}

bool Verifier::VerifyNext() {
  const std::int64_t now = NowMs();
  const std::optional<RunRow> run =
      storage_.Transact([&](StorageQueries& q) { return q.ClaimPending(now, now + LeaseMs()); });
  if (!run) return false;
  const auto [data, ticket] = storage_.Transact([&](StorageQueries& q) {
    return std::pair{q.DataSet(run->data), q.Ticket(run->ticket)};
  });
  ReplayAnswer answer;
  if (!data || !ticket) {
    answer.failure = "its data set or its ticket is gone";
  } else {
    answer = RunInWorker(settings_.program,
                         ReplayJob{{data->ini, data->board, data->figures}, run->recording},
                         settings_.limits);
  }
  // The failure is the server's and not the run's, so no verdict is stored. The claim stays, so
  // the run is passed over until its lease ends, and false makes the thread wait before it looks
  // again.
  if (answer.ours) {
    std::fprintf(stderr, "flonkard-server: run %lld waits: %s\n", static_cast<long long>(run->id),
                 answer.failure.c_str());
    return false;
  }
  const Verdict verdict = JudgeReplay(answer, ticket ? run->receivedMs - ticket->issuedMs : 0,
                                      settings_.playTimePercent);
  const bool stored = storage_.Transact([&](StorageQueries& q) {
    return q.FinishRun(run->id, run->recordingHash, verdict.status, verdict.reason, verdict.games,
                       NowMs());
  });
  if (verdict.status == RunStatus::Rejected)
    std::fprintf(stderr, "flonkard-server: run %lld rejected: %s\n",
                 static_cast<long long>(run->id), verdict.reason.c_str());
  (void)stored;  // false: extended meanwhile, and pending again
  return true;
}
