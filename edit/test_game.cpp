/*
 * Saves a played game as a new numbered folder of files. KeepTestGame tests every name before it
 * touches the disk, so a refused name leaves nothing behind; then it makes the folder, the data
 * files with their inner folders, and the recording last. A failure after the folder is made
 * leaves what was written so far.
 */
#include "edit/test_game.h"

#include <string_view>

#include "core/machine.h"
#include "core/shown_text.h"

namespace {

constexpr int MostFolders = 9999;

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// A name that stays inside the folder it is read in: not from a root or a
// drive, and never up out of it.
bool StaysInside(std::string_view name) {
  if (name.empty() || IsSeparator(name.front()) || name.find(':') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // The bound includes the end, so the empty part after a closing separator is looked at too.
  // "a/../b" is refused at its second part; "a..b" passes.
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// The folders a name passes through inside the new folder, made as needed.
bool MakeFoldersOf(const std::string& folder, std::string_view name, std::string* why) {
  // For "x/y/z" this makes x and then x/y; the last part has no separator after it and is left for
  // the file.
  for (std::size_t at = 0; at < name.size(); ++at) {
    if (!IsSeparator(name[at])) continue;
    const std::string inner = folder + "/" + std::string(name.substr(0, at));
    if (EntryExists(inner)) continue;
    if (!MakeFolder(inner, why)) {
      if (why->empty()) *why = "cannot make " + ShownText(inner);
      return false;
    }
  }
  return true;
}

// A folder of the name not yet taken.
bool NewFolder(std::string* folder, std::string* why) {
  for (int n = 1; n <= MostFolders; ++n) {
    *folder = "test-game-" + std::to_string(n);
    if (EntryExists(*folder)) continue;
    if (MakeFolder(*folder, why)) return true;
    // A failure without a reason counts as a name already taken, and the next number is tried.
    if (!why->empty()) {
      *why = ShownText(*folder) + ": " + *why;
      return false;
    }
  }
  *why = "test-game-1 to test-game-" + std::to_string(MostFolders) + " are all taken";
  return false;
}

}  // namespace

std::string KeptIniName(const TestGame& game) {
  if (StaysInside(game.iniName)) return game.iniName;
  // "../mazes/my.ini" becomes "my.ini". What is left can still be empty or "..", which
  // KeepTestGame then refuses.
  std::size_t start = game.iniName.size();
  while (start > 0 && !IsSeparator(game.iniName[start - 1]) && game.iniName[start - 1] != ':')
    --start;
  return game.iniName.substr(start);
}

bool KeepTestGame(const TestGame& game, std::string* folder, std::string* why) {
  // NewFolder tells a taken name from a real failure by whether the reason is empty, so old text
  // here would end its search early.
  why->clear();
  std::vector<std::pair<std::string, std::string>> files = game.files;
  if (!game.iniName.empty()) files.emplace_back(KeptIniName(game), game.ini);
  for (const auto& [name, bytes] : files) {
    if (StaysInside(name)) continue;
    *why = ShownText(name) + " is not in the data's folder, so it has no place in a copy of it";
    return false;
  }
  if (!NewFolder(folder, why)) return false;
  for (const auto& [name, bytes] : files) {
    if (!MakeFoldersOf(*folder, name, why)) return false;
    const std::string path = *folder + "/" + name;
    if (!ReplaceFileAtomically(path, bytes, why)) {
      *why = ShownText(path) + ": " + *why;
      return false;
    }
  }
  const std::string recording = *folder + "/" + TestGameRecording;
  if (!ReplaceFileAtomically(recording, game.recording, why)) {
    *why = ShownText(recording) + ": " + *why;
    return false;
  }
  return true;
}
