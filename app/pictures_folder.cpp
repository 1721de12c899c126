/*
 * Looks for the pictures folder in the environment, then in the desktop's user-dirs.dirs, then
 * under the home folder, and adds the game's own folder to the first that answers. An empty string
 * means "no answer" throughout and sends the search on to the next place. Nothing is created here.
 */
#include "app/pictures_folder.h"

#include <cstdlib>
#include <filesystem>

#include "core/machine.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view PicturesKey = "XDG_PICTURES_DIR=";
constexpr std::string_view HomeWord = "$HOME";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

// The file is a shell fragment of lines such as XDG_PICTURES_DIR="$HOME/Pictures";
// the value is "$HOME/..." or an absolute path, in double quotes.
std::string PicturesDirFromUserDirs(std::string_view text, const std::string& home) {
  std::string found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // On a last line without a newline, end is npos and substr takes all that is left.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.starts_with(PicturesKey)) continue;
    line.remove_prefix(PicturesKey.size());
    if (line.size() < 2 || line.front() != '"') continue;
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos) continue;
    std::string_view value = line.substr(1, close - 1);
    if (value.starts_with(HomeWord)) {
      // Without a home this line cannot be resolved; an earlier usable line keeps its place.
      if (home.empty()) continue;
      found = home + std::string(value.substr(HomeWord.size()));
    } else if (value.starts_with('/')) {
      found = value;
    }
    // The last line counts, as the shell would have it.
  }
  return found;
}

std::string PicturesFolder() {
  const std::string home = Env("HOME");
  std::string pictures = Env("XDG_PICTURES_DIR");
  // A relative path counts as unset, here and for XDG_CONFIG_HOME below.
  if (!pictures.starts_with('/')) pictures.clear();
  if (pictures.empty()) {
    std::string config = Env("XDG_CONFIG_HOME");
    if (!config.starts_with('/')) config = home.empty() ? "" : home + "/.config";
    std::string text, why;
    if (!config.empty() &&
        ReadRegularFile(config + "/user-dirs.dirs", MaxFileBytes, &text, &why) == FileRead::Read)
      pictures = PicturesDirFromUserDirs(text, home);
  }
  if (pictures.empty()) {
    if (home.empty()) return {};
    pictures = home + "/Pictures";
  }
  // Tidied as text only, without looking at the disk: "/home/a/../b" becomes "/home/b/flonkard".
  return (fs::path(pictures) / "flonkard").lexically_normal().string();
}
