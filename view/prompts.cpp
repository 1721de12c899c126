#include "view/prompts.h"

#include <string>

#include "core/colours.h"
#include "core/machine.h"
#include "core/state.h"
#include "view/cells.h"

namespace {

// The little square that blinks after the skill question (code page 437).
const std::string BlinkSquare(1, '\xFE');

// The walker's box is one pixel wider than its cell on the right, since the
// left-facing poses are mirrored about the figure origin and may reach it.
void EraseWalker(int col, int top) {
  Bar(col * 16 - 8, top, col * 16 + 8, top + 13);
}

// One step of the walker along its row; it turns at the ends only after the
// step, so it is drawn facing the new way in the end column.
void StepWalker(int& col, int& heading, int turnRightBelow) {
  if (heading == HeadingLeft) col = col - 1;
  if (heading == HeadingRight) col = col + 1;
  if (col > 35) {
    heading = HeadingLeft;
  } else if (col < turnRightBelow) {
    heading = HeadingRight;
  }
}

}  // namespace

int AskSkill() {
  constexpr int Row = 20;
  constexpr int Top = Row * 14;
  SetFillStyle(0, 0);
  Bar(30, 280, 630, 330);
  WriteAt(5, 20, "Please enter a skill level :");
  WriteAt(5, 21, "  ( 1 to 9 ) ");
  WriteAt(5, 22, "  1 : Beginner ");
  WriteAt(5, 23, "  9 : Expert");
  WriteAt(38, Row, "<");
  WriteAt(73, Row, ">");

  AnimFrame = 1;
  int col = 20;
  int heading = HeadingRight;
  DrawPlayer(col, Row, heading);
  std::uint8_t key = 'a';
  do {
    WriteAt(35, Row, BlinkSquare);
    WaitMs(200);
    SetFillStyle(0, 0);
    Bar(280, 280, 295, 293);
    WaitMs(100);
    if (KeyWaiting()) key = ReadKeyByte();
    EraseWalker(col, Top);
    AnimFrame = static_cast<std::int16_t>(AnimFrame + 1);
    StepWalker(col, heading, 21);
    DrawPlayer(col, Row, heading);
  } while (key < '1' || key > '9');
  return key - 48;
}

std::uint8_t WaitForPageKey() {
  constexpr int Row = 21;
  constexpr int Top = Row * 14;
  SetColor(ColourLightGrey);
  WriteAt(5, 21, "Press any key to see next help page");
  WriteAt(5, 22, "(or else press    )");
  WriteAt(42, Row, "<");
  WriteAt(73, Row, ">");
  SetColor(KeyLabelColour);
  WriteAt(20, 22, "ESC");

  AnimFrame = 1;
  int col = 22;
  int heading = HeadingRight;
  DrawPlayer(col, Row, heading);
  std::uint8_t key = NoKeyYet;
  do {
    WaitMs(350);
    if (KeyWaiting()) key = ReadKeyByte();
    SetFillStyle(0, 0);
    EraseWalker(col, Top);
    AnimFrame = static_cast<std::int16_t>(AnimFrame + 1);
    StepWalker(col, heading, 23);
    DrawPlayer(col, Row, heading);
  } while (key == NoKeyYet || key == 0);
  return key;
}
