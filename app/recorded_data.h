// Which data files a recording was played with: a short fingerprint of the
// initialisation, board and figures files, written into the recording as a
// comment with the folder they were read in, so that a replay with other
// data refuses rather than playing a different game, and says where each
// came from. The high-score file is left out: every game may change it, and
// a replay with other high scores is the same game.
#pragma once

#include <string>
#include <string_view>

// The fingerprint of the files the game would read for iniArgument (as for
// ReadIniFile), from the current folder: "ini HASH board HASH figures HASH",
// each HASH 16 hexadecimal digits of the file's bytes as the game reads
// them, or "missing"; then " folder FOLDER" when folder (the current
// folder as the player reads it) is given. Leaves the game's state as at
// program start.
std::string DataFingerprint(std::string_view iniArgument, std::string_view folder = {});

// The data line a run writes into its recording and checks a replayed one
// against: the fingerprint of the data for iniArgument (folder as for
// DataFingerprint) when the run replays a recording that names its data
// (recorded, its data line) or records one, else empty. False with the
// line to say, naming keysFile, when the recording was made with other
// data: it is not replayed. The line names the file that differs or is
// missing, the folder it was looked for in and the folder the recording
// was made in, when folder and the recording give them.
bool RunDataLine(std::string_view recorded, bool recording, std::string_view iniArgument,
                 std::string_view keysFile, std::string_view folder, std::string* data,
                 std::string* refusal);
