/*
 * Carries out one replay or data check in a process of its own. ServeOneJob reads the job from
 * standard input, has DoJob run it and writes the answer as JSON to the given descriptor. DoJob
 * makes a temporary folder the current one and writes the data set there under relative names,
 * which the game's code then uses. LimitThisWorker has to come before ServeOneJob, so that the
 * limits already hold when the job is read.
 */
#include "server/replay_worker.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <string_view>

#include "core/machine.h"
#include "core/state.h"
#include "files/data_check.h"
#include "files/ini_file.h"
#include "files/text_file.h"
#include "game/driver.h"
#include "platform/machine/keys_file.h"
#include "platform/machine/program_end.h"
#include "platform/machine/runtime.h"
#include "server/replay_job.h"

// The sanitizers reserve terabytes of address space up front.
#if defined(__SANITIZE_ADDRESS__)
#define FLONKARD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FLONKARD_ADDRESS_SANITIZER 1
#endif
#endif

namespace fs = std::filesystem;

namespace {

// A job is a data set and a recording, each far below this.
constexpr std::size_t MostJobBytes = 8 << 20;

// Reads until the sender closes its end. Input over the limit gives an empty text, which
// JobFromText then refuses.
std::string ReadAllInput() {
  std::string text;
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
    if (got <= 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
    if (text.size() > MostJobBytes) return {};
  }
  return text;
}

bool WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// The names the initialisation file gives its other files; false when one
// is no plain name, or two are the same file.
bool DataNames(std::string* board, std::string* figures, std::string* highScores) {
  ReadIniSettings(DefaultIniFile);
  *board = BoardFileName;
  *figures = FiguresFileName;
  *highScores = HighScoreFileName;
  // The names had to be copied out first: ReadIniSettings leaves them in the game's global state,
  // which is reset here.
  ResetGameState();
  std::set<std::string> seen = {std::string(DefaultIniFile)};
  for (const std::string* name : {board, figures, highScores}) {
    // Compared in lower case, so Board.txt and board.txt count as the same name and are refused.
    std::string folded;
    for (const char c : *name)
      folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!PlainDataName(*name) || !seen.insert(folded).second) return false;
  }
  return true;
}

// A folder of the worker's own under the temporary folder, the current
// one while it lasts, removed with what the job wrote.
class JobFolder {
 public:
  JobFolder() {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) return;
    std::string pattern = (base / "flonkard-replay-XXXXXX").string();
    // mkdtemp writes the real name into pattern. folder_ is set before the folder is entered, so
    // the destructor removes it even when entering fails and made_ stays false.
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    fs::current_path(folder_, error);
    made_ = !error;
  }
  ~JobFolder() {
    if (folder_.empty()) return;
    std::error_code ignored;
    fs::current_path(folder_.parent_path(), ignored);
    fs::remove_all(folder_, ignored);
  }
  JobFolder(const JobFolder&) = delete;
  JobFolder& operator=(const JobFolder&) = delete;
  bool Made() const { return made_; }

 private:
  fs::path folder_;
  bool made_ = false;
};

// "650 game 9" -> 650 and "game 9".
bool SplitTraceLine(std::string_view line, std::int64_t* ms, std::string_view* event) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return false;
  *ms = std::atoll(std::string(line.substr(0, blank)).c_str());
  *event = line.substr(blank + 1);
  return true;
}

// For "end score=1200" and "score" this gives 1200; a field that is not there counts as 0.
std::int64_t FieldValue(std::string_view event, std::string_view field) {
  const std::size_t at = event.find(std::string(field) + "=");
  if (at == std::string_view::npos) return 0;
  return std::atoll(std::string(event.substr(at + field.size() + 1)).c_str());
}

// Follows the trace: each game from its start to its end.
struct GameFollower {
  // A pointer, so that copies of the follower still write to one answer, which must outlive the
  // replay.
  ReplayAnswer* answer;
  int skill = 0;
  void operator()(std::string_view line) {
    std::int64_t ms = 0;
    std::string_view event;
    if (!SplitTraceLine(line, &ms, &event)) return;
    // "650 game 9" and then "9000 end score=1200" add the game {9, 1200, 9000}. An end with no
    // game open is skipped; a game still open when the trace stops leaves inGame true.
    if (event.starts_with("game ")) {
      skill = std::atoi(std::string(event.substr(5)).c_str());
      answer->inGame = true;
    } else if (event.starts_with("end ") && answer->inGame) {
      answer->games.push_back({skill, FieldValue(event, "score"), ms});
      answer->inGame = false;
    }
  }
};

