// A scratch folder for one test: a short folder relative to where the test
// runs, as the game itself is used (its file names are short and relative),
// removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view what = "t");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  // The path of name inside the folder, as a string for the game's names.
  std::string Path(std::string_view name) const;
  // Writes the bytes exactly as given and returns the file's path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // The whole file, or an empty string when there is none.
  std::string Read(std::string_view name) const;
  // Copies these files of folder in.
  void CopyIn(const std::filesystem::path& folder, std::initializer_list<const char*> names) const;

 private:
  std::filesystem::path folder_;
};

// The whole of a file, or an empty string when there is none.
std::string ReadWholeFile(const std::string& path);

// Makes a folder the current one while it lasts.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder);
  ~InFolder();
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path old_;
};
