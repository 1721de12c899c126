// The few things the tests ask of the system that not every system has.
// A test that needs one Windows lacks starts with SKIP_ON_WINDOWS("why"):
// it is skipped there, saying why in one line, never left out silently.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

bool OnWindows();

#define SKIP_ON_WINDOWS(why) \
  if (OnWindows()) GTEST_SKIP() << "cannot run on Windows: " << (why)

// A FIFO at path; false when none could be made (always on Windows).
bool MakeFifo(const std::string& path);
// Sets the environment variable, or removes it when value is null.
void SetEnvironment(const char* name, const char* value);
bool RunningAsRoot();
// The device that reads as empty and takes every write: /dev/null, NUL.
const char* NullDevice();

// A folder made (its parent there), and a folder removed with all in it,
// also where its full path passes the old limit of 260 characters: there
// mingw's remove_all lists the current folder in place of the one named and
// never ends, so on Windows both go through the system's own calls.
bool MakeFolder(const std::filesystem::path& folder);
void RemoveTree(const std::filesystem::path& folder);

// A file held as a save running beside the game holds its temporary, until
// the object goes: locked on Linux, open and unshared on Windows.
class HeldFile {
 public:
  virtual ~HeldFile() = default;
};
std::unique_ptr<HeldFile> HoldAsASaveDoes(const std::string& path);
// A file held open as an editor holds it, so that nothing else may read or
// replace it: only Windows has such a hold; null elsewhere.
std::unique_ptr<HeldFile> HoldUnshared(const std::string& path);
