/*
 * Draws the three help pages and the title frame they share, and steps through them on key
 * presses. Each page clears the screen, draws the frame, then places its text by text cell or by
 * pixel, with board figures or key caps among the words. The coordinates are fixed numbers that
 * must agree with each other: the gap in a sentence with the cell of the figure put there, a
 * letter with the rectangle round it.
 */
#include "view/help_pages.h"

#include <string>
#include <string_view>

#include "core/colours.h"
#include "core/key_codes.h"
#include "core/machine.h"
#include "core/state.h"
#include "view/cells.h"
#include "view/frames.h"
#include "view/prompts.h"

namespace {

constexpr std::size_t HelpLineLength = 76;

// Code page 437 arrows of the keypad caps.
constexpr char ArrowRight = '\x10';
constexpr char ArrowLeft = '\x11';
constexpr char ArrowUp = '\x1E';
constexpr char ArrowDown = '\x1F';

// A full-width help line: leading blanks, the text, blanks to the end.
std::string HelpLine(std::size_t leading, std::string_view text) {
  std::string line(leading, ' ');
  line += text;
  // Pads a short line, and would also cut one longer than 76 columns.
  line.resize(HelpLineLength, ' ');
  return line;
}

// The text must not be longer than HelpLineLength, since the subtraction is unsigned. An odd blank
// goes to the right. The 68 characters of the title's second line get 4 blanks in front.
std::string CentredLine(std::string_view text) {
  return HelpLine((HelpLineLength - text.size()) / 2, text);
}

// The rules are placed by pixel: they sit 4 pixels below the text grid.
void RulesLine(int y, std::size_t leading, std::string_view text) {
  OutTextXY(0, y, HelpLine(leading, text));
}

}  // namespace

void DrawTitleFrame() {
  SetColor(ColourLightGrey);
  // The outer box is doubled on the outside, the three inner ones on the inside. Those hold the
  // title, the page and, at the bottom, room for a prompt.
  DrawFramedBox(4, 2, 635, 340, 3, 636);
  DrawFramedBox(6, 4, 633, 44, 7, 632);
  DrawFramedBox(6, 46, 633, 268, 7, 632);
  DrawFramedBox(6, 270, 633, 338, 7, 632);
  OutTextXY(0, 14, HelpLine(18, "G R I M P L E R   and   F L O N K A R D"));
  OutTextXY(0, 28,
            CentredLine("A maze chase game: eat the dots, grab the gold, escape the monsters!"));
}

void ShowRulesPage() {
  ClearDevice();
  DrawTitleFrame();
  DrawPlayer(4, 5, 0);
  RulesLine(60, 5, "This program is a \"ZORBLAX\" style game.");
  RulesLine(88, 5, "The objective is to capture SIX pots of gold (  ) and eat as many");
  // The gap between the brackets is text columns 51 and 52, pixels 408 to 423, exactly the width
  // of board column 26. Rewording the sentence before it means moving the pot as well.
  DrawTreasure(26, 6, TreasureColour);
  RulesLine(102, 5, "DOTS (  ) as possible.  Lined up against you are two \"monsters\".");
  DrawDot(6, 7, DotColour);
  RulesLine(116, 13, "Grimpler      Is always trying to kill you.");
  DrawMonster(CellGrimpler, 4, 8, GrimplerColour);
  RulesLine(130, 13, "Flonkard      Will NOT kill you if your score is < 1500 !");
  DrawMonster(CellFlonkard, 4, 9, FlonkardColour);
  RulesLine(144, 5, "The monsters try harder to get you as your score increases . . .");
  RulesLine(172, 5, "The game is played in three rounds:");
  RulesLine(186, 9, "LEVEL 1     First round!   has one pot of gold.");
  RulesLine(200, 9, "LEVEL 2     Second round!  has two pots of gold.");
  RulesLine(214, 9, "LEVEL 3     Third round!   has three pots of gold.");
  RulesLine(242, 5, "Points:     Each Dot is worth:                    17 points.");
  RulesLine(256, 17, "Each Pot of Gold is worth:      500-1000 points");
}

