// The program as a whole: command-line errors, start-up failures, exit
// codes, the trace's shape, determinism, the stop, Ctrl-Break, recordings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "run_program.h"
#include "support/system_calls.h"

namespace {

TEST(CommandLine, BadOptionsStopBeforeAnythingElse) {
  Scratch s("cmdline");
  s.Write("bad.keys", "0 a\n10\n");
  s.Write("huge.keys", "9223372036854775807 ESC\n");
  // A key past 24 hours of game time: refused by every mode, before a
  // window, a video or a file is made.
  s.Write("day.keys", "0 ESC\n86400001 5\n");
  struct Case {
    std::vector<std::string> args;
    std::string mention;
  } cases[] = {
      {{"--bogus", "--trace", "t.txt"}, "--bogus"},
      {{"--trace", "t.txt", "--seed", "x"}, "--seed"},
      {{"--trace", "t.txt", "--headless", "--keys", "missing.keys"}, "--keys"},
      {{"--trace", "t.txt", "--headless", "--keys", "bad.keys"}, "bad.keys:2:"},
      {{"--trace", "t.txt", "--until", "100"}, "--until"},            // headless only
      {{"--trace", "t.txt", "--headless", "--keys", "."}, "--keys"},  // a folder
      {{"--trace", "t.txt", "--headless", "--keys", "huge.keys"}, "huge.keys:1:"},
      {{"--trace", "t.txt", "--headless", "--keys", "day.keys"}, "day.keys:2:"},
      {{"--trace", "t.txt", "--video", "t.mp4", "--keys", "day.keys"}, "day.keys:2:"},
      {{"--trace", "t.txt", "--replay", "day.keys"}, "day.keys:2:"},
      {{"--trace", "t.txt", "--headless", "--until", "87000001"}, "--until"},
      {{"--trace", "t.txt", "--video", "t.mp4", "--video-from", "9223372036854775807"},
       "--video-from"},
  };
  for (const Case& c : cases) {
    RunResult r = s.Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.mention;
    EXPECT_EQ(Lines(r.stdErr).size(), 1u) << r.stdErr;
    EXPECT_NE(r.stdErr.find(c.mention), std::string::npos) << r.stdErr;
    EXPECT_FALSE(std::filesystem::exists(s.Path("t.txt"))) << c.mention;
  }
  RunResult help = s.Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(s.Read("stdout.txt").find("--headless"), std::string::npos);
}

// No output may be a file the run reads: refused before anything is
// opened, the input left as it was. Played from the per-user folder (from
// a folder without the game's files), its copies are the run's files.
TEST(CommandLine, NoOutputNamesAnInput) {
  namespace fs = std::filesystem;
  Scratch s("outputs");
  s.CopyShippedData();
  s.Write("k.keys", "0 ESC\n");
  s.Write("s.conf", "volume = 40\n");
  s.Write("highscor.dat", "0\r\n");
  fs::create_directories(s.Dir() / "away");
  const std::string mine = fs::absolute(s.Dir() / "xdg" / "flonkard").string() + "/";
  const std::string away = "env XDG_DATA_HOME=" + fs::absolute(s.Dir() / "xdg").string();
  struct Case {
    std::vector<std::string> args;
    std::string says;
    bool fromAway = false;  // played from the per-user folder
  } cases[] = {
      {{"--headless", "--keys", "k.keys", "--trace", "k.keys"},
       "--trace: k.keys is the keys file this run reads"},
      {{"--headless", "--keys", "k.keys", "--shot", "1000:./k.keys"},
       "--shot: ./k.keys is the keys file this run reads"},
      {{"--headless", "--record", "flonkard.ini"},
       "--record: flonkard.ini is the initialisation file this run reads"},
      {{"--replay", "k.keys", "--record", "k.keys"},
       "--record: k.keys is the keys file this run reads"},
      {{"--config", "s.conf", "--trace", "s.conf"},
       "--trace: s.conf is the settings file this run reads"},
      {{"--headless", "--keys", "k.keys", "--trace", "board.dat"},
       "--trace: board.dat is the board file this run reads"},
      {{"--headless", "--keys", "k.keys", "--shot", "end:./figures.dat"},
       "--shot: ./figures.dat is the figures file this run reads"},
      {{"--headless", "--record", "highscor.dat"},
       "--record: highscor.dat is the high-score file this run reads"},
      {{"--replay", "../k.keys", "--trace", mine + "flonkard.ini"},
       "--trace: " + mine + "flonkard.ini is the initialisation file this run reads",
       true},
      {{"--video", "v.mp4", "--keys", "../k.keys", "--record", mine + "board.dat"},
       "--record: " + mine + "board.dat is the board file this run reads",
       true},
      {{"--replay", "../k.keys", "--trace", mine + "figures.dat"},
       "--trace: " + mine + "figures.dat is the figures file this run reads",
       true},
      {{"--record", mine + "highscor.dat"},
       "--record: " + mine + "highscor.dat is the high-score file this run reads",
       true},
  };
  const std::string ini = s.Read("flonkard.ini");
  const std::string data[] = {s.Read("board.dat"), s.Read("figures.dat"), s.Read("highscor.dat")};
  // The per-user folder as a game there leaves it.
  if (!OnWindows()) {
    ASSERT_EQ(s.RunIn(s.Dir() / "away", {"--check"}, away).exitCode, 0)
        << s.Read("away/stdout.txt");
  }
  const std::string copies[] = {
      s.Read("xdg/flonkard/flonkard.ini"), s.Read("xdg/flonkard/board.dat"),
      s.Read("xdg/flonkard/figures.dat"), s.Read("xdg/flonkard/highscor.dat")};
  for (const Case& c : cases) {
    // The Windows per-user folder is not set by the environment.
    if (c.fromAway && OnWindows()) continue;
    RunResult r = c.fromAway ? s.RunIn(s.Dir() / "away", c.args, away) : s.Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.says;
    EXPECT_EQ(r.stdErr, "flonkard: " + c.says + "\n");
    EXPECT_EQ(s.Read("k.keys"), "0 ESC\n");
    EXPECT_EQ(s.Read("s.conf"), "volume = 40\n");
    EXPECT_EQ(s.Read("flonkard.ini"), ini);
    EXPECT_EQ(s.Read("board.dat"), data[0]) << c.says;
    EXPECT_EQ(s.Read("figures.dat"), data[1]) << c.says;
    EXPECT_EQ(s.Read("highscor.dat"), data[2]) << c.says;
    EXPECT_EQ(s.Read("xdg/flonkard/flonkard.ini"), copies[0]) << c.says;
    EXPECT_EQ(s.Read("xdg/flonkard/board.dat"), copies[1]) << c.says;
    EXPECT_EQ(s.Read("xdg/flonkard/figures.dat"), copies[2]) << c.says;
    EXPECT_EQ(s.Read("xdg/flonkard/highscor.dat"), copies[3]) << c.says;
  }
}

TEST(StartUp, MissingFilesAreReportedByteForByte) {
  Scratch s("missing");
  RunResult r = s.Run({"--headless", "--seed", "5", "--trace", "t.txt", "--shot", "end:end.png"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.stdErr,
            "\aInitialisation file (flonkard.ini) NOT FOUND\r\n"
            "\aHigh scores file (highscor.dat) NOT FOUND\r\n"
            "\aGame Monster Figures file (figures.dat) NOT FOUND\r\n");
  EXPECT_EQ(Lines(s.Read("t.txt")), (std::vector<std::string>{"0 seed 5", "0 exit 1"}));
  EXPECT_TRUE(std::filesystem::exists(s.Path("end.png")));

  s.CopyShippedData();
  std::filesystem::remove(s.Path("board.dat"));
  r = s.Run({"--headless", "other.ini"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.stdErr,
            "\aInitialisation file (other.ini) NOT FOUND\r\n"
            "\aHigh scores file (highscor.dat) NOT FOUND\r\n"
            "\aGame Board file (board.dat) NOT FOUND\r\n");
}

TEST(StartUp, NoDisplayMeansNoWindowAndExitCodeOne) {
  SKIP_ON_WINDOWS("a desktop without a display");
  Scratch s("nodisplay");
  s.CopyShippedData();
  s.Write("highscor.dat", "0\r\n");
  RunResult r =
      s.Run({"--mute"}, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR");
  EXPECT_EQ(r.exitCode, 1);
  // The game's one line, and no display library's before it.
  EXPECT_EQ(r.stdErr, "flonkard: cannot open a window: no display to open a window on\n");
}

// A whole game at skill 9 in which the player never moves: he is caught,
// the fanfare plays, and "n" ends the program.
const char* IdleGame =
    "seed 7\n"
    "0 ESC\n"
    "400 9\n"
    "300000 n\n";

TEST(Game, AnIdleGameRunsToTheReplayQuestion) {
  Scratch s("idle");
  s.CopyShippedData();
  s.Write("idle.keys", IdleGame);
  RunResult r = s.Run({"--headless", "--keys", "idle.keys", "--trace", "t.txt"});
  ASSERT_EQ(r.exitCode, 0) << r.stdErr;
  EXPECT_EQ(r.stdErr, "\aHigh scores file (highscor.dat) NOT FOUND\r\n");
  std::vector<std::string> lines = Lines(s.Read("t.txt"));
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines.front(), "0 seed 7");
  EXPECT_EQ(lines.back(), "300000 exit 0");

  std::regex event(R"((\d+) (\w+)( .*)?)");
  std::regex board(R"(board ([#.\-PGF0-9]{39}/){21}[#.\-PGF0-9]{39})");
  std::regex turn(
      R"(turn frame=\d+ score=\d+ player=\d+,\d+ grimpler=\d+,\d+ flonkard=\d+,\d+ gidle=\d+ fidle=\d+ caught=[01] moveticks=-?\d+)");
  long lastTime = 0;
  int games = 0, levels = 0, turns = 0, ends = 0, boards = 0;
  for (const std::string& line : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, event)) << line;
    long time = std::stol(m[1]);
    EXPECT_GE(time, lastTime) << line;
    lastTime = time;
    std::string rest = line.substr(m[1].length() + 1);
    std::string word = m[2];
    if (word == "game") {
      EXPECT_EQ(rest, "game 9");
      ++games;
    }
    if (word == "level") {
      EXPECT_TRUE(std::regex_match(rest, std::regex(R"(level 1 [1-9]\d*)"))) << rest;
      ++levels;
    }
    if (word == "board") {
      EXPECT_TRUE(std::regex_match(rest, board)) << rest;
      ++boards;
    }
    if (word == "values") {
      EXPECT_TRUE(std::regex_match(rest, std::regex(R"(values [5-9]\d\d)"))) << rest;
    }
    if (word == "turn") {
      EXPECT_TRUE(std::regex_match(rest, turn)) << rest;
      ++turns;
    }
    if (word == "end") {
      EXPECT_TRUE(std::regex_match(rest, std::regex(R"(end caught=1 level=1 score=(\d+) high=\1)")))
          << rest;
      ++ends;
    }
  }
  EXPECT_EQ(games, 1);
  EXPECT_EQ(levels, 1);
  EXPECT_EQ(boards, 2);  // after the set-up, and at the end of the game
  EXPECT_EQ(ends, 1);
  EXPECT_GT(turns, 0);
  // The last turn caught him; the fanfare follows the end line.
  auto endAt = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find(" end ") != std::string::npos;
  });
  std::vector<std::string> fanfare;
  for (auto it = endAt; it != lines.end(); ++it)
    if (it->find(" tone ") != std::string::npos) fanfare.push_back(it->substr(it->find("tone")));
  EXPECT_EQ(fanfare,
            (std::vector<std::string>{"tone 5000 50", "tone 0 25", "tone 2000 30", "tone 0 25",
                                      "tone 500 30", "tone 0 25", "tone 5000 30"}));
  // The table was written after the game: nine lines.
  EXPECT_EQ(Lines(s.Read("highscor.dat")).size(), 9u);
}

