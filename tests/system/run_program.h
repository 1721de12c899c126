// Running the game as a separate program in a scratch folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch.h"

struct RunResult {
  int exitCode;
  std::string stdErr;
};

// A scratch folder to run the game in.
class Scratch : public ScratchFolder {
 public:
  explicit Scratch(const std::string& name) : ScratchFolder(name) {}
  const std::filesystem::path& Dir() const { return Folder(); }
  void Write(const std::string& file, const std::string& text) const {
    ScratchFolder::Write(file, text);
  }
  // Copies the shipped data files in.
  void CopyShippedData() const;
  // Runs flonkard with these arguments in the scratch folder; env is put
  // in front of the command (e.g. "env -u DISPLAY").
  RunResult Run(const std::vector<std::string>& args, const std::string& env = "") const {
    return RunIn(Dir(), args, env);
  }
  // The same in another folder (inside this one), its output there.
  RunResult RunIn(const std::filesystem::path& folder, const std::vector<std::string>& args,
                  const std::string& env = "") const;
  // The same with another copy of the program, in this folder or another
  // one inside it (env as for Run).
  RunResult RunCopy(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const std::filesystem::path& folder = {}, const std::string& env = "") const;
  // Runs flonkard once for each list of arguments, all at the same time,
  // run N's messages going to stderr-N.txt; their exit codes.
  std::vector<int> RunAtOnce(const std::vector<std::vector<std::string>>& runs) const;
};

std::vector<std::string> Lines(const std::string& text);
