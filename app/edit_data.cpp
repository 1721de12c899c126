#include "app/edit_data.h"

#include <string_view>

#include "edit/edit_screen.h"
#include "game/driver.h"
#include "platform/machine/program_end.h"

namespace {

// The editor of the data files, whose F5 plays the game on them as edited;
// the game's own end comes back to the editor, a closed window does not.
void EditData(std::string_view iniArgument) {
  RunEditScreen(iniArgument, [](std::string_view played) {
    try {
      RunGame(played);
    } catch (const ProgramEnd& end) {
      if (end.windowClosed) throw;
    }
  });
}

}  // namespace

GameProgram ProgramOf(const Options& options) {
  return options.edit ? &EditData : &RunGame;
}
