// The page's data sets: each a folder in the game's folder in the
// browser's storage, with its own high scores. The shipped data plays in
// the game's folder itself; the player's own set, which the page's editor
// edits, in "mine", filled from the shipped data the first time; a set a
// share link brought in "link-" and its content's hash, so that the same
// mazes shared twice keep one table of high scores.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view OwnDataSet = "mine";
// A link's set is this and 16 hexadecimal digits.
constexpr std::string_view LinkSetPrefix = "link-";

// The page's own argument, --page-data NAME, taken off the arguments (the
// command line's parser never sees it): NAME, or empty for the shipped
// data. False with why for a name that is none of the page's sets.
bool TakePageDataSet(std::vector<std::string>* args, std::string* name, std::string* why);

// Makes the data set's folder in gameFolder the current one: "" is
// gameFolder itself; the own set is filled from shipped first.
bool EnterPageDataSet(std::string_view gameFolder, std::string_view shipped, std::string_view name,
                      std::string* why);
