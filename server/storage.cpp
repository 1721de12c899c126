/*
 * Turns calls on players, tickets, runs, games and data sets into SQL, and lends out the
 * connections it runs on. Work enters through TransactVoid, which takes a connection, begins,
 * hands the work a StorageQueries on it, commits or rolls back, and gives the connection back. A
 * run goes from InsertRun through ClaimPending to FinishRun; ExtendRun sends it back to pending,
 * and the recording's hash keeps a verdict on the old recording from landing on the new one.
 * Threads share the idle list, guarded by the mutex.
 */
#include "server/storage.h"

#include "server/migrations.h"

namespace {

RunStatus StatusOf(const std::string& word) {
  if (word == "verified") return RunStatus::Verified;
  if (word == "rejected") return RunStatus::Rejected;
  return RunStatus::Pending;
}

// Three cases give nothing: no row, as when ON CONFLICT DO NOTHING skipped an insert, a row with
// no columns, and NULL.
std::optional<std::int64_t> FirstNumber(const std::vector<DbRow>& rows) {
  if (rows.empty() || rows[0].empty() || std::holds_alternative<std::monostate>(rows[0][0]))
    return std::nullopt;
  return AsNumber(rows[0][0]);
}

// RunOf reads these by position, so a column added or moved here must change there too.
constexpr std::string_view RunColumns =
    "id, ticket, player, status, reason, recording, recording_hash, data, received_ms";

RunRow RunOf(const DbRow& row) {
  RunRow run;
  run.id = AsNumber(row[0]);
  run.ticket = AsNumber(row[1]);
  run.player = AsNumber(row[2]);
  run.status = StatusOf(AsText(row[3]));
  run.reason = AsText(row[4]);
  run.recording = AsText(row[5]);
  run.recordingHash = AsText(row[6]);
  run.data = AsText(row[7]);
  run.receivedMs = AsNumber(row[8]);
  return run;
}

}  // namespace

const char* StatusWord(RunStatus status) {
  switch (status) {
    case RunStatus::Verified:
      return "verified";
    case RunStatus::Rejected:
      return "rejected";
    case RunStatus::Pending:
      break;
  }
  return "pending";
}

std::optional<std::int64_t> StorageQueries::InsertPlayer(const std::string& name,
                                                         const std::string& nameKey,
                                                         const std::string& secretHash,
                                                         std::int64_t nowMs) {
  // A conflict returns no row, so the id stays empty and nothing is thrown. The clause names no
  // column, so a clash on whichever unique column counts.
  return FirstNumber(
      db_.Query("INSERT INTO players (name, name_key, secret_hash, created_ms) VALUES ($1, $2, "
                "$3, $4) ON CONFLICT DO NOTHING RETURNING id",
                {name, nameKey, secretHash, nowMs}));
}

std::optional<std::int64_t> StorageQueries::PlayerBySecret(const std::string& secretHash) {
  return FirstNumber(db_.Query("SELECT id FROM players WHERE secret_hash = $1", {secretHash}));
}

std::int64_t StorageQueries::InsertTicket(std::uint32_t seed, std::int64_t issuedMs) {
  return FirstNumber(db_.Query("INSERT INTO tickets (seed, issued_ms) VALUES ($1, $2) RETURNING id",
                               {std::int64_t{seed}, issuedMs}))
      .value_or(0);
}

std::optional<TicketRow> StorageQueries::Ticket(std::int64_t id) {
  // PostgreSQL locks the row until the transaction ends, so two transactions on one ticket take
  // turns. SQLite has no FOR UPDATE and needs none, as its Begin already took the write lock.
  const std::string_view sql =
      db_.Kind() == Dialect::Postgresql
          ? "SELECT id, seed, issued_ms, run FROM tickets WHERE id = $1 FOR UPDATE"
          : "SELECT id, seed, issued_ms, run FROM tickets WHERE id = $1";
  const auto rows = db_.Query(sql, {id});
  if (rows.empty()) return std::nullopt;
  TicketRow ticket;
  ticket.id = AsNumber(rows[0][0]);
  ticket.seed = static_cast<std::uint32_t>(AsNumber(rows[0][1]));
  ticket.issuedMs = AsNumber(rows[0][2]);
  if (!std::holds_alternative<std::monostate>(rows[0][3])) ticket.run = AsNumber(rows[0][3]);
  return ticket;
}

void StorageQueries::HoldRun(std::int64_t ticket, std::int64_t run) {
  db_.Query("UPDATE tickets SET run = $1 WHERE id = $2", {run, ticket});
}

