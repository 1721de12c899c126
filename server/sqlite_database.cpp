// SQLite for one machine: WAL, so readers never wait for the writer, and
// synchronous FULL, so that a run answered as accepted is on disk even
// when the server is killed the moment after.
#include <sqlite3.h>

#include <map>
#include <regex>

#include "server/database.h"

namespace {

// SQLite numbers its parameters ?1, ?2, ...; the shared SQL says $1, $2.
std::string InSqliteWords(std::string_view sql) {
  // The $1 in the replacement stands for the captured digits, so "id = $12" becomes "id = ?12".
  // Numbers are kept, so a parameter may appear twice or out of order.
  static const std::regex parameter(R"(\$([0-9]+))");
  return std::regex_replace(std::string(sql), parameter, "?$1");
}

// One connection with its prepared statements, both owned here. It is opened with NOMUTEX, so two
// threads must not use it at once; Storage sees to that by lending it to one caller at a time.
class SqliteDatabase : public Database {
 public:
  explicit SqliteDatabase(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // The message belongs to the handle, so it is copied before the close. A throwing
      // constructor runs no destructor, hence the close here.
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw DatabaseError(file + ": " + why);
    }
    sqlite3_busy_timeout(db_, 10000);
    Script("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  }
  ~SqliteDatabase() override {
    // sqlite3_close refuses a connection that still has unfinalized statements.
    for (auto& [_, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  Dialect Kind() const override { return Dialect::Sqlite; }

  std::vector<DbRow> Query(std::string_view sql, const std::vector<DbValue>& params) override {
    sqlite3_stmt* statement = Prepared(sql);
    // A cached statement may still be midway from a Query that threw, and binding to it then
    // fails. Reset alone keeps the old values, so those are cleared to NULL too.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < params.size(); ++i)
      Bind(statement, static_cast<int>(i + 1), params[i]);
    std::vector<DbRow> rows;
    for (;;) {
      const int step = sqlite3_step(statement);
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) Fail(sql);
      rows.push_back(RowOf(statement));
    }
    sqlite3_reset(statement);
    return rows;
  }

  void Script(std::string_view sql) override {
    char* message = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string why = message ? message : "failed";
      sqlite3_free(message);
      throw DatabaseError("sqlite: " + why);
    }
  }

  // Takes the write lock at once. A plain BEGIN would take it at the first write, which can fail
  // when another connection has written since this one's first read.
  void Begin() override { Script("BEGIN IMMEDIATE"); }
  void Commit() override { Script("COMMIT"); }
  void Rollback() override {
    // Autocommit is on when no transaction is open, as after a failed BEGIN or an error on which
    // SQLite rolled back by itself; ROLLBACK would then be an error.
    if (!sqlite3_get_autocommit(db_)) Script("ROLLBACK");
  }

 private:
  // Cached by the shared text, one entry for each distinct SQL string, so values belong in params
  // and not in the text.
  sqlite3_stmt* Prepared(std::string_view sql) {
    const std::string key(sql);
    if (auto found = statements_.find(key); found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    const std::string text = InSqliteWords(sql);
    if (sqlite3_prepare_v2(db_, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) Fail(sql);
    statements_.emplace(key, statement);
    return statement;
  }

  void Bind(sqlite3_stmt* statement, int index, const DbValue& value) {
    int result = SQLITE_OK;
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      result = sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      result = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    } else {
      result = sqlite3_bind_null(statement, index);
    }
    if (result != SQLITE_OK) Fail("bind");
  }

  static DbRow RowOf(sqlite3_stmt* statement) {
    DbRow row;
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(statement, c)) {
        case SQLITE_NULL:
          row.emplace_back(std::monostate{});
          break;
        case SQLITE_INTEGER:
          row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, c)));
          break;
        default: {
          // Text first, then its length: reading as text may convert the value, and the length
          // must be that of the converted form. Floats and blobs land here as well.
          const auto* text = sqlite3_column_text(statement, c);
          const int bytes = sqlite3_column_bytes(statement, c);
          row.emplace_back(
              std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)));
        }
      }
    }
    return row;
  }

  [[noreturn]] void Fail(std::string_view what) {
    throw DatabaseError("sqlite: " + std::string(sqlite3_errmsg(db_)) + " (" +
                        std::string(what.substr(0, 60)) + ")");
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::string& file) {
  return std::make_unique<SqliteDatabase>(file);
}
