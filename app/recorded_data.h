// Which data files a recording was played with: a short fingerprint of the
// initialisation, board and figures files, written into the recording as a
// comment, so that a replay with other data refuses rather than playing a
// different game. The high-score file is left out: every game may change it,
// and a replay with other high scores is the same game.
#pragma once

#include <string>
#include <string_view>

// The fingerprint of the files the game would read for iniArgument (as for
// ReadIniFile), from the current folder: "ini HASH board HASH figures HASH",
// each HASH 16 hexadecimal digits of the file's bytes as the game reads
// them, or "missing". Leaves the game's state as at program start.
std::string DataFingerprint(std::string_view iniArgument);

// Whether a recording whose data line is recorded may play on the data
// whose fingerprint is current. False when a file differs, with "it was
// recorded with another board file" (or whichever differs) in *message; a
// recording without a data line, or with parts it does not know, plays.
bool RecordedDataMatches(std::string_view recorded, std::string_view current, std::string* message);

// The data line a run writes into its recording and checks a replayed one
// against: the fingerprint of the data for iniArgument when the run
// replays a recording that names its data (recorded, its data line) or
// records one, else empty. False with the line to say, naming keysFile,
// when the recording was made with other data: it is not replayed.
bool RunDataLine(std::string_view recorded, bool recording, std::string_view iniArgument,
                 std::string_view keysFile, std::string* data, std::string* refusal);
