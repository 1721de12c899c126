// What the editor needs to change a data file's bytes and leave the rest
// as it was: where the data the game reads ends, which line end the file
// uses, and where a line or the text of a number begins and ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The first Ctrl-Z, or the file's end: nothing after it is read.
std::size_t DataEnd(std::string_view bytes);

// The file's own line end, as its first line ends: CR LF, or CR alone; CR
// LF for a file with no line end yet.
std::string_view LineEndOf(std::string_view bytes);

// Where the line holding position begins.
std::size_t LineStart(std::string_view bytes, std::size_t position);

// The CR that ends the line holding position, or dataEnd.
std::size_t LineEnd(std::string_view bytes, std::size_t position, std::size_t dataEnd);

// Where the line after the one holding position begins (after its CR and a
// LF right after it), or dataEnd.
std::size_t NextLine(std::string_view bytes, std::size_t position, std::size_t dataEnd);

// Whether the data before end stops with a line end, so that text put at
// end starts a line of its own (an empty file does).
bool EndsLine(std::string_view bytes, std::size_t end);

// The end of the run of characters above blank that starts at start.
std::size_t TokenEnd(std::string_view bytes, std::size_t start, std::size_t dataEnd);

// How many bytes a and b have in common at their start, and at their end
// (of what is left after the start).
std::size_t CommonStart(std::string_view a, std::string_view b);
std::size_t CommonEnd(std::string_view a, std::string_view b, std::size_t start);

// bytes with [from, to) given as text.
std::string Replaced(std::string_view bytes, std::size_t from, std::size_t to,
                     std::string_view text);

// A span of the file and the number the game reads there.
struct NumberSpan {
  std::size_t Start = 0;  // the data's end when the data ended before it
  std::size_t End = 0;
  int Value = 0;
  bool WellFormed = false;
};

struct TextFile;
// Reads a number as the game does, from where file stands, and where its
// whole text lies.
NumberSpan ReadNumberSpan(TextFile& file);
