// A table of cases run as tests of their own: each case in a fresh
// fixture, named by what it tries. Over a table Cases of Case,
//   using Name = CaseTest<Fixture, Case>;
//   TEST_P(Name, Case) { const Case& c = GetParam(); ... }
//   INSTANTIATE_TEST_SUITE_P(Fixture, Name, ::testing::ValuesIn(Cases), NamedByWhat());
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

template <typename Fixture, typename Case>
class CaseTest : public Fixture, public ::testing::WithParamInterface<Case> {};

// Text as a test name: its letters and digits, each run of anything else
// one underscore, and "minus" for a leading "-".
inline std::string TestName(std::string_view text) {
  std::string name = text.starts_with('-') ? "minus" : "";
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

// Names each case by its what.
struct NamedByWhat {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return TestName(info.param.what);
  }
};

// Names each case by its number.
struct NamedByNumber {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return TestName(std::to_string(info.param));
  }
};
