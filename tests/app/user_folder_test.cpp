#include "app/user_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine/utf8_path.h"
#include "support/scratch.h"
#include "support/system_calls.h"

namespace {

// A release's shipped data, and the player's folder filled from it, release
// after release.
class UserFolder : public ::testing::Test {
 protected:
  void Ship(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(Utf8Path(scratch_.Path(shipped_)));
    scratch_.Write(shipped_ + "/" + name, text);
    shippedNames_.insert(name);
  }
  // Fills the player's folder, holding the copies it makes to the ones
  // CopiesToFill foretold, which made and changed nothing.
  void Fill() {
    const std::map<std::string, std::string> before = Files();
    const bool made = std::filesystem::exists(Utf8Path(scratch_.Path(mine_)));
    const std::vector<ShippedCopy> foretold =
        CopiesToFill(scratch_.Path(shipped_), scratch_.Path(mine_));
    EXPECT_EQ(std::filesystem::exists(Utf8Path(scratch_.Path(mine_))), made);
    EXPECT_EQ(Files(), before);
    std::string why;
    ASSERT_TRUE(FillUserFolder(scratch_.Path(shipped_), scratch_.Path(mine_), &why)) << why;
    std::map<std::string, std::string> changed;
    for (const auto& [name, bytes] : Files())
      if (!before.contains(name) || before.at(name) != bytes) changed[name] = bytes;
    std::map<std::string, std::string> copies;
    for (const ShippedCopy& copy : foretold) copies[copy.name] = copy.bytes;
    EXPECT_EQ(changed, copies);
  }
  // The player's copies of the shipped files, by name (Fill copies no
  // other; none is empty, so an empty read is a missing one, and past the
  // old length limit under wine, where a folder's entries cannot be
  // listed, they can be read).
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const std::string& name : shippedNames_) {
      // A FIFO there is never read (nor copied over).
      std::error_code unknown;
      const auto type =
          std::filesystem::status(Utf8Path(scratch_.Path(mine_ + "/" + name)), unknown).type();
      if (!unknown && type != std::filesystem::file_type::regular &&
          type != std::filesystem::file_type::not_found)
        continue;
      std::string bytes = Mine(name);
      if (!bytes.empty()) files[name] = std::move(bytes);
    }
    return files;
  }
  std::string Mine(const std::string& name) { return scratch_.Read(mine_ + "/" + name); }
  ScratchFolder scratch_{"user"};
  std::string shipped_ = "shipped";
  std::string mine_ = "mine";
  std::set<std::string> shippedNames_;
};

TEST_F(UserFolder, ANewReleaseReachesFilesThePlayerLeftAsTheyWere) {
  Ship("board.dat", "boards 1");
  Ship("flonkard.ini", "ini 1");
  Ship("figures.dat", "figures 1");
  Fill();
  EXPECT_EQ(Mine("board.dat"), "boards 1");
  EXPECT_EQ(Mine("flonkard.ini"), "ini 1");

  // The player edits the initialisation file and keeps high scores; the
  // next release changes the boards and the initialisation file.
  scratch_.Write("mine/flonkard.ini", "my own ini");
  scratch_.Write("mine/highscor.dat", "scores");
  Ship("board.dat", "boards 2");
  Ship("flonkard.ini", "ini 2");
  Fill();
  EXPECT_EQ(Mine("board.dat"), "boards 2");
  EXPECT_EQ(Mine("flonkard.ini"), "my own ini");
  EXPECT_EQ(Mine("figures.dat"), "figures 1");
  EXPECT_EQ(Mine("highscor.dat"), "scores");

  // And the one after: the refreshed file goes on being refreshed, the
  // edited one stays the player's even when the release's matches it later.
  Ship("board.dat", "boards 3");
  Ship("figures.dat", "figures 3");
  Fill();
  EXPECT_EQ(Mine("board.dat"), "boards 3");
  EXPECT_EQ(Mine("figures.dat"), "figures 3");
  EXPECT_EQ(Mine("flonkard.ini"), "my own ini");
  // A shipped file the player removed comes back.
  std::filesystem::remove(scratch_.Folder() / "mine" / "board.dat");
  Fill();
  EXPECT_EQ(Mine("board.dat"), "boards 3");
}

// A folder made before it kept its list: a file that differs from the
// shipped one may be the player's, and is left; one that matches is known
// from then on.
TEST_F(UserFolder, FilesOfUnknownOriginAreLeftAlone) {
  Ship("board.dat", "boards 2");
  Ship("figures.dat", "figures 1");
  std::filesystem::create_directories(scratch_.Folder() / "mine");
  scratch_.Write("mine/board.dat", "boards 1 or the player's");
  scratch_.Write("mine/figures.dat", "figures 1");
  Fill();
  EXPECT_EQ(Mine("board.dat"), "boards 1 or the player's");
  Ship("figures.dat", "figures 2");
  Fill();
  EXPECT_EQ(Mine("figures.dat"), "figures 2");
  EXPECT_EQ(Mine("board.dat"), "boards 1 or the player's");
  EXPECT_NE(Mine(".shipped-files").find(" figures.dat\n"), std::string::npos);
}

