#include "server/migrations.h"

#include <iterator>
#include <string>
#include <utility>

namespace {

// The steps' SQL says {key} for a table's own number and {big} for a
// 64-bit whole number; everything else is the same in both databases.
// Step 1: players, the tickets they start programs with, the data sets
// they play on, their runs and the games each run's replay gave.
constexpr std::string_view First = R"(
CREATE TABLE players (
  id {key},
  name TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE,
  secret_hash TEXT NOT NULL UNIQUE,
  created_ms {big} NOT NULL);
CREATE TABLE data_sets (
  fingerprint TEXT PRIMARY KEY,
  ini TEXT NOT NULL,
  board TEXT NOT NULL,
  figures TEXT NOT NULL,
  created_ms {big} NOT NULL);
CREATE TABLE tickets (
  id {key},
  seed {big} NOT NULL,
  issued_ms {big} NOT NULL,
  run {big});
CREATE TABLE runs (
  id {key},
  ticket {big} NOT NULL REFERENCES tickets(id),
  player {big} NOT NULL REFERENCES players(id),
  status TEXT NOT NULL,
  reason TEXT NOT NULL,
  recording TEXT NOT NULL,
  recording_hash TEXT NOT NULL,
  data TEXT NOT NULL,
  received_ms {big} NOT NULL,
  claim_until {big},
  finished_ms {big});
CREATE UNIQUE INDEX runs_by_recording ON runs(ticket, recording_hash);
CREATE INDEX runs_pending ON runs(status, id);
CREATE TABLE games (
  run {big} NOT NULL REFERENCES runs(id),
  ordinal INTEGER NOT NULL,
  skill INTEGER NOT NULL,
  score {big} NOT NULL,
  PRIMARY KEY (run, ordinal));
CREATE INDEX games_by_skill ON games(skill, score);
)";

// Step 2: when each game ended on the game's clock, so that the time the
// games took to play can be told and summed.
constexpr std::string_view Second = R"(
ALTER TABLE games ADD COLUMN end_ms {big} NOT NULL DEFAULT 0;
)";

constexpr Migration Steps[] = {{1, First}, {2, Second}};

std::string InDialect(std::string_view sql, Dialect dialect) {
  const bool sqlite = dialect == Dialect::Sqlite;
  std::string text(sql);
  const std::pair<std::string_view, std::string_view> words[] = {
      {"{key}", sqlite ? "INTEGER PRIMARY KEY" : "BIGSERIAL PRIMARY KEY"},
      {"{big}", sqlite ? "INTEGER" : "BIGINT"}};
  for (const auto& [from, to] : words)
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
      text.replace(at, from.size(), to);
  return text;
}

int CurrentStep(Database& db) {
  db.Script("CREATE TABLE IF NOT EXISTS schema_steps (number INTEGER PRIMARY KEY)");
  const auto rows = db.Query("SELECT MAX(number) FROM schema_steps", {});
  return rows.empty() ? 0 : static_cast<int>(AsNumber(rows[0][0], 0));
}

}  // namespace

const Migration* Migrations(std::size_t* count) {
  *count = std::size(Steps);
  return Steps;
}

int Migrate(Database& db) {
  int at = 0;
  for (const Migration& step : Steps) {
    db.Begin();
    try {
      // Servers starting at once on one PostgreSQL take the steps in turn.
      if (db.Kind() == Dialect::Postgresql) db.Query("SELECT pg_advisory_xact_lock(31)", {});
      // Read inside the transaction: two servers starting at once on one
      // database take each step once.
      at = CurrentStep(db);
      if (step.number > at) {
        db.Script(InDialect(step.sql, db.Kind()));
        db.Query("INSERT INTO schema_steps (number) VALUES ($1)", {std::int64_t{step.number}});
        at = step.number;
      }
      db.Commit();
    } catch (...) {
      db.Rollback();
      throw;
    }
  }
  return at;
}
