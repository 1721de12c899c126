#include "run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

Scratch::Scratch(const std::string& name)
    : dir_(fs::temp_directory_path() /
           ("flonkard_system_" + name + "_" + std::to_string(getpid()))) {
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

Scratch::~Scratch() {
  std::error_code error;
  fs::remove_all(dir_, error);
}

void Scratch::Write(const std::string& file, const std::string& text) const {
  std::ofstream(dir_ / file, std::ios::binary) << text;
}

std::string Scratch::Read(const std::string& file) const {
  std::ifstream in(dir_ / file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Scratch::CopyShippedData() const {
  for (const char* name : {"flonkard.ini", "board.dat", "figures.dat"})
    fs::copy_file(fs::path(FLONKARD_DATA) / name, dir_ / name,
                  fs::copy_options::overwrite_existing);
}

RunResult Scratch::Run(const std::vector<std::string>& args, const std::string& env) const {
  std::string command = "cd " + Quote(dir_.string()) + " && " + env + " " + Quote(FLONKARD_BINARY);
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " </dev/null >stdout.txt 2>stderr.txt";
  int status = std::system(command.c_str());
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return {code, Read("stderr.txt")};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
