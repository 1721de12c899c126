// A data set as a share link: the initialisation, figures and board files,
// and a game played on them when there is one, packed into text that an
// address can carry. The text starts with its version, and carries a
// checksum of what it packs, so that a link from another version of the
// game, or one cut short or changed on its way, is refused and said so;
// it never plays something other than what was shared.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/machine.h"

struct SharedData {
  std::string Ini;      // the initialisation file, opened as flonkard.ini
  std::string Figures;  // the files it names
  std::string Boards;
  std::string Recording;  // a game played on them, or empty
};

// The version this game writes and reads, before the first '.'.
constexpr int DataLinkVersion = 1;
// What a link may unpack to: each file as much as the game reads of one.
constexpr std::size_t MostSharedBytes = 4 * MaxFileBytes;

std::string DataLinkText(const SharedData& data);

// The names the shared initialisation file gives its files, each a name
// in the folder it is opened in.
struct SharedNames {
  std::string Figures;
  std::string Boards;
  std::string HighScores;
};

// The data set a link's text carries, or false with why in the player's
// words: a link of another version, a damaged one, one that would unpack
// to more than MostSharedBytes, one whose initialisation file names a file
// elsewhere than beside it, or whose files the game would not start on or
// would stop on. Sets the game's settings as the game reads them from the
// shared files.
bool ReadDataLink(std::string_view text, SharedData* data, SharedNames* names, std::string* why);

// The data set the game would read for iniArgument from the current folder
// (its initialisation file as it stands, or none), as a link would carry
// it; false with why when one of them cannot be read. Sets the game's
// settings as the game reads them.
bool SharedDataHere(std::string_view iniArgument, SharedData* data, std::string* why);

// Bytes in the address's own alphabet (letters, digits, '-' and '_', six
// bits each, no padding), and back: nothing for text with another
// character or with bits left over that no bytes gave.
std::string AddressText(std::string_view bytes);
std::optional<std::string> BytesOfAddressText(std::string_view text);
