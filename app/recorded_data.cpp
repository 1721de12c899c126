#include "app/recorded_data.h"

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

std::string FileFingerprint(const std::string& name) {
  TextFile file;
  return OpenTextFile(file, name) ? ContentHash(file.Data) : "missing";
}

// The value of part in a data line of "NAME VALUE" pairs, empty when not there.
std::string_view PartValue(std::string_view line, std::string_view part) {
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

}  // namespace

std::string DataFingerprint(std::string_view iniArgument) {
  ReadIniSettings(iniArgument);
  const std::string names[] = {IniFileName, BoardFileName, FiguresFileName};
  std::string line;
  for (std::size_t i = 0; i < std::size(Parts); ++i)
    line += (i ? " " : "") + std::string(Parts[i].name) + " " + FileFingerprint(names[i]);
  ResetGameState();
  return line;
}

bool RecordedDataMatches(std::string_view recorded, std::string_view current,
                         std::string* message) {
  for (const DataPart& part : Parts) {
    const std::string_view then = PartValue(recorded, part.name);
    if (then.empty() || then == PartValue(current, part.name)) continue;
    *message = "it was recorded with another " + std::string(part.what);
    return false;
  }
  return true;
}

bool RunDataLine(std::string_view recorded, bool recording, std::string_view iniArgument,
                 std::string_view keysFile, std::string* data, std::string* refusal) {
  data->clear();
  if (!recorded.empty() || recording) *data = DataFingerprint(iniArgument);
  std::string why;
  if (RecordedDataMatches(recorded, *data, &why)) return true;
  *refusal = ShownText(keysFile) + ": " + why + "; not replayed";
  return false;
}
