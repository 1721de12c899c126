#include "platform/machine/keys_file.h"

#include <gtest/gtest.h>

namespace {

// Takes only the first length bytes, so an unused second byte can't upset a comparison: ESC gives
// {27}, UP gives {0, 72}.
std::vector<std::uint8_t> Bytes(const ScriptedKey& key) {
  return {key.press.bytes, key.press.bytes + key.press.length};
}

TEST(KeysFile, TokensGiveTheirBytes) {
  struct Case {
    const char* token;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"a", {97}},        {"A", {65}},       {"#", {35}},        {",", {44}},
               {"ESC", {27}},      {"ENTER", {13}},   {"SPACE", {32}},    {"TAB", {9}},
               {"BACKSPACE", {8}}, {"UP", {0, 72}},   {"DOWN", {0, 80}},  {"LEFT", {0, 75}},
               {"RIGHT", {0, 77}}, {"HOME", {0, 71}}, {"END", {0, 79}},   {"PGUP", {0, 73}},
               {"PGDN", {0, 81}},  {"INS", {0, 82}},  {"DEL", {0, 83}},   {"F1", {0, 59}},
               {"F10", {0, 68}},   {"code:0", {0}},   {"code:255", {255}}};
  for (const Case& c : cases) {
    ScriptedKey key{};
    ASSERT_TRUE(ParseKeyToken(c.token, &key)) << c.token;
    EXPECT_FALSE(key.isBreak);
    EXPECT_EQ(Bytes(key), c.bytes) << c.token;
    // What a recording writes reads back as the same press.
    ScriptedKey again{};
    std::string token = KeyToken(key.press);
    // ParseKeyToken takes a single token, so a press written with a space in it is left out of the
    // read-back.
    if (token.find(' ') == std::string::npos) {
      ASSERT_TRUE(ParseKeyToken(token, &again)) << token;
      EXPECT_EQ(Bytes(again), c.bytes) << token;
    }
  }
  ScriptedKey key{};
  ASSERT_TRUE(ParseKeyToken("BREAK", &key));
  EXPECT_TRUE(key.isBreak);
  // Names are matched whole and by case: "esc" and "UPP" fail where ESC and UP pass, and 256 is
  // one past the largest byte.
  for (const char* bad : {"esc", "code:256", "code:", "code:-1", "F11", "ab", "UPP"})
    EXPECT_FALSE(ParseKeyToken(bad, &key)) << bad;
}

TEST(KeysFile, ReadsTheExampleFile) {
  const char* text =
      "# a comment\r\n"
      "seed 12345\n"
      "0 ESC\n"
      "\n"
      "   \t \n"
      "3500 5\n"
      "4000\tUP  UP RIGHT\r\n"
      "9000 code:0 code:72\n"
      "12000 BREAK\n"
      "seed 7\n";
  KeysScript script;
  std::string error;
  ASSERT_TRUE(ParseKeysFile(text, "k.keys", &script, &error)) << error;
  EXPECT_EQ(script.seed, 7u);  // the last seed line counts
  // Each token becomes its own entry, in file order: 1 + 1 + 3 + 2 + 1 = 8, so RIGHT is at index 4
  // and BREAK at 7.
  ASSERT_EQ(script.keys.size(), 8u);
  EXPECT_EQ(script.keys[0].timeMs, 0);
  EXPECT_EQ(Bytes(script.keys[1]), std::vector<std::uint8_t>{'5'});
  EXPECT_EQ(script.keys[2].timeMs, 4000);
  EXPECT_EQ(Bytes(script.keys[4]), (std::vector<std::uint8_t>{0, 77}));
  EXPECT_EQ(Bytes(script.keys[5]), std::vector<std::uint8_t>{0});  // two single presses
  EXPECT_EQ(Bytes(script.keys[6]), std::vector<std::uint8_t>{72});
  EXPECT_TRUE(script.keys[7].isBreak);
}

