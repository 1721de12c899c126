// The folders the program makes and reads for the player: the settings'
// folder, the per-user game folder filled from the shipped data, the
// screenshots' folder. On Windows through the system's own calls with the
// full path's long form: mingw's listing reads another folder (the current
// one) in place of one whose full path passes 260 characters, and its
// calls take no longer path.
#pragma once

#include <string>
#include <vector>

// Makes the folder and those it is in that are not there yet. False, with
// the system's reason in *why, when it is not a folder afterwards.
bool MakeFolders(const std::string& folder, std::string* why);

// The regular files of a folder, by name (its folders left out). False,
// with the system's reason in *why, when the folder cannot be read.
bool FilesInFolder(const std::string& folder, std::vector<std::string>* names, std::string* why);
