/*
 * Chooses the folder of data files that a run plays in. TakePageDataSet cuts the choice out of the
 * arguments and accepts only known names; EnterPageDataSet joins the name to gameFolder without
 * checking its form again, and changes the process's current folder, so relative paths resolve
 * there afterwards.
 */
#include "app/page_data.h"

#include <unistd.h>

#include <algorithm>

#include "app/user_folder.h"
#include "core/machine.h"
#include "files/ini_file.h"

namespace {

bool KnownSet(std::string_view name) {
  if (name == OwnDataSet) return true;
  // With the 5 characters of "link-", only a name of 21 gets as far as the digits, where capitals
  // fail.
  if (!name.starts_with(LinkSetPrefix) || name.size() != LinkSetPrefix.size() + 16) return false;
  return std::all_of(name.begin() + static_cast<long>(LinkSetPrefix.size()), name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

bool TakePageDataSet(std::vector<std::string>* args, std::string* name, std::string* why) {
  name->clear();
  const auto given = std::find(args->begin(), args->end(), "--page-data");
  if (given == args->end()) return true;
  if (given + 1 == args->end()) {
    *why = "--page-data: give the data set to play";
    return false;
  }
  *name = *(given + 1);
  // Erasing invalidates given, so the name is copied out before.
  args->erase(given, given + 2);
  if (KnownSet(*name)) return true;
  *why = "--page-data: " + *name + " is none of the page's data sets";
  return false;
}

bool EnterPageDataSet(std::string_view gameFolder, std::string_view shipped, std::string_view name,
                      std::string* why) {
  if (name.empty()) return chdir(std::string(gameFolder).c_str()) == 0;
  const std::string folder = std::string(gameFolder) + "/" + std::string(name);
  if (name == OwnDataSet) {
    // Only the own set is filled here; a link's must already hold its initialisation file.
    if (!FillUserFolder(std::string(shipped), folder, why)) return false;
  } else if (!EntryExists(folder + "/" + std::string(DefaultIniFile))) {
    *why = "the shared mazes are no longer in this browser's storage: open their link again";
    return false;
  }
  if (chdir(folder.c_str()) == 0) return true;
  *why = "cannot enter " + folder;
  return false;
}
