/*
 * Collects the data check's findings as "name:line: what" in a list that the caller owns and must
 * keep alive as long as the report. OpenForCheck comes first: it loads the text, reports oddities
 * of the whole file and cuts the data at its end mark. Later findings give positions in that text,
 * which CheckReport turns into line numbers.
 */
#include "files/check_report.h"

#include <algorithm>

#include "core/shown_text.h"
#include "core/state.h"

namespace {

// A file full of problems says the first ones and passes over the rest,
// except for the verdict.
constexpr int MostLinesPerFile = 200;

}  // namespace

CheckReport::CheckReport(std::string_view fileName, std::vector<std::string>* lines)
    : name_(ShownText(fileName)), lines_(lines) {}

int CheckReport::LineOf(const TextFile& file, std::size_t position) {
  position = std::min(position, file.Data.size());
  if (position < countedTo_) {
    countedTo_ = 0;
    linesBefore_ = 0;
  }
  linesBefore_ +=
      static_cast<int>(std::count(file.Data.begin() + static_cast<std::ptrdiff_t>(countedTo_),
                                  file.Data.begin() + static_cast<std::ptrdiff_t>(position), '\r'));
  countedTo_ = position;
  return linesBefore_ + 1;
}

void CheckReport::At(const TextFile& file, std::size_t position, std::string_view what) {
  AtLine(LineOf(file, position), what);
}

void CheckReport::AtLine(int line, std::string_view what) {
  ++said_;
  // The first 200 findings are written, the 201st becomes the closing note, and later ones are
  // just counted.
  if (said_ > MostLinesPerFile + 1) return;
  if (said_ == MostLinesPerFile + 1) {
    lines_->push_back(name_ + ":" + std::to_string(line) + ": and more; the check stops here");
    return;
  }
  lines_->push_back(name_ + ":" + std::to_string(line) + ": " + std::string(what));
}

void CheckReport::Verdict(int line, std::string_view what) {
  lines_->push_back(name_ + ":" + std::to_string(line) + ": " + std::string(what));
}

bool OpenForCheck(TextFile& file, std::string_view name, CheckReport& report,
                  std::string_view whenMissing) {
  file.Data.clear();
  file.Position = 0;
  std::string why;
  FileRead outcome = FileRead::Missing;
  if (FileExists(name)) outcome = ReadDataFile(name, &file.Data, &why);
  if (outcome == FileRead::Missing) {
    if (!whenMissing.empty()) report.AtLine(0, "not found: " + std::string(whenMissing));
    return false;
  }
  if (outcome == FileRead::NotRegular) {
    report.AtLine(0, "not a regular file: the game takes it as missing");
    return false;
  }
  if (outcome == FileRead::Refused) {
    report.AtLine(0, "cannot be read (" + why + "): the game takes it as missing");
    return false;
  }
  if (file.Data.size() == MaxFileBytes)
    report.AtLine(0, std::string(MaxFileSize) + " or more: the game reads only the first " +
                         std::string(MaxFileSize));
  std::size_t end = file.Data.find(EndOfData);
  // Reported before the cut, and only when something other than blanks or control characters
  // follows the mark. The resize drops the mark itself as well.
  if (end != std::string::npos) {
    if (std::any_of(file.Data.begin() + static_cast<std::ptrdiff_t>(end) + 1, file.Data.end(),
                    [](char c) { return !IsBlankOrControl(c); }))
      report.At(file, end, "the data ends at this Ctrl-Z: what follows it is not read");
    file.Data.resize(end);
  }
  // Runs after the cut, so an LF beyond the end mark is not reported. The first lone LF stands for
  // all of them.
  for (std::size_t lf = file.Data.find('\n'); lf != std::string::npos;
       lf = file.Data.find('\n', lf + 1)) {
    if (lf == 0 || file.Data[lf - 1] != '\r') {
      report.At(file, lf,
                "a line ends in LF alone: only CR ends a line, so the game reads on into the next");
      break;
    }
  }
  return true;
}

bool CheckNumber(const TextFile& file, const NumberRead& number, CheckReport& report,
                 std::string_view what) {
  std::string subject(what);
  // Tested before WellFormed, so that data that has run out is called missing rather than
  // malformed.
  if (number.Start >= file.Data.size()) {
    report.At(file, number.Start, subject + " is missing: the data ends, so it reads as 0");
    return false;
  }
  if (!number.WellFormed) {
    report.At(file, number.Start,
              subject + " " + Quoted(number.Text) + " is not a whole number: it reads as 0");
    return false;
  }
  // A number may be written signed or unsigned: 40000 held as -25536 passes, because the cast
  // gives 40000 again. One that does not fit is reported but still returns true, since its text
  // was well formed.
  if (number.Written != number.Value && number.Written != static_cast<std::uint16_t>(number.Value))
    report.At(file, number.Start,
              subject + " " + number.Text + " does not fit in 16 bits: it reads as " +
                  std::to_string(number.Value));
  return true;
}

std::string Quoted(std::string_view text) {
  return "\"" + ShownText(text, 60) + "\"";
}
