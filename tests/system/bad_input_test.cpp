// Unusual input and faults around the program: files that are no files,
// endless or huge files, a high-score file that must not be lost, outside
// text in messages, and a trace or recording that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "platform/machine/utf8_path.h"
#include "run_program.h"
#include "support/system_calls.h"

namespace fs = std::filesystem;

namespace {

// Runaway memory ends a run at once instead of taking the machine; the
// sanitizers' shadow memory needs more address space than any limit allows.
#ifdef FLONKARD_SANITIZED
const std::string MemoryLimit;
#else
const std::string MemoryLimit = "ulimit -v 1000000 &&";
#endif

// One game at skill 9 in which the player never moves, then "n".
const char* IdleGame = "seed 7\n0 ESC\n400 9\n300000 n\n";
// Two such games: "y" at the replay question starts the second.
const char* TwoGames = "seed 8\n0 ESC\n400 9\n300000 y\n300400 ESC\n300800 3\n900000 n\n";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::string IniNaming(const std::string& key, const std::string& name) {
  std::string ini =
      "HIGH SCORE FILE\r\nhighscor.dat\r\nFIGURES FILE\r\nfigures.dat\r\n"
      "MAZE FILE\r\nboard.dat\r\n";
  return Replace(ini,
                 key + "\r\n" +
                     (key == "HIGH SCORE FILE" ? "highscor.dat"
                      : key == "FIGURES FILE"  ? "figures.dat"
                                               : "board.dat"),
                 key + "\r\n" + name);
}

// Entries that are there but are no file the game can read.
struct OddEntry {
  std::string name;
  std::string notSaved;  // why a save as the high-score file fails
  std::string checked;   // what the data check says of it
};

// Linux: a FIFO without a writer and endless devices. Windows: device
// names, which are in every folder and some of which would wait, and a
// file another program holds open. Both: a folder.
std::vector<OddEntry> OddEntries() {
  const std::string notAFile = "not a regular file";
  const std::string notAFileChecked = "not a regular file: the game takes it as missing";
  std::vector<std::string> names = {".", "folder"};
  if (OnWindows()) {
    names.insert(names.end(), {"CON", "NUL", "COM1", "AUX", "NUL.txt", "CON:", "folder\\com1.dat"});
  } else {
    names.insert(names.end(), {"fifo", "/dev/zero", "/dev/urandom", "/dev/full"});
  }
  std::vector<OddEntry> entries;
  entries.reserve(names.size() + 1);
  for (const std::string& name : names) entries.push_back({name, notAFile, notAFileChecked});
  if (OnWindows())
    entries.push_back({"held.dat", "in use by another program",
                       "cannot be read (in use by another program): the game takes it as missing"});
  return entries;
}

// Such entries, named as any data file, give exactly what a missing file
// gives, at once and in little memory; only the save says that a
// high-score entry that is no file, or held by another program, is left
// as it is, and a held file keeps its scores.
TEST(BadInput, FilesThatAreNoFilesReadAsMissing) {
  Scratch s("nofile");
  s.CopyShippedData();
  s.Write("game.keys", IdleGame);
  fs::create_directory(s.Path("folder"));
  const std::string scores = "9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n";
  std::unique_ptr<HeldFile> held;
  if (OnWindows()) {
    s.Write("held.dat", scores);
    held = HoldUnshared(s.Path("held.dat"));
    ASSERT_TRUE(held);
  } else {
    ASSERT_TRUE(MakeFifo(s.Path("fifo")));
  }
  for (const char* key : {"HIGH SCORE FILE", "FIGURES FILE", "MAZE FILE"}) {
    s.Write("missing.ini", IniNaming(key, "missing.dat"));
    RunResult missing =
        s.Run({"--headless", "--keys", "game.keys", "--trace", "m.txt", "missing.ini"});
    fs::remove(s.Path("highscor.dat"));
    fs::remove(s.Path("missing.dat"));
    for (const OddEntry& odd : OddEntries()) {
      SCOPED_TRACE(std::string(key) + " " + odd.name);
      s.Write("odd.ini", IniNaming(key, odd.name));
      RunResult r =
          s.Run({"--headless", "--keys", "game.keys", "--trace", "o.txt", "odd.ini"}, MemoryLimit);
      EXPECT_EQ(r.exitCode, missing.exitCode);
      std::string expected = Replace(missing.stdErr, "missing.dat", odd.name);
      if (std::string(key) == "HIGH SCORE FILE")
        expected += "\aHigh scores file (" + odd.name + ") NOT SAVED: " + odd.notSaved + "\r\n";
      EXPECT_EQ(r.stdErr, expected);
      EXPECT_EQ(s.Read("o.txt"), s.Read("m.txt"));
      fs::remove(s.Path("highscor.dat"));
    }
  }
  EXPECT_TRUE(fs::is_directory(s.Path("folder")));
  RunResult missing = s.Run({"--headless", "--until", "1000", "none.ini"});
  for (const OddEntry& odd : OddEntries()) {
    RunResult r = s.Run({"--headless", "--until", "1000", odd.name}, MemoryLimit);
    EXPECT_EQ(r.exitCode, missing.exitCode) << odd.name;
    EXPECT_EQ(r.stdErr, Replace(missing.stdErr, "none.ini", odd.name)) << odd.name;
  }
  // The data check says what it is.
  for (const OddEntry& odd : OddEntries()) {
    s.Write("odd.ini", IniNaming("MAZE FILE", odd.name));
    RunResult r = s.Run({"--check", "odd.ini"}, MemoryLimit);
    EXPECT_EQ(r.exitCode, 1) << odd.name;
    EXPECT_EQ(s.Read("stdout.txt"), odd.name + ":0: " + odd.checked + "\n");
  }
  EXPECT_TRUE(s.Read("highscor.dat").empty()) << "the runs at the end should leave none";
  EXPECT_TRUE(fs::is_empty(s.Path("folder"))) << "a save left a file in the folder";
  if (held) {
    held.reset();
    EXPECT_EQ(s.Read("held.dat"), scores);
  }
}

TEST(BadInput, AKeysFileMustBeARegularFileOfAtMostFourMebibytes) {
  SKIP_ON_WINDOWS("a FIFO");
  Scratch s("keys");
  s.CopyShippedData();
  ASSERT_TRUE(MakeFifo(s.Path("fifo.keys")));
  s.Write("huge.keys", "0 ESC\n");
  fs::resize_file(s.Path("huge.keys"), std::uintmax_t{1} << 30);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--headless", "--keys", "fifo.keys"}, "flonkard: --keys: cannot read "},
      {{"--headless", "--keys", "/dev/zero"}, "flonkard: --keys: cannot read /dev/zero"},
      {{"--replay", "/dev/urandom"}, "flonkard: --replay: cannot read /dev/urandom"},
      {{"--headless", "--keys", "huge.keys"}, "flonkard: --keys: "},
  };
  for (const Case& c : cases) {
    RunResult r = s.Run(c.args, MemoryLimit);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_EQ(Lines(r.stdErr).size(), 1u) << r.stdErr;
    EXPECT_EQ(r.stdErr.rfind(c.message, 0), 0u) << r.stdErr;
  }
  RunResult huge = s.Run({"--headless", "--keys", "huge.keys"});
  EXPECT_NE(huge.stdErr.find("huge.keys is larger than 4 MiB"), std::string::npos) << huge.stdErr;
}

