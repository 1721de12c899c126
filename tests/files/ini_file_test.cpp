#include "files/ini_file.h"

#include <array>
#include <string>
#include <vector>

#include "core/state.h"
#include "tests/files/file_test_support.h"

namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

using Treasures = std::array<int, 10>;

struct IniCase {
  const char* what;
  std::string text;
  std::string highScores, figures, board;
  int levels;
  Treasures treasures;
};

const Treasures Default3 = {1, 2, 3, -1, -1, -1, -1, -1, -1, -1};

std::vector<IniCase> IniCases() {
  return {
      {"empty file", "", "highscor.dat", "figures.dat", "board.dat", 3, Default3},
      {"only comments and empty lines", Lines({"! a comment", "", "!MAZE FILE", "", ""}),
       "highscor.dat", "figures.dat", "board.dat", 3, Default3},
      {"every key, odd order",
       Lines({"TREASURES", "4 5 6", "MAZE FILE", "m.dat", "! note", "HIGH SCORE FILE", "h.dat",
              "FIGURES FILE", "f.dat"}),
       "h.dat",
       "f.dat",
       "m.dat",
       3,
       {4, 5, 6, -1, -1, -1, -1, -1, -1, -1}},
      {"later key wins", Lines({"MAZE FILE", "one.dat", "MAZE FILE", "two.dat"}), "highscor.dat",
       "figures.dat", "two.dat", 3, Default3},
      {"keys in other case, with blanks, or unknown are no keys",
       Lines({"maze file", "a.dat", "MAZE FILE ", "b.dat", " MAZE FILE", "c.dat", "   ",
              "Maze File", "d.dat"}),
       "highscor.dat", "figures.dat", "board.dat", 3, Default3},
      {"name lines are taken as they are",
       Lines({"MAZE FILE", " lead.dat", "FIGURES FILE", "HIGH SCORE FILE", "HIGH SCORE FILE", ""}),
       "highscor.dat", "HIGH SCORE FILE", " lead.dat", 3, Default3},
      {"a name line keeps 80 characters", Lines({"MAZE FILE", std::string(80, 'b') + "cut"}),
       "highscor.dat", "figures.dat", std::string(80, 'b'), 3, Default3},
      {"levels and treasures on one line",
       Lines({"NUMBER OF LEVELS", "5", "TREASURES", "2 3 4 5 6 7 8"}),
       "highscor.dat",
       "figures.dat",
       "board.dat",
       5,
       {2, 3, 4, 5, 6, -1, -1, -1, -1, -1}},
      {"treasures over lines, blanks and tabs",
       Lines({"NUMBER OF LEVELS", "", "  4 and more", "TREASURES", "\t1", "", "  2\t3", "4 9"}),
       "highscor.dat",
       "figures.dat",
       "board.dat",
       4,
       {1, 2, 3, 4, -1, -1, -1, -1, -1, -1}},
      {"treasures before levels reads three; the others become their level",
       Lines({"TREASURES", "7 8 9", "NUMBER OF LEVELS", "5"}),
       "highscor.dat",
       "figures.dat",
       "board.dat",
       5,
       {7, 8, 9, 4, 5, -1, -1, -1, -1, -1}},
      {"the rest of the last treasure's line is passed over",
       Lines({"TREASURES", "1 2 3 MAZE FILE", "MAZE FILE", "x.dat"}),
       "highscor.dat",
       "figures.dat",
       "x.dat",
       3,
       {1, 2, 3, -1, -1, -1, -1, -1, -1, -1}},
      {"levels above 10 become 10",
       Lines({"NUMBER OF LEVELS", "12"}),
       "highscor.dat",
       "figures.dat",
       "board.dat",
       10,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"levels -1 count as not given", Lines({"NUMBER OF LEVELS", "-1"}), "highscor.dat",
       "figures.dat", "board.dat", 3, Default3},
      {"levels 0 become 1, its treasure line passed over",
       Lines({"NUMBER OF LEVELS", "0", "TREASURES", "MAZE FILE", "MAZE FILE", "z.dat"}),
       "highscor.dat",
       "figures.dat",
       "z.dat",
       1,
       {1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
      {"levels below 0 become 1",
       Lines({"NUMBER OF LEVELS", "-7"}),
       "highscor.dat",
       "figures.dat",
       "board.dat",
       1,
       {1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
      {"a malformed level count reads as 0",
       Lines({"NUMBER OF LEVELS", "3x"}),
       "highscor.dat",
       "figures.dat",
       "board.dat",
       1,
       {1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
      {"first treasure -1 fills every used entry",
       Lines({"NUMBER OF LEVELS", "4", "TREASURES", "-1 9 9 9"}),
       "highscor.dat",
       "figures.dat",
       "board.dat",
       4,
       {1, 2, 3, 4, -1, -1, -1, -1, -1, -1}},
      {"treasures are kept within 0..10",
       Lines({"NUMBER OF LEVELS", "4", "TREASURES", "11 -5 0 $A"}),
       "highscor.dat",
       "figures.dat",
       "board.dat",
       4,
       {10, 2, 0, 10, -1, -1, -1, -1, -1, -1}},
      {"values missing at the end of the data",
       Lines({"NUMBER OF LEVELS", "3", "TREASURES", "5"}) + "MAZE FILE",
       "highscor.dat",
       "figures.dat",
       "board.dat",
       3,
       {5, 0, 0, -1, -1, -1, -1, -1, -1, -1}},
      {"CR-only lines and a lone LF",
       "MAZE FILE\rm\n.dat\rNUMBER OF LEVELS\r2\rTREASURES\r6 7\r",
       "highscor.dat",
       "figures.dat",
       "m\n.dat",
       2,
       {6, 7, -1, -1, -1, -1, -1, -1, -1, -1}},
      {"Ctrl-Z ends the data",
       Lines({"NUMBER OF LEVELS", "2"}) + "\x1a" + Lines({"MAZE FILE", "q"}),
       "highscor.dat",
       "figures.dat",
       "board.dat",
       2,
       {1, 2, -1, -1, -1, -1, -1, -1, -1, -1}},
      {"last line without a line end", "FIGURES FILE\r\nlast.dat", "highscor.dat", "last.dat",
       "board.dat", 3, Default3},
  };
}

TEST_F(DataFileTest, ReadIniFileSetsEverySetting) {
  for (const IniCase& c : IniCases()) {
    SCOPED_TRACE(c.what);
    DataFileTest::SetUp();
    std::string path = scratch.Write("game.ini", c.text);
    ::testing::internal::CaptureStderr();
    ReadIniFile(path);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "no message for a file that exists";
    EXPECT_EQ(IniFileName, path);
    EXPECT_EQ(HighScoreFileName, c.highScores);
    EXPECT_EQ(FiguresFileName, c.figures);
    EXPECT_EQ(BoardFileName, c.board);
    EXPECT_EQ(LevelCount, c.levels);
    Treasures got;
    for (int i = 1; i <= 10; ++i) got[i - 1] = TreasuresPerLevel[i];
    EXPECT_EQ(got, c.treasures);
  }
}

class ReadIniFileMissingTest : public DataFileTest {
 protected:
  void ExpectDefaults() {
    EXPECT_EQ(HighScoreFileName, "highscor.dat");
    EXPECT_EQ(FiguresFileName, "figures.dat");
    EXPECT_EQ(BoardFileName, "board.dat");
    EXPECT_EQ(LevelCount, 3);
    Treasures got;
    for (int i = 1; i <= 10; ++i) got[i - 1] = TreasuresPerLevel[i];
    EXPECT_EQ(got, Default3);
  }
};

TEST_F(ReadIniFileMissingTest, ReportsTheNameGivenAndGoesOnWithDefaults) {
  std::string path = scratch.Path("nowhere.ini");
  ::testing::internal::CaptureStderr();
  ReadIniFile(path);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\aInitialisation file (" + path + ") NOT FOUND\r\n");
  ExpectDefaults();
}

TEST_F(ReadIniFileMissingTest, WithoutANameLooksForFlonkardIni) {
  ::testing::internal::CaptureStderr();
  ReadIniFile("");  // the tests' working folder holds no flonkard.ini
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\aInitialisation file (flonkard.ini) NOT FOUND\r\n");
  EXPECT_EQ(IniFileName, "flonkard.ini");
  ExpectDefaults();
}

TEST_F(ReadIniFileMissingTest, AFileThatCannotBeReadCountsAsMissing) {
  std::string folder = scratch.Path("");
  ::testing::internal::CaptureStderr();
  ReadIniFile(folder);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\aInitialisation file (" + folder + ") NOT FOUND\r\n");
  ExpectDefaults();
}

TEST_F(ReadIniFileMissingTest, TheCommandLineNameKeeps80Characters) {
  std::string name(100, 'i');
  ::testing::internal::CaptureStderr();
  ReadIniFile(name);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(IniFileName, std::string(80, 'i'));
}

}  // namespace
