/*
 * Checks how command-line arguments become an Options value, what is said when they are refused,
 * and what the help text promises. Most tests give ParseCommandLine a list of arguments with a
 * fresh Options and error string, then look at the fields or at the error. Error texts are
 * compared from their first character, so the option or argument at fault has to lead the message.
 * The help tests search the text by its layout of line breaks and two-space indents, so changing
 * that layout in HelpText breaks them.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>

#include "core/machine.h"

namespace {

TEST(Options, ReadsEveryHarnessOption) {
  Options o;
  std::string error;
  // Values are given both as the next argument and after "=", and --shot appears twice to show
  // that shots add up in the order given. The seed is the largest 32-bit unsigned number; one more
  // is refused in ErrorsNameTheOption.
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
  // "end" in place of a time sets a flag of its own, so a shot at the end needs no special value
  // in ms.
  EXPECT_TRUE(o.shots[1].atEnd);
  EXPECT_EQ(o.untilMs, 9000);
  EXPECT_EQ(o.iniArgument, "my.ini");  // further names are ignored
  EXPECT_TRUE(o.window.mute);
}

TEST(Options, IniNameIsCutToEightyCharacters) {
  Options o;
  std::string error;
  // A name that is too long is no error: parsing succeeds and the first 80 of the 100 characters
  // are kept.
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
    // rfind with position 0 can match only at the very start, so this is a prefix test: the
    // message must begin with the option, not just mention it.
    EXPECT_EQ(error.rfind(c.option, 0), 0u) << error;
  }
}

TEST(Options, HelpHasOneLinePerOption) {
  std::string help = HelpText();
  for (const char* name : {"--headless", "--keys", "--seed", "--trace", "--shot", "--until",
                           "--mute", "--help", "--version"}) {
    // The two spaces in front pick out the option's own entry, not a mention of it in another
    // option's text.
    std::size_t at = help.find(std::string("  ") + name);
    ASSERT_NE(at, std::string::npos) << name;
    std::size_t lineEnd = help.find('\n', at);
    // The length counts from the two-space indent. For "--keys", 6 characters long, the line must
    // exceed 16, which leaves at least 9 characters after the indent and the name.
    EXPECT_GT(lineEnd - at, std::string(name).size() + 10) << name << " has no help text";
  }
}

// Covers short forms, a lone "-" taken as a name, and "--" ending the options. In the last case of
// the table "--version" is a second name after "x.ini", so it is ignored and does not ask for the
// version.
TEST(Options, CommonConventions) {
  struct Case {
    std::vector<std::string> args;
    bool help, version;
    std::string ini;
  } cases[] = {
      {{"-h"}, true, false, ""},
      {{"-V"}, false, true, ""},
      {{"--", "-h"}, false, false, "-h"},  // after "--" everything is a name
      {{"--", "--help", "-V"}, false, false, "--help"},
      {{"-"}, false, false, "-"},
      {{"x.ini", "--", "--version"}, false, false, "x.ini"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(c.args, &o, &error)) << c.args[0] << ": " << error;
    EXPECT_EQ(o.showHelp, c.help) << c.args[0];
    EXPECT_EQ(o.showVersion, c.version) << c.args[0];
    EXPECT_EQ(o.iniArgument, c.ini) << c.args[0];
  }
  Options o;
  std::string error;
  ASSERT_TRUE(
      ParseCommandLine({"--seed=12", "--volume", "30", "--until=5", "--headless"}, &o, &error))
      << error;
  // These values are checked before the failing calls below, which are given the same Options
  // again.
  EXPECT_EQ(o.seed, 12u);
  EXPECT_EQ(o.window.volume, 30);
  EXPECT_EQ(o.untilMs, 5);
  EXPECT_FALSE(ParseCommandLine({"-x"}, &o, &error));
  EXPECT_EQ(error, "-x: unknown option (see --help)");
  EXPECT_FALSE(ParseCommandLine({"-h=1"}, &o, &error));
  // The short form is reported under its long name, so "-h=1" is answered with "--help".
  EXPECT_EQ(error, "--help: takes no value");
  std::string help = HelpText();
  EXPECT_NE(help.find("  --help, -h "), std::string::npos) << help;
  EXPECT_NE(help.find("  --version, -V "), std::string::npos) << help;
}

// An argument is shown with its control bytes escaped and cut short, so
// that the message is one short line whatever was typed.
TEST(Options, ErrorsShowArgumentsAsOneShortLine) {
  // Control characters are escaped byte by byte, including U+009B, which is the two bytes c2 9b in
  // UTF-8, while the printable é (c3 a9) stays as typed. The literal is split after \x9b because a
  // hex escape takes in every hex digit that follows and would swallow the "31".
  struct Case {
    std::string arg;
    std::string error;
  } cases[] = {
      {"--x\nflonkard: fake second line",
       "--x\\nflonkard: fake second line: unknown option (see --help)"},
      {"--\x1b[2J\a\r", "--\\x1b[2J\\x07\\r: unknown option (see --help)"},
      {"--\xc2\x9b"
       "31m",
       "--\\xc2\\x9b31m: unknown option (see --help)"},
      {"--caf\xc3\xa9", "--caf\xc3\xa9: unknown option (see --help)"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine({c.arg}, &o, &error));
    EXPECT_EQ(error, c.error);
  }
  Options o;
  std::string error;
  // 64 << 20 is 67,108,864 characters. The message must stay under 100, keep the start of the
  // argument and mark the cut with "..." before the reason.
  EXPECT_FALSE(ParseCommandLine({"--" + std::string(64 << 20, 'y')}, &o, &error));
  EXPECT_LT(error.size(), 100u);
  EXPECT_EQ(error.rfind("--yyy", 0), 0u);
  EXPECT_NE(error.find("...: unknown option"), std::string::npos) << error;
}

// The help ends with every exit code the program has, each on a line of
// its own with what it means.
TEST(HelpText, EndsWithEveryExitCode) {
  const std::string help = HelpText();
  const std::size_t codes = help.find("\nExit codes:\n");
  ASSERT_NE(codes, std::string::npos) << help;
  // Searching onward from the heading shows that the exit codes come after the last option.
  EXPECT_EQ(help.find("\n  --", codes), std::string::npos) << "options after the exit codes";
  for (const int code : {ExitDone, ExitFailure, ExitBadCommandLine, ExitStopped, ExitBreak}) {
    // The line break and indent before the number and the space after it make the match exact:
    // looking for 1 finds neither 10 nor 21.
    const std::string line = "\n  " + std::to_string(code) + " ";
    EXPECT_NE(help.find(line, codes), std::string::npos) << "exit code " << code;
  }
}

}  // namespace
