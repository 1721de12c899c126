// The figures and initialisation files' changes as bytes, and what the
// game then reads from them: the points it draws, the levels and the
// treasures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/state.h"
#include "edit/figure_edits.h"
#include "edit/ini_edits.h"
#include "files/figures_file.h"
#include "files/ini_file.h"
#include "files/text_file.h"
#include "support/case_table.h"
#include "support/game_test.h"
#include "tests/edit/edit_test_support.h"

namespace {

using Edit = std::function<std::optional<std::string>(const std::string&, std::string*)>;

// Runs tables of edits, each a text before, a function and the exact text after, and then has the
// game's own reader load the result. Set, Clear, Levels and Treasures turn the editing functions
// into values that fit one Edit type, so both tables share this struct and each line of a table
// becomes a test. GaveBytes compares the bytes and ends a refused case early. For the rest, the
// file is held in memory under a name, the game reads it, and the loaded values are compared with
// the layout the editor shows.
struct Case {
  const char* what;
  std::string before;
  Edit edit;
  std::string after;  // empty: refused
};

// Six figures: the first as given, the others one point each.
std::string Figures(const std::string& first) {
  // The filler figures keep the file at six, so a case about the first figure also shows that the
  // others come through untouched. The text given must end its own last line.
  std::string rest;
  for (int i = 2; i <= 6; ++i) rest += "1   points: figure\r\n0 0\r\n";
  return first + rest;
}

// Rows 0, 1 and 3 with two, one and two points. Row 2 is left out so that a point there needs a
// line of its own. It must stand before the table, as these constants are initialised from top to
// bottom.
const std::string First = "5   points: first\r\n-1 0   1 0\r\n0 1\r\n-1 3   1 3\r\n";

// Captures by value, because the function is called long after the arguments of this call are
// gone.
Edit Set(int figure, int dx, int dy) {
  return [=](const std::string& b, std::string* why) { return WithPoint(b, figure, dx, dy, why); };
}
Edit Clear(int figure, int dx, int dy) {
  return
      [=](const std::string& b, std::string* why) { return WithoutPoint(b, figure, dx, dy, why); };
}

// Points stand in order of row and then of column, and the count on the first line follows each
// edit. Setting (0, 0) goes between -1 and 1 and makes 5 into 6; clearing (0, 1), alone on its
// line, takes the line end too and makes 5 into 4. Setting a point already there gives the same
// bytes and is no refusal.
const Case FigureCases[] = {
    {"a point joins its row in order", Figures(First), Set(1, 0, 0),
     Figures("6   points: first\r\n-1 0   0 0   1 0\r\n0 1\r\n-1 3   1 3\r\n")},
    {"a point left of its row goes first", Figures(First), Set(1, -3, 3),
     Figures("6   points: first\r\n-1 0   1 0\r\n0 1\r\n-3 3   -1 3   1 3\r\n")},
    {"a point of a new row gets a line in order", Figures(First), Set(1, 4, 2),
     Figures("6   points: first\r\n-1 0   1 0\r\n0 1\r\n4 2\r\n-1 3   1 3\r\n")},
    {"a point above every row goes first", Figures(First), Set(1, 0, -1),
     Figures("6   points: first\r\n0 -1\r\n-1 0   1 0\r\n0 1\r\n-1 3   1 3\r\n")},
    {"a point drawn already changes nothing", Figures(First), Set(1, 0, 1), Figures(First)},
    {"a point cleared takes the blanks before it", Figures(First), Clear(1, 1, 3),
     Figures("4   points: first\r\n-1 0   1 0\r\n0 1\r\n-1 3\r\n")},
    {"the first point of a line takes the blanks after it", Figures(First), Clear(1, -1, 0),
     Figures("4   points: first\r\n1 0\r\n0 1\r\n-1 3   1 3\r\n")},
    {"a point alone takes its line", Figures(First), Clear(1, 0, 1),
     Figures("4   points: first\r\n-1 0   1 0\r\n-1 3   1 3\r\n")},
    {"a point of the last figure", Figures(First), Set(6, 2, 0),
     First + "1   points: figure\r\n0 0\r\n1   points: figure\r\n0 0\r\n" +
         "1   points: figure\r\n0 0\r\n1   points: figure\r\n0 0\r\n" +
         "2   points: figure\r\n0 0   2 0\r\n"},
    {"a figure moved", Figures(First),
     [](const std::string& b, std::string* why) { return WithFigureMoved(b, 1, 2, -1, why); },
     Figures("5   points: first\r\n1 -1   3 -1\r\n2 0\r\n1 2   3 2\r\n")},
    {"a figure of 80 points takes no more",
     Figures("80\r\n" +
             [] {
               std::string points;
               // Gives only column 0 and rows 0 to 13, many of them repeated, and the count is
               // still 80. The point (5, 5) is not among them, so the refusal comes from the limit
               // and not from a point drawn already.
               for (int i = 0; i < 80; ++i) points += "0 " + std::to_string(i % 14) + " ";
               return points;
             }() +
             "\r\n"),
     Set(1, 5, 5), ""},
    {"a count that is no number is not changed", Figures("x\r\n0 0\r\n"), Set(1, 1, 1), ""},
    {"there is no seventh figure", Figures(First), Set(7, 0, 0), ""},
};

// Three levels and three treasure values, so that lowering, raising and passing the number of
// levels can all be tried from one text.
const std::string Ini =
    "! levels\r\nNUMBER OF LEVELS\r\n3\r\n\r\n! treasures\r\nTREASURES\r\n1 2 3\r\n";

Edit Levels(int n) {
  return [n](const std::string& b, std::string* why) { return WithLevels(b, n, why); };
}
// The level counts from 1: level 2 set to 7 turns "1 2 3" into "1 7 3".
Edit Treasures(int level, int n) {
  return [=](const std::string& b, std::string* why) { return WithTreasures(b, level, n, why); };
}

// Values added for levels that had none are the level's own number: going from 3 to 5 levels adds
// 4 and 5, and level 1 gets a 1 when only level 2 was asked for. Lowering the levels leaves the
// surplus values in the line. New lines end as the file's others do, with CR alone where it has
// that, and with CR LF in an empty file.
const Case IniCases[] = {
    {"fewer levels keep the treasures line", Ini, Levels(2),
     "! levels\r\nNUMBER OF LEVELS\r\n2\r\n\r\n! treasures\r\nTREASURES\r\n1 2 3\r\n"},
    {"more levels give the new ones treasures", Ini, Levels(5),
     "! levels\r\nNUMBER OF LEVELS\r\n5\r\n\r\n! treasures\r\nTREASURES\r\n1 2 3 4 5\r\n"},
    {"levels out of range are refused", Ini, Levels(11), ""},
    {"a level's treasures", Ini, Treasures(2, 7),
     "! levels\r\nNUMBER OF LEVELS\r\n3\r\n\r\n! treasures\r\nTREASURES\r\n1 7 3\r\n"},
    {"a level past the levels is refused", Ini, Treasures(4, 1), ""},
    {"the levels key added before TREASURES", "TREASURES\r\n1 2 3\r\n", Levels(4),
     "NUMBER OF LEVELS\r\n4\r\n\r\nTREASURES\r\n1 2 3 4\r\n"},
    {"treasures added to a file without them, CR alone kept", "! mine\rNUMBER OF LEVELS\r2",
     Treasures(2, 0), "! mine\rNUMBER OF LEVELS\r2\rTREASURES\r1 0\r"},
    {"an empty file gets the key", "", Levels(1), "NUMBER OF LEVELS\r\n1\r\n"},
    {"the last of two keys is the one the game reads",
     "NUMBER OF LEVELS\r\n3\r\nNUMBER OF LEVELS\r\n4\r\n", Levels(2),
     "NUMBER OF LEVELS\r\n3\r\nNUMBER OF LEVELS\r\n2\r\n"},
};

using FigureEdits = CaseTest<GameTest, Case>;

TEST_P(FigureEdits, GiveTheseBytesAndTheGameDrawsThem) {
  const Case& c = GetParam();
  std::string why;
  std::optional<std::string> got = c.edit(c.before, &why);
  // A refusal has nothing to load. Bytes that differ from those expected are reported but still
  // loaded, so one run shows both what was written and how the game takes it.
  if (!GaveBytes(got, why, c.after)) return;
  // What the editor shows is what the game loads.
  HoldFile(FiguresFileName, *got);
  // Has to fall between the hold and the release, so that the game's reader gets the edited bytes
  // under the name it asks for.
  LoadFigures();
  ReleaseHeldFiles();
  FiguresLayout layout = LayOutFigures(*got);
  // In the order of the file, since figure f of the layout is compared with entry f - 1.
  const Figure* figures[] = {&FigPlayerA,  &FigPlayerB,  &FigPlayerC,
                             &FigTreasure, &FigFlonkard, &FigGrimpler};
  for (int f = 1; f <= FigureCount; ++f) {
    std::vector<FigurePoint> shown = DrawnPoints(layout, f);
    const Figure& loaded = *figures[f - 1];
    // A loaded count below zero is taken as no points. Sizes must agree before the loop, which
    // indexes both lists.
    ASSERT_EQ(static_cast<int>(shown.size()), std::max<int>(0, loaded.Count)) << f;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // The game's points count from 1 and the layout's from 0, so shown[0] is compared with
      // Points[1].
      EXPECT_EQ(shown[i].Dx, loaded.Points[i + 1].Dx);
      EXPECT_EQ(shown[i].Dy, loaded.Points[i + 1].Dy);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureEdits, ::testing::ValuesIn(FigureCases), NamedByWhat());

using IniEdits = CaseTest<GameTest, Case>;

TEST_P(IniEdits, GiveTheseBytesAndTheGameReadsThem) {
  const Case& c = GetParam();
  std::string why;
  std::optional<std::string> got = c.edit(c.before, &why);
  if (!GaveBytes(got, why, c.after)) return;
  // Every level the game plays has its treasures from the line, none from
  // the default or from the lines after it.
  HoldFile("t.ini", *got);
  // Sets LevelCount and TreasuresPerLevel from the held bytes, and both are read below.
  ReadIniSettings("t.ini");
  ReleaseHeldFiles();
  IniLayout layout = LayOutIni(*got);
  // The layout lists a value for each level played, not for each number in the line: "1 2 3" with
  // 2 levels gives two. Without a treasures line it lists none, and the loop below has nothing to
  // compare.
  EXPECT_EQ(static_cast<int>(layout.Treasures.size()), layout.HasTreasures ? LevelCount : 0);
  // Entry 0 of the layout is level 1, which the game keeps at index 1.
  for (std::size_t i = 0; i < layout.Treasures.size(); ++i)
    EXPECT_EQ(layout.Treasures[i].Value, TreasuresPerLevel[i + 1]);
}

INSTANTIATE_TEST_SUITE_P(Ini, IniEdits, ::testing::ValuesIn(IniCases), NamedByWhat());

}  // namespace