// A keys file that cannot be read is named with the reason. As nobody,
// since root reads any file.
TEST(BadInput, AnUnreadableKeysFileIsNamedWithTheReason) {
  SKIP_ON_WINDOWS("a file without read permission");
  Scratch s("keysreason");
  s.Write("locked.keys", "0 ESC\n");
  fs::permissions(s.Path("locked.keys"), fs::perms::none);
  std::string asPlayer;
  if (RunningAsRoot()) {
    asPlayer = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    std::string probe = "cd '" + s.Dir().string() + "' && " + asPlayer + " test -x .";
    if (std::system(probe.c_str()) != 0) GTEST_SKIP() << "nobody cannot reach " << s.Dir();
  }
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--headless", "--keys", "locked.keys"},
       "flonkard: --keys: cannot read locked.keys: Permission denied\n"},
      {{"--replay", "none.keys"}, "flonkard: --replay: cannot read none.keys: no such file\n"},
      {{"--replay", "."}, "flonkard: --replay: cannot read .: not a regular file\n"},
  };
  for (const Case& c : cases) {
    RunResult r = s.Run(c.args, asPlayer);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.stdErr, c.message);
  }
}

// A command line that is refused leaves nothing behind: no settings file
// is made before every input on it has been checked.
TEST(BadInput, ARefusedCommandLineMakesNoSettingsFile) {
  Scratch s("nothingmade");
  s.CopyShippedData();
  const std::vector<std::string> refused[] = {
      {"--replay", "none.keys"},
      {"--replay", "/dev/null"},
      {"--replay", "."},
      {"--trace", "no/such/folder/trace.txt"},
      {"--record", "no/such/folder/game.keys"},
      {"--config", "mine.conf", "--volume", "500"},
      {"--config", "mine.conf", "--replay", "none.keys"},
      {"--window", "0x0"},
  };
  for (const std::vector<std::string>& args : refused) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    RunResult r = s.Run(args, "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.exitCode, 2) << r.stdErr;
    EXPECT_FALSE(fs::exists(s.Path("config"))) << r.stdErr;
    EXPECT_FALSE(fs::exists(s.Path("mine.conf"))) << r.stdErr;
  }
}

