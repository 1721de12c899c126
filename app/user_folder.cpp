#include "app/user_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <string_view>
#include <system_error>

#include "app/system_folders.h"
#include "core/content_hash.h"
#include "core/machine.h"
#include "core/shown_text.h"
#include "files/ini_file.h"
#include "platform/machine/folders.h"
#include "platform/machine/utf8_path.h"

namespace fs = std::filesystem;

namespace {

// The folder of shipped data at this place beside the program, if it holds
// an initialisation file.
std::string DataBesideProgram(const fs::path& relative) {
  const std::string program = ProgramFolder();
  if (program.empty()) return {};
  std::error_code error;
  const fs::path shipped = Utf8Path(program) / relative;
  if (!fs::is_regular_file(shipped / DefaultIniFile, error)) return {};
  return shipped.lexically_normal().string();
}

}  // namespace

std::string ShippedDataFolder() {
  return DataBesideProgram(FLONKARD_DATA_RELATIVE);
}

std::string BuildTreeDataFolder() {
  return DataBesideProgram(FLONKARD_BUILD_DATA_RELATIVE);
}

namespace {

// What the folder remembers of the shipped files it was given: a line
// "HASH NAME" for each, HASH that of the copy as made.
constexpr char ManifestName[] = ".shipped-files";

// The whole of a regular file, read as the game reads its data files: true
// only when it could be read.
bool ReadFile(const fs::path& path, std::string* bytes) {
  std::string ignored;
  return ReadRegularFile(path.string(), MaxFileBytes, bytes, &ignored) == FileRead::Read;
}

std::map<std::string, std::string> ReadManifest(const std::string& folder) {
  std::map<std::string, std::string> hashes;
  std::string text;
  if (!ReadFile(Utf8Path(folder) / ManifestName, &text)) return hashes;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::size_t blank = line.find(' ');
    if (line.empty() || line[0] == '#' || blank == std::string::npos) continue;
    hashes[line.substr(blank + 1)] = line.substr(0, blank);
  }
  return hashes;
}

bool WriteManifest(const std::string& folder, const std::map<std::string, std::string>& hashes) {
  std::string text =
      "# The shipped files as flonkard last copied them here: a file still\n"
      "# as copied is brought up to date by a newer release; one you changed\n"
      "# is never touched.\n";
  for (const auto& [name, hash] : hashes) {
    text += hash;
    text += ' ';
    text += name;
    text += '\n';
  }
  std::string ignored;
  return ReplaceFileAtomically((Utf8Path(folder) / ManifestName).string(), text, &ignored);
}

// Whether the shipped file name (shippedHash the hash of its bytes) is to
// be copied to target, which copied lists as the folder was given its files.
bool CopyWanted(const std::string& name, const fs::path& target, const std::string& shippedHash,
                std::map<std::string, std::string>* copied) {
  const fs::file_status status = fs::symlink_status(target);
  // The high scores (the shipped initialisation file names the default
  // file) are the player's from the first copy on.
  const bool highScores = name == DefaultFileNames[IniHighScoreFile];
  if (highScores && (fs::exists(status) || copied->count(name))) return false;
  if (!fs::exists(status)) return true;
  std::string here;
  const bool present = ReadFile(target, &here);
  const std::string hereHash = ContentHash(present ? here : "");
  // One that is the shipped file is known from now on. The player's own
  // file, or one kept from before this folder kept its list, is left as
  // it is.
  if (hereHash == shippedHash) {
    (*copied)[name] = shippedHash;
    return false;
  }
  const auto known = copied->find(name);
  return present && fs::is_regular_file(status) && known != copied->end() &&
         known->second == hereHash;
}

}  // namespace

bool FillUserFolder(const std::string& shipped, const std::string& folder, std::string* why) {
  std::string failure;
  if (!MakeFolders(folder, &failure)) {
    *why = "cannot create " + folder + ": " + failure;
    return false;
  }
  std::map<std::string, std::string> copied = ReadManifest(folder);
  const std::map<std::string, std::string> before = copied;
  std::vector<std::string> names;
  std::string unreadable;
  const bool listed = FilesInFolder(shipped, &names, &unreadable);
  for (const std::string& name : names) {
    const fs::path source = Utf8Path(shipped) / Utf8Path(name);
    const fs::path target = Utf8Path(folder) / Utf8Path(name);
    std::string shippedBytes;
    if (!ReadFile(source, &shippedBytes)) continue;
    const std::string shippedHash = ContentHash(shippedBytes);
    if (!CopyWanted(name, target, shippedHash, &copied)) continue;
    if (!ReplaceFileAtomically(target.string(), shippedBytes, &failure)) {
      *why = "cannot copy " + source.string() + " to " + folder;
      return false;
    }
    copied[name] = shippedHash;
  }
  if (!listed) {
    *why = "cannot read " + shipped + ": " + unreadable;
    return false;
  }
  if (copied != before && !WriteManifest(folder, copied)) {
    *why = "cannot write " + (Utf8Path(folder) / ManifestName).string();
    return false;
  }
  return true;
}

bool PlaysInCurrentFolder(const std::string& iniArgument) {
  if (!iniArgument.empty()) return true;
  const std::string_view own[] = {DefaultIniFile, DefaultFileNames[IniMazeFile],
                                  DefaultFileNames[IniFiguresFile]};
  std::error_code error;
  return std::any_of(std::begin(own), std::end(own), [&error](std::string_view name) {
    return fs::exists(Utf8Path(std::string(name)), error);
  });
}

std::string EnterUserFolder(const std::string& iniArgument) {
  if (PlaysInCurrentFolder(iniArgument)) return {};
  std::error_code error;
  std::string shipped = ShippedDataFolder();
  if (shipped.empty()) shipped = BuildTreeDataFolder();
  std::string folder = UserGameFolder();
  // With no shipped data at hand, a folder filled before still plays.
  if (shipped.empty() &&
      (folder.empty() || !fs::is_regular_file(Utf8Path(folder) / DefaultIniFile, error)))
    return {};
  std::string why;
  if (folder.empty()) {
    why = "no home folder";
  } else if (shipped.empty() || FillUserFolder(shipped, folder, &why)) {
    if (!EnterFolder(folder)) why = "cannot enter " + folder;
  }
  if (!why.empty()) {
    std::fprintf(stderr, "flonkard: cannot use a game folder of your own (%s)\n",
                 ShownText(why, 2 * MaxShownTextLength).c_str());
    return {};
  }
  return folder;
}