void ShowKeysPage() {
  ClearDevice();
  DrawTitleFrame();
  SetColor(TitleColour);
  WriteAt(5, 4, "Movement Keys");
  SetColor(KeyLabelColour);
  WriteAt(55, 4, "UP");

  // Top row of the keypad: 7, up, 9.
  SetColor(ColourLightGrey);
  // Caps are placed by pixel and their letters by text cell: this cap is centred on x 404, and
  // column 50 covers 400 to 407. The keypad's caps stand 48 pixels apart, which is six text
  // columns.
  Rectangle(388, 72, 420, 100);
  Rectangle(436, 72, 468, 100);
  Rectangle(484, 72, 516, 100);
  WriteAt(50, 6, "7");
  WriteAt(56, 6, std::string(1, ArrowUp));
  WriteAt(62, 6, "9");

  // The letter key A and the keypad's middle row.
  Rectangle(84, 114, 116, 142);
  Rectangle(388, 114, 420, 142);
  Rectangle(436, 114, 468, 142);
  Rectangle(484, 114, 516, 142);
  SetColor(KeyLabelColour);
  WriteAt(5, 9, "UP");
  WriteAt(42, 9, "LEFT");
  WriteAt(67, 9, "RIGHT");
  WriteAt(22, 10, "LEFT  RIGHT");
  SetColor(ColourLightGrey);
  WriteAt(12, 9, "A");
  // One string labels three caps, the blanks putting its signs in columns 50, 56 and 62. The arrow
  // has to be added to a std::string, since a char plus a literal would be pointer arithmetic.
  WriteAt(50, 9, ArrowLeft + std::string(5, ' ') + "5" + std::string(5, ' ') + ArrowRight);

  // Z , . on the left and the keypad's bottom row.
  Rectangle(84, 156, 116, 184);
  Rectangle(180, 156, 212, 184);
  Rectangle(228, 156, 260, 184);
  Rectangle(388, 156, 420, 184);
  Rectangle(436, 156, 468, 184);
  Rectangle(484, 156, 516, 184);
  SetColor(KeyLabelColour);
  WriteAt(3, 12, "DOWN");
  WriteAt(54, 14, "DOWN");
  SetColor(ColourLightGrey);
  WriteAt(12, 12, "Z");
  WriteAt(24, 12, ",     .");
  WriteAt(50, 12, "1" + std::string(5, ' ') + ArrowDown + std::string(5, ' ') + "3");

  WriteAt(3, 16, "There is a choice of two sets of movement keys (as shown above).");
  WriteAt(3, 17, "Use whichever suits you best!");
}

void ShowRandomMovesPage() {
  ClearDevice();
  DrawTitleFrame();
  SetColor(TitleColour);
  WriteAt(5, 4, "Random Moves");
  SetColor(ColourLightGrey);
  WriteAt(3, 6, "Random moves in the game are both a boon and a problem!");
  WriteAt(3, 8, "If either of the monsters gets stuck (remains stationary for 10 moves)");
  WriteAt(3, 9, "then the monster will make a  random move!  This  inevitably  puts the");
  WriteAt(3, 10, "monster closer to you.");
  WriteAt(3, 12, "On the good side you have the ability to make random moves as well!");
  WriteAt(3, 13, "Depending on your Skill Level you can make a number of random moves:");
  SetColor(DotColour);
  WriteAt(3, 15, "Level of Expertise       Number of Random Jumps");
  SetColor(KeyLabelColour);
  WriteAt(60, 17, "ESC");
  SetColor(ColourLightGrey);
  Rectangle(476, 226, 508, 254);
  // The jump counts fall in column 36, and "Random Move Key" in column 68
  // reads as the caption of the ESC cap.
  WriteAt(7, 16, "1 - 4                        3                               Random");
  // The blanks of this row cross the ESC already drawn at column 60, which stays because text
  // leaves its background alone.
  WriteAt(7, 17, "5 - 7                        2                               Move");
  WriteAt(7, 18, "8 - 9                        1                               Key");
}

// ESC on either of the first two pages ends the help and leaves that page on the screen. After the
// third page it returns without waiting for a key.
void ShowHelp() {
  ShowRulesPage();
  if (WaitForPageKey() == KeyEsc) return;
  ShowKeysPage();
  if (WaitForPageKey() == KeyEsc) return;
  // The skill prompt follows in this page's bottom box.
  ShowRandomMovesPage();
}
