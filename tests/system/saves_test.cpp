// The high-score file saved by real games: two games saving it at once,
// system calls interrupted during a save, a folder that may not be written,
// and entries that no save can ever replace.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "run_program.h"
#include "support/system_calls.h"

namespace fs = std::filesystem;

namespace {

// A game at skill 1 and one at skill 2, each eating two dots (34 points),
// then "n".
const char* SkillOneGame = "seed 7\n0 ESC\n400 1\n2000 RIGHT\n2300 RIGHT\n300000 n\n";
const char* SkillTwoGame = "seed 7\n0 ESC\n400 2\n2000 RIGHT\n2300 RIGHT\n300000 n\n";
// Two games at skill 9 in which the player never moves.
const char* TwoIdleGames = "seed 8\n0 ESC\n400 9\n300000 y\n300400 ESC\n300800 9\n900000 n\n";

const std::string Empty = "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
const std::string BothGames = "34\r\n34\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";

// The shell words that run the game as nobody, or nothing when the tests
// do not run as root; false when nobody cannot reach the folder.
bool AsNobody(const Scratch& s, std::string* prefix) {
  if (!RunningAsRoot()) return true;
  *prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  const std::string probe = "cd '" + s.Dir().string() + "' && " + *prefix + " test -r flonkard.ini";
  return std::system(probe.c_str()) == 0;
}

std::vector<std::string> Entries(const Scratch& s) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(s.Dir()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each game reads the table at its start and saves it at its end; saving,
// it reads the file again and keeps the higher score of every skill level,
// so neither game's entry is lost, however the two saves meet. With the
// file there from the start and without.
TEST(Saves, TwoGamesSavingAtOnceLoseNoEntry) {
  Scratch s("two");
  s.CopyShippedData();
  s.Write("one.keys", SkillOneGame);
  s.Write("two.keys", SkillTwoGame);
  int lost = 0;
  constexpr int Pairs = 50;
  for (int pair = 0; pair < Pairs; ++pair) {
    if (pair % 2 == 0) {
      fs::remove(s.Path("highscor.dat"));
    } else {
      s.Write("highscor.dat", Empty);
    }
    const std::vector<int> codes =
        s.RunAtOnce({{"--headless", "--keys", "one.keys"}, {"--headless", "--keys", "two.keys"}});
    ASSERT_EQ(codes, (std::vector<int>{0, 0})) << s.Read("stderr-0.txt") << s.Read("stderr-1.txt");
    for (const char* log : {"stderr-0.txt", "stderr-1.txt"})
      ASSERT_EQ(s.Read(log).find("NOT SAVED"), std::string::npos) << s.Read(log);
    if (s.Read("highscor.dat") != BothGames) ++lost;
  }
  EXPECT_EQ(lost, 0) << "of " << Pairs << " pairs, the last table: " << s.Read("highscor.dat");
  // Nothing but the game's own files is left.
  for (const std::string& name : Entries(s)) EXPECT_NE(name[0], '.') << name;
}

// A save goes on through signals that interrupt its system calls, at any
// step: every other call of each is interrupted (as strace can make it),
// on the high-score file itself, then on the save's new file too.
TEST(Saves, InterruptedSystemCallsAreRetried) {
  SKIP_ON_WINDOWS("system calls interrupted by signals (strace), which Windows has not");
  Scratch s("eintr");
  s.CopyShippedData();
  s.Write("one.keys", SkillOneGame);
  if (std::system("strace -f -o /dev/null true 2>/dev/null") != 0)
    GTEST_SKIP() << "strace cannot run here";
  // LeakSanitizer cannot look at a program that strace holds.
  const std::string strace = "ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null";
  auto interrupting = [](const std::string& calls, const std::string& when) {
    return " -e trace=" + calls + " -e inject=" + calls + ":error=EINTR:when=" + when;
  };
  const std::string injections[] = {
      strace + " -P highscor.dat" +
          interrupting("openat,flock,read,pread64,pwrite64,rename,link", "1+2"),
      strace + interrupting("fchmod,fsync,ftruncate,fallocate", "1+2"),
  };
  for (const std::string& injection : injections) {
    for (bool present : {false, true}) {
      SCOPED_TRACE(injection + (present ? ", the file there" : ", no file yet"));
      fs::remove(s.Path("highscor.dat"));
      if (present) s.Write("highscor.dat", Empty);
      RunResult r = s.Run({"--headless", "--keys", "one.keys"}, injection);
      EXPECT_EQ(r.exitCode, 0) << r.stdErr;
      EXPECT_EQ(r.stdErr.find("NOT SAVED"), std::string::npos) << r.stdErr;
      EXPECT_EQ(s.Read("highscor.dat"), "34\r\n" + Empty.substr(3));
    }
  }
  // The loader's calls of close are not the game's to retry: every other
  // close is interrupted from the save on, found by a run before.
  for (bool present : {false, true}) {
    SCOPED_TRACE(present ? "close, the file there" : "close, no file yet");
    fs::remove(s.Path("highscor.dat"));
    if (present) s.Write("highscor.dat", Empty);
    s.Run({"--headless", "--keys", "one.keys"}, "strace -f -o calls.txt -e trace=close,openat");
    int closes = 0;
    for (const std::string& line : Lines(s.Read("calls.txt"))) {
      if (line.find(".highscor.dat.") != std::string::npos) break;
      if (line.find(" close(") != std::string::npos) ++closes;
    }
    fs::remove(s.Path("highscor.dat"));
    if (present) s.Write("highscor.dat", Empty);
    RunResult r = s.Run({"--headless", "--keys", "one.keys"},
                        strace + interrupting("close", std::to_string(closes + 1) + "+2"));
    EXPECT_EQ(r.exitCode, 0) << r.stdErr;
    EXPECT_EQ(r.stdErr.find("NOT SAVED"), std::string::npos) << r.stdErr;
    EXPECT_EQ(s.Read("highscor.dat"), "34\r\n" + Empty.substr(3));
  }
}

// A high-score file that may be written in a folder that may not is saved
// in place; one that may not be written either keeps its table. As nobody,
// since root writes anywhere.
TEST(Saves, AFileInAFolderThatMayNotBeWrittenIsSavedInPlace) {
  SKIP_ON_WINDOWS("a folder that may not be written, by its permission bits");
  Scratch s("inplace");
  s.CopyShippedData();
  s.Write("one.keys", SkillOneGame);
  std::string asPlayer;
  if (!AsNobody(s, &asPlayer)) GTEST_SKIP() << "nobody cannot reach " << s.Dir();
  const std::string old = "7\r\n8\r\n9\r\n";
  struct Case {
    fs::perms file;
    std::string stdErr;
    std::string table;
  } cases[] = {
      {fs::perms(0666), "", "34\r\n8\r\n9\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"},
      {fs::perms(0444), "\aHigh scores file (highscor.dat) NOT SAVED: Permission denied\r\n", old},
  };
  for (const Case& c : cases) {
    fs::permissions(s.Dir(), fs::perms(0755));
    s.Write("highscor.dat", old);
    fs::permissions(s.Path("highscor.dat"), c.file);
    fs::permissions(s.Dir(), fs::perms(0555));
    RunResult r = s.Run({"--headless", "--keys", "one.keys"}, asPlayer);
    fs::permissions(s.Dir(), fs::perms(0755));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.stdErr, c.stdErr);
    EXPECT_EQ(s.Read("highscor.dat"), c.table);
    EXPECT_EQ(fs::status(s.Path("highscor.dat")).permissions(), c.file);
  }
}

// An entry that no save will ever replace is said once a run, however many
// games end: a link that loops, a link into a folder that is not there, a
// folder.
TEST(Saves, AnEntryThatIsNeverReplacedIsSaidOnce) {
  SKIP_ON_WINDOWS("symlinks, which need privileges there");
  Scratch s("once");
  s.CopyShippedData();
  s.Write("two.keys", TwoIdleGames);
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string reason;
  } cases[] = {
      {"a loop",
       [&] {
         fs::create_symlink("loop.dat", s.Path("highscor.dat"));
         fs::create_symlink("highscor.dat", s.Path("loop.dat"));
       },
       "Too many levels of symbolic links"},
      {"a dangling link", [&] { fs::create_symlink("gone/highscor.dat", s.Path("highscor.dat")); },
       "No such file or directory"},
      {"a folder", [&] { fs::create_directory(s.Path("highscor.dat")); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(s.Path("loop.dat"));
    RemoveTree(s.Path("highscor.dat"));
    c.make();
    RunResult r = s.Run({"--headless", "--keys", "two.keys"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.stdErr,
              "\aHigh scores file (highscor.dat) NOT FOUND\r\n"
              "\aHigh scores file (highscor.dat) NOT SAVED: " +
                  c.reason + "\r\n");
  }
  fs::remove(s.Path("loop.dat"));
  RemoveTree(s.Path("highscor.dat"));
}

}  // namespace
