// What the data check adds when a file was not found: the folder it was
// looked for in, and, for an initialisation file in another folder whose
// names are found beside it, what to type instead (the names in it are read
// from the current folder, as the game reads them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// lines as the check gave them; folder the current folder, which is the
// per-user game folder when userFolder. An initialisation file named with
// a folder was looked for in that folder. No lines when nothing was missing.
std::vector<std::string> WhereLookedLines(const std::vector<std::string>& lines,
                                          std::string_view iniArgument, const std::string& folder,
                                          bool userFolder = false);
