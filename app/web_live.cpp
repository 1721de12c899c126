// The page's live program: a game played live, recorded for the page to
// offer, and nothing else.
#include <string>

#include "app/web_program.h"
#include "platform/web/page_frontends.h"

Refusal PageProgramRefused(GameRun* run) {
  if (!run->options.edit) return std::nullopt;
  return CommandLineError("--edit: the page edits in a program of its own");
}

Refusal PageKeysRefused(GameRun* run) {
  const Options& options = run->options;
  if (!options.keysFile.empty() || !options.replayFile.empty()) {
    return CommandLineError(
        "this program of the page plays live games only: the page plays keys files and "
        "recordings in its full program");
  }
  return std::nullopt;
}

std::unique_ptr<Frontend> PageFrontendOf(const GameRun&, bool) {
  return MakePageFrontend();
}

int PagePlayThrough(const GameRun& run) {
  return PlayProgramThrough(run);
}
