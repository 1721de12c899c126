// Scratch folders and files for the data-file tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "support/testing.h"

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The path of name inside the folder, as a string for the game's names.
  std::string Path(std::string_view name) const;
  // Writes the bytes exactly as given and returns the file's path.
  std::string Write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path folder_;
};

std::string ReadWholeFile(const std::string& path);

// Game state and headless machine back to their start, for every test.
class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  ScratchFolder scratch;
};

// Runs what and returns the exit code it asked for, or -1 when it returned.
template <typename Action>
int ExitCodeOf(Action what) {
  try {
    what();
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return -1;
}
