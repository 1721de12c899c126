/*
 * Reads a data set's three files and identifies the set by their hashes, joined with dashes. The
 * fingerprint comes either from file contents or from a recording's data line, in one form, so the
 * two can be compared as strings. ReadDataFolder finds the board and figures names by running the
 * game's own settings reader inside the folder.
 */
#include "server/data_sets.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/content_hash.h"
#include "core/state.h"
#include "files/ini_file.h"
#include "files/text_file.h"

namespace {

std::string HashAsRead(const std::string& bytes) {
  return ContentHash(TextOf(bytes).Data);
}

bool IsHash(std::string_view text) {
  if (text.size() != 16) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool ReadWhole(const std::filesystem::path& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  *bytes = text.str();
  return true;
}

}  // namespace

std::string FingerprintOf(const DataFiles& files) {
  return HashAsRead(files.ini) + "-" + HashAsRead(files.board) + "-" + HashAsRead(files.figures);
}

// Words are taken in pairs, name then hash; unknown names are skipped and a repeated name keeps
// its last hash. A missing name leaves its part empty, which IsHash refuses.
std::optional<std::string> FingerprintOfDataLine(std::string_view line) {
  std::vector<std::string> fields;
  std::istringstream words{std::string(line)};
  for (std::string word; words >> word;) fields.push_back(word);
  std::string parts[3];
  constexpr std::string_view Names[] = {"ini", "board", "figures"};
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2)
    for (std::size_t p = 0; p < 3; ++p)
      if (fields[i] == Names[p]) parts[p] = fields[i + 1];
  for (const std::string& part : parts)
    if (!IsHash(part)) return std::nullopt;
  return parts[0] + "-" + parts[1] + "-" + parts[2];
}

// Three hashes of 16 and two dashes make 50; the length is tested first, so the indexing stays in
// range.
bool IsFingerprint(std::string_view text) {
  return text.size() == 50 && text[16] == '-' && text[33] == '-' && IsHash(text.substr(0, 16)) &&
         IsHash(text.substr(17, 16)) && IsHash(text.substr(34, 16));
}

bool ReadDataFolder(const std::string& folder, DataFiles* files, std::string* why) {
  const std::filesystem::path base(folder);
  const std::filesystem::path ini = base / std::string(DefaultIniFile);
  if (!ReadWhole(ini, &files->ini)) {
    *why = ini.string() + ": cannot be read";
    return false;
  }
  // The game reads its names relative to the folder it plays in.
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  // The working directory belongs to the whole process, so nothing else may depend on it until it
  // is set back.
  std::filesystem::current_path(base, error);
  ReadIniSettings(DefaultIniFile);
  // Copied before ResetGameState, so the names stay as the settings gave them.
  const std::string board = BoardFileName, figures = FiguresFileName;
  ResetGameState();
  std::filesystem::current_path(here, error);
  for (const auto& [name, bytes] : {std::pair{board, &files->board}, {figures, &files->figures}}) {
    if (!ReadWhole(base / name, bytes)) {
      *why = (base / name).string() + ": cannot be read";
      return false;
    }
  }
  return true;
}
