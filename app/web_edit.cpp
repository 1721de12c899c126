// The page's editing program: the editor of the page's own data set, whose
// test play is a live game, and the share links of mazes
// (page_data_links.cpp), which the page's script asks of an instance of
// it that runs nothing. Neither watches recordings nor runs keys files:
// the full program does.
#include "app/edit_data.h"
#include "app/web_program.h"
#include "platform/web/page_frontends.h"

Refusal PageProgramRefused(GameRun* run) {
  run->program = ProgramOf(run->options);
  return std::nullopt;
}

Refusal PageKeysRefused(GameRun* run) {
  const Options& options = run->options;
  if (!options.keysFile.empty() || !options.replayFile.empty()) {
    return CommandLineError(
        "this program of the page edits and plays live games only: the page plays keys files "
        "and recordings in its full program");
  }
  return std::nullopt;
}

std::unique_ptr<Frontend> PageFrontendOf(const GameRun& run, bool) {
  return MakePageFrontend(nullptr, run.options.edit);
}

int PagePlayThrough(const GameRun& run) {
  return PlayProgramThrough(run);
}
