// What the editor keeps on disk while there are unsaved changes, so that a
// crash or a kill loses nothing: for each of its files, the name, what the
// file held when it was opened (its size and a fingerprint of its bytes)
// and the one span the edits changed in it. The span is all that is
// written at every change, so a click on a large board file writes a few
// bytes, not the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RecoveredFile {
  std::string Name;
  bool Existed = false;  // whether the file was there when it was opened
  std::size_t SavedSize = 0;
  std::uint64_t SavedPrint = 0;
  std::size_t At = 0;  // the span of the saved bytes that the edits replaced
  std::size_t Removed = 0;
  std::string Inserted;
};

std::uint64_t Fingerprint(std::string_view bytes);

// The file's entry, from the bytes on disk (and their fingerprint) and as
// edited.
RecoveredFile RecoveryOf(std::string name, bool existed, std::string_view saved,
                         std::uint64_t savedPrint, std::string_view edited);
// The edited bytes, when saved is what the entry was made over.
std::optional<std::string> Recovered(const RecoveredFile& file, bool existed,
                                     std::string_view saved);

// The recovery file kept beside the initialisation file.
std::string RecoveryFileName(std::string_view iniName);

std::string RecoveryText(const std::vector<RecoveredFile>& files);
// Nothing when the text is not a whole recovery file (one cut short by a
// crash, say): such a file is never taken for one.
std::optional<std::vector<RecoveredFile>> RecoveredFiles(std::string_view text);