// The game reads no more of a board file than it needs however long the
// file is: a gigabyte after the boards changes nothing, and costs nothing.
TEST(BadInput, AHugeTailAfterTheBoardsPlaysTheSameGame) {
  Scratch s("tail");
  s.CopyShippedData();
  s.Write("game.keys", IdleGame);
  ASSERT_EQ(s.Run({"--headless", "--keys", "game.keys", "--trace", "plain.txt"}).exitCode, 0);
  fs::remove(s.Path("highscor.dat"));
  fs::resize_file(s.Path("board.dat"), std::uintmax_t{1} << 30);
  RunResult r = s.Run({"--headless", "--keys", "game.keys", "--trace", "tail.txt"}, MemoryLimit);
  EXPECT_EQ(r.exitCode, 0) << r.stdErr;
  EXPECT_EQ(s.Read("tail.txt"), s.Read("plain.txt"));
}

// Saves cut short leave temporaries; the next save clears them, so the
// folder holds the game's own files only.
TEST(BadInput, AfterASaveOnlyTheGamesOwnFilesAreLeft) {
  Scratch s("litter");
  s.CopyShippedData();
  s.Write("game.keys", IdleGame);
  s.Write(".highscor.dat.Ab3xZ9", "");
  s.Write(".highscor.dat.000000", "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
  ASSERT_EQ(s.Run({"--headless", "--keys", "game.keys"}).exitCode, 0);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(s.Dir()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"board.dat", "figures.dat", "flonkard.ini", "game.keys",
                                      "highscor.dat", "stderr.txt", "stdout.txt"}));
}

// A high-score file that is there but cannot be read keeps its scores: the
// game says so once, at the first game's end, and plays on. Root reads any
// file, so the game then runs as nobody.
TEST(BadInput, AnUnreadableHighScoreFileIsNeverOverwritten) {
  SKIP_ON_WINDOWS("a file without read permission");
  Scratch s("unreadable");
  s.CopyShippedData();
  s.Write("game.keys", TwoGames);
  const std::string scores = "9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n";
  s.Write("highscor.dat", scores);
  fs::permissions(s.Path("highscor.dat"), fs::perms::none);
  fs::permissions(s.Dir(), fs::perms::all);  // so that a save could replace the file
  std::string asPlayer;
  if (RunningAsRoot()) {
    asPlayer = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    std::string probe = "cd '" + s.Dir().string() + "' && " + asPlayer + " test -r flonkard.ini";
    if (std::system(probe.c_str()) != 0) GTEST_SKIP() << "nobody cannot reach " << s.Dir();
  }
  RunResult r = s.Run({"--headless", "--keys", "game.keys"}, asPlayer);
  EXPECT_EQ(r.exitCode, 0) << r.stdErr;
  EXPECT_EQ(r.stdErr,
            "\aHigh scores file (highscor.dat) NOT FOUND\r\n"
            "\aHigh scores file (highscor.dat) NOT SAVED: Permission denied\r\n");
  fs::permissions(s.Path("highscor.dat"), fs::perms::owner_read);
  EXPECT_EQ(s.Read("highscor.dat"), scores);
}

