// What the data check says about one file, each line with the line of the
// file it is about.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"

class CheckReport {
 public:
  CheckReport(std::string_view fileName, std::vector<std::string>* lines);
  // About the line that holds position of the file's data.
  void At(const TextFile& file, std::size_t position, std::string_view what);
  // About the line with this number (0: the file as a whole).
  void AtLine(int line, std::string_view what);
  // A line that says the game stops or refuses the file: always said,
  // however many others were, and not counted among them, so that the
  // check's verdict is never hidden behind a long list.
  void Verdict(int line, std::string_view what);
  int LineOf(const TextFile& file, std::size_t position);

 private:
  std::string name_;
  std::vector<std::string>* lines_;
  int said_ = 0;
  std::size_t countedTo_ = 0;
  int linesBefore_ = 0;
};

// Opens the file as the game does and says what is odd about the file as a
// whole: false when it cannot be read. A missing file is said, with what
// the game does then, unless whenMissing is empty.
bool OpenForCheck(TextFile& file, std::string_view name, CheckReport& report,
                  std::string_view whenMissing);

// Says what the game does with a number that it reads as something else
// than its text says; true when it was well formed.
bool CheckNumber(const TextFile& file, const NumberRead& number, CheckReport& report,
                 std::string_view what);

// Quotes outside text for a check line.
std::string Quoted(std::string_view text);
