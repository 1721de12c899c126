#include "app/recorded_data.h"

#include <array>
#include <vector>

#include "core/content_hash.h"
#include "core/shown_text.h"
#include "core/state.h"
#include "files/ini_file.h"
#include "files/text_file.h"

namespace {

struct DataPart {
  std::string_view name;  // as the data line names it
  std::string_view what;  // as a message names it
};

constexpr DataPart Parts[] = {
    {"ini", "initialisation file"}, {"board", "board file"}, {"figures", "figures file"}};

// The data line's last part, the rest of the line: a folder may hold blanks.
constexpr std::string_view FolderPart = " folder ";

constexpr std::string_view Missing = "missing";

// The files the game would read, each as the initialisation file names it,
// and their fingerprints.
struct DataFile {
  std::string name;
  std::string hash;
};
using DataFiles = std::array<DataFile, std::size(Parts)>;

DataFiles CurrentFiles(std::string_view iniArgument) {
  ReadIniSettings(iniArgument);
  DataFiles files = {DataFile{IniFileName, ""}, DataFile{BoardFileName, ""},
                     DataFile{FiguresFileName, ""}};
  ResetGameState();
  for (DataFile& file : files) {
    TextFile text;
    file.hash = OpenTextFile(text, file.name) ? ContentHash(text.Data) : std::string(Missing);
  }
  return files;
}

std::string LineOf(const DataFiles& files, std::string_view folder) {
  std::string line;
  for (std::size_t i = 0; i < std::size(Parts); ++i)
    line += (i ? " " : "") + std::string(Parts[i].name) + " " + files[i].hash;
  if (!folder.empty()) line += std::string(FolderPart) + std::string(folder);
  return line;
}

// The folder a data line names, empty when it names none.
std::string_view FolderOf(std::string_view line) {
  const std::size_t at = line.find(FolderPart);
  return at == std::string_view::npos ? std::string_view() : line.substr(at + FolderPart.size());
}

// The value of part in a data line of "NAME VALUE" pairs, empty when not there.
std::string_view PartValue(std::string_view line, std::string_view part) {
  line = line.substr(0, line.find(FolderPart));
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::size_t end = line.find(' ');
    fields.push_back(line.substr(0, end));
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  }
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2)
    if (fields[i] == part) return fields[i + 1];
  return {};
}

// Why a recording of the data line recorded does not play on files (read
// in folder, empty when unknown); empty when it plays. A recording without
// a data line, or with parts it does not know, plays.
std::string Difference(std::string_view recorded, const DataFiles& files, std::string_view folder) {
  for (std::size_t i = 0; i < std::size(Parts); ++i) {
    const std::string_view then = PartValue(recorded, Parts[i].name);
    if (then.empty() || then == files[i].hash) continue;
    const std::string what(Parts[i].what);
    if (folder.empty()) return "it was recorded with another " + what;
    const std::string name = ShownText(files[i].name);
    std::string why;
    if (files[i].hash == Missing) why = "no ";
    why += name;
    why += then == Missing ? " is in " : " in ";
    why += ShownText(folder);
    if (then == Missing) {
      why += ", but it was recorded without one";
    } else if (files[i].hash != Missing) {
      why += " is not the ";
      why += what;
      why += " it was recorded with";
    }
    const std::string_view made = FolderOf(recorded);
    if (!made.empty() && made != folder) {
      why += "; the recording was made with the files in ";
      why += ShownText(made);
    }
    return why;
  }
  return {};
}

}  // namespace

std::string DataFingerprint(std::string_view iniArgument, std::string_view folder) {
  return LineOf(CurrentFiles(iniArgument), folder);
}

bool RunDataLine(std::string_view recorded, bool recording, std::string_view iniArgument,
                 std::string_view keysFile, std::string_view folder, std::string* data,
                 std::string* refusal) {
  data->clear();
  if (recorded.empty() && !recording) return true;
  const DataFiles files = CurrentFiles(iniArgument);
  *data = LineOf(files, folder);
  const std::string why = Difference(recorded, files, folder);
  if (why.empty()) return true;
  *refusal = ShownText(keysFile) + ": " + why + "; not replayed";
  return false;
}
