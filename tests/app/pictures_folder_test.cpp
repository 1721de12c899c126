// Screenshots go to the player's pictures folder as the desktop names it.
#include "app/pictures_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/scratch.h"

namespace {

// Sets the variables for a test and puts them back as they were.
class SavedVariables {
 public:
  // The values are copied, because a later setenv may invalidate what getenv returned. The names
  // are kept as pointers, so they must outlive the object, as string literals do.
  SavedVariables(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
  }
  ~SavedVariables() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

 private:
  // No value means the variable was not set, which is not the same as set but empty: the first is
  // unset again, the second set to "".
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The last line that names the folder counts, and spaces before it do no harm. The path must stand
// in closed quotes and be absolute once $HOME is filled in; otherwise the answer is empty.
TEST(PicturesFolder, UserDirsNameThePicturesFolder) {
  const struct {
    const char* text;
    const char* folder;
  } cases[] = {
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/ann/Bilder"},
      {"XDG_PICTURES_DIR=\"/data/photos\"\n", "/data/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ann/B"},
      {"  XDG_PICTURES_DIR=\"$HOME/Indented\"", "/home/ann/Indented"},
      {"XDG_PICTURES_DIR=relative\n", ""},
      {"XDG_PICTURES_DIR=\"unquoted/relative\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/unterminated\n", ""},
      {"#XDG_PICTURES_DIR=\"$HOME/Commented\"\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PicturesDirFromUserDirs(c.text, "/home/ann"), c.folder) << c.text;
  }
}

// The variable, then user-dirs.dirs, then ~/Pictures; always a folder of
// the game's own in it.
TEST(PicturesFolder, TheVariableThenTheFileThenPictures) {
  // Made before the first setenv, so that it holds the values from outside the test.
  const SavedVariables saved{"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"};
  const ScratchFolder scratch;
  const std::string home = std::filesystem::absolute(scratch.Path("home")).string();
  const std::string config = std::filesystem::absolute(scratch.Path("config")).string();
  // Only the config folder is made, for the file written below; the home folder is not, so the
  // answers cannot depend on its being there.
  std::filesystem::create_directories(config);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(PicturesFolder(), home + "/Pictures/flonkard");

  // The stream is a temporary, closed at the end of this statement, so the text is in the file
  // before the next call.
  std::ofstream(config + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  EXPECT_EQ(PicturesFolder(), home + "/Fotos/flonkard");

  // The slash at the end must not be doubled in the result.
  setenv("XDG_PICTURES_DIR", "/srv/pictures/", 1);
  EXPECT_EQ(PicturesFolder(), "/srv/pictures/flonkard");
  // A relative path in the variable is passed over, and the search goes on to the file, not
  // straight to Pictures.
  setenv("XDG_PICTURES_DIR", "not/absolute", 1);
  EXPECT_EQ(PicturesFolder(), home + "/Fotos/flonkard");

  unsetenv("XDG_PICTURES_DIR");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  // With no variable and no home there is nowhere to look, and the answer is empty.
  EXPECT_EQ(PicturesFolder(), "");
}

}  // namespace
