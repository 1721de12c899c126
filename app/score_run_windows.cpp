// Windows: the score client is not in this build yet; a score server set
// is said once, and the game plays as ever.
#include <cstdio>

#include "app/score_run.h"
#include "platform/net/http_transport.h"

struct ScoreRun::Client {};

ScoreRun::ScoreRun(const Options& options, std::vector<std::string> moduleFolders)
    : options_(options), moduleFolders_(std::move(moduleFolders)) {
  if (options_.window.scoreServer.empty() || !options_.replayFile.empty() || options_.edit) return;
  std::string why;
  MakeHttpTransport(options_.window.scoreServer, moduleFolders_, &why);
  std::fprintf(stderr, "flonkard: score server: %s\n", why.c_str());
  mode_.Say("score server: " + why);
}

ScoreRun::~ScoreRun() = default;

void ScoreRun::Begin(MachineSetup* /*setup*/) {}
