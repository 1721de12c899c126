// The reading rules every data file shares: lines end at CR (a LF right
// after it belongs to the line end, a LF anywhere else is an ordinary
// character), and the data ends at the end of the file or at the first
// Ctrl-Z. The files are small, so a file is read whole when it is opened;
// no format needs more than a few hundred kB, so the data also ends after
// MaxFileBytes, however long the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/machine.h"

constexpr char EndOfData = 26;  // Ctrl-Z

// Blanks, tabs, line ends and every other control code: what the readers
// pass over in front of a name or a number.
constexpr bool IsBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

struct TextFile {
  std::string Data;  // everything before the first Ctrl-Z
  std::size_t Position = 0;
};

// Opens the file under the first 79 characters of name and reads it.
// False when it is missing, is not a regular file (a folder, a FIFO, a
// device) or cannot be read (no permission); *outcome tells which, and
// *why the system's reason for a file that cannot be read.
bool OpenTextFile(TextFile& file, std::string_view name, FileRead* outcome = nullptr,
                  std::string* why = nullptr);

// Files the readers take from memory in place of the disk: an editor's
// unsaved documents, read and checked exactly as the game will read them
// once they are saved. A file is held under the name it is opened by (the
// first 79 characters), and FileExists sees an entry of that name. The
// bytes are not copied: they must last until the files are released.
void HoldFile(std::string_view name, std::string_view bytes);
void ReleaseHeldFiles();
// Whether name is held, and the held file given new bytes, kept until the
// files are released (a game played on held data saves its high scores
// there, never on disk).
bool FileIsHeld(std::string_view name);
void ReplaceHeldFile(std::string_view name, std::string bytes);

// Reads a data file, held or on disk, as the game opens it: under the first
// 79 characters of name, at most MaxFileBytes of it.
FileRead ReadDataFile(std::string_view name, std::string* data, std::string* why);

// The bytes of a file as the readers take them: up to the first Ctrl-Z.
TextFile TextOf(std::string bytes);

// The characters up to the line end or the end of the data, at most max;
// the line end itself stays unread.
std::string ReadString(TextFile& file, std::size_t max);

// Passes over blanks, control characters and line ends, then reads one
// whole number: an optional sign and decimal digits (at most 2^31 - 1) or
// "$" and hexadecimal digits (at most 32 bits). Gives the low 16 bits;
// malformed text and the end of the data give 0.
std::int16_t ReadNumber(TextFile& file);

// ReadNumber with what it saw, for the data check.
struct NumberRead {
  std::int16_t Value;    // what ReadNumber gives
  std::size_t Start;     // where the number's text begins
  std::string Text;      // the text as read (at most 32 characters)
  bool WellFormed;       // false: read as 0
  std::int64_t Written;  // the value the text gives, when well formed
};
NumberRead ReadNumberText(TextFile& file);

// Passes over the rest of the line and its line end.
void SkipLine(TextFile& file);

// True when nothing of the data is left; passes over nothing.
bool AtEnd(const TextFile& file);

// True when an entry of that name (its first 50 characters) exists, a
// folder or a device included.
bool FileExists(std::string_view name);

// The value as a high-score line: decimal digits, then CR LF.
std::string NumberLine(std::uint16_t value);
