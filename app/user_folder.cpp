#include "app/user_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/system_folders.h"
#include "core/content_hash.h"
#include "core/machine.h"
#include "core/shown_text.h"
#include "files/ini_file.h"
#include "files/text_file.h"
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

// What filling a folder does: the shipped files it copies, and the list
// the folder keeps of them, before the copies (with the files it learns
// are the shipped ones).
struct FillPlan {
  std::vector<ShippedCopy> copies;
  std::vector<std::string> hashes;  // of each copy's bytes
  std::map<std::string, std::string> copied;
  bool listed = false;
  std::string unreadable;  // why the shipped folder could not be listed
};

FillPlan PlanFill(const std::string& shipped, const std::string& folder) {
  FillPlan plan;
  plan.copied = ReadManifest(folder);
  std::vector<std::string> names;
  plan.listed = FilesInFolder(shipped, &names, &plan.unreadable);
  for (const std::string& name : names) {
    const fs::path source = Utf8Path(shipped) / Utf8Path(name);
    std::string bytes;
    if (!ReadFile(source, &bytes)) continue;
    std::string hash = ContentHash(bytes);
    if (!CopyWanted(name, Utf8Path(folder) / Utf8Path(name), hash, &plan.copied)) continue;
    plan.copies.push_back(ShippedCopy{name, std::move(bytes)});
    plan.hashes.push_back(std::move(hash));
  }
  return plan;
}

}  // namespace

std::vector<ShippedCopy> CopiesToFill(const std::string& shipped, const std::string& folder) {
  return PlanFill(shipped, folder).copies;
}

bool FillUserFolder(const std::string& shipped, const std::string& folder, std::string* why) {
  std::string failure;
  if (!MakeFolders(folder, &failure)) {
    *why = "cannot create " + folder + ": " + failure;
    return false;
  }
  const std::map<std::string, std::string> before = ReadManifest(folder);
  FillPlan plan = PlanFill(shipped, folder);
  for (std::size_t i = 0; i < plan.copies.size(); ++i) {
    const ShippedCopy& copy = plan.copies[i];
    const fs::path target = Utf8Path(folder) / Utf8Path(copy.name);
    if (!ReplaceFileAtomically(target.string(), copy.bytes, &failure)) {
      *why = "cannot copy " + (Utf8Path(shipped) / Utf8Path(copy.name)).string() + " to " + folder;
      return false;
    }
    plan.copied[copy.name] = plan.hashes[i];
  }
  if (!plan.listed) {
    *why = "cannot read " + shipped + ": " + plan.unreadable;
    return false;
  }
  if (plan.copied != before && !WriteManifest(folder, plan.copied)) {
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

namespace {

// The per-user folder a run would play from and the shipped data it is
// filled from (empty when there is none: a folder filled before plays as
// it is); false when the game plays in the current folder without a word.
bool ChooseUserFolder(const std::string& iniArgument, std::string* folder, std::string* shipped) {
  if (PlaysInCurrentFolder(iniArgument)) return false;
  std::error_code error;
  *shipped = ShippedDataFolder();
  if (shipped->empty()) *shipped = BuildTreeDataFolder();
  *folder = UserGameFolder();
  // With no shipped data at hand, a folder filled before still plays.
  return !shipped->empty() ||
         (!folder->empty() && fs::is_regular_file(Utf8Path(*folder) / DefaultIniFile, error));
}

// Puts the current folder and the held files back as they were.
class LookingAway {
 public:
  explicit LookingAway(std::string here) : here_(std::move(here)) {}
  LookingAway(const LookingAway&) = delete;
  LookingAway& operator=(const LookingAway&) = delete;
  ~LookingAway() {
    ReleaseHeldFiles();
    EnterFolder(here_);
  }

 private:
  std::string here_;
};

}  // namespace

std::string EnterUserFolder(const std::string& iniArgument) {
  std::string folder;
  std::string shipped;
  if (!ChooseUserFolder(iniArgument, &folder, &shipped)) return {};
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

bool LookIntoUserFolder(const std::string& iniArgument,
                        const std::function<void(const std::string& folder)>& look) {
  std::string folder;
  std::string shipped;
  if (!ChooseUserFolder(iniArgument, &folder, &shipped) || folder.empty()) return false;
  std::error_code error;
  const std::string here = fs::current_path(error).string();
  if (error) return false;
  // A folder not made yet would be given every shipped file: the shipped
  // folder itself shows it.
  const bool made = fs::is_directory(Utf8Path(folder), error);
  const std::vector<ShippedCopy> copies =
      made && !shipped.empty() ? CopiesToFill(shipped, folder) : std::vector<ShippedCopy>();
  if (!EnterFolder(made ? folder : shipped)) return false;
  const LookingAway back(here);
  for (const ShippedCopy& copy : copies) HoldFile(copy.name, copy.bytes);
  look(folder);
  return true;
}
