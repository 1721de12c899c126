#include "app/keys_script.h"

#include <filesystem>
#include <fstream>
#include <sstream>

bool LoadKeysScript(const std::string& option, const std::string& path, KeysScript* script,
                    std::string* error) {
  std::error_code folderError;
  std::ifstream in;
  if (!std::filesystem::is_directory(path, folderError)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    *error = option + ": cannot read " + path;
    return false;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  return ParseKeysFile(contents.str(), path, script, error);
}
