/*
 * Copies a folder tree into a map from relative path to content type and bytes, then answers
 * lookups from that map alone. Load has to come before Find, and nothing here locks the map. Find
 * hands out pointers into it, so they hold only until the next Load, which clears it first.
 */
#include "server/site_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A site far larger than the page's is no site of ours.
constexpr std::uintmax_t MostSiteBytes = 256 << 20;

}  // namespace

std::string ContentTypeOf(const std::string& name) {
  static const std::map<std::string, std::string> types = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".keys", "text/plain; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
  };
  // Only the last ending counts, and case matters: "app.min.js" gives ".js", while "A.PNG" falls
  // through to application/octet-stream.
  const std::string extension = fs::path(name).extension().string();
  const auto found = types.find(extension);
  return found == types.end() ? "application/octet-stream" : found->second;
}

bool SiteFiles::Load(const std::string& folder, std::string* why) {
  files_.clear();
  if (folder.empty()) return true;
  std::error_code error;
  std::uintmax_t total = 0;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    // Summed before the file is read, so a folder past the limit is refused without loading the
    // file that crosses it.
    total += it->file_size(error);
    if (total > MostSiteBytes) {
      *why = folder + ": more than 256 MiB: no page's site";
      return false;
    }
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Keys use forward slashes on every platform, as addresses do: "img/a.png".
    const std::string name = fs::relative(it->path(), folder, error).generic_string();
    files_[name] = {ContentTypeOf(name), bytes.str()};
  }
  if (error) {
    *why = folder + ": " + error.message();
    return false;
  }
  return true;
}

const SiteFile* SiteFiles::Find(const std::string& name) const {
  const auto found = files_.find(name.empty() ? "index.html" : name);
  return found == files_.end() ? nullptr : &found->second;
}
