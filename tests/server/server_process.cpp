/*
 * Runs the real server as a child process and talks HTTP to it. The ServerProcess constructor
 * spawns the child with its standard output on a pipe and reads the port and data fingerprint from
 * what it prints; Get and Post then hand that port to Request. Stop or Kill ends the child and
 * reaps it, with the destructor falling back on Stop. TestDatabase supplies the database option
 * for a start, and StoredPlayers later reads that database directly, past the server.
 */
#include "server_process.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/scratch.h"

extern "C" char** environ;  // NOLINT: the C library's, for posix_spawn

namespace http = boost::beast::http;

HttpAnswer Request(int port, const std::string& method, const std::string& target,
                   const std::string& body, const std::string& secret) {
  // Filled only after a complete response has been read, so a refused connection or one cut off
  // midway leaves status 0.
  HttpAnswer answer;
  try {
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    http::request<http::string_body> request(http::string_to_verb(method), target, 11);
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::connection, "close");
    if (!secret.empty()) request.set(http::field::authorization, "Bearer " + secret);
    if (!body.empty()) request.set(http::field::content_type, "application/json");
    request.body() = body;
    request.prepare_payload();
    http::write(socket, request);
    boost::beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // 64 MiB, above Beast's default limit for a response, past which the read would fail and count
    // as no answer.
    parser.body_limit(64 << 20);
    http::read(socket, buffer, parser);
    const auto& response = parser.get();
    answer.status = static_cast<int>(response.result_int());
    answer.body = response.body();
    // A header sent twice keeps its last value, and lookups in the map are case-sensitive.
    for (const auto& field : response)
      answer.headers[std::string(field.name_string())] = std::string(field.value());
  } catch (const std::exception&) {
    // A connection the server closed before it answered, or none.
    if (answer.status == 0) answer.body.clear();
  }
  return answer;
}

namespace {

std::string PostgresqlCluster() {
  const char* cluster = std::getenv("FLONKARD_TEST_POSTGRESQL");
  return cluster ? cluster : "";
}

// The rows of a query as text, empty when it fails.
std::string QueryText(const std::string& address, const std::string& sql) {
  PGconn* connection = PQconnectdb(address.c_str());
  std::string text;
  if (PQstatus(connection) == CONNECTION_OK) {
    PGresult* result = PQexec(connection, sql.c_str());
    // A failed query has no rows, so the loops add nothing; a statement such as CREATE DATABASE
    // gives the same empty text when it succeeds.
    for (int r = 0; r < PQntuples(result); ++r)
      for (int c = 0; c < PQnfields(result); ++c)
        text += std::string(PQgetvalue(result, r, c)) + "\n";
    PQclear(result);
  }
  // Needed after a failed connect too, since libpq allocates the connection object either way.
  PQfinish(connection);
  return text;
}

// The strings as a C list ended by a null pointer, for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  // The pointers lead into the strings themselves, so texts must outlive the result and stay
  // unchanged until the spawn.
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::vector<std::string> TestDatabase(const std::string& scratchFolder, const std::string& name) {
  const std::string cluster = PostgresqlCluster();
  if (cluster.empty()) return {"--database", scratchFolder + "/" + name + ".sqlite"};
  static std::atomic<int> made{0};
  // The process id keeps test programs running side by side apart, the counter the databases
  // within one: process 4711 makes flonkard_4711_1, then flonkard_4711_2.
  const std::string database =
      "flonkard_" + std::to_string(getpid()) + "_" + std::to_string(++made);
  QueryText(cluster + "/postgres", "CREATE DATABASE " + database);
  return {"--database", cluster + "/" + database};
}

std::string StoredPlayers(const std::vector<std::string>& databaseOption) {
  // Relies on the order TestDatabase returns, option name first and address second; further
  // options may follow.
  const std::string& database = databaseOption.at(1);
  if (database.starts_with("postgresql://")) return QueryText(database, "SELECT * FROM players");
  // SQLite can hold recent rows in the write-ahead log before they reach the main file, so both
  // are read.
  return ReadWholeFile(database) + ReadWholeFile(database + "-wal");
}

std::string ServerProgram() {
  return FLONKARD_SERVER_BINARY;
}
std::string GameProgram() {
  return FLONKARD_BINARY;
}
std::string ShippedData() {
  return FLONKARD_DATA;
}

ServerProcess::ServerProcess(std::vector<std::string> options,
                             const std::vector<std::string>& environment) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return;
  std::vector<std::string> args = {ServerProgram(), "--listen", "127.0.0.1:0", "--data",
                                   ShippedData()};
  // After the defaults, so that a caller can repeat --listen or --data and count on the later one,
  // as the window tests do.
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv = Pointers(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate on standard output survives the exec, while the pipe's own two descriptors close
  // there through O_CLOEXEC.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // The caller's lines come ahead of the inherited ones, so a lookup that takes the first match
  // finds them.
  std::vector<std::string> lines = environment;
  for (char** line = environ; *line; ++line) lines.emplace_back(*line);
  std::vector<char*> envp = Pointers(lines);
  const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end open, read would never report the end of the pipe when the child
  // exits early.
  close(out[1]);
  if (spawned != 0) {
    pid_ = -1;
    close(out[0]);
    return;
  }
  // Its first line says where it listens: the wait is for that line.
  std::string said;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd wait = {out[0], POLLIN, 0};
    // Waits at most a second at a time, so that a silent child can't hold the loop much beyond the
    // deadline.
    if (poll(&wait, 1, 1000) <= 0) continue;
    char chunk[512];
    const ssize_t got = read(out[0], chunk, sizeof chunk);
    if (got <= 0) break;
    said.append(chunk, static_cast<std::size_t>(got));
  }
  close(out[0]);
  const std::size_t at = said.find("127.0.0.1:");
  const std::size_t data = said.find("(data ");
  // port_ stays 0 and Started() false, but pid_ is kept, so the destructor still stops the child.
  if (at == std::string::npos || data == std::string::npos) return;
  port_ = std::atoi(said.c_str() + at + 10);
  // Past the 6 characters of "(data ", 50 are taken: three parts of 16 with a separator between
  // them, as Recording() cuts them.
  data_ = said.substr(data + 6, 50);
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) Stop();
}

void ServerProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

int ServerProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Marks the child as reaped, so a second Stop returns -1 and the destructor signals nothing.
  pid_ = -1;
  // Death by a signal is told as a shell does: SIGKILL, 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string RunWhenDone(const ServerProcess& server, long long run, std::chrono::seconds most) {
  const auto deadline = std::chrono::steady_clock::now() + most;
  std::string body;
  while (std::chrono::steady_clock::now() < deadline) {
    body = server.Get("/api/runs/" + std::to_string(run)).body;
    const nlohmann::json state = nlohmann::json::parse(body, nullptr, false);
    // An empty or unparsable body is polled again, but an object without a status, such as an
    // error answer, is returned at once.
    if (state.is_object() && state.value("status", "") != "pending") return body;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return body;
}
