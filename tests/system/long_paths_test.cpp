// A game whose files lie deeper than Windows' old limit of 260 characters
// for a full path: it plays, saves and reads its scores back as in any
// other folder, and ends. The deep folder is made inside the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "run_program.h"
#include "support/system_calls.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t OldLimit = 260;
// wine starts no program in a folder of 259 characters or more, so the
// game runs in one a little shorter and names its files from there: the
// data files by short relative names (the game tests the first 50
// characters of a name), the keys and the trace by their long full paths.
constexpr std::size_t PlayFolderLength = 230;

std::size_t FullLength(const fs::path& path) {
  return fs::absolute(path).wstring().size();
}

TEST(LongPaths, FilesPastTheOldLimitPlayAsAnyOther) {
  Scratch s("long");
  s.CopyShippedData();
  const std::string scoring = "seed 7\n0 ESC\n400 1\n2000 RIGHT\n2300 RIGHT\n300000 n\n";
  s.Write("game.keys", scoring);
  const RunResult plain = s.Run({"--headless", "--keys", "game.keys", "--trace", "plain.txt"});
  ASSERT_EQ(plain.exitCode, 0) << plain.stdErr;

  fs::path play = s.Dir();
  for (std::size_t length = FullLength(play); length + 1 < PlayFolderLength;
       length = FullLength(play)) {
    play /= std::string(std::min<std::size_t>(PlayFolderLength - length - 1, 20), 'd');
    ASSERT_TRUE(MakeFolder(play)) << play;
  }
  const std::string data = "files-of-the-game-far/down-here";
  ASSERT_TRUE(MakeFolder(play / "files-of-the-game-far"));
  ASSERT_TRUE(MakeFolder(play / data));
  const std::string scores = data + "/highscor.dat";
  const std::string ini = data + "/flonkard.ini";
  ASSERT_GT(FullLength(play / scores), OldLimit);
  const std::string inPlay = (play.lexically_relative(s.Dir()) / "").string();
  s.Write(inPlay + data + "/board.dat", s.Read("board.dat"));
  s.Write(inPlay + data + "/figures.dat", s.Read("figures.dat"));
  s.Write(inPlay + ini, "HIGH SCORE FILE\r\n" + scores + "\r\nFIGURES FILE\r\n" + data +
                            "/figures.dat\r\nMAZE FILE\r\n" + data + "/board.dat\r\n");
  const std::string keys = fs::absolute(play / data / "the-game-played-here.keys").string();
  const std::string trace = fs::absolute(play / data / "what-happened-in-it.txt").string();
  ASSERT_GT(keys.size(), OldLimit);
  s.Write(inPlay + data + "/the-game-played-here.keys", scoring);

  RunResult r = s.RunIn(play, {"--headless", "--keys", keys, "--trace", trace, "--", ini});
  EXPECT_EQ(r.exitCode, 0) << r.stdErr;
  std::string expected = plain.stdErr;
  expected.replace(expected.find("highscor.dat"), 12, scores);
  EXPECT_EQ(r.stdErr, expected);
  EXPECT_EQ(ReadWholeFile(trace), s.Read("plain.txt"));
  EXPECT_EQ(s.Read(inPlay + scores), s.Read("highscor.dat"));
  ASSERT_EQ(s.Read(inPlay + scores).rfind("34\r\n", 0), 0u) << s.Read(inPlay + scores);

  // The next game, in which the player never moves, shows the 34 points
  // as the skill level's high score.
  s.Write(inPlay + data + "/the-game-played-here.keys", "seed 7\n0 ESC\n400 1\n300000 n\n");
  r = s.RunIn(play, {"--headless", "--keys", keys, "--trace", trace, "--", ini});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.stdErr, "");
  EXPECT_NE(ReadWholeFile(trace).find(" end caught=1 level=1 score=0 high=34\n"), std::string::npos)
      << ReadWholeFile(trace);
}

// Every output takes a full path in Windows' long form (\\?\C:\...) as
// the keys file does: the trace, the recording and the shots.
TEST(LongPaths, EveryOutputTakesTheLongForm) {
#ifndef _WIN32
  GTEST_SKIP() << "the long form is Windows' own";
#endif
  Scratch s("longform");
  s.CopyShippedData();
  s.Write("game.keys", "seed 7\n0 ESC\n400 1\n2000 RIGHT\n300000 n\n");
  ASSERT_EQ(s.Run({"--headless", "--keys", "game.keys", "--trace", "plain.txt"}).exitCode, 0);
  const auto longForm = [&](const std::string& name) {
    return "\\\\?\\" + fs::absolute(s.Dir() / name).string();
  };
  const RunResult r = s.Run({"--headless", "--keys", longForm("game.keys"), "--trace",
                             longForm("t.txt"), "--record", longForm("r.keys"), "--shot",
                             "1000:" + longForm("at.png"), "--shot", "end:" + longForm("end.png")});
  EXPECT_EQ(r.exitCode, 0) << r.stdErr;
  EXPECT_EQ(s.Read("t.txt"), s.Read("plain.txt"));
  for (const char* made : {"r.keys", "at.png", "end.png"})
    EXPECT_TRUE(fs::is_regular_file(s.Dir() / made)) << made;
}

}  // namespace