std::optional<std::int64_t> StorageQueries::RunByRecording(std::int64_t ticket,
                                                           const std::string& hash) {
  return FirstNumber(
      db_.Query("SELECT id FROM runs WHERE ticket = $1 AND recording_hash = $2", {ticket, hash}));
}

std::optional<RunRow> StorageQueries::Run(std::int64_t id) {
  const auto rows =
      db_.Query("SELECT " + std::string(RunColumns) + " FROM runs WHERE id = $1", {id});
  if (rows.empty()) return std::nullopt;
  RunRow run = RunOf(rows[0]);
  // A second query on the same connection. The ordinal is the place FinishRun gave each game, so
  // they come back in the replay's order.
  for (const DbRow& game :
       db_.Query("SELECT skill, score, end_ms FROM games WHERE run = $1 ORDER BY ordinal", {id}))
    run.games.push_back(
        {static_cast<int>(AsNumber(game[0])), AsNumber(game[1]), AsNumber(game[2])});
  return run;
}

// Games that run carries are not written here; FinishRun stores them. The id in run is ignored and
// the new one returned.
std::int64_t StorageQueries::InsertRun(const RunRow& run) {
  return FirstNumber(
             db_.Query("INSERT INTO runs (ticket, player, status, reason, recording, "
                       "recording_hash, data, received_ms) VALUES ($1, $2, $3, $4, $5, "
                       "$6, $7, $8) RETURNING id",
                       {run.ticket, run.player, std::string(StatusWord(run.status)), run.reason,
                        run.recording, run.recordingHash, run.data, run.receivedMs}))
      .value_or(0);
}

void StorageQueries::ExtendRun(std::int64_t id, const std::string& recording,
                               const std::string& hash, std::int64_t receivedMs) {
  db_.Query("DELETE FROM games WHERE run = $1", {id});
  // Dropping the claim lets a thread take the run at once, even while another still replays the
  // old recording; that one's FinishRun then finds a different hash. Ticket, player and data set
  // stay as they were.
  db_.Query(
      "UPDATE runs SET status = 'pending', reason = '', recording = $1, recording_hash = "
      "$2, received_ms = $3, claim_until = NULL, finished_ms = NULL WHERE id = $4",
      {recording, hash, receivedMs, id});
}

std::optional<RunRow> StorageQueries::ClaimPending(std::int64_t nowMs, std::int64_t leaseUntil) {
  // Several servers on one PostgreSQL each take a different run: a run
  // another transaction has locked is passed over, not waited for.
  const std::string_view pick =
      db_.Kind() == Dialect::Postgresql
          ? "SELECT id FROM runs WHERE status = 'pending' AND (claim_until IS NULL OR "
            "claim_until < $1) ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED"
          : "SELECT id FROM runs WHERE status = 'pending' AND (claim_until IS NULL OR "
            "claim_until < $1) ORDER BY id LIMIT 1";
  // A claim is free again only once its time has passed: one held until 66000 is skipped at 66000
  // and taken at 66001. On SQLite the write lock from Begin keeps two callers from picking the
  // same run.
  const std::optional<std::int64_t> id = FirstNumber(db_.Query(pick, {nowMs}));
  if (!id) return std::nullopt;
  db_.Query("UPDATE runs SET claim_until = $1 WHERE id = $2", {leaseUntil, *id});
  return Run(*id);
}

void StorageQueries::ReleaseClaims() {
  db_.Query("UPDATE runs SET claim_until = NULL WHERE status = 'pending'", {});
}

void StorageQueries::ReleaseClaim(std::int64_t id) {
  db_.Query("UPDATE runs SET claim_until = NULL WHERE id = $1", {id});
}

bool StorageQueries::FinishRun(std::int64_t id, const std::string& hash, RunStatus status,
                               const std::string& reason, const std::vector<GameRow>& games,
                               std::int64_t nowMs) {
  // Three things must hold: the run exists, its recording is the one replayed, and no verdict has
  // come yet. So when two replays of one recording finish, the second changes nothing and gets
  // false.
  const auto updated = db_.Query(
      "UPDATE runs SET status = $1, reason = $2, claim_until = NULL, finished_ms = $3 WHERE id = "
      "$4 AND recording_hash = $5 AND status = 'pending' RETURNING id",
      {std::string(StatusWord(status)), reason, nowMs, id, hash});
  if (updated.empty()) return false;
  db_.Query("DELETE FROM games WHERE run = $1", {id});
  for (std::size_t i = 0; i < games.size(); ++i)
    db_.Query("INSERT INTO games (run, ordinal, skill, score, end_ms) VALUES ($1, $2, $3, $4, $5)",
              {id, static_cast<std::int64_t>(i), std::int64_t{games[i].skill}, games[i].score,
               games[i].endMs});
  return true;
}

