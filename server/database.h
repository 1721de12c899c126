// One connection to the score server's database, whichever it is: SQL in
// with its values bound, never written into the text, rows out.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A column's or a parameter's value: NULL, a whole number or text.
using DbValue = std::variant<std::monostate, std::int64_t, std::string>;
using DbRow = std::vector<DbValue>;

// What a statement that failed throws; the storage's callers answer 500
// and the server's log has the detail.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Dialect { Sqlite, Postgresql };

class Database {
 public:
  virtual ~Database() = default;
  virtual Dialect Kind() const = 0;
  // A statement with parameters $1, $2, ... in the order given: prepared
  // once, bound, run; the rows it gives.
  virtual std::vector<DbRow> Query(std::string_view sql, const std::vector<DbValue>& params) = 0;
  // Statements without parameters, as a script (the migrations).
  virtual void Script(std::string_view sql) = 0;
  // A transaction that writes: the others wait for it.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
};

// The value of a column, or fallback when it is NULL.
std::int64_t AsNumber(const DbValue& value, std::int64_t fallback = 0);
std::string AsText(const DbValue& value);

// An SQLite database file (made when missing), in WAL mode, every commit
// on disk before it returns.
std::unique_ptr<Database> OpenSqlite(const std::string& file);
// A PostgreSQL database by its address (postgresql://...).
std::unique_ptr<Database> OpenPostgresql(const std::string& address);
