/*
 * Checks how text data is read as numbers, strings and lines, and how files are opened and looked
 * up by name. Most tests build a TextFile in memory and read it from front to back, each call
 * going on where the one before it stopped. ReadString stops in front of a line end and SkipLine
 * takes it, so a loop over lines needs both. The later tests put real files in a scratch folder to
 * check where the data ends, how long names are cut and which kinds of entry are refused.
 */
#include "files/text_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/system_calls.h"
#include "tests/files/file_test_support.h"

namespace {

// Reading starts at the first character, and no disk is involved.
TextFile FileOf(std::string data) {
  return TextFile{std::move(data), 0};
}

struct NumberCase {
  const char* text;
  std::int16_t value;
};

TEST(ReadNumber, ReadsTheFirstNumberInEveryForm) {
  // The value is the low half of a 32-bit number, read as signed: 70000 - 65536 = 4464, and
  // 2147483647 is $7FFFFFFF, whose low half $FFFF is -1. A decimal one higher no longer fits and
  // gives 0, while hex may use all 32 bits.
  const NumberCase cases[] = {{"42", 42},
                              {"$1F", 31},
                              {"$1f", 31},
                              {"+7", 7},
                              {"-3", -3},
                              {"-$10", -16},
                              // Only the low 16 bits count.
                              {"70000", 4464},
                              {"65535", -1},
                              {"-1", -1},
                              {"$FFFFFFFF", -1},
                              {"$12345678", 0x5678},
                              {"2147483647", -1},
                              // Malformed runs read as 0.
                              {"12abc", 0},
                              {"2147483648", 0},
                              {"$100000000", 0},
                              {"+", 0},
                              {"-", 0},
                              {"$", 0},
                              {"+-5", 0},
                              {"1.5", 0},
                              {"0x1F", 0},
                              {"$G", 0},
                              {"", 0},
                              {"  \t\r\n\r\n", 0},
                              // Blanks, tabs, line ends and control codes in front are passed over.
                              {" \t\r\n\x01\x1f 5 word", 5},
                              {"\n\n9", 9},
                              // The run ends at any code of 32 or less.
                              {"8\x01"
                               "9",
                               8}};
  for (const NumberCase& c : cases) {
    TextFile file = FileOf(c.text);
    EXPECT_EQ(ReadNumber(file), c.value) << '"' << c.text << '"';
  }
}

TEST(ReadNumber, CountsOnlyTheFirst32CharactersOfARun) {
  // The $ counts among the 32: with 27 zeros and FFFF the run is full, giving $FFFF = -1. Were the
  // last 1 taken too, the low half would be $FFF1, or -15.
  struct {
    std::string text;
    std::int16_t value;
  } cases[] = {
      {std::string(30, '0') + "12", 12},  // 32 characters
      {std::string(31, '0') + "12", 1},   // the "2" is the 33rd
      {std::string(31, '0') + "7x", 7},   // what lies beyond cannot spoil it
      {std::string(30, '0') + "7x", 0},   // the "x" is the 32nd
      {"$" + std::string(27, '0') + "FFFF1", -1},
  };
  for (const auto& c : cases) {
    // The 9 behind the blank shows where reading stopped: characters left over from a long run
    // would be read as the next number instead.
    TextFile file = FileOf(c.text + " 9");
    EXPECT_EQ(ReadNumber(file), c.value) << c.text;
    EXPECT_EQ(ReadNumber(file), 9) << "the whole run is passed over: " << c.text;
  }
}

TEST(ReadNumber, TakesTheWholeRunAndLeavesWhatFollows) {
  TextFile file = FileOf("12 word\r\n3");
  EXPECT_EQ(ReadNumber(file), 12);
  // The blank that ended the number is not taken with it, so it opens the string.
  EXPECT_EQ(ReadString(file, 80), " word");
  SkipLine(file);
  EXPECT_EQ(ReadNumber(file), 3);
  EXPECT_TRUE(AtEnd(file));
  // 0 also stands for no number at all, so only AtEnd tells the end of the data from a 0 that was
  // read.
  EXPECT_EQ(ReadNumber(file), 0);

  // A malformed run is passed over as a whole, so reading goes on behind it.
  TextFile malformed = FileOf("12abc 7\r\n-x 4");
  EXPECT_EQ(ReadNumber(malformed), 0);
  EXPECT_EQ(ReadNumber(malformed), 7);
  // No SkipLine is needed here, since the CR and LF count as codes to pass over in front of a
  // number.
  EXPECT_EQ(ReadNumber(malformed), 0);
  EXPECT_EQ(ReadNumber(malformed), 4);
}

TEST(TextLines, EndAtCrOrCrLfWhileALoneLfIsACharacter) {
  TextFile file = FileOf("one\rtwo\r\nthree\nstill three\n\r\rlast");
  std::vector<std::string> lines;
  while (!AtEnd(file)) {
    lines.push_back(ReadString(file, 80));
    // Without this the loop would never finish: ReadString stays in front of the CR and would
    // return empty strings from then on.
    SkipLine(file);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three\nstill three\n", "", "last"}));
}

TEST(TextLines, ReadStringTakesAtMostMaxAndSkipLineTheRest) {
  std::string row45(45, 'x');
  row45.replace(39, 6, "abcdef");
  TextFile file = FileOf(row45 + "\r\nnext");
  EXPECT_EQ(ReadString(file, 39), std::string(39, 'x'));
  // The second read goes on in the same row, at its 40th character; SkipLine then drops "def"
  // together with the line end.
  EXPECT_EQ(ReadString(file, 3), "abc");
  SkipLine(file);
  EXPECT_EQ(ReadString(file, 39), "next");
  EXPECT_TRUE(AtEnd(file));
  EXPECT_EQ(ReadString(file, 39), "");
  SkipLine(file);  // at the end it does nothing
  EXPECT_TRUE(AtEnd(file));
}

TEST(TextLines, AtEndOnlyOnceTheLastLineEndIsTaken) {
  TextFile file = FileOf("a\r\n");
  EXPECT_EQ(ReadString(file, 80), "a");
  // The CR and LF are still unread, so the data is not yet used up.
  EXPECT_FALSE(AtEnd(file));
  SkipLine(file);
  EXPECT_TRUE(AtEnd(file));

  TextFile crOnly = FileOf("a\r");
  ReadString(crOnly, 80);
  SkipLine(crOnly);
  EXPECT_TRUE(AtEnd(crOnly));

  // A LF after the CR of an empty line belongs to that line end only.
  TextFile lfs = FileOf("\r\n\n");
  SkipLine(lfs);
  EXPECT_FALSE(AtEnd(lfs));
  EXPECT_EQ(ReadString(lfs, 80), "\n");
}

class OpenTextFileTest : public DataFileTest {};

TEST_F(OpenTextFileTest, CtrlZEndsTheData) {
  // The literal is split because a hex escape takes in every hex digit that follows: \x1a7 would
  // be one code, too big for a char.
  std::string path = scratch.Write("z.txt",
                                   "5\r\n6\x1a"
                                   "7\r\n8\r\n");
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, path));
  EXPECT_EQ(ReadNumber(file), 5);
  EXPECT_EQ(ReadNumber(file), 6);
  EXPECT_TRUE(AtEnd(file));
  EXPECT_EQ(ReadNumber(file), 0);
  EXPECT_EQ(ReadString(file, 80), "");

