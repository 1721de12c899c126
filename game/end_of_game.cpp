#include "game/end_of_game.h"

#include <string>

#include "core/helpers.h"
#include "core/machine.h"
#include "core/state.h"
#include "view/cells.h"

namespace {

void PlayFanfare() {
  Tone(5000, 50);
  Tone(0, 25);
  Tone(2000, 30);
  Tone(0, 25);
  Tone(500, 30);
  Tone(0, 25);
  Tone(5000, 30);
}

}  // namespace

bool AnnounceEndOfGame() {
  PlayFanfare();

  // The verdict takes the whole status line, heading and score included.
  SetFillStyle(0, 0);
  Bar(0, 336, 639, 349);
  TextCursor(0, 24);
  if (Caught) {
    OutText("Grimpler and Flonkard have got you !!");
  } else if (TreasuresTaken == TreasuresPerLevel[Level]) {
    OutText("Congratulations : you've succeeded !!");
  }

  // Keys pressed during play or the fanfare must not answer the question.
  while (KeyWaiting()) ReadKeyByte();

  OutText(" You scored " + NumberText(Score, 5) + " Play again (Y/N) ? ");
  std::uint8_t key;
  bool again;
  for (;;) {
    key = ReadKeyByte();
    if (key == 'N' || key == 'n') {
      again = false;
      break;
    }
    if (key == 'Y' || key == 'y') {
      again = true;
      break;
    }
  }
  OutText(std::string(1, static_cast<char>(key)));
  return again;
}
