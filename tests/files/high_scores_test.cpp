#include "files/high_scores.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/state.h"
#include "support/system_calls.h"
#include "tests/files/file_test_support.h"

namespace {

using Table = std::array<unsigned, 9>;

Table CurrentTable() {
  Table table;
  for (int s = 1; s <= 9; ++s) table[s - 1] = HighScore[s];
  return table;
}

void SetTable(const Table& table) {
  for (int s = 1; s <= 9; ++s) HighScore[s] = static_cast<std::uint16_t>(table[s - 1]);
}

class HighScoresTest : public DataFileTest {};

TEST_F(HighScoresTest, RoundTripIsNineTidyLines) {
  HighScoreFileName = scratch.Path("highscor.dat");
  SetTable({0, 1500, 65535, 0, 0, 0, 0, 0, 17});
  ::testing::internal::CaptureStderr();
  WriteHighScores();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  std::string bytes = ReadWholeFile(HighScoreFileName);
  EXPECT_EQ(bytes, "0\r\n1500\r\n65535\r\n0\r\n0\r\n0\r\n0\r\n0\r\n17\r\n");
  EXPECT_EQ(bytes.size(), 35u);

  SetTable({});
  ReadHighScores();
  EXPECT_EQ(CurrentTable(), (Table{0, 1500, 65535, 0, 0, 0, 0, 0, 17}));
}

struct ReadCase {
  const char* what;
  std::string text;
  Table table;
};

TEST_F(HighScoresTest, ReadsNineNumbers) {
  const ReadCase cases[] = {
      {"two lines", "200\r\n300\r\n", {200, 300, 0, 0, 0, 0, 0, 0, 0}},
      {"empty lines between",
       "\r\n1\r\n\r\n\r\n2\r\n \t3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"low 16 bits", "70000\r\n-1\r\n$10001\r\n", {4464, 65535, 1, 0, 0, 0, 0, 0, 0}},
      {"text after a value and malformed values",
       "10 points\r\n12abc\r\n30\r\n",
       {10, 0, 30, 0, 0, 0, 0, 0, 0}},
      {"lines after the ninth are not read",
       "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9 10\r\n11\r\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"CR-only lines and Ctrl-Z",
       "5\r6\r7\x1a"
       "8\r",
       {5, 6, 7, 0, 0, 0, 0, 0, 0}}};
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    HighScoreFileName = scratch.Write("scores", c.text);
    SetTable({9, 9, 9, 9, 9, 9, 9, 9, 9});
    ReadHighScores();
    EXPECT_EQ(CurrentTable(), c.table);
  }
}

TEST_F(HighScoresTest, MissingOrUnreadableFileIsReportedAndTheTableKept) {
  for (const std::string& name : {scratch.Path("none.dat"), scratch.Path("")}) {
    HighScoreFileName = name;
    SetTable({});
    ::testing::internal::CaptureStderr();
    ReadHighScores();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\aHigh scores file (" + name + ") NOT FOUND\r\n");
    EXPECT_EQ(CurrentTable(), Table{});
  }
}

TEST_F(HighScoresTest, AnUntidyFileComesBackTidy) {
  HighScoreFileName = scratch.Write("untidy", "\r\n  200 best\r\n\r\n300\r\n");
  ReadHighScores();
  WriteHighScores();
  EXPECT_EQ(ReadWholeFile(HighScoreFileName), "200\r\n300\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST_F(HighScoresTest, AFailedWriteLeavesTheOldFileAndTheTable) {
  // Tests may run as root, which writes into read-only folders; a folder
  // that is a plain file stops everyone.
  std::string blocker = scratch.Write("plain", "not a folder");
  for (const std::string& name :
       {blocker + "/highscor.dat", scratch.Path("gone/highscor.dat"), scratch.Path("")}) {
    ResetGameState();  // each as a run of its own
    HighScoreFileName = name;
    SetTable({1, 2, 3, 4, 5, 6, 7, 8, 9});
    ::testing::internal::CaptureStderr();
    WriteHighScores();
    std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(message.rfind("\aHigh scores file (" + name + ") NOT SAVED: ", 0), 0u) << message;
    EXPECT_EQ(message.substr(message.size() - 2), "\r\n");
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_EQ(CurrentTable(), (Table{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  }
  EXPECT_EQ(ReadWholeFile(blocker), "not a folder");
}

TEST_F(HighScoresTest, ReplacingKeepsTheOldFileUntilTheNewOneIsComplete) {
  std::string path = scratch.Write("table.dat", "old\r\n");
  std::string why;
  // Renaming a file over a folder fails after the new file was written.
  std::filesystem::create_directory(scratch.Path("folder.dat"));
  EXPECT_FALSE(ReplaceFileAtomically(scratch.Path("folder.dat"), "new", &why));
  EXPECT_NE(why, "");
  EXPECT_TRUE(std::filesystem::is_directory(scratch.Path("folder.dat")));

  ASSERT_TRUE(ReplaceFileAtomically(path, "new\r\n", &why)) << why;
  EXPECT_EQ(ReadWholeFile(path), "new\r\n");
  // No half-written temporary files are left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.Path("")))
    ++entries;
  EXPECT_EQ(entries, 2);
}

TEST_F(HighScoresTest, ReplacingKeepsTheFilesPermissions) {
  SKIP_ON_WINDOWS("a file's permission bits, which Windows has not");
  std::string path = scratch.Write("table.dat", "old");
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  ASSERT_TRUE(ReplaceFileAtomically(path, "new", nullptr));
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A save cut short by a kill leaves its temporary; the next save removes
// those of its own file, and nothing that only looks like one.
TEST_F(HighScoresTest, ASaveRemovesTemporariesLeftByEarlierSaves) {
  for (const char* name : {".highscor.dat.a1B2c3", ".highscor.dat.XXXXXX", ".highscor.dat.abc",
                           ".highscor.dat.abcdefg", ".highscor.dat.ab-def", ".other.dat.a1B2c3",
                           "highscor.dat.a1B2c3"})
    scratch.Write(name, "0\r\n");
  std::filesystem::create_directory(scratch.Path(".highscor.dat.Folder"));
  HighScoreFileName = scratch.Path("highscor.dat");
  WriteHighScores();
  EXPECT_EQ(Entries(scratch.Path("")),
            (std::vector<std::string>{".highscor.dat.Folder", ".highscor.dat.ab-def",
                                      ".highscor.dat.abc", ".highscor.dat.abcdefg",
                                      ".other.dat.a1B2c3", "highscor.dat", "highscor.dat.a1B2c3"}));
}

// Another game saving into the same folder at the same time holds its
// temporary locked until it is renamed: that one is not stale.
TEST_F(HighScoresTest, ATemporaryStillLockedByAnotherSaveIsLeft) {
  const std::string busy = scratch.Write(".highscor.dat.busy01", "0\r\n");
  scratch.Write(".highscor.dat.stale1", "0\r\n");
  {
    const std::unique_ptr<HeldFile> held = HoldAsASaveDoes(busy);
    ASSERT_TRUE(held);
    HighScoreFileName = scratch.Path("highscor.dat");
    WriteHighScores();
  }
  EXPECT_EQ(Entries(scratch.Path("")),
            (std::vector<std::string>{".highscor.dat.busy01", "highscor.dat"}));
}

// The link stays a link; what it names gets the scores, replaced in its
// own folder.
TEST_F(HighScoresTest, ASymlinkedFileIsSavedThroughTheLink) {
  SKIP_ON_WINDOWS("a symlink, which needs privileges there");
  std::filesystem::create_directory(scratch.Path("elsewhere"));
  scratch.Write("elsewhere/scores.dat", "5\r\n");
  std::filesystem::create_symlink("elsewhere/scores.dat", scratch.Path("hop.dat"));
  std::filesystem::create_symlink("hop.dat", scratch.Path("highscor.dat"));
  std::filesystem::create_symlink("elsewhere/new.dat", scratch.Path("dangling.dat"));
  for (const char* link : {"highscor.dat", "dangling.dat"}) {
    SCOPED_TRACE(link);
    HighScoreFileName = scratch.Path(link);
    ReadHighScores();
    HighScore[2] = 77;
    ::testing::internal::CaptureStderr();
    WriteHighScores();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.Path(link)));
  }
  // A missing file leaves the table as it was, so both hold the same.
  std::string saved = "5\r\n77\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
  EXPECT_EQ(scratch.Read("elsewhere/scores.dat"), saved);
  EXPECT_EQ(scratch.Read("elsewhere/new.dat"), saved);
  EXPECT_EQ(Entries(scratch.Path("elsewhere")),
            (std::vector<std::string>{"new.dat", "scores.dat"}));
}

// Something that is not a file is read as missing, and never replaced by
// the save: said once, however many games end.
TEST_F(HighScoresTest, AnEntryThatIsNoFileIsKeptAndSaidOnce) {
  SKIP_ON_WINDOWS("a FIFO");
  std::string fifo = scratch.Path("highscor.dat");
  ASSERT_TRUE(MakeFifo(fifo));
  HighScoreFileName = fifo;
  ::testing::internal::CaptureStderr();
  ReadHighScores();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\aHigh scores file (" + fifo + ") NOT FOUND\r\n");
  ::testing::internal::CaptureStderr();
  WriteHighScores();
  WriteHighScores();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\aHigh scores file (" + fifo + ") NOT SAVED: not a regular file\r\n");
  EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(fifo)));

  // The save refuses it by itself as well.
  std::string why;
  EXPECT_FALSE(ReplaceFileAtomically(fifo, "1\r\n", &why));
  EXPECT_EQ(why, "not a regular file");
  EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(fifo)));
  EXPECT_EQ(Entries(scratch.Path("")), std::vector<std::string>{"highscor.dat"});
}

// A name holds a NUL only when a data file put it there; the file's name
// ends at it, for the save as for the reading.
TEST_F(HighScoresTest, ANameIsCutAtANulTheSameForReadingAndWriting) {
  HighScoreFileName = scratch.Path("scores") + std::string("\0junk", 5);
  SetTable({1, 2, 3, 4, 5, 6, 7, 8, 9});
  ::testing::internal::CaptureStderr();
  WriteHighScores();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(scratch.Read("scores"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n");
  SetTable({});
  ReadHighScores();
  EXPECT_EQ(CurrentTable(), (Table{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
