// The score server as the tests use it: the real program on loopback,
// on a database in a scratch folder, and a client that speaks HTTP to it
// through Boost.Beast, a second implementation of the protocol.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

struct HttpAnswer {
  int status = 0;
  std::string body;
  std::map<std::string, std::string> headers;
};

// One request on a connection of its own; status 0 when the server
// could not be reached.
HttpAnswer Request(int port, const std::string& method, const std::string& target,
                   const std::string& body = "", const std::string& secret = "");

class ServerProcess {
 public:
  // Starts the server with these options besides its listening address,
  // and these NAME=VALUE lines added to its environment; waits for it to
  // say where it listens.
  explicit ServerProcess(std::vector<std::string> options,
                         const std::vector<std::string>& environment = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool Started() const { return port_ > 0; }
  int Port() const { return port_; }
  // The fingerprint of its default data set, as it says when it starts.
  const std::string& Data() const { return data_; }
  // SIGKILL, as a crash: nothing is finished.
  void Kill();
  // SIGTERM, then the exit code it ended with.
  int Stop();

  HttpAnswer Get(const std::string& target) const { return Request(port_, "GET", target); }
  HttpAnswer Post(const std::string& target, const std::string& body,
                  const std::string& secret = "") const {
    return Request(port_, "POST", target, body, secret);
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string data_;
};

// The --database option of a fresh database for one server: an SQLite
// file in the scratch folder, or, when FLONKARD_TEST_POSTGRESQL names a
// PostgreSQL cluster (postgresql://USER@HOST:PORT), a new database there.
std::vector<std::string> TestDatabase(const std::string& scratchFolder, const std::string& name);
// What the database holds of its players, as text: to look for secrets in.
std::string StoredPlayers(const std::vector<std::string>& databaseOption);

// The server program, the game program and the shipped data, from the build.
std::string ServerProgram();
std::string GameProgram();
std::string ShippedData();

// Polls the run until it is no longer pending, or the time is up: its
// last state as JSON text.
std::string RunWhenDone(const ServerProcess& server, long long run,
                        std::chrono::seconds most = std::chrono::seconds(60));