bool StorageQueries::InsertDataSet(const DataSetRow& data, std::int64_t nowMs) {
  // RETURNING 1 gives a row only when one was inserted, so a fingerprint already stored gives
  // false and keeps its first contents.
  return FirstNumber(db_.Query("INSERT INTO data_sets (fingerprint, ini, board, figures, "
                               "created_ms) VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING "
                               "RETURNING 1",
                               {data.fingerprint, data.ini, data.board, data.figures, nowMs}))
      .has_value();
}

std::optional<DataSetRow> StorageQueries::DataSet(const std::string& fingerprint) {
  const auto rows =
      db_.Query("SELECT fingerprint, ini, board, figures FROM data_sets WHERE fingerprint = $1",
                {fingerprint});
  if (rows.empty()) return std::nullopt;
  return DataSetRow{AsText(rows[0][0]), AsText(rows[0][1]), AsText(rows[0][2]), AsText(rows[0][3])};
}

// The inner query ranks each player's verified games on this skill and data set; the outer one
// keeps place 1 and sorts the players. With A at 500 and 700 (finished at 30) and B at 700
// (finished at 25), A's 500 drops out and B comes before A. The run id settles equal times.
std::vector<ScoreRow> StorageQueries::BestScores(int skill, const std::string& data, int limit) {
  // Each player's best game: the higher score, and of equal ones the first
  // verified.
  const auto rows = db_.Query(
      "SELECT name, score, run, finished_ms FROM (SELECT p.name AS name, g.score AS score, r.id "
      "AS run, r.finished_ms AS finished_ms, ROW_NUMBER() OVER (PARTITION BY r.player ORDER BY "
      "g.score DESC, r.finished_ms, r.id) AS place FROM games g JOIN runs r ON r.id = g.run JOIN "
      "players p ON p.id = r.player WHERE g.skill = $1 AND r.data = $2 AND r.status = "
      "'verified') best WHERE place = 1 ORDER BY score DESC, finished_ms, run LIMIT $3",
      {std::int64_t{skill}, data, std::int64_t{limit}});
  std::vector<ScoreRow> scores;
  scores.reserve(rows.size());
  for (const DbRow& row : rows)
    scores.push_back({AsText(row[0]), AsNumber(row[1]), AsNumber(row[2]), AsNumber(row[3])});
  return scores;
}

std::int64_t StorageQueries::CountRuns(RunStatus status) {
  return FirstNumber(db_.Query("SELECT COUNT(*) FROM runs WHERE status = $1",
                               {std::string(StatusWord(status))}))
      .value_or(0);
}

// Any name without a PostgreSQL prefix is taken as an SQLite file. For PostgreSQL, connections
// must be at least 1, since the schema is brought up to date on the last one opened.
std::unique_ptr<Storage> Storage::Open(const std::string& database, int connections) {
  std::unique_ptr<Storage> storage(new Storage);
  if (database.starts_with("postgresql://") || database.starts_with("postgres://")) {
    // A connection for each thread that may ask at once.
    storage->kind_ = Dialect::Postgresql;
    for (int i = 0; i < connections; ++i) storage->idle_.push_back(OpenPostgresql(database));
  } else {
    // SQLite takes one writer at a time: one connection, shared in turn.
    storage->kind_ = Dialect::Sqlite;
    storage->idle_.push_back(OpenSqlite(database));
  }
  Migrate(*storage->idle_.back());
  return storage;
}

Storage::~Storage() = default;

std::unique_ptr<Database> Storage::Take() {
  std::unique_lock lock(mutex_);
  // Waits without a time limit. Work that calls Transact again on the same Storage would wait
  // forever on SQLite, since it holds the one connection itself.
  freed_.wait(lock, [this] { return !idle_.empty(); });
  std::unique_ptr<Database> db = std::move(idle_.back());
  idle_.pop_back();
  return db;
}

void Storage::Give(std::unique_ptr<Database> db) {
  {
    const std::lock_guard lock(mutex_);
    idle_.push_back(std::move(db));
  }
  freed_.notify_one();
}

void Storage::TransactVoid(const std::function<void(StorageQueries&)>& work) {
  std::unique_ptr<Database> db = Take();
  try {
    // Inside the try, so that a failed begin also gives the connection back.
    db->Begin();
    StorageQueries queries(*db);
    work(queries);
    db->Commit();
  } catch (...) {
    try {
      // A failure here is swallowed so that the caller gets the first exception, the one that
      // tells the cause.
      db->Rollback();
    } catch (const DatabaseError&) {
      // The connection is gone with its transaction.
    }
    Give(std::move(db));
    throw;
  }
  Give(std::move(db));
}
