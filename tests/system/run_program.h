// Running the game as a separate program in a scratch folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct RunResult {
  int exitCode;
  std::string stdErr;
};

class Scratch {
 public:
  explicit Scratch(const std::string& name);
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& dir() const { return dir_; }
  std::string Path(const std::string& file) const { return (dir_ / file).string(); }
  void Write(const std::string& file, const std::string& text) const;
  std::string Read(const std::string& file) const;
  // Copies the shipped data files in.
  void CopyShippedData() const;
  // Runs flonkard with these arguments in the scratch folder; env is put
  // in front of the command (e.g. "env -u DISPLAY").
  RunResult Run(const std::vector<std::string>& args, const std::string& env = "") const;

 private:
  std::filesystem::path dir_;
};

std::vector<std::string> Lines(const std::string& text);
