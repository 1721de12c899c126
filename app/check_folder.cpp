/*
 * Turns the data check's not-found lines into at most one further line telling the player where
 * the files were looked for. WhereLookedLines takes the name from each such line, sets the
 * initialisation file apart from the files it names, and then picks one of three messages. The
 * advice to change folder is given only when a missing file is found beside the initialisation
 * file.
 */
#include "app/check_folder.h"

#include <filesystem>
#include <system_error>

#include "core/shown_text.h"
#include "files/ini_file.h"
#include "platform/machine/utf8_path.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view NotFound = ":0: not found";

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

std::vector<std::string> WhereLookedLines(const std::vector<std::string>& lines,
                                          std::string_view iniArgument, const std::string& folder,
                                          bool userFolder) {
  const std::string ini(iniArgument.empty() ? DefaultIniFile : iniArgument);
  bool iniMissing = false;
  std::vector<std::string> missing;
  for (const std::string& line : lines) {
    // The name is what stands before the first marker; a line without the marker, or with nothing
    // before it, names no file.
    const std::size_t at = line.find(NotFound);
    if (at == std::string::npos || at == 0) continue;
    const std::string name = line.substr(0, at);
    if (name == ShownText(ini)) {
      iniMissing = true;
    } else {
      missing.push_back(name);
    }
  }
  const std::string here =
      ShownText(folder) + (userFolder ? " (your own game folder)" : " (the current folder)");
  const fs::path iniFolder = Utf8Path(ini).parent_path();
  std::error_code error;
  if (iniMissing && !iniFolder.empty()) {
    // Normalised as text only: folder "/a/b" with "../c/x.ini" gives "/a/c". An absolute iniFolder
    // replaces folder altogether.
    const fs::path whole = (Utf8Path(folder) / iniFolder).lexically_normal();
    return {ShownText(ini) + ":0: looked for in " + ShownText(whole.string())};
  }
  if (iniMissing) return {ShownText(ini) + ":0: looked for in " + here};
  if (missing.empty()) return {};
  // The missing names that are there beside the initialisation file.
  std::vector<std::string> beside;
  // The error argument keeps both file tests from throwing. Folders that cannot be compared count
  // as different, and then the test of each file decides.
  if (!iniFolder.empty() && !fs::equivalent(iniFolder, Utf8Path(folder), error)) {
    for (const std::string& name : missing) {
      if (fs::is_regular_file(iniFolder / Utf8Path(name), error)) beside.push_back(name);
    }
  }
  if (beside.empty()) {
    return {ShownText(ini) + ":0: the files it names were looked for in " + here};
  }
  const std::string file = Utf8Path(ini).filename().string();
  return {ShownText(ini) + ":0: " + Listed(beside) + (beside.size() == 1 ? " is" : " are") +
          " beside it, but the files it names are read from " + here +
          "; play it from its own folder, where a game saves its high scores, or from a copy of "
          "it: cd " +
          ShownText(iniFolder.string()) + " && flonkard " + ShownText(file)};
}
