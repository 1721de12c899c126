// Small data files for the editor's tests, written out in full so that a
// case shows every byte it expects.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

// A board of walls round a floor of corridors, as 22 rows each ended by eol.
inline std::string OpenBoard(std::string_view eol = "\r\n") {
  std::string rows;
  for (int y = 1; y <= 22; ++y) {
    std::string row = y == 1 || y == 22 ? std::string(39, '#') : "#" + std::string(37, ' ') + "#";
    rows += row + std::string(eol);
  }
  return rows;
}

// The text with the character at (column, row) of a board whose first row
// begins at offset first made c; rows of 39 characters and eol line ends.
inline std::string WithCharAt(std::string text, std::size_t first, int column, int row, char c,
                              std::size_t eol = 2) {
  text[first + static_cast<std::size_t>(row - 1) * (39 + eol) +
       static_cast<std::size_t>(column - 1)] = c;
  return text;
}

// Whether an edit gave the bytes expected, after: none and a reason when
// after is empty (a refusal). True when there are bytes to look at further.
inline bool GaveBytes(const std::optional<std::string>& got, const std::string& why,
                      const std::string& after) {
  if (after.empty()) {
    EXPECT_FALSE(got.has_value());
    EXPECT_FALSE(why.empty());
    return false;
  }
  EXPECT_TRUE(got.has_value()) << why;
  if (!got) return false;
  EXPECT_EQ(*got, after);
  return true;
}
