// Linux: the game run by the shell, its output into files in the scratch
// folder.
#include <sys/wait.h>

#include <cstdlib>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

RunResult Scratch::Run(const std::vector<std::string>& args, const std::string& env) const {
  // A run in a window reads and writes a settings file: here, not in the
  // home of whoever runs the tests.
  std::string command = "cd " + Quote(Folder().string()) + " && export XDG_CONFIG_HOME=" +
                        Quote(fs::absolute(Folder() / "config").string()) + " &&" + " " + env +
                        " " + Quote(FLONKARD_BINARY);
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " </dev/null >stdout.txt 2>stderr.txt";
  int status = std::system(command.c_str());
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return {code, Read("stderr.txt")};
}