TEST(BadInput, MessagesShowOutsideTextOnOneLine) {
  Scratch s("messages");
  RunResult r = s.Run({"--x\nflonkard: fake second line"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.stdErr, "flonkard: --x\\nflonkard: fake second line: unknown option (see --help)\n");
  r = s.Run({"--" + std::string(100000, 'x')});
  EXPECT_EQ(Lines(r.stdErr).size(), 1u);
  EXPECT_LT(r.stdErr.size(), 100u);
  r = s.Run({"--headless", "--until", "0", "a\x1b[31m\a.ini"});
  EXPECT_EQ(Lines(r.stdErr).front(), "\aInitialisation file (a\\x1b[31m\\x07.ini) NOT FOUND\r");
  // The game's own bell and line ends stay.
  s.Write("odd.ini",
          "MAZE FILE\r\nmaze\x1b"
          "c\x7f\r\n");
  s.CopyIn(FLONKARD_DATA, {"figures.dat"});
  r = s.Run({"--headless", "--until", "0", "odd.ini"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.stdErr.find("\aGame Board file (maze\\x1bc\\x7f) NOT FOUND\r\n"), std::string::npos)
      << r.stdErr;
}

// Bytes that are not UTF-8 are written out; UTF-8 stays as it is.
TEST(BadInput, BytesThatAreNotUtf8AreWrittenOut) {
  SKIP_ON_WINDOWS("a command line of bytes that are not UTF-8: Windows' is UTF-16");
  Scratch s("bytes");
  RunResult r = s.Run({"--\xc3\xa9t\xe9\xff"});
  EXPECT_EQ(r.stdErr, "flonkard: --\xc3\xa9t\\xe9\\xff: unknown option (see --help)\n");
}

// Names outside ASCII, in the folder the game runs in, in the folder of
// its data and in every file it reads or writes, play the same game: the
// high scores are saved under their name and read back by the next game,
// and the check's advice names the folder as it is.
TEST(BadInput, NamesOutsideAsciiPlayAsAnyOther) {
  Scratch s(
      "Gr\xc3\xbc\xc3\x9f"
      "e");
  s.CopyShippedData();
  const std::string scoring = "seed 7\n0 ESC\n400 1\n2000 RIGHT\n2300 RIGHT\n300000 n\n";
  s.Write("game.keys", scoring);
  const RunResult plain = s.Run({"--headless", "--keys", "game.keys", "--trace", "plain.txt"});
  ASSERT_EQ(plain.exitCode, 0) << plain.stdErr;

  const std::string folder =
      "Daten \xc5\x81\xc3\xb3"
      "d\xc5\xba";  // Łódź
  const std::string scores = folder + "/Bestwerte \xc3\xbc.dat";
  fs::create_directory(Utf8Path(s.Path(folder)));
  s.Write(folder + "/Brett \xc3\xa4.dat", s.Read("board.dat"));
  s.Write(folder + "/Figuren \xc3\xb6.dat", s.Read("figures.dat"));
  s.Write(folder + "/Fr\xc3\xbch.ini", "HIGH SCORE FILE\r\n" + scores + "\r\nFIGURES FILE\r\n" +
                                           folder + "/Figuren \xc3\xb6.dat\r\nMAZE FILE\r\n" +
                                           folder + "/Brett \xc3\xa4.dat\r\n");
  s.Write("Spiel \xc3\xa9.keys", scoring);
  const std::string ini = folder + "/Fr\xc3\xbch.ini";
  const std::string trace = folder + "/Spur \xc3\x9f.txt";
  RunResult r = s.Run({"--headless", "--keys", "Spiel \xc3\xa9.keys", "--trace", trace, ini});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.stdErr, Replace(plain.stdErr, "highscor.dat", scores));
  EXPECT_EQ(s.Read(trace), s.Read("plain.txt"));
  EXPECT_EQ(s.Read(scores), s.Read("highscor.dat"));
  ASSERT_EQ(s.Read(scores).rfind("34\r\n", 0), 0u) << s.Read(scores);

  // The next game, in which the player never moves, shows the 34 points
  // as the skill level's high score.
  s.Write("idle.keys", "seed 7\n0 ESC\n400 1\n300000 n\n");
  r = s.Run({"--headless", "--keys", "idle.keys", "--trace", trace, ini});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.stdErr, "");
  EXPECT_NE(s.Read(trace).find(" end caught=1 level=1 score=0 high=34\n"), std::string::npos)
      << s.Read(trace);

  // Named as played from its own folder, the files are not found from
  // here: the check says they are beside it.
  s.Write(folder + "/eigen.ini", "MAZE FILE\r\nBrett \xc3\xa4.dat\r\n");
  r = s.Run({"--check", folder + "/eigen.ini"});
  EXPECT_EQ(r.exitCode, 1);
  const std::vector<std::string> lines = Lines(s.Read("stdout.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with(folder + "/eigen.ini:0: Brett \xc3\xa4.dat is beside it"))
      << lines.back();
  EXPECT_TRUE(lines.back().ends_with(
      "; play it from its own folder, where a game saves its high scores, or from a copy of it: "
      "cd " +
      folder + " && flonkard eigen.ini"))
      << lines.back();
}

TEST(BadInput, CommandLineConventions) {
  Scratch s("conventions");
  for (const char* flag : {"-h", "--help"}) {
    EXPECT_EQ(s.Run({flag}).exitCode, 0);
    EXPECT_EQ(s.Read("stdout.txt").rfind("Usage: flonkard", 0), 0u) << flag;
  }
  for (const char* flag : {"-V", "--version"}) {
    EXPECT_EQ(s.Run({flag}).exitCode, 0);
    EXPECT_TRUE(std::regex_match(s.Read("stdout.txt"), std::regex("flonkard \\d+\\.\\d+\\.\\d+\n")))
        << flag;
  }
  RunResult r = s.Run({"--headless", "--until=0", "--", "-h"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Lines(r.stdErr).front(), "\aInitialisation file (-h) NOT FOUND\r");
}

// A trace or a recording cut short by a full disk is a failed run.
TEST(BadInput, ATraceOrRecordingThatCannotBeWrittenFails) {
  SKIP_ON_WINDOWS("/dev/full, a device that is always full");
  Scratch s("full");
  s.CopyShippedData();
  s.Write("game.keys", IdleGame);
  for (const char* option : {"--trace", "--record"}) {
    SCOPED_TRACE(option);
    RunResult r = s.Run({"--headless", "--keys", "game.keys", option, "/dev/full"});
    EXPECT_EQ(r.exitCode, 1);
    std::vector<std::string> lines = Lines(r.stdErr);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "flonkard: cannot write /dev/full: No space left on device");
    EXPECT_EQ(std::count(r.stdErr.begin(), r.stdErr.end(), '\n'), 2) << r.stdErr;
    fs::remove(s.Path("highscor.dat"));
  }
  // A stopped run fails the same way.
  RunResult r = s.Run({"--headless", "--until", "1000", "--trace", "/dev/full"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Lines(r.stdErr).back(), "flonkard: cannot write /dev/full: No space left on device");
}

// A trace or recording named as a FIFO is written to it while a program
// reads it; with none the run is refused at once, never held; and a reader
// that goes in the middle of the run fails the writes after it as any
// other failure does, said once with exit code 1, never a silent SIGPIPE.
TEST(BadInput, AFifoIsWrittenWhileItIsRead) {
  SKIP_ON_WINDOWS("FIFOs");
  Scratch s("fifo");
  s.CopyShippedData();
  s.Write("game.keys", IdleGame);
  // Far more trace and recording than a FIFO holds (64 KiB): the run must
  // still write once its reader, which takes one byte, has gone.
  std::string many = "seed 7\n0 ESC\n400 9\n";
  for (int i = 0; i < 12000; ++i)
    many += std::to_string(500 + 20 * i) + (i % 2 ? " LEFT\n" : " RIGHT\n");
  s.Write("many.keys", many);
  ASSERT_TRUE(MakeFifo(s.Path("fifo")));
  for (const char* option : {"--trace", "--record"}) {
    SCOPED_TRACE(option);
    RunResult alone = s.Run({"--headless", "--keys", "game.keys", option, "fifo"});
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_NE(alone.stdErr.find("fifo: no program reads it"), std::string::npos) << alone.stdErr;
    // The shell holds it open to read before the run (the run's output is
    // less than the FIFO holds).
    RunResult read = s.Run({"--headless", "--keys", "game.keys", option, "fifo"}, "exec 3<>fifo;");
    EXPECT_EQ(read.exitCode, 0) << read.stdErr;
    fs::remove(s.Path("highscor.dat"));
    // The reader holds the FIFO before the run starts, which does not.
    RunResult left = s.Run({"--headless", "--keys", "many.keys", option, "fifo"},
                           "exec 3<>fifo; dd bs=1 count=1 <&3 >/dev/null 2>&1 & exec 3<&-;");
    EXPECT_EQ(left.exitCode, 1) << left.stdErr;
    const std::string said =
        "flonkard: cannot write " + fs::absolute(s.Path("fifo")).string() + ": Broken pipe\n";
    EXPECT_TRUE(left.stdErr.ends_with(said)) << left.stdErr;
    EXPECT_EQ(left.stdErr.find(said), left.stdErr.rfind(said)) << left.stdErr;
    fs::remove(s.Path("highscor.dat"));
  }
}

// So is a shot that cannot be written, during the run or at its end,
// stopped or not, and it leaves no part of a picture behind: a full disk
// (a file size limit stands in for it), a device that is full, a folder,
// a link that loops.
TEST(BadInput, AShotThatCannotBeWrittenFails) {
  SKIP_ON_WINDOWS("a file size limit (ulimit), /dev/full and a symlink loop");
  Scratch s("shotfails");
  s.CopyShippedData();
  s.Write("game.keys", IdleGame);
  fs::create_directory(s.Path("folder.png"));
  fs::create_symlink("loop.png", s.Path("loop.png"));
  struct Case {
    std::string shot;
    std::string limit;
    std::string line;
  } cases[] = {
      {"1000:big.png", "trap '' XFSZ; ulimit -f 1;", "big.png: File too large"},
      {"end:big.png", "trap '' XFSZ; ulimit -f 1;", "big.png: File too large"},
      {"end:/dev/full", "", "/dev/full: No space left on device"},
      {"1000:folder.png", "", "folder.png: not a regular file"},
      {"end:loop.png", "", "loop.png: Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    for (const char* until : {"", "2000"}) {
      SCOPED_TRACE(c.shot + (*until ? " stopped" : ""));
      std::vector<std::string> args = {"--headless", "--keys", "game.keys", "--shot", c.shot};
      if (*until) args.insert(args.end(), {"--until", until});
      RunResult r = s.Run(args, c.limit);
      EXPECT_EQ(r.exitCode, 1) << r.stdErr;
      std::vector<std::string> lines = Lines(r.stdErr);
      ASSERT_FALSE(lines.empty());
      const std::string wanted =
          "flonkard: cannot write " + fs::absolute(s.Dir()).string() + "/" + c.line;
      EXPECT_EQ(std::count(lines.begin(), lines.end(), wanted) +
                    std::count(lines.begin(), lines.end(), "flonkard: cannot write " + c.line),
                1)
          << r.stdErr;
      EXPECT_FALSE(fs::exists(s.Path("big.png")));
      fs::remove(s.Path("highscor.dat"));
    }
  }
  for (const auto& entry : fs::directory_iterator(s.Dir()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

}  // namespace

namespace {

TEST(DataCheck, NamesTheLineAndExitsOneOnlyWhenSomethingIsSaid) {
  Scratch s("check");
  s.CopyShippedData();
  RunResult clean = s.Run({"--check"});
  EXPECT_EQ(clean.exitCode, 0) << s.Read("stdout.txt");
  EXPECT_EQ(s.Read("stdout.txt"), "");
  EXPECT_EQ(clean.stdErr, "");

  std::string board = s.Read("board.dat");
  std::size_t sixth = 0;
  for (int line = 1; line < 6; ++line) sixth = board.find("\r\n", sixth) + 2;
  board.erase(sixth + 20, 19);  // the sixth line keeps 20 of its 39 characters
  s.Write("board.dat", board);
  RunResult r = s.Run({"--check", "flonkard.ini"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(s.Read("stdout.txt"),
            "board.dat:6: row 5 is 20 characters long: columns 21 to 39 are walls\n");
}

}  // namespace
