// Linux: the game run by the shell, its output into files in the scratch
// folder.
#include <sys/wait.h>

#include <cstdlib>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

// Inside single quotes the shell expands nothing, but a single quote cannot stand there itself, so
// each one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An
// empty argument becomes '' and is still passed.
std::string Quote(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

namespace {

// A run in a window reads and writes a settings file: here, not in the
// home of whoever runs the tests.
std::string InFolderCommand(const fs::path& folder) {
  // The settings path is made absolute because the cd comes first and would shift a relative one.
  // The && chain keeps the game from running in the wrong folder if the cd fails.
  return "cd " + Quote(folder.string()) +
         " && export XDG_CONFIG_HOME=" + Quote(fs::absolute(folder / "config").string()) + " &&";
}

std::string GameCommand(const std::vector<std::string>& args,
                        const std::string& program = FLONKARD_BINARY) {
  std::string command = Quote(program);
  for (const std::string& arg : args) command += " " + Quote(arg);
  return command;
}

// Takes the wait status of std::system, not an exit code: on Linux an exit with 3 arrives as 768.
// A status of -1, when no shell could be made, also gives -1.
int ExitCode(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

RunResult Scratch::RunIn(const fs::path& folder, const std::vector<std::string>& args,
                         const std::string& env) const {
  // env stays unquoted so that the shell splits it into words.
  const std::string command = InFolderCommand(folder) + " " + env + " " + GameCommand(args) +
                              " </dev/null >stdout.txt 2>stderr.txt";
  // Braces evaluate left to right, so the game has ended before its messages are read.
  return {ExitCode(std::system(command.c_str())), ReadWholeFile((folder / "stderr.txt").string())};
}

RunResult Scratch::RunCopy(const fs::path& program, const std::vector<std::string>& args,
                           const fs::path& folder, const std::string& env) const {
  const fs::path in = folder.empty() ? Folder() : folder;
  const std::string command = InFolderCommand(in) + " " + env + " " +
                              GameCommand(args, program.string()) +
                              " </dev/null >stdout.txt 2>stderr.txt";
  return {ExitCode(std::system(command.c_str())), ReadWholeFile((in / "stderr.txt").string())};
}

std::vector<int> Scratch::RunAtOnce(const std::vector<std::vector<std::string>>& runs) const {
  std::string command = InFolderCommand(Folder()) + " {";
  // Each run goes to the background with its process id kept in p0, p1 and so on.
  for (std::size_t i = 0; i < runs.size(); ++i)
    command += " " + GameCommand(runs[i]) + " </dev/null >/dev/null 2>stderr-" + std::to_string(i) +
               ".txt & p" + std::to_string(i) + "=$!;";
  // Waiting starts only after the last launch; wait with an id yields that run's own exit code,
  // even if it finished earlier.
  for (std::size_t i = 0; i < runs.size(); ++i)
    command += " wait $p" + std::to_string(i) + "; echo $? >code-" + std::to_string(i) + ".txt;";
  command += " }";
  std::vector<int> codes;
  // This is the status of the group's last echo, not of a game; a failed cd gives an empty list.
  if (std::system(command.c_str()) != 0) return codes;
  for (std::size_t i = 0; i < runs.size(); ++i)
    codes.push_back(std::atoi(Read("code-" + std::to_string(i) + ".txt").c_str()));
  return codes;
}
