// The page's data sets: its own argument names one of its sets and nothing
// else (no folder of the browser's storage but a set's), and entering a
// set plays in its folder, the player's own filled from the shipped data
// the first time, a shared one only while it is kept.
#include "app/page_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

TEST(PageDataSet, TheArgumentNamesOneOfThePagesSetsAndIsTakenOff) {
  const struct {
    Args given;
    const char* set;  // nullptr: refused
    Args left;
  } cases[] = {
      {{}, "", {}},
      {{"--seed", "5"}, "", {"--seed", "5"}},
      {{"--page-data", "mine"}, "mine", {}},
      {{"--edit", "--page-data", "mine", "--trace", "t"}, "mine", {"--edit", "--trace", "t"}},
      {{"--page-data", "link-0123456789abcdef"}, "link-0123456789abcdef", {}},
      {{"--page-data"}, nullptr, {}},
      {{"--page-data", ""}, nullptr, {}},
      {{"--page-data", "../mine"}, nullptr, {}},
      {{"--page-data", "/flonkard"}, nullptr, {}},
      {{"--page-data", "mine/.."}, nullptr, {}},
      {{"--page-data", "link-0123"}, nullptr, {}},
      {{"--page-data", "link-0123456789ABCDEF"}, nullptr, {}},
      {{"--page-data", "link-0123456789abcdef/../.."}, nullptr, {}},
  };
  for (const auto& test : cases) {
    Args args = test.given;
    std::string set = "unchanged";
    std::string why;
    const bool taken = TakePageDataSet(&args, &set, &why);
    const std::string what = test.given.empty() ? "nothing" : test.given.back();
    EXPECT_EQ(taken, test.set != nullptr) << what;
    if (!test.set) {
      EXPECT_TRUE(why.starts_with("--page-data: ")) << what << ": " << why;
      continue;
    }
    EXPECT_EQ(set, test.set) << what;
    EXPECT_EQ(args, test.left) << what;
  }
}

TEST(PageDataSet, EachSetPlaysInItsOwnFolder) {
  const ScratchFolder scratch("page-data");
  const fs::path shipped = fs::absolute(scratch.Folder() / "shipped");
  const fs::path game = fs::absolute(scratch.Folder() / "game");
  fs::create_directories(shipped);
  fs::create_directories(game);
  for (const char* name : {"flonkard.ini", "board.dat", "figures.dat", "highscor.dat"})
    fs::copy_file(fs::path(FLONKARD_DATA_DIR) / name, shipped / name);
  const fs::path here = fs::current_path();
  std::string why;

  ASSERT_TRUE(EnterPageDataSet(game.string(), shipped.string(), "", &why)) << why;
  EXPECT_TRUE(fs::equivalent(fs::current_path(), game));
  fs::current_path(here);

  // The own set, made and filled the first time, its high scores its own.
  ASSERT_TRUE(EnterPageDataSet(game.string(), shipped.string(), "mine", &why)) << why;
  EXPECT_TRUE(fs::equivalent(fs::current_path(), game / "mine"));
  EXPECT_EQ(ReadWholeFile((game / "mine" / "board.dat").string()),
            ReadWholeFile((shipped / "board.dat").string()));
  EXPECT_TRUE(fs::exists(game / "mine" / "highscor.dat"));
  EXPECT_FALSE(fs::exists(game / "highscor.dat"));

  // A shared set that is no longer kept is said so, and nothing is made.
  fs::current_path(here);
  EXPECT_FALSE(EnterPageDataSet(game.string(), shipped.string(), "link-0123456789abcdef", &why));
  EXPECT_NE(why.find("no longer in this browser's storage"), std::string::npos) << why;
  EXPECT_FALSE(fs::exists(game / "link-0123456789abcdef"));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), here));
}

}  // namespace
