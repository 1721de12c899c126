// The pool's worker processes: a worker that hangs, crashes or answers
// nonsense costs the server only that run, with the reason; the real
// worker replays and checks in a folder of its own.
#include "server/worker_process.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "server/replay_worker.h"
#include "server_process.h"
#include "support/scratch.h"

namespace {

std::string Script(const char* name) {
  return std::string(FLONKARD_TEST_SCRIPTS) + "/" + name;
}

DataFiles Shipped() {
  const std::string folder = ShippedData();
  return {ReadWholeFile(folder + "/flonkard.ini"), ReadWholeFile(folder + "/board.dat"),
          ReadWholeFile(folder + "/figures.dat")};
}

TEST(WorkerProcess, AWorkerThatFailsCostsOnlyItsRun) {
  struct Case {
    const char* script;
    int wallSeconds;  // the hanging one's short; the others' ample on a busy machine
    const char* failure;
  };
  const Case cases[] = {
      {"worker_hangs.sh", 1, "its replay went over the time limit"},
      {"worker_crashes.sh", 60, "its replay failed (signal 11)"},
      {"worker_babbles.sh", 60, "its replay gave no answer"},
      {"worker_fails.sh", 60, "its replay failed (exit code 7)"},
  };
  // More than a pipe holds (64 KiB), so that the job is still being
  // written when a worker that reads none of it goes: a broken pipe, which
  // must cost only that run, not the server.
  std::string recording = "seed 1\n";
  while (recording.size() < 100'000) recording += "# a recording longer than a pipe holds\n";
  WorkerLimits limits;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    limits.wallSeconds = c.wallSeconds;
    const ReplayAnswer answer =
        RunInWorker(Script(c.script), ReplayJob{Shipped(), recording}, limits);
    EXPECT_EQ(answer.failure, c.failure);
    EXPECT_FALSE(answer.ours);
    EXPECT_TRUE(answer.games.empty());
  }
  const ReplayAnswer none = RunInWorker("/nonexistent/worker", ReplayJob{Shipped(), ""}, limits);
  EXPECT_TRUE(none.ours) << none.failure;
}

TEST(WorkerProcess, TheRealWorkerReplaysAndChecksAndLeavesNothingBehind) {
  const ScratchFolder temporary("worker-tmp");
  const std::string folder = std::filesystem::absolute(temporary.Folder()).string();
  setenv("TMPDIR", folder.c_str(), 1);
  const WorkerLimits limits;
  const ReplayAnswer played = RunInWorker(ServerProgram(),
                                          ReplayJob{Shipped(),
                                                    "seed 42\n0 ESC\n500 9\n20000 Y\n"
                                                    "20100 ESC\n20600 3\n"},
                                          limits);
  EXPECT_EQ(played.failure, "");
  ASSERT_EQ(played.games.size(), 2u);
  EXPECT_EQ(played.games[0].skill, 9);
  EXPECT_EQ(played.games[1].skill, 3);
  EXPECT_LT(played.games[0].endMs, 20000);
  EXPECT_FALSE(played.inGame);

  DataFiles broken = Shipped();
  broken.board.resize(broken.board.size() / 2);
  const ReplayAnswer checked = RunInWorker(ServerProgram(), ReplayJob{broken, ""}, limits);
  EXPECT_EQ(checked.failure, "");
  EXPECT_FALSE(checked.checkLines.empty());
  EXPECT_TRUE(RunInWorker(ServerProgram(), ReplayJob{Shipped(), ""}, limits).checkLines.empty());
  unsetenv("TMPDIR");
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Folder()));
}

TEST(WorkerProcess, OnlyPlainNamesAreDataFileNames) {
  for (const char* name : {"board.dat", "my_maze-2.txt", "A"}) EXPECT_TRUE(PlainDataName(name));
  for (const char* name :
       {"", "../board.dat", "/etc/passwd", ".hidden", "-rf", "a/b", "a\\b", "c:board", "board dat"})
    EXPECT_FALSE(PlainDataName(name)) << name;
  EXPECT_FALSE(PlainDataName(std::string(65, 'a')));
}

}  // namespace