// The shipped high-score file (nine zeros) starts a folder's record once;
// after that the record is the player's: never brought up to date, and
// when lost not put back, so that the game reports it missing.
TEST_F(UserFolder, TheHighScoreFileIsGivenOnlyOnce) {
  Ship("highscor.dat", "zeros 1");
  Ship("board.dat", "boards 1");
  Fill();
  EXPECT_EQ(Mine("highscor.dat"), "zeros 1");

  // A release with another shipped file reaches neither the copy as it
  // was nor the player's scores.
  Ship("highscor.dat", "zeros 2");
  Fill();
  EXPECT_EQ(Mine("highscor.dat"), "zeros 1");
  scratch_.Write("mine/highscor.dat", "scores");
  Fill();
  EXPECT_EQ(Mine("highscor.dat"), "scores");

  std::filesystem::remove(scratch_.Folder() / "mine" / "highscor.dat");
  Fill();
  EXPECT_FALSE(std::filesystem::exists(scratch_.Folder() / "mine" / "highscor.dat"));
  EXPECT_EQ(Mine("board.dat"), "boards 1");
}

// A player's name outside ASCII is in the folder's path, and maybe the
// program's folder is too: the folder keeps its list of what it was given,
// so that the next release still reaches the files left as they were.
TEST_F(UserFolder, FoldersNamedOutsideAsciiWorkAsAnyOther) {
  shipped_ = "Programme \xc3\x84";
  mine_ = "J\xc3\xbcrgen \xc5\x81ucja";
  Ship("board.dat", "boards 1");
  Fill();
  EXPECT_EQ(Mine("board.dat"), "boards 1");
  EXPECT_NE(Mine(".shipped-files").find(" board.dat\n"), std::string::npos);
  Ship("board.dat", "boards 2");
  Fill();
  EXPECT_EQ(Mine("board.dat"), "boards 2");
}

// A program installed deep in folders, and a player's folder as deep: past
// Windows' old limit of 260 characters for a full path, where mingw's own
// listing read the current folder in place of the shipped data.
TEST_F(UserFolder, FoldersPastTheOldLimitWorkAsAnyOther) {
  std::string deep = "installed";
  while (std::filesystem::absolute(scratch_.Folder() / deep).wstring().size() <= 280)
    deep += "/twenty-characters-on";
  shipped_ = deep + "/data";
  mine_ = deep + "/mine";
  Ship("board.dat", "boards 1");
  Ship("flonkard.ini", "ini 1");
  Fill();
  EXPECT_EQ(Mine("board.dat"), "boards 1");
  EXPECT_EQ(Mine("flonkard.ini"), "ini 1");
  EXPECT_NE(Mine(".shipped-files").find(" board.dat\n"), std::string::npos);
  Ship("board.dat", "boards 2");
  Fill();
  EXPECT_EQ(Mine("board.dat"), "boards 2");
}

// A folder that has kept its scores since before high-score files shipped
// keeps them.
TEST_F(UserFolder, HighScoresFromBeforeAreKept) {
  Ship("board.dat", "boards 1");
  Fill();
  scratch_.Write("mine/highscor.dat", "scores");
  Ship("highscor.dat", "zeros");
  Fill();
  EXPECT_EQ(Mine("highscor.dat"), "scores");
}

// Something at a shipped file's place that is no file is not waited on and
// not replaced.
TEST_F(UserFolder, AFifoInThePlayersFolderIsLeftAlone) {
  SKIP_ON_WINDOWS("a FIFO");
  Ship("board.dat", "boards 1");
  std::filesystem::create_directories(scratch_.Folder() / "mine");
  ASSERT_TRUE(MakeFifo(scratch_.Path("mine/board.dat")));
  Fill();
  EXPECT_TRUE(std::filesystem::is_fifo(scratch_.Path("mine/board.dat")));
}

// The game plays where it is started whenever that folder holds any of its
// own files or an initialisation file is named; the high scores alone, or
// other files, are no game to play.
TEST(PlaysInCurrentFolder, AnyOfTheGamesOwnFilesOrANamedIniKeepItHere) {
  const struct {
    const char* files;  // blank-separated, made in an empty folder
    const char* ini;
    bool here;
  } cases[] = {
      {"", "", false},
      {"highscor.dat notes.txt", "", false},
      {"flonkard.ini", "", true},
      {"board.dat", "", true},
      {"figures.dat", "", true},
      {"board.dat figures.dat", "", true},
      {"", "elsewhere/mine.ini", true},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("files '") + c.files + "', ini '" + c.ini + "'");
    const ScratchFolder scratch("here" + std::to_string(++number));
    std::istringstream files(c.files);
    for (std::string name; files >> name;) scratch.Write(name, "");
    const InFolder inside(scratch.Folder());
    EXPECT_EQ(PlaysInCurrentFolder(c.ini), c.here);
  }
}

}  // namespace