TEST(Game, YesStartsAnotherGameFromTheHelpPages) {
  Scratch s("again");
  s.CopyShippedData();
  s.Write("again.keys", "seed 8\n0 ESC\n400 9\n300000 y\n300400 ESC\n300800 3\n900000 n\n");
  ASSERT_EQ(s.Run({"--headless", "--keys", "again.keys", "--trace", "t.txt"}).exitCode, 0);
  std::vector<std::string> games, levels, ends;
  for (const std::string& line : Lines(s.Read("t.txt"))) {
    std::string rest = line.substr(line.find(' ') + 1);
    if (rest.rfind("game ", 0) == 0) games.push_back(line);
    if (rest.rfind("level ", 0) == 0) levels.push_back(rest.substr(0, 8));
    if (rest.rfind("end ", 0) == 0) ends.push_back(rest);
  }
  // The second game passes through the help page (ESC read in its second
  // frame, at 300700) and the skill prompt (3 read at 301000).
  EXPECT_EQ(games, (std::vector<std::string>{"650 game 9", "301000 game 3"}));
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(levels.front(), "level 1 ");
  // Each game starts from level 1 and score 0.
  EXPECT_NE(std::find(levels.begin() + 1, levels.end(), "level 1 "), levels.end());
  std::smatch first, second;
  std::regex endLine(R"(end caught=\d level=\d+ score=(\d+) high=(\d+))");
  ASSERT_TRUE(std::regex_match(ends[0], first, endLine)) << ends[0];
  ASSERT_TRUE(std::regex_match(ends[1], second, endLine)) << ends[1];
  EXPECT_EQ(first[1], first[2]);  // skill 9's first game sets its high score
}

