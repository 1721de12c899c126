// PostgreSQL through libpq, for several servers on several machines that
// share one database: each statement prepared once per connection and
// run with its values bound.
#include <libpq-fe.h>

#include <map>
#include <memory>

#include "server/database.h"

namespace {

// The whole-number types' OIDs, as PostgreSQL's catalogue has them.
constexpr Oid Int8Oid = 20, Int2Oid = 21, Int4Oid = 23;

struct ResultFree {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// One connection for one thread at a time: neither the libpq handle nor prepared_ is guarded by a
// lock.
class PostgresDatabase : public Database {
 public:
  explicit PostgresDatabase(const std::string& address)
      : connection_(PQconnectdb(address.c_str())) {
    // PQconnectdb gives null only when memory runs out, and PQstatus counts null as not OK. The
    // message belongs to the connection, so it is copied before PQfinish, which is called here
    // because a constructor that throws gets no destructor call.
    if (PQstatus(connection_) != CONNECTION_OK) {
      const std::string why = connection_ ? PQerrorMessage(connection_) : "out of memory";
      PQfinish(connection_);
      // The address may hold a password: it is never repeated.
      throw DatabaseError("postgresql: cannot connect: " + why);
    }
    // Keeps out notices such as the one CREATE TABLE IF NOT EXISTS gives for a table already
    // there.
    Script("SET client_min_messages = warning");
  }
  ~PostgresDatabase() override { PQfinish(connection_); }
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  Dialect Kind() const override { return Dialect::Postgresql; }

  std::vector<DbRow> Query(std::string_view sql, const std::vector<DbValue>& params) override {
    const std::string& name = Prepared(sql);
    // Sized before the loop, since values points into these strings and a growing vector could
    // move them. A null pointer in values means SQL NULL; an empty string does not.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (std::holds_alternative<std::monostate>(params[i])) continue;
      texts[i] = AsText(params[i]);
      values[i] = texts[i].c_str();
    }
    const Result result(PQexecPrepared(connection_, name.c_str(), static_cast<int>(params.size()),
                                       values.data(), nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) Fail(sql);
    return RowsOf(result.get());
  }

  // Uses PQexec because, unlike a prepared statement, it takes several statements separated by
  // semicolons, as the migrations have them. No values can be bound this way.
  void Script(std::string_view sql) override {
    const Result result(PQexec(connection_, std::string(sql).c_str()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) Fail(sql);
  }

  void Begin() override {
    // A connection the database closed is opened again, between
    // transactions only; its prepared statements went with it.
    if (PQstatus(connection_) != CONNECTION_OK) {
      PQreset(connection_);
      // The new session knows none of the old names, and numbering starts at s1 again.
      prepared_.clear();
    }
    Script("BEGIN");
  }
  void Commit() override { Script("COMMIT"); }
  void Rollback() override {
    // With no transaction open, as after a COMMIT the database refused, nothing is sent.
    if (PQtransactionStatus(connection_) != PQTRANS_IDLE) Script("ROLLBACK");
  }

 private:
  // Finds a statement by its exact text, or prepares it on first use. With two stored, the next is
  // named s3; one that fails is not stored, so its name is used again. Prepared statements outlast
  // a rollback, so the map stays valid until the connection is reset.
  const std::string& Prepared(std::string_view sql) {
    const std::string key(sql);
    if (auto found = prepared_.find(key); found != prepared_.end()) return found->second;
    const std::string name = "s" + std::to_string(prepared_.size() + 1);
    const Result result(PQprepare(connection_, name.c_str(), key.c_str(), 0, nullptr));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) Fail(sql);
    return prepared_.emplace(key, name).first->second;
  }

  static std::vector<DbRow> RowsOf(PGresult* result) {
    std::vector<DbRow> rows;
    const int count = PQntuples(result), columns = PQnfields(result);
    for (int r = 0; r < count; ++r) {
      DbRow row;
      for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(result, r, c)) {
          row.emplace_back(std::monostate{});
          continue;
        }
        const char* text = PQgetvalue(result, r, c);
        const Oid type = PQftype(result, c);
        // Whole numbers become int64 and other types stay text. PostgreSQL's SUM over a BIGINT
        // column is numeric, so it arrives as text unless the query casts it.
        if (type == Int8Oid || type == Int4Oid || type == Int2Oid)
          row.emplace_back(static_cast<std::int64_t>(std::stoll(text)));
        else
          row.emplace_back(std::string(text, static_cast<std::size_t>(PQgetlength(result, r, c))));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

  [[noreturn]] void Fail(std::string_view what) {
    throw DatabaseError("postgresql: " + std::string(PQerrorMessage(connection_)) + " (" +
                        std::string(what.substr(0, 60)) + ")");
  }

  PGconn* connection_;
  std::map<std::string, std::string> prepared_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgresql(const std::string& address) {
  return std::make_unique<PostgresDatabase>(address);
}
