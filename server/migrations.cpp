#include "server/migrations.h"

#include <iterator>

namespace {

// Step 1: players, the tickets they start programs with, the data sets
// they play on, their runs and the games each run's replay gave.
constexpr std::string_view SqliteFirst = R"(
CREATE TABLE players (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE,
  secret_hash TEXT NOT NULL UNIQUE,
  created_ms INTEGER NOT NULL);
CREATE TABLE data_sets (
  fingerprint TEXT PRIMARY KEY,
  ini TEXT NOT NULL,
  board TEXT NOT NULL,
  figures TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE tickets (
  id INTEGER PRIMARY KEY,
  seed INTEGER NOT NULL,
  issued_ms INTEGER NOT NULL,
  run INTEGER);
CREATE TABLE runs (
  id INTEGER PRIMARY KEY,
  ticket INTEGER NOT NULL REFERENCES tickets(id),
  player INTEGER NOT NULL REFERENCES players(id),
  status TEXT NOT NULL,
  reason TEXT NOT NULL,
  recording TEXT NOT NULL,
  recording_hash TEXT NOT NULL,
  data TEXT NOT NULL,
  received_ms INTEGER NOT NULL,
  claim_until INTEGER,
  finished_ms INTEGER);
CREATE UNIQUE INDEX runs_by_recording ON runs(ticket, recording_hash);
CREATE INDEX runs_pending ON runs(status, id);
CREATE TABLE games (
  run INTEGER NOT NULL REFERENCES runs(id),
  ordinal INTEGER NOT NULL,
  skill INTEGER NOT NULL,
  score INTEGER NOT NULL,
  PRIMARY KEY (run, ordinal));
CREATE INDEX games_by_skill ON games(skill, score);
)";

constexpr std::string_view PostgresqlFirst = R"(
CREATE TABLE players (
  id BIGSERIAL PRIMARY KEY,
  name TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE,
  secret_hash TEXT NOT NULL UNIQUE,
  created_ms BIGINT NOT NULL);
CREATE TABLE data_sets (
  fingerprint TEXT PRIMARY KEY,
  ini TEXT NOT NULL,
  board TEXT NOT NULL,
  figures TEXT NOT NULL,
  created_ms BIGINT NOT NULL);
CREATE TABLE tickets (
  id BIGSERIAL PRIMARY KEY,
  seed BIGINT NOT NULL,
  issued_ms BIGINT NOT NULL,
  run BIGINT);
CREATE TABLE runs (
  id BIGSERIAL PRIMARY KEY,
  ticket BIGINT NOT NULL REFERENCES tickets(id),
  player BIGINT NOT NULL REFERENCES players(id),
  status TEXT NOT NULL,
  reason TEXT NOT NULL,
  recording TEXT NOT NULL,
  recording_hash TEXT NOT NULL,
  data TEXT NOT NULL,
  received_ms BIGINT NOT NULL,
  claim_until BIGINT,
  finished_ms BIGINT);
CREATE UNIQUE INDEX runs_by_recording ON runs(ticket, recording_hash);
CREATE INDEX runs_pending ON runs(status, id);
CREATE TABLE games (
  run BIGINT NOT NULL REFERENCES runs(id),
  ordinal INTEGER NOT NULL,
  skill INTEGER NOT NULL,
  score BIGINT NOT NULL,
  PRIMARY KEY (run, ordinal));
CREATE INDEX games_by_skill ON games(skill, score);
)";

constexpr Migration Steps[] = {{1, SqliteFirst, PostgresqlFirst}};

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
      // Read inside the transaction: two servers starting at once on one
      // database take each step once.
      at = CurrentStep(db);
      if (step.number > at) {
        db.Script(db.Kind() == Dialect::Sqlite ? step.sqlite : step.postgresql);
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