TEST(Game, TheSameSeedAndKeysGiveTheSameRun) {
  Scratch s("replay");
  s.CopyShippedData();
  s.Write("game.keys",
          "seed 99\n0 ESC\n400 5\n800 UP\n900 LEFT\n1000 RIGHT RIGHT\n1500 DOWN\n2500 ESC\n"
          "4000 a z , .\n300000 n\n");
  ASSERT_EQ(s.Run({"--headless", "--keys", "game.keys", "--trace", "a.txt", "--shot", "3000:a.png",
                   "--record", "rec.keys"})
                .exitCode,
            0);
  std::filesystem::remove(s.Path("highscor.dat"));
  ASSERT_EQ(s.Run({"--headless", "--keys", "game.keys", "--trace", "b.txt", "--shot", "3000:b.png"})
                .exitCode,
            0);
  EXPECT_EQ(s.Read("a.txt"), s.Read("b.txt"));
  EXPECT_EQ(s.Read("a.png"), s.Read("b.png"));
  // What a run records replays as the same run.
  std::filesystem::remove(s.Path("highscor.dat"));
  ASSERT_EQ(s.Run({"--headless", "--keys", "rec.keys", "--trace", "c.txt"}).exitCode, 0);
  EXPECT_EQ(s.Read("a.txt"), s.Read("c.txt"));
}

