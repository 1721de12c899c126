#include "app/edit_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/recorded_data.h"
#include "edit/edit_screen.h"
#include "game/driver.h"
#include "platform/machine/inner_game.h"
#include "platform/machine/program_end.h"

namespace {

// The editor of the data files, whose F5 plays the game on them as edited,
// recorded with the data it was played on; every end of the game comes back
// to the editor (a program told to stop goes on ending there) but a window
// gone at once.
void EditData(std::string_view iniArgument) {
  RunEditScreen(iniArgument, [](std::string_view played, std::optional<std::uint32_t> seed) {
    BeginInnerGame(DataFingerprint(played), seed);
    try {
      RunGame(played);
    } catch (const ProgramEnd& end) {
      if (end.windowClosed) {
        EndInnerGame();
        throw;
      }
    }
    return EndInnerGame();
  });
}

}  // namespace

GameProgram ProgramOf(const Options& options) {
  return options.edit ? &EditData : &RunGame;
}
