// The data check names the folder it looked in, and what to type when an
// initialisation file's names sit beside it rather than in the current folder.
#include "app/check_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch.h"

namespace {

// The scratch folder holds three layouts to tell apart: "data" has the initialisation file with
// both data files beside it, "other" has the initialisation file alone, and the top level has none
// of them. Each case passes messages as the data check would word them to WhereLookedLines and
// compares the whole text that comes back, so a change of wording there has to be made here too.
TEST(WhereLookedLines, NameTheFolderAndWhatToTypeInstead) {
  const ScratchFolder scratch;
  std::filesystem::create_directories(scratch.Folder() / "data");
  std::filesystem::create_directories(scratch.Folder() / "other");
  scratch.Write("data/flonkard.ini", "");
  scratch.Write("data/figures.dat", "");
  scratch.Write("data/board.dat", "");
  scratch.Write("other/flonkard.ini", "");
  // The absolute path is worked out before InFolder is made, since a relative scratch path would
  // resolve differently once the current folder had moved.
  const std::string here = std::filesystem::absolute(scratch.Folder()).string();
  const InFolder inside(scratch.Folder());
  const std::vector<std::string> bothMissing = {"figures.dat:0: not found: the game cannot start",
                                                "board.dat:0: not found: the game cannot start"};
  // No folder "gone" is created, so the file and its folder are both missing; the answer must
  // still name that folder and not the current one.
  const std::string gone = here + "/gone/eigen.ini";
  // An empty ini stands for no name given, and the expected line then starts with flonkard.ini. In
  // the first case two files are missing but one line is expected, because both were looked for in
  // the same folder.
  const struct {
    std::string ini;
    std::vector<std::string> lines;
    std::string said;  // empty: nothing added
  } cases[] = {
      {"",
       {"flonkard.ini:0: not found: the game uses its defaults",
        "figures.dat:0: not found: the game cannot start"},
       "flonkard.ini:0: looked for in " + here + " (the current folder)"},
      {"data/flonkard.ini", bothMissing,
       "data/flonkard.ini:0: figures.dat and board.dat are beside it, but the files it names are "
       "read from " +
           here +
           " (the current folder); play it from its own folder, where a game saves its high "
           "scores, or from a copy of it: cd data && flonkard flonkard.ini"},
      {"data/flonkard.ini",
       {"board.dat:0: not found: the game cannot start"},
       "data/flonkard.ini:0: board.dat is beside it, but the files it names are read from " + here +
           " (the current folder); play it from its own folder, where a game saves its high "
           "scores, or from a copy of it: cd data && flonkard flonkard.ini"},
      {"other/flonkard.ini", bothMissing,
       "other/flonkard.ini:0: the files it names were looked for in " + here +
           " (the current folder)"},
      // Named with its folder, the initialisation file was looked for there.
      {gone,
       {gone + ":0: not found: the game uses its defaults"},
       gone + ":0: looked for in " + (std::filesystem::path(here) / "gone").string()},
      {"gone/eigen.ini",
       {"gone/eigen.ini:0: not found: the game uses its defaults"},
       "gone/eigen.ini:0: looked for in " + (std::filesystem::path(here) / "gone").string()},
      {"data/flonkard.ini", {"board.dat:12: a row of 40 characters"}, ""},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> said = WhereLookedLines(c.lines, c.ini, here);
    if (c.said.empty()) {
      EXPECT_TRUE(said.empty()) << c.ini << ": " << (said.empty() ? "" : said.front());
    } else {
      // This has to be an ASSERT: front() on an empty vector is undefined, so the case must stop
      // here when nothing was said.
      ASSERT_EQ(said.size(), 1u) << c.ini;
      EXPECT_EQ(said.front(), c.said);
    }
  }
  // Played from the per-user folder, the check says so.
  const std::vector<std::string> own =
      WhereLookedLines({"figures.dat:0: not found: the game cannot start"}, "", here, true);
  // The extra true changes only the words in brackets at the end of the line. As flonkard.ini is
  // not among the missing files here, the line speaks of the files it names.
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own.front(), "flonkard.ini:0: the files it names were looked for in " + here +
                             " (your own game folder)");
}

}  // namespace
