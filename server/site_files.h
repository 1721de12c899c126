// The page's site, served at /play/: read whole into memory when the
// server starts, so that a request's path is only ever looked up in a
// table, never handed to the file system.
#pragma once

#include <map>
#include <optional>
#include <string>

struct SiteFile {
  std::string contentType;
  std::string bytes;
};

class SiteFiles {
 public:
  // The regular files of folder and its subfolders; false with the reason
  // when the folder cannot be read. An empty folder name: no site.
  bool Load(const std::string& folder, std::string* why);
  // name as in the address after /play/ ("" is index.html).
  const SiteFile* Find(const std::string& name) const;
  bool Empty() const { return files_.empty(); }

 private:
  std::map<std::string, SiteFile> files_;
};

// The content type an address's name ending tells.
std::string ContentTypeOf(const std::string& name);