  std::string atStart = scratch.Write("z0.txt",
                                      "\x1a"
                                      "5\r\n");
  ASSERT_TRUE(OpenTextFile(file, atStart));
  EXPECT_TRUE(AtEnd(file));
}

TEST_F(OpenTextFileTest, FailsOnAFolderAndAMissingFile) {
  TextFile file;
  EXPECT_FALSE(OpenTextFile(file, scratch.Path("")));
  EXPECT_FALSE(OpenTextFile(file, scratch.Path("missing.txt")));
}

TEST_F(OpenTextFileTest, OpensUnderTheFirst79CharactersOfTheName) {
  std::string base = scratch.Path("");
  // The folder's path counts towards the 79, so the file name only fills what is left. The file
  // exists under the cut name alone, and opening succeeds only if the tail is dropped.
  std::string name79 = base + std::string(79 - base.size(), 'n');
  ASSERT_LT(base.size(), 60u);
  scratch.Write(std::string(79 - base.size(), 'n'), "17\r\n");
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, name79 + "tail-that-is-dropped"));
  EXPECT_EQ(ReadNumber(file), 17);
}

TEST_F(OpenTextFileTest, FileExistsLooksAtTheFirst50Characters) {
  std::string base = scratch.Path("");
  ASSERT_LT(base.size(), 40u);
  std::string short50(50 - base.size(), 'e');
  scratch.Write(short50, "");
  // The limit here is 50, not the 79 that opening uses, so for a longer name the two can look at
  // different entries.
  EXPECT_TRUE(FileExists(base + short50));
  EXPECT_TRUE(FileExists(base + short50 + "anything after the fiftieth"));
  // One character less makes a path of 49, which names no entry: a shorter name has to match as a
  // whole.
  EXPECT_FALSE(FileExists(base + short50.substr(1)));
  EXPECT_TRUE(FileExists(base));  // a folder is an entry too
  EXPECT_TRUE(FileExists(scratch.Path("")));
  EXPECT_FALSE(FileExists(scratch.Path("missing")));
  EXPECT_FALSE(FileExists(""));
}

