#include "app/options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, ReadsEveryHarnessOption) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseCommandLine(
      {"--headless", "--keys", "k.txt", "--seed", "4294967295", "--trace=t.txt", "--shot",
       "350:a.png", "--shot", "end:b.png", "--until", "9000", "my.ini", "second.ini", "--mute"},
      &o, &error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.keysFile, "k.txt");
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.traceFile, "t.txt");
  ASSERT_EQ(o.shots.size(), 2u);
  EXPECT_EQ(o.shots[0].ms, 350);
  EXPECT_EQ(o.shots[0].path, "a.png");
  EXPECT_TRUE(o.shots[1].atEnd);
  EXPECT_EQ(o.untilMs, 9000);
  EXPECT_EQ(o.iniArgument, "my.ini");  // further names are ignored
  EXPECT_TRUE(o.window.mute);
}

TEST(Options, IniNameIsCutToEightyCharacters) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({std::string(100, 'x')}, &o, &error));
  EXPECT_EQ(o.iniArgument, std::string(80, 'x'));
}

TEST(Options, ErrorsNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* option;
  } cases[] = {
      {{"--frobnicate"}, "--frobnicate"}, {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},       {{"--seed"}, "--seed"},
      {{"--until", "soon"}, "--until"},   {{"--shot", "12"}, "--shot"},
      {{"--shot", "x:a.png"}, "--shot"},  {{"--shot", "12:"}, "--shot"},
      {{"--headless=yes"}, "--headless"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, &o, &error)) << c.option;
    EXPECT_EQ(error.rfind(c.option, 0), 0u) << error;
  }
}

TEST(Options, HelpHasOneLinePerOption) {
  std::string help = HelpText();
  for (const char* name : {"--headless", "--keys", "--seed", "--trace", "--shot", "--until",
                           "--mute", "--help", "--version"}) {
    std::size_t at = help.find(std::string("  ") + name);
    ASSERT_NE(at, std::string::npos) << name;
    std::size_t lineEnd = help.find('\n', at);
    EXPECT_GT(lineEnd - at, std::string(name).size() + 10) << name << " has no help text";
  }
}

}  // namespace
