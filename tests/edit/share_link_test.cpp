// Share links: a data set and a game played on it come back byte for byte
// from the link's text, and a link of another version, a damaged one, one
// too large or one whose data would not play is refused with words that
// say which, never read as something else.
#include "edit/share_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "edit/deflate.h"
#include "support/game_test.h"
#include "support/scratch.h"

namespace {

// Packs data sets with DataLinkText, reads them back with ReadDataLink, and expects either the
// same bytes or a refusal whose words name the reason. A link is a version, a dot and address
// text, which holds the unpacked size, a checksum and a deflated stream. Damage is tried on real
// links by cutting and changing characters; Forged builds links whose size, checksum or stream do
// not agree, and Refusal gives the reason for a link that must not be read. The last test takes a
// data set from a folder instead of from a link.
std::string Shipped(const char* name) {
  return ReadWholeFile(std::string(FLONKARD_DATA_DIR) + "/" + name);
}

// Gives the text back unchanged when there is no match, so each use relies on what the shipped
// file or the link holds.
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// In the order settings, figures, boards and recording. The empty last one means that no game goes
// with the data.
SharedData ShippedData() {
  return {Shipped("flonkard.ini"), Shipped("figures.dat"), Shipped("board.dat"), ""};
}

class ShareLink : public GameTest {};

// The shipped data, one board changed, a game played on it, and files the
// game reads otherwise than they look.
TEST_F(ShareLink, GivesBackEveryByteOfWhatItCarries) {
  SharedData edited = ShippedData();
  // One character for another, so the length stays the same and only the content can give a mix-up
  // away.
  edited.Boards[edited.Boards.find('#', 200)] = ' ';
  SharedData played = ShippedData();
  // Mixes CR LF with LF alone on purpose, so that any tidying of line ends on the way would show.
  played.Recording = "# flonkard recording\r\nseed 7\n100 down\n";
  SharedData odd = ShippedData();
  odd.Ini = "NUMBER OF LEVELS\n2\n";  // LF alone: the game reads one long line
  odd.Boards = ReplaceFirst(odd.Boards, "\r\n", "\r") + "\x1a" + "after the end";
  SharedData noIni = ShippedData();
  noIni.Ini.clear();
  const struct {
    const char* what;
    SharedData data;
  } cases[] = {{"the shipped data", ShippedData()},
               {"one board edited", edited},
               {"with a recording", played},
               {"files read otherwise than they look", odd},
               {"an empty initialisation file", noIni}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const std::string text = DataLinkText(test.data);
    EXPECT_TRUE(text.starts_with("1."));
    // The letters, digits, "-" and "_" of the address text, with "." added for the one after the
    // version.
    EXPECT_EQ(text.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.", 0),
              std::string::npos);
    SharedData back;
    SharedNames names;
    std::string why;
    ASSERT_TRUE(ReadDataLink(text, &back, &names, &why)) << why;
    EXPECT_EQ(back.Ini, test.data.Ini);
    EXPECT_EQ(back.Figures, test.data.Figures);
    EXPECT_EQ(back.Boards, test.data.Boards);
    EXPECT_EQ(back.Recording, test.data.Recording);
    // None of the cases names a file in a way the game reads, so the default names must come back,
    // even from empty settings.
    EXPECT_EQ(names.Figures, "figures.dat");
    EXPECT_EQ(names.Boards, "board.dat");
    EXPECT_EQ(names.HighScores, "highscor.dat");
  }
}

TEST(AddressText, GivesBackAnyBytesAndRefusesTextNoBytesGive) {
  // Lengths 0, 1, 2, 3 and 5 cover each remainder by three, and so each way the last group of
  // characters can end. The strings with a zero byte give their length, as they would otherwise
  // stop at it.
  for (const std::string& bytes : {std::string(), std::string("\0", 1), std::string("\xff\xfe"),
                                   std::string("abc"), std::string("\x00\x10\x83\x10\x51", 5)}) {
    const std::optional<std::string> back = BytesOfAddressText(AddressText(bytes));
    ASSERT_TRUE(back.has_value()) << AddressText(bytes);
    EXPECT_EQ(*back, bytes);
  }
  // Sixteen bits in groups of six, filled up with zeros: 111110, 111111 and 111100 are 62, 63 and
  // 60, which are "-", "_" and "8".
  EXPECT_EQ(AddressText("\xfb\xff"), "-_8");
  // One character is six bits, no byte; "AB" leaves bits no byte gave.
  for (const char* text : {"A", "AB", "AAA+", "AA=", "AA AA"})
    EXPECT_FALSE(BytesOfAddressText(text).has_value()) << text;
}

TEST_F(ShareLink, NamesTheFilesAsTheSharedSettingsNameThem) {
  SharedData data = ShippedData();
  // Leaves out the key for the figures, so one default name is seen beside two given ones.
  data.Ini = "MAZE FILE\r\nmine.dat\r\nHIGH SCORE FILE\r\nmine.hi\r\n";
  SharedData back;
  SharedNames names;
  std::string why;
  ASSERT_TRUE(ReadDataLink(DataLinkText(data), &back, &names, &why)) << why;
  EXPECT_EQ(names.Boards, "mine.dat");
  EXPECT_EQ(names.Figures, "figures.dat");
  EXPECT_EQ(names.HighScores, "mine.hi");
}

// A link's text as it would be, whatever it carries: the version, the
// unpacked size, the checksum and a stream, each as the test wants it.
std::string Forged(const std::string& version, std::uint64_t size, std::uint32_t crc,
                   const std::string& stream) {
  std::string bytes;
  // Seven bits to a byte, the lowest first: 300 becomes 0xac 0x02. The loop tests at its end so
  // that a size of zero still gives one byte.
  do {
    const auto low = static_cast<unsigned char>(size & 0x7fU);
    size >>= 7U;
    // The size is already shifted here, so the high bit says whether another byte follows.
    bytes += static_cast<char>(size != 0 ? (low | 0x80U) : low);
  } while (size != 0);
  // Lowest byte first, so 0x352441c2 is written as c2 41 24 35.
  for (unsigned shift = 0; shift < 32; shift += 8)
    bytes += static_cast<char>((crc >> shift) & 0xffU);
  bytes += stream;
  return version + "." + AddressText(bytes);
}

std::string Refusal(const std::string& text) {
  SharedData data;
  SharedNames names;
  std::string why;
  // An EXPECT, as an ASSERT cannot be used in a function that returns a value. Only the start of
  // the link is printed, because a whole one is long.
  EXPECT_FALSE(ReadDataLink(text, &data, &names, &why)) << "read: " << text.substr(0, 40);
  return why;
}

TEST_F(ShareLink, RefusesALinkOfAnotherVersionOrDamagedOnItsWay) {
  const std::string good = DataLinkText(ShippedData());
  // Without the "1." in front, so that the cases can put another version, or none, before the same
  // data.
  const std::string payload = good.substr(2);
  // Holds a part of the reason, enough to tell the refusals apart. Where a cut may be noticed at
  // more than one stage, only "damaged" is asked for.
  const struct {
    const char* what;
    std::string text;
    const char* said;
  } cases[] = {
      {"nothing", "", "damaged: it does not start with its version"},
      {"no version", payload, "damaged: it does not start with its version"},
      {"a version with no number", "." + payload, "damaged: it does not start with its version"},
      {"a later version", "2." + payload, "of version 2, and this game reads links of version 1"},
      {"an earlier version", "0." + payload,
       "of version 0, and this game reads links of version 1"},
      {"the version and nothing after it", "1.", "damaged: it is cut short"},
      {"cut to its first characters", good.substr(0, 8), "damaged"},
      {"cut by half", good.substr(0, good.size() / 2), "damaged"},
      {"its last character lost", good.substr(0, good.size() - 1), "damaged"},
      {"a character an address changes", ReplaceFirst(good, "A", "+"),
       "characters no share link has"},
      {"a blank in it", good.substr(0, 20) + " " + good.substr(20), "characters no share link has"},
      {"characters added at the end", good + "AAAA", "damaged"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_NE(Refusal(test.text).find(test.said), std::string::npos) << Refusal(test.text);
  }
}

TEST_F(ShareLink, RefusesEveryLinkWithOneCharacterChanged) {
  const std::string good = DataLinkText(ShippedData());
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  // Starts after the version and its dot, since a change there is another kind of refusal.
  for (std::size_t at = 2; at < good.size(); ++at) {
    std::string changed = good;
    // Moves the character on by 1 to 63 places of 64, so it is never the same one and stays within
    // the alphabet. At position 2 the step is 3, and an "A" becomes a "D"; at 62 it is 63, and the
    // "A" becomes "_".
    changed[at] = alphabet[(alphabet.find(good[at]) + 1 + at % 63) % 64];
    SharedData data;
    SharedNames names;
    std::string why;
    ASSERT_FALSE(ReadDataLink(changed, &data, &names, &why)) << "changed at " << at;
    ASSERT_NE(why.find("damaged"), std::string::npos) << why;
  }
}

TEST_F(ShareLink, BoundsWhatALinkUnpacksTo) {
  // The size said, a CRC, and the stream.
  const std::string small = "abc";
  // "abc" unpacks to three bytes, so a stated size of 2 is one too few and 4 one too many. The
  // last case states the right size and the CRC-32 of "abc", so it passes those checks and is
  // refused only when the files are taken apart.
  const struct {
    const char* what;
    std::string text;
    const char* said;
  } cases[] = {
      {"more than any data set, as it says", Forged("1", MostSharedBytes + 1, 0, Deflate(small)),
       "it would unpack to more than 16 MiB"},
      {"more than it says", Forged("1", 2, 0, Deflate(small)), "unpacks to more than it says"},
      {"less than it says", Forged("1", 4, 0, Deflate(small)), "not what was shared"},
      {"a stream that is none", Forged("1", 3, 0, "\x07"), "cannot be unpacked"},
      {"its files in no order it has", Forged("1", 3, 0x352441c2U, Deflate(small)),
       "its files do not read"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const std::string why = Refusal(test.text);
    EXPECT_NE(why.find(test.said), std::string::npos) << why;
  }
}

TEST_F(ShareLink, RefusesDataThatNamesFilesElsewhereOrThatDoesNotPlay) {
  // Takes a pointer to the member to replace, so one function serves settings and boards alike.
  // DataLinkText packs the bytes without objecting, which leaves the refusal to the reading side.
  const auto with = [](std::string SharedData::*file, const std::string& bytes) {
    SharedData data = ShippedData();
    data.*file = bytes;
    return DataLinkText(data);
  };
  const std::string board = Shipped("board.dat");
  // The case of one file for two names only the figures: board.dat is already the boards' default
  // name, so the clash is with a name the settings never mention.
  const struct {
    const char* what;
    std::string text;
    const char* said;
  } cases[] = {
      {"a board file in another folder", with(&SharedData::Ini, "MAZE FILE\r\n../board.dat\r\n"),
       "name a file that is not beside them (../board.dat)"},
      {"a high-score file by its whole path",
       with(&SharedData::Ini, "HIGH SCORE FILE\r\n/flonkard/highscor.dat\r\n"),
       "not beside them (/flonkard/highscor.dat)"},
      {"the settings as a data file", with(&SharedData::Ini, "FIGURES FILE\r\nflonkard.ini\r\n"),
       "not beside them (flonkard.ini)"},
      {"one file for two", with(&SharedData::Ini, "FIGURES FILE\r\nboard.dat\r\n"),
       "one file for two of the game's files (board.dat)"},
      {"no boards", with(&SharedData::Boards, ""), "does not play: board.dat:"},
      {"a board count past the boards there are",
       with(&SharedData::Boards, ReplaceFirst(board, "8 mazes", "9 mazes")),
       "does not play: board.dat:"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const std::string why = Refusal(test.text);
    EXPECT_NE(why.find(test.said), std::string::npos) << why;
  }
}

TEST_F(ShareLink, TakesTheDataSetTheGameWouldReadHere) {
  const ScratchFolder scratch("share");
  // The high scores are left out, as a data set can be shared without them.
  scratch.CopyIn(FLONKARD_DATA_DIR, {"flonkard.ini", "figures.dat", "board.dat"});
  scratch.Write("other.ini", "MAZE FILE\r\n../board.dat\r\n");
  // Nothing writes lost.dat, so these settings name a file that would be in the right place but is
  // not there.
  scratch.Write("lost.ini", "MAZE FILE\r\nlost.dat\r\n");
  // Declared after the scratch folder and so destroyed before it.
  const InFolder in(scratch.Folder());
  SharedData data;
  std::string why;
  // An empty name stands for the usual settings file, flonkard.ini.
  ASSERT_TRUE(SharedDataHere("", &data, &why)) << why;
  EXPECT_EQ(data.Ini, Shipped("flonkard.ini"));
  EXPECT_EQ(data.Figures, Shipped("figures.dat"));
  EXPECT_EQ(data.Boards, Shipped("board.dat"));

  // Refused for the name alone, with the same rule as on reading a link, so a set that no one
  // could open is not shared.
  EXPECT_FALSE(SharedDataHere("other.ini", &data, &why));
  EXPECT_NE(why.find("../board.dat, which is not beside them"), std::string::npos) << why;
  EXPECT_FALSE(SharedDataHere("lost.ini", &data, &why));
  EXPECT_EQ(why, "lost.dat is missing");
}

}  // namespace
