// What the editor keeps on disk while there are unsaved changes, so that a
// crash or a kill loses nothing: for each of its files, the name, the bytes
// it was opened from and the bytes as they were edited.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RecoveredFile {
  std::string Name;
  bool Existed = false;  // whether the file was there when it was opened
  std::string Saved;     // the bytes on disk then
  std::string Edited;
};

// The recovery file kept beside the initialisation file.
std::string RecoveryFileName(std::string_view iniName);

std::string RecoveryText(const std::vector<RecoveredFile>& files);
// Nothing when the text is not a whole recovery file (one cut short by a
// crash, say): such a file is never taken for one.
std::optional<std::vector<RecoveredFile>> RecoveredFiles(std::string_view text);
