// The score server's entry: the command line, the database, the data set
// it ranks by default, the verifier pool and the HTTP server; then it
// serves until told to stop. Started with the hidden worker option, the
// same program is one of the pool's worker processes instead.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "server/data_sets.h"
#include "server/http_server.h"
#include "server/replay_worker.h"
#include "server/score_api.h"
#include "server/server_options.h"
#include "server/site_files.h"
#include "server/storage.h"
#include "server/verifier.h"
#include "server/worker_process.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "flonkard-server: %s\n", message.c_str());
  return 1;
}

fs::path ProgramPath() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error);
}

// The shipped data: beside the program in the build tree, or where the
// installed game keeps it.
std::string ShippedData(const fs::path& program) {
  const fs::path folder = program.parent_path();
  std::error_code error;
  if (fs::exists(folder / "shipped-data", error)) return (folder / "shipped-data").string();
  return (folder / FLONKARD_DATA_RELATIVE).lexically_normal().string();
}

int RunWorker(const std::vector<std::string>& args) {
  WorkerLimits limits;
  if (args.size() >= 3) {
    limits.cpuSeconds = std::stoi(args[1]);
    limits.memoryMiB = std::stoi(args[2]);
  }
  LimitThisWorker(limits);
  return ServeOneJob(3);
}

// The default data set, stored so that runs on it can name it.
bool StoreDefaultData(Storage& storage, const std::string& folder, std::string* fingerprint,
                      std::string* why) {
  DataFiles files;
  if (!ReadDataFolder(folder, &files, why)) return false;
  *fingerprint = FingerprintOf(files);
  storage.Transact([&](StorageQueries& q) {
    q.InsertDataSet({*fingerprint, files.ini, files.board, files.figures}, NowMs());
  });
  return true;
}

int Serve(const ServerOptions& options) {
  // Signals are taken by the main thread alone, which waits for them.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  signal(SIGPIPE, SIG_IGN);

  const fs::path program = ProgramPath();
  std::unique_ptr<Storage> storage;
  try {
    storage = Storage::Open(options.database, options.workers + 8);
  } catch (const std::exception& error) {
    return Fail(std::string("the database: ") + error.what());
  }
  std::string why, fingerprint;
  const std::string data = options.dataFolder.empty() ? ShippedData(program) : options.dataFolder;
  if (!StoreDefaultData(*storage, data, &fingerprint, &why)) return Fail("--data: " + why);
  SiteFiles site;
  if (!site.Load(options.siteFolder, &why)) return Fail("--site: " + why);
  // One server alone on its SQLite file: whatever it was replaying when it
  // stopped is pending again, and replayed now.
  if (storage->DatabaseDialect() == Dialect::Sqlite)
    storage->Transact([](StorageQueries& q) { q.ReleaseClaims(); });

  VerifySettings verify;
  verify.workers = options.workers;
  verify.limits = options.limits;
  verify.program = program.string();
  verify.playTimePercent = options.playTimePercent;
  Verifier verifier(*storage, verify);
  ApiSettings api;
  api.intake.ticketLifetimeMs = static_cast<std::int64_t>(options.ticketMinutes) * 60 * 1000;
  api.intake.defaultData = fingerprint;
  api.mostGameMs = static_cast<std::int64_t>(options.mostGameMinutes) * 60 * 1000;
  api.addressPerMinute = options.addressPerMinute;
  api.playerPerMinute = options.playerPerMinute;
  ScoreApi scores(*storage, verifier, site, api);
  HttpServer http;
  if (!http.Start(
          options.host, options.port, HttpLimits{},
          [&scores](const HttpRequest& request) { return scores.Handle(request); }, &why))
    return Fail(why);
  verifier.Start();
  const std::string shownHost =
      options.host.find(':') == std::string::npos ? options.host : "[" + options.host + "]";
  std::printf("flonkard-server: listening on http://%s:%d/ (data %s)\n", shownHost.c_str(),
              http.Port(), fingerprint.c_str());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stop, &signal);
  http.Stop();
  verifier.Stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == WorkerOption) return RunWorker(args);
  ServerOptions options;
  std::string error;
  if (!ParseServerOptions(args, &options, &error)) {
    std::fprintf(stderr, "flonkard-server: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(ServerHelp().c_str(), stdout);
    return 0;
  }
  return Serve(options);
}
