#include "app/score_run.h"

#include <cstdio>

#include "app/system_folders.h"
#include "platform/host/score_client.h"
#include "platform/net/http_transport.h"

// The transport before the client, so that the client goes first.
struct ScoreRun::Client {
  std::unique_ptr<ScoreTransport> transport;
  std::unique_ptr<ScoreClient> client;
};

ScoreRun::ScoreRun(const Options& options, std::vector<std::string> moduleFolders)
    : options_(options), moduleFolders_(std::move(moduleFolders)) {
  const WindowSettings& window = options.window;
  // Watching a recording or editing the data is playing no game of one's own.
  if (window.scoreServer.empty() || !options.replayFile.empty() || options.edit) return;
  // A seed of the player's own is not the ticket's.
  if (options.seed) {
    mode_.Say("score server: not with --seed: this run's games are not sent");
    return;
  }
  sends_ = true;
}

// The window has closed: the last recording (the no to "Play again") goes
// now, or waits for the next start.
ScoreRun::~ScoreRun() {
  if (client_) client_->client->Finish(ScoreFinishWaitMs);
}

void ScoreRun::Begin(MachineSetup* setup) {
  if (!sends_) return;
  const WindowSettings& window = options_.window;
  std::string why;
  std::unique_ptr<ScoreTransport> transport =
      MakeHttpTransport(window.scoreServer, moduleFolders_, &why);
  const std::string folder = UserGameFolder();
  if (transport && folder.empty()) why = "no folder of your own to keep your player's secret in";
  if (!transport || folder.empty()) {
    std::fprintf(stderr, "flonkard: score server: %s\n", why.c_str());
    mode_.Say("score server: " + why);
    return;
  }
  client_ = std::make_unique<Client>();
  client_->transport = std::move(transport);
  client_->client = std::make_unique<ScoreClient>(
      *client_->transport, ScoreClientSetup{window.scoreServer, window.playerName, folder});
  ScoreClient* client = client_->client.get();
  mode_.Follow([client] { return client->TakeNotices(); });
  client->Start();
  if (const std::optional<std::uint32_t> seed = client->Seed(ScoreTicketWaitMs))
    setup->seed = *seed;
  setup->recordSink = [client](std::string_view line) { client->Recorded(line); };
  setup->traceSink = [client](std::string_view line) { client->Traced(line); };
}
