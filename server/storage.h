// Everything the score server keeps, behind one interface over either
// database: players, tickets, data sets, runs and their games. Each call
// is one transaction; the submission of a run reads and writes in one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "server/database.h"

struct TicketRow {
  std::int64_t id = 0;
  std::uint32_t seed = 0;
  std::int64_t issuedMs = 0;
  std::optional<std::int64_t> run;  // the run it holds
};

struct GameRow {
  int skill = 0;
  std::int64_t score = 0;
  std::int64_t endMs = 0;  // when it ended, on the game's clock
};

enum class RunStatus { Pending, Verified, Rejected };
const char* StatusWord(RunStatus status);

struct RunRow {
  std::int64_t id = 0;
  std::int64_t ticket = 0;
  std::int64_t player = 0;
  RunStatus status = RunStatus::Pending;
  std::string reason;
  std::string recording;
  std::string recordingHash;
  std::string data;  // the data set's fingerprint
  std::int64_t receivedMs = 0;
  std::vector<GameRow> games;
};

struct DataSetRow {
  std::string fingerprint;
  std::string ini, board, figures;
};

struct ScoreRow {
  std::string name;
  std::int64_t score = 0;
  std::int64_t run = 0;
  std::int64_t whenMs = 0;
};

// The statements of one transaction, on one connection.
class StorageQueries {
 public:
  explicit StorageQueries(Database& db) : db_(db) {}

  // Empty when the name (ignoring case) is taken.
  std::optional<std::int64_t> InsertPlayer(const std::string& name, const std::string& nameKey,
                                           const std::string& secretHash, std::int64_t nowMs);
  std::optional<std::int64_t> PlayerBySecret(const std::string& secretHash);

  std::int64_t InsertTicket(std::uint32_t seed, std::int64_t issuedMs);
  // Locked for the rest of the transaction where the database can.
  std::optional<TicketRow> Ticket(std::int64_t id);
  void HoldRun(std::int64_t ticket, std::int64_t run);

  std::optional<std::int64_t> RunByRecording(std::int64_t ticket, const std::string& hash);
  std::optional<RunRow> Run(std::int64_t id);
  std::int64_t InsertRun(const RunRow& run);
  // The held run extended by a longer recording: pending again.
  void ExtendRun(std::int64_t id, const std::string& recording, const std::string& hash,
                 std::int64_t receivedMs);

  // The oldest pending run nobody is replaying, claimed until leaseUntil.
  std::optional<RunRow> ClaimPending(std::int64_t nowMs, std::int64_t leaseUntil);
  // Every claim let go (a single server starting again).
  void ReleaseClaims();
  // This run's claim let go: it could not be replayed here now.
  void ReleaseClaim(std::int64_t id);
  // The replay's verdict, unless the run was extended meanwhile (its
  // recording is no longer the one replayed): false then.
  bool FinishRun(std::int64_t id, const std::string& hash, RunStatus status,
                 const std::string& reason, const std::vector<GameRow>& games, std::int64_t nowMs);

  bool InsertDataSet(const DataSetRow& data, std::int64_t nowMs);
  std::optional<DataSetRow> DataSet(const std::string& fingerprint);

  std::vector<ScoreRow> BestScores(int skill, const std::string& data, int limit);
  std::int64_t CountRuns(RunStatus status);

 private:
  Database& db_;
};

class Storage {
 public:
  // database: an SQLite file, or a postgresql:// address. Brings the
  // schema up to date. Throws DatabaseError when it cannot.
  static std::unique_ptr<Storage> Open(const std::string& database, int connections);
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  Dialect DatabaseDialect() const { return kind_; }

  // work in one transaction, committed when it returns and rolled back
  // when it throws (the exception goes on).
  template <typename Work>
  auto Transact(Work&& work) {
    using Result = std::invoke_result_t<Work&, StorageQueries&>;
    if constexpr (std::is_void_v<Result>) {
      TransactVoid(work);
    } else {
      std::optional<Result> result;
      TransactVoid([&](StorageQueries& q) { result.emplace(work(q)); });
      return std::move(*result);
    }
  }
  void TransactVoid(const std::function<void(StorageQueries&)>& work);

 private:
  Storage() = default;
  std::unique_ptr<Database> Take();
  void Give(std::unique_ptr<Database> db);

  Dialect kind_ = Dialect::Sqlite;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Database>> idle_;
};
