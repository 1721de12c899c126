#include "server/worker_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <vector>

extern "C" char** environ;  // NOLINT: the C library's, for posix_spawn

namespace {

// An answer is a few games; anything longer is no answer.
constexpr std::size_t MostAnswerBytes = 1 << 20;

struct Pipe {
  int read = -1, write = -1;
  bool Open() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    read = ends[0];
    write = ends[1];
    return true;
  }
};

void CloseFd(int* fd) {
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

// A write to a worker that has gone before reading all of its job fails
// with EPIPE, and SIGPIPE, which would end the whole server where nothing
// ignores it, is held back for the write and taken again.
ssize_t WriteToWorker(int fd, const char* data, std::size_t size) {
  sigset_t brokenPipe;
  sigset_t before;
  sigemptyset(&brokenPipe);
  sigaddset(&brokenPipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &brokenPipe, &before);
  const ssize_t wrote = write(fd, data, size);
  const int error = errno;
  if (wrote < 0 && error == EPIPE && !sigismember(&before, SIGPIPE)) {
    const timespec now = {0, 0};
    while (sigtimedwait(&brokenPipe, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  return wrote;
}

// What is left of the job, written as far as the pipe takes it; the
// pipe closed once it is all written or the worker takes no more.
void WriteSome(int* out, const std::string& job, std::size_t* sent) {
  const ssize_t wrote = WriteToWorker(*out, job.data() + *sent, job.size() - *sent);
  if (wrote > 0) *sent += static_cast<std::size_t>(wrote);
  if ((wrote < 0 && errno != EAGAIN) || *sent == job.size()) CloseFd(out);
}

// False at the answer's end.
bool ReadSome(int from, std::string* answer) {
  char chunk[65536];
  const ssize_t got = read(from, chunk, sizeof chunk);
  if (got <= 0) return got < 0 && (errno == EAGAIN || errno == EINTR);
  if (answer->size() < MostAnswerBytes) answer->append(chunk, static_cast<std::size_t>(got));
  return true;
}

// Writes the job and reads the answer until the worker closes its end or
// the deadline passes; false at the deadline.
bool Exchange(int toWorker, int fromWorker, const std::string& job, std::string* answer,
              std::chrono::steady_clock::time_point deadline) {
  fcntl(toWorker, F_SETFL, O_NONBLOCK);
  std::size_t sent = 0;
  int out = toWorker;
  if (job.empty()) CloseFd(&out);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      CloseFd(&out);
      return false;
    }
    pollfd fds[2] = {{fromWorker, POLLIN, 0}, {out, POLLOUT, 0}};
    const int ready = poll(fds, out >= 0 ? 2 : 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) break;
    if (out >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) WriteSome(&out, job, &sent);
    if ((fds[0].revents & (POLLIN | POLLERR | POLLHUP)) && !ReadSome(fromWorker, answer)) break;
  }
  CloseFd(&out);
  return true;
}

std::string EndOf(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU || signal == SIGKILL) return "its replay went over the time limit";
    return "its replay failed (signal " + std::to_string(signal) + ")";
  }
  return "its replay failed (exit code " + std::to_string(WEXITSTATUS(status)) + ")";
}

}  // namespace

ReplayAnswer RunInWorker(const std::string& program, const ReplayJob& job,
                         const WorkerLimits& limits) {
  ReplayAnswer answer;
  Pipe in, out;
  if (!in.Open() || !out.Open()) {
    answer.failure = "no pipe for a worker";
    answer.ours = true;
    return answer;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.write, 3);
  // What the game says on its console is no news for the server's log.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string cpu = std::to_string(limits.cpuSeconds);
  const std::string memory = std::to_string(limits.memoryMiB);
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(WorkerOption),
                             const_cast<char*>(cpu.c_str()), const_cast<char*>(memory.c_str()),
                             nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  CloseFd(&in.read);
  CloseFd(&out.write);
  if (spawned != 0) {
    CloseFd(&in.write);
    CloseFd(&out.read);
    answer.failure = "no worker process could be started";
    answer.ours = true;
    return answer;
  }
  std::string text;
  const bool inTime =
      Exchange(in.write, out.read, JobText(job), &text,
               std::chrono::steady_clock::now() + std::chrono::seconds(limits.wallSeconds));
  if (!inTime) kill(pid, SIGKILL);
  CloseFd(&out.read);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!inTime) {
    answer.failure = "its replay went over the time limit";
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !AnswerFromText(text, &answer)) {
    answer = {};
    answer.failure = EndOf(status);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) answer.failure = "its replay gave no answer";
  }
  return answer;
}
