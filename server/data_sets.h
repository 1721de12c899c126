// The data sets runs are ranked by: the shipped one the server starts
// with, and those players send from the editor, each known by the
// fingerprint a recording's data line gives of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/replay_job.h"

// "INI-BOARD-FIGURES": the three files' hashes as the game takes them.
std::string FingerprintOf(const DataFiles& files);
// The same from a recording's data line ("ini H board H figures H");
// empty when the line does not name all three.
std::optional<std::string> FingerprintOfDataLine(std::string_view line);
// Whether text has the form of a fingerprint.
bool IsFingerprint(std::string_view text);

// The data set in folder, as the game would read it from there: the
// initialisation file flonkard.ini and the two files it names. False with
// the reason when one cannot be read.
bool ReadDataFolder(const std::string& folder, DataFiles* files, std::string* why);