// Anything but a regular file reads as missing, at once: a FIFO without a
// writer would wait for ever, a device would give bytes without end.
TEST_F(OpenTextFileTest, OnlyRegularFilesAreRead) {
  SKIP_ON_WINDOWS("a FIFO");
  std::string fifo = scratch.Path("fifo");
  ASSERT_TRUE(MakeFifo(fifo));
  for (const std::string& name :
       {fifo, std::string("/dev/zero"), std::string("/dev/urandom"), std::string("/dev/full"),
        std::string("/dev/null"), scratch.Path("")}) {
    SCOPED_TRACE(name);
    TextFile file;
    // Starts as Read, so the check below passes only if the failed call really stores its reason.
    FileRead outcome = FileRead::Read;
    EXPECT_FALSE(OpenTextFile(file, name, &outcome));
    EXPECT_EQ(outcome, FileRead::NotRegular);
    EXPECT_TRUE(file.Data.empty());
  }
  TextFile file;
  FileRead outcome = FileRead::Read;
  EXPECT_FALSE(OpenTextFile(file, scratch.Path("missing"), &outcome));
  EXPECT_EQ(outcome, FileRead::Missing);
}

// However long the file, the data ends after the first 4 MiB; a sparse
// file of a gigabyte costs nothing to make.
TEST_F(OpenTextFileTest, ReadsAtMostFourMebibytes) {
  std::string path = scratch.Write("huge.txt", "12\r\n");
  // Growing the file keeps the first four bytes and fills the rest with zeros. Zeros do not end
  // the data as Ctrl-Z does, so only the size limit can stop it.
  std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, path));
  EXPECT_EQ(file.Data.size(), MaxFileBytes);
  EXPECT_EQ(ReadNumber(file), 12);
}

TEST(NumberLine, IsPlainDigitsAndCrLf) {
  EXPECT_EQ(NumberLine(0), "0\r\n");
  EXPECT_EQ(NumberLine(1500), "1500\r\n");
  // Written without a sign, although ReadNumber gives -1 for the same digits; the 16 bits are the
  // same either way.
  EXPECT_EQ(NumberLine(65535), "65535\r\n");
}

}  // namespace
