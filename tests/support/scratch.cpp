/*
 * Gives a test a folder of its own and moves files in and out of it byte for byte. The folder is
 * kept as a relative path, so its methods and its removal find it only from the current folder it
 * was made in. An InFolder, which changes that folder for the whole process, must therefore end
 * before the ScratchFolder around it does.
 */
#include "support/scratch.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/machine/utf8_path.h"
#include "support/system_calls.h"

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(std::string_view what) {
  static int made = 0;
  // The process id keeps test programs running side by side apart, the counter the folders of one
  // process: "t" gives scratch-t-812-1, then scratch-t-812-2.
  folder_ = Utf8Path("scratch-" + std::string(what) + "-" + std::to_string(getpid()) + "-" +
                     std::to_string(++made));
  // Process ids come round again, and MakeFolder accepts a folder already there, so a killed run's
  // files would otherwise turn up in this test.
  RemoveTree(folder_);
  if (!MakeFolder(folder_))
    ADD_FAILURE() << "cannot make the scratch folder " << fs::absolute(folder_).string();
}

ScratchFolder::~ScratchFolder() {
  RemoveTree(folder_);
}

// Names are UTF-8, as the game's are, on every system.
std::string ScratchFolder::Path(std::string_view name) const {
  return (folder_ / Utf8Path(name)).string();
}

std::string ScratchFolder::Write(std::string_view name, std::string_view bytes) const {
  std::string path = Path(name);
  std::ofstream out(Utf8Path(path), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string ScratchFolder::Read(std::string_view name) const {
  return ReadWholeFile(Path(name));
}

void ScratchFolder::CopyIn(const fs::path& folder, std::initializer_list<const char*> names) const {
  // Removed first: mingw's copy_file refuses to overwrite under wine.
  for (const char* name : names) {
    fs::remove(folder_ / name);
    fs::copy_file(folder / name, folder_ / name);
  }
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(Utf8Path(path), std::ios::binary);
  std::ostringstream bytes;
  // With no file open this inserts nothing and only sets failbit on bytes, so the result is empty.
  bytes << in.rdbuf();
  return bytes.str();
}

InFolder::InFolder(const fs::path& folder) : old_(fs::current_path()) {
  fs::current_path(folder);
}

InFolder::~InFolder() {
  // Going back must not throw from a destructor.
  std::error_code ignored;
  fs::current_path(old_, ignored);
}