TEST(Exits, StopAndBreak) {
  Scratch s("exits");
  s.CopyShippedData();
  s.Write("k.keys", "0 ESC\n");
  RunResult stop = s.Run({"--headless", "--keys", "k.keys", "--until", "5000", "--trace", "t.txt",
                          "--shot", "5001:late.png"});
  EXPECT_EQ(stop.exitCode, 3);
  EXPECT_NE(stop.stdErr.find("headless run stopped at 5000 ms\n"), std::string::npos);
  // A shot whose moment never came is said, and not written.
  EXPECT_NE(stop.stdErr.find("late.png: the run ended at 5000 ms, before it; not written\n"),
            std::string::npos)
      << stop.stdErr;
  EXPECT_FALSE(std::filesystem::exists(s.Path("late.png")));
  std::vector<std::string> lines = Lines(s.Read("t.txt"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "5000 stop");
  EXPECT_EQ(lines.back(), "5000 exit 3");

  s.Write("b.keys", "0 ESC\n1000 BREAK\n");
  RunResult brk = s.Run({"--headless", "--keys", "b.keys", "--trace", "t.txt"});
  EXPECT_EQ(brk.exitCode, 255);
  lines = Lines(s.Read("t.txt"));
  // The skill prompt, from 350 ms on, polls every 300 ms: 1250 is the first poll after 1000.
  EXPECT_EQ(lines.back(), "1250 exit 255");
}

// A recording names the data it was played with and the folder it was
// read in: replayed on other data files it refuses with one line and exit
// code 1, writing nothing, whichever file differs, naming the file, the
// folder it was looked in and the one the recording was made in; the high
// scores are no part of it, and a recording made before it named its data
// (no data line) plays as it always did.
TEST(Recordings, PlayOnlyOnTheDataTheyWereMadeWith) {
  const std::string separator(1, static_cast<char>(std::filesystem::path::preferred_separator));
  Scratch s("recdata");
  s.CopyShippedData();
  s.Write("game.keys", "seed 5\n0 ESC\n400 5\n800 UP\n1500 LEFT\n300000 n\n");
  ASSERT_EQ(s.Run({"--headless", "--keys", "game.keys", "--record", "rec.keys"}).exitCode, 0);
  const std::string recording = s.Read("rec.keys");
  ASSERT_NE(recording.find("\n# data ini "), std::string::npos) << recording;
  s.Write("highscor.dat", "5000\r\n");
  ASSERT_EQ(s.Run({"--headless", "--keys", "rec.keys"}).exitCode, 0);

  const struct {
    const char* file;
    const char* part;
  } changes[] = {{"flonkard.ini", "initialisation file"},
                 {"board.dat", "board file"},
                 {"figures.dat", "figures file"}};
  for (const auto& change : changes) {
    SCOPED_TRACE(change.file);
    const std::string before = s.Read(change.file);
    s.Write(change.file, before + "\r\n");
    RunResult refused = s.Run({"--headless", "--keys", "rec.keys", "--trace", "t.txt"});
    EXPECT_EQ(refused.exitCode, 1);
    // The folder as the player reads it: maybe ~/... in a home folder.
    const std::string folder = separator + s.Dir().filename().string();
    EXPECT_TRUE(
        refused.stdErr.starts_with("flonkard: rec.keys: " + std::string(change.file) + " in "))
        << refused.stdErr;
    EXPECT_TRUE(refused.stdErr.ends_with(folder + " is not the " + change.part +
                                         " it was recorded with; not replayed\n"))
        << refused.stdErr;
    EXPECT_FALSE(std::filesystem::exists(s.Path("t.txt")));
    // Without its data line, as recordings were made before.
    std::string older = recording;
    const std::size_t data = older.find("# data ");
    older.erase(data, older.find('\n', data) + 1 - data);
    s.Write("old.keys", older);
    EXPECT_EQ(s.Run({"--headless", "--keys", "old.keys"}).exitCode, 0);
    s.Write(change.file, before);
  }

  // Watched from a folder of its own files, missing one of them: the file,
  // the folder and where the recording was made are named.
  std::filesystem::create_directories(s.Dir() / "away");
  s.Write("away/board.dat", s.Read("board.dat"));
  s.Write("away/figures.dat", s.Read("figures.dat"));
  s.Write("away/rec.keys", recording);
  RunResult missing = s.RunIn(s.Dir() / "away", {"--headless", "--keys", "rec.keys"});
  EXPECT_EQ(missing.exitCode, 1);
  const std::string folder = separator + s.Dir().filename().string();
  EXPECT_TRUE(missing.stdErr.starts_with("flonkard: rec.keys: no flonkard.ini in "))
      << missing.stdErr;
  EXPECT_NE(
      missing.stdErr.find(folder + separator + "away; the recording was made with the files in "),
      std::string::npos)
      << missing.stdErr;
  EXPECT_TRUE(missing.stdErr.ends_with(folder + "; not replayed\n")) << missing.stdErr;
}

// A recording watched where the game plays from the per-user folder is
// held against the data that folder gives once filled, and refused before
// anything is made or changed there: a folder not made yet stays unmade,
// and a copy a newer release would refresh stays as it was.
TEST(Recordings, ARefusedReplayLeavesThePerUserFolderAsItWas) {
  SKIP_ON_WINDOWS("the per-user folder by XDG_DATA_HOME (wine's is %LOCALAPPDATA%)");
  namespace fs = std::filesystem;
  Scratch s("recuser");
  // A copy of the program with the data of its release beside it.
  fs::create_directories(s.Dir() / "bin" / "shipped-data");
  fs::copy_file(FLONKARD_BINARY, s.Dir() / "bin" / "flonkard");
  const fs::path program = fs::absolute(s.Dir() / "bin" / "flonkard");
  for (const char* name : {"flonkard.ini", "board.dat", "figures.dat"})
    fs::copy_file(fs::path(FLONKARD_DATA) / name, s.Dir() / "bin" / "shipped-data" / name);
  s.Write("bin/shipped-data/highscor.dat", "0\r\n");
  // Recordings of the first release and of the next, whose boards differ.
  s.CopyShippedData();
  s.Write("game.keys", "seed 5\n0 ESC\n400 5\n800 UP\n1500 LEFT\n300000 n\n");
  ASSERT_EQ(s.Run({"--headless", "--keys", "game.keys", "--record", "first.keys"}).exitCode, 0);
  const std::string firstBoard = s.Read("board.dat");
  const std::string nextBoard = firstBoard + "\r\n";
  s.Write("board.dat", nextBoard);
  ASSERT_EQ(s.Run({"--headless", "--keys", "game.keys", "--record", "next.keys"}).exitCode, 0);

  fs::create_directories(s.Dir() / "away");
  const fs::path away = s.Dir() / "away";
  const fs::path mine = fs::absolute(s.Dir() / "xdg" / "flonkard");
  const std::string env =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME=" + fs::absolute(away).string() +
      " XDG_DATA_HOME=" + fs::absolute(s.Dir() / "xdg").string();
  const std::string refusal = "board.dat in " + mine.string() +
                              " is not the board file it was recorded with; the recording was "
                              "made with the files in ";
  auto watch = [&](const char* recording) {
    return s.RunCopy(program, {"--replay", std::string("../") + recording}, away, env);
  };

  RunResult refused = watch("next.keys");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.stdErr.find(refusal), std::string::npos) << refused.stdErr;
  EXPECT_FALSE(fs::exists(s.Dir() / "xdg")) << "a refused replay made the per-user folder";
  // So does one refused for an output: a FIFO that no program reads.
  ASSERT_TRUE(MakeFifo((s.Dir() / "trace.fifo").string()));
  RunResult unread =
      s.RunCopy(program, {"--replay", "../first.keys", "--trace", "../trace.fifo"}, away, env);
  EXPECT_EQ(unread.exitCode, 2) << unread.stdErr;
  EXPECT_NE(unread.stdErr.find("trace.fifo: no program reads it"), std::string::npos)
      << unread.stdErr;
  EXPECT_FALSE(fs::exists(s.Dir() / "xdg")) << "a run refused for its trace made the folder";

  // Accepted, the folder is filled before the window (none here) is asked for.
  RunResult played = watch("first.keys");
  EXPECT_EQ(played.exitCode, 1) << played.stdErr;
  EXPECT_NE(played.stdErr.find("no display"), std::string::npos) << played.stdErr;
  ASSERT_EQ(s.Read("xdg/flonkard/board.dat"), firstBoard);
  const std::string list = s.Read("xdg/flonkard/.shipped-files");

  // The next release: the copy still as copied is refreshed when the
  // folder is next used, so the first release's recording is refused
  // before that, and the next one's plays.
  s.Write("bin/shipped-data/board.dat", nextBoard);
  refused = watch("first.keys");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.stdErr.find(refusal), std::string::npos) << refused.stdErr;
  EXPECT_EQ(s.Read("xdg/flonkard/board.dat"), firstBoard);
  EXPECT_EQ(s.Read("xdg/flonkard/.shipped-files"), list);
  played = watch("next.keys");
  EXPECT_NE(played.stdErr.find("no display"), std::string::npos) << played.stdErr;
  EXPECT_EQ(s.Read("xdg/flonkard/board.dat"), nextBoard);
}

