// The page's full program: everything the live one plays, and a recording
// watched in the replay player, a keys file on the virtual clock.
#include "app/web_program.h"
#include "platform/machine/watching.h"
#include "platform/web/page_frontends.h"
#include "platform/web/page_watching.h"

Refusal PageProgramRefused(GameRun* run) {
  if (!run->options.edit) return std::nullopt;
  return CommandLineError("--edit: the page edits in a program of its own");
}

Refusal PageKeysRefused(GameRun* run) {
  return KeysRefused(run);
}

std::unique_ptr<Frontend> PageFrontendOf(const GameRun& run, bool fullSpeed) {
  if (fullSpeed) return MakeFullSpeedPageFrontend();
  return MakePageFrontend(Watching(run) ? &MakePageWatching : nullptr);
}

int PagePlayThrough(const GameRun& run) {
  // The replay player's first pass measures the whole recording: the tab
  // has its turns meanwhile.
  if (Watching(run)) SetCatchUpBreather(BreatheNowAndThen);
  return PlayThrough(run);
}