void Replay(const std::string& recording, ReplayAnswer* answer) {
  KeysScript script;
  std::string error;
  if (!ParseKeysFile(recording, "recording", &script, &error)) {
    answer->failure = error;
    return;
  }
  MachineSetup setup;
  setup.seed = script.seed.value_or(0);
  setup.script = std::move(script.keys);
  // Taken from setup.script, because script.keys has just been moved from.
  setup.untilMs = DefaultUntilMs(setup.script);
  setup.traceSink = GameFollower{answer};
  setup.leaveFiles = true;  // the worker's folder goes; nothing of it is kept
  if (!StartMachine(std::move(setup), &error)) {
    answer->failure = error;
    return;
  }
  int code = ExitDone;
  // The game's end can arrive as an exception that carries the exit code; a plain return counts as
  // ExitDone. A bad_alloc is not caught here and reaches ServeOneJob.
  try {
    RunGame(DefaultIniFile);
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  answer->exitCode = FinishMachine(code);
}

void CheckData(const std::string& highScores, ReplayAnswer* answer) {
  // The job brings no high score file, so one is made with a zero for each skill from 1 to 9.
  std::string zeros;
  for (int skill = 1; skill <= 9; ++skill) zeros += NumberLine(0);
  if (!WriteFile(highScores, zeros)) {
    answer->failure = "the data set could not be written for its check";
    return;
  }
  answer->checkLines = CheckDataFiles(DefaultIniFile);
  ResetGameState();
}

ReplayAnswer DoJob(const ReplayJob& job) {
  ReplayAnswer answer;
  const JobFolder folder;
  std::string board, figures, highScores;
  if (!folder.Made() || !WriteFile(std::string(DefaultIniFile), job.data.ini)) {
    answer.failure = "the worker has no folder to work in";
    answer.ours = true;
  } else if (!DataNames(&board, &figures, &highScores)) {
    // Bad names are a finding about the data, not a failure of the worker, so they are given as a
    // line of the data check.
    answer.checkLines = {std::string(DefaultIniFile) +
                         ":0: the data files must have plain, different names (letters, digits "
                         "and _ . -)"};
  } else if (!WriteFile(board, job.data.board) || !WriteFile(figures, job.data.figures)) {
    answer.failure = "the data set could not be written for its replay";
  } else if (job.recording.empty()) {
    CheckData(highScores, &answer);
  } else {
    Replay(job.recording, &answer);
  }
  return answer;
}

}  // namespace

// With no slash and no leading dot allowed, a name like ../x is refused and the files stay in the
// job's folder.
bool PlainDataName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.' || name[0] == '-') return false;
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-')
      return false;
  return true;
}

// Where the address space is limited, going over it makes allocations fail with the bad_alloc that
// ServeOneJob answers; 512 MiB becomes 512 << 20 = 536870912 bytes. The file size limit holds for
// each file, not for their sum.
void LimitThisWorker(const WorkerLimits& limits) {
  const auto limit = [](int resource, rlim_t value) {
    const rlimit bound{value, value};
    setrlimit(resource, &bound);
  };
  limit(RLIMIT_CPU, static_cast<rlim_t>(limits.cpuSeconds));
  limit(RLIMIT_CORE, 0);
  limit(RLIMIT_FSIZE, static_cast<rlim_t>(MostJobBytes));
#ifndef FLONKARD_ADDRESS_SANITIZER
  // Under the sanitizers the processor time and the server's kill bound
  // the worker instead.
  limit(RLIMIT_AS, static_cast<rlim_t>(limits.memoryMiB) << 20);
#endif
}

// Returns 0 once the whole answer is written, even for a failed job, whose failure is told in the
// answer itself; 1 means the answer was cut short.
int ServeOneJob(int answerFd) {
  ReplayAnswer answer;
  try {
    ReplayJob job;
    if (JobFromText(ReadAllInput(), &job)) {
      answer = DoJob(job);
    } else {
      answer.failure = "the worker was given no job it can read";
    }
  } catch (const std::bad_alloc&) {
    // Unwinding has released what the job held, which leaves room for this short answer.
    answer = {};
    answer.failure = "its replay went over the memory limit";
  }
  const std::string text = AnswerText(answer);
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t wrote = write(answerFd, text.data() + sent, text.size() - sent);
    if (wrote <= 0) return 1;
    sent += static_cast<std::size_t>(wrote);
  }
  close(answerFd);
  return 0;
}
