/*
 * Makes folders and lists a folder's files through std::filesystem, which reports by error code.
 */
#include "platform/machine/folders.h"

#include <filesystem>
#include <system_error>

#include "platform/machine/utf8_path.h"

bool MakeFolders(const std::string& folder, std::string* why) {
  std::error_code error;
  // The result is also false for a folder already there, so the error code alone decides.
  std::filesystem::create_directories(Utf8Path(folder), error);
  if (!error) return true;
  *why = error.message();
  return false;
}

bool FilesInFolder(const std::string& folder, std::vector<std::string>* names, std::string* why) {
  names->clear();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(folder), error)) {
    if (!entry.is_regular_file()) continue;
    // u8string() gives char8_t, so the bytes are copied one by one into a plain string.
    const std::u8string name = entry.path().filename().u8string();
    names->emplace_back(name.begin(), name.end());
  }
  if (!error) return true;
  *why = error.message();
  return false;
}
