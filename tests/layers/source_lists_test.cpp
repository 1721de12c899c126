// The build names its sources one by one: a source file, or a test, that
// no CMakeLists.txt names would silently not be built, or not be run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

std::string WholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether the file's name stands in text as a name of its own (after a
// blank, a slash or a parenthesis, before a blank or a parenthesis).
bool Names(const std::string& text, const std::string& name) {
  const std::regex word("(^|[\\s/(])" + std::regex_replace(name, std::regex("\\."), "\\.") +
                        "($|[\\s)])");
  return std::regex_search(text, word);
}

// The .cpp files under root's source and test folders that neither the
// CMakeLists.txt of their folder or of a folder above it, nor a file of
// cmake/, names.
std::vector<std::string> UnnamedSources(const fs::path& root) {
  std::string shared;
  if (fs::is_directory(root / "cmake"))
    for (const auto& entry : fs::directory_iterator(root / "cmake"))
      shared += WholeFile(entry.path());
  std::vector<std::string> unnamed;
  for (const char* top :
       {"core", "files", "view", "rules", "game", "edit", "platform", "app", "server", "tests"}) {
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
      const std::string name = entry.path().filename().string();
      bool named = Names(shared, name);
      for (fs::path folder = entry.path().parent_path(); !named; folder = folder.parent_path()) {
        named = Names(WholeFile(folder / "CMakeLists.txt"), name);
        if (folder == root) break;
      }
      if (!named) unnamed.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  std::sort(unnamed.begin(), unnamed.end());
  return unnamed;
}

TEST(SourceLists, NameEverySourceAndEveryTest) {
  EXPECT_EQ(UnnamedSources(FLONKARD_SOURCE_DIR), std::vector<std::string>{});
}

TEST(SourceLists, AFileLeftOutIsFound) {
  const ScratchFolder scratch("lists");
  const fs::path& root = scratch.Folder();
  fs::create_directories(root / "rules");
  fs::create_directories(root / "tests/rules");
  fs::create_directories(root / "cmake");
  scratch.Write("rules/turn.cpp", "");
  scratch.Write("rules/new_turn.cpp", "");
  scratch.Write("rules/listed_above.cpp", "");
  scratch.Write("rules/in_cmake.cpp", "");
  scratch.Write("rules/CMakeLists.txt", "add_library(rules turn.cpp)  # not new_turn.cpp.old\n");
  scratch.Write("CMakeLists.txt", "add_library(more\n  rules/listed_above.cpp)\n");
  scratch.Write("cmake/extra.cmake", "add_executable(x rules/in_cmake.cpp)\n");
  scratch.Write("tests/rules/turn_test.cpp", "");
  scratch.Write("tests/rules/forgotten_test.cpp", "");
  scratch.Write("tests/rules/CMakeLists.txt", "add_executable(rules_tests\n  turn_test.cpp)\n");
  const std::vector<std::string> expected = {"rules/new_turn.cpp",
                                             "tests/rules/forgotten_test.cpp"};
  EXPECT_EQ(UnnamedSources(root), expected);
}

}  // namespace