TEST(KeysFile, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* where;
  } cases[] = {
      {"0 a\n100\n", "f:2:"},                   // a time line without a key
      {"500 a\n400 b\n", "f:2:"},               // time going backwards
      {"0 a\n\n10 esc\n", "f:3:"},              // unknown key name
      {"seed\n", "f:1:"},                       // seed without a number
      {"seed 4294967296\n", "f:1:"},            // seed out of range
      {"seed 12 13\n", "f:1:"},                 // extra field
      {"hello a\n", "f:1:"},                    // not a time
      {"-5 a\n", "f:1:"},                       // negative time
      {"  # indented comment\n", "f:1:"},       // '#' must be the first character
      {"0 a\n86400001 b\n", "f:2:"},            // past 24 hours of game time
      {"9000000000000000000 5\n", "f:1:"},      // far past
      {"99999999999999999999999 5\n", "f:1:"},  // past the clock itself
      {"0 a\n100 DOW\n200 b\n", "f:2:"},        // a bad line with lines after it
  };
  for (const Case& c : cases) {
    KeysScript script;
    std::string error;
    EXPECT_FALSE(ParseKeysFile(c.text, "f", &script, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
  }
}

TEST(KeysFile, ErrorsShowTheFileAndTokensAsOneShortLine) {
  KeysScript script;
  std::string error;
  EXPECT_FALSE(ParseKeysFile("0 \x1b]0;title\a\n", "k\nf", &script, &error));
  // The newline in the file name and the control bytes in the token must come out as visible
  // escapes.
  EXPECT_EQ(error, "k\\nf:1: unknown key \"\\x1b]0;title\\x07\"");
  EXPECT_FALSE(ParseKeysFile("0 a\n" + std::string(1 << 20, 'z') + "\n", "f", &script, &error));
  EXPECT_LT(error.size(), 120u);
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(KeysFile, TheLatestKeyIsAtTwentyFourHours) {
  KeysScript script;
  std::string error;
  ASSERT_TRUE(ParseKeysFile("0 a\n86400000 b\n", "f", &script, &error)) << error;
  EXPECT_EQ(script.keys.back().timeMs, MaxKeyTimeMs);
  EXPECT_FALSE(ParseKeysFile("86400001 b\n", "f", &script, &error));
  EXPECT_EQ(error,
            "f:1: time 86400001 is past 24 hours of game time (86400000 ms), the latest "
            "a key may be typed at");
}

// A last line without its line end is cut when it does not read, and in
// a recording (whose every line the recorder ends) whatever it says: what
// it gave is taken back, and the lines before it stand.
TEST(KeysFile, ACutLastLineIsLeftOut) {
  const std::string recording = "# flonkard recording\nseed 5\n0 ESC\n";
  struct Case {
    std::string text;
    std::size_t keys;
    std::optional<std::uint32_t> seed;
    const char* cut;  // nullptr: nothing was cut
  } cases[] = {
      {"0 ESC\n3500 DOW", 1, {}, "f:2:"},
      {"0 ESC\n3500 UP DOW", 1, {}, "f:2:"},
      {"0 ESC\n35", 1, {}, "f:2:"},
      {"0 ESC\n3500 5", 2, {}, nullptr},  // a hand-written last line without its end
      {"0 ESC\n3500 5\n", 2, {}, nullptr},
      {recording + "3500 U", 1, 5, "f:4:"},  // "UP" cut to a key of its own
      {recording + "seed 1", 1, 5, "f:4:"},
      {recording + "3500 UP\n", 2, 5, nullptr},
      {"# flonkard recording", 0, {}, nullptr},
  };
  for (const Case& c : cases) {
    KeysScript script;
    std::string error;
    ASSERT_TRUE(ParseKeysFile(c.text, "f", &script, &error)) << c.text << " -> " << error;
    EXPECT_EQ(script.keys.size(), c.keys) << c.text;
    EXPECT_EQ(script.seed, c.seed) << c.text;
    if (c.cut)
      EXPECT_EQ(
          script.cutEnd,
          std::string(c.cut) + " the file's end was cut off; it is played up to the line before")
          << c.text;
    else
      EXPECT_EQ(script.cutEnd, "") << c.text;
  }
}

}  // namespace