// A recording whose end was cut off (the disk filled up while it was
// written) plays its whole lines, as the same recording cut at its last
// line end does, and says once that its end was cut.
TEST(Recordings, ACutEndPlaysTheWholeLines) {
  Scratch s("cutrec");
  s.CopyShippedData();
  s.Write("game.keys", "seed 5\n0 ESC\n400 5\n800 UP\n1500 LEFT\n2000 DOWN DOWN\n");
  ASSERT_EQ(s.Run({"--headless", "--keys", "game.keys", "--record", "rec.keys"}).exitCode, 3);
  const std::string recording = s.Read("rec.keys");
  const std::size_t lastLine = recording.rfind('\n', recording.size() - 2) + 1;
  ASSERT_EQ(recording.substr(lastLine), "2001 DOWN\n");
  // Cut in the last line's time, after it, in its key, before its line end.
  for (std::size_t keep : {lastLine + 2, lastLine + 5, lastLine + 7, recording.size() - 1}) {
    SCOPED_TRACE(keep);
    s.Write("cut.keys", recording.substr(0, keep));
    s.Write("whole.keys", recording.substr(0, lastLine));
    RunResult cut = s.Run({"--headless", "--keys", "cut.keys", "--trace", "cut.txt"});
    RunResult whole = s.Run({"--headless", "--keys", "whole.keys", "--trace", "whole.txt"});
    EXPECT_EQ(cut.exitCode, whole.exitCode);
    EXPECT_EQ(s.Read("cut.txt"), s.Read("whole.txt"));
    const std::string said =
        "flonkard: cut.keys:" +
        std::to_string(std::count(recording.begin(), recording.begin() + lastLine, '\n') + 1) +
        ": the file's end was cut off; it is played up to the line before\n";
    EXPECT_EQ(cut.stdErr.substr(0, said.size()), said);
    EXPECT_EQ(cut.stdErr.substr(said.size()), whole.stdErr);
  }
}

}  // namespace
