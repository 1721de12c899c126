// Names that are no plain file, or files that another program holds, read
// as the game reads any file it cannot use, and are never replaced; names
// outside ASCII work as any other.
#include <gtest/gtest.h>

#include <string>

#include "core/machine.h"
#include "support/scratch.h"
#include "support/system_calls.h"

namespace {

TEST(UnusualNames, NamesOutsideAsciiAreReadAndReplaced) {
  ScratchFolder scratch("names");
  const std::string name = scratch.Path("Fr\xc3\xbch \xe2\x82\xac.ini");
  std::string why;
  ASSERT_TRUE(ReplaceFileAtomically(name, "MAZE FILE\r\n", &why)) << why;
  ASSERT_TRUE(ReplaceFileAtomically(name, "FIGURES FILE\r\n", &why)) << why;
  std::string data;
  EXPECT_EQ(ReadRegularFile(name, 100, &data, &why), FileRead::Read) << why;
  EXPECT_EQ(data, "FIGURES FILE\r\n");
}

// Windows takes these names for devices in every folder, with any
// extension; some of them would wait when opened.
TEST(UnusualNames, DeviceNamesAreNoFiles) {
  if (!OnWindows()) GTEST_SKIP() << "device names in every folder are Windows' own";
  ScratchFolder scratch("devices");
  for (const char* device : {"CON", "NUL", "COM1", "AUX", "aux.dat", "Lpt1.ini", "PRN",
                             "CON:", "com1:", "NUL .txt", "COM\xc2\xb9", "lpt\xc2\xb3.ini"}) {
    SCOPED_TRACE(device);
    for (const std::string& name : {std::string(device), scratch.Path(device)}) {
      std::string data, why;
      EXPECT_EQ(ReadRegularFile(name, 100, &data, &why), FileRead::NotRegular);
      EXPECT_FALSE(ReplaceFileAtomically(name, "0\r\n", &why));
      EXPECT_EQ(why, "not a regular file");
    }
  }
  std::string data, why;
  EXPECT_EQ(ReadRegularFile(scratch.Path(""), 100, &data, &why), FileRead::NotRegular);
  // Names that only look like a device's are files as any other.
  for (const char* file : {"COM10", "console.ini", "LPT", "com\xc2\xb9x.dat", "nul_.txt"}) {
    SCOPED_TRACE(file);
    const std::string name = scratch.Path(file);
    ASSERT_TRUE(ReplaceFileAtomically(name, "0\r\n", &why)) << why;
    EXPECT_EQ(ReadRegularFile(name, 100, &data, &why), FileRead::Read) << why;
    EXPECT_EQ(data, "0\r\n");
  }
}

// A file another program holds open and unshared (as an editor may) is
// refused with the reason, and left as it is.
TEST(UnusualNames, AFileHeldByAnotherProgramIsLeftAsItIs) {
  ScratchFolder scratch("held");
  const std::string name = scratch.Write("highscor.dat", "9\r\n");
  const auto held = HoldUnshared(name);
  if (!held) GTEST_SKIP() << "only Windows keeps other programs from a file held open";
  std::string data, why;
  EXPECT_EQ(ReadRegularFile(name, 100, &data, &why), FileRead::Refused);
  EXPECT_EQ(why, "in use by another program");
  EXPECT_FALSE(ReplaceFileAtomically(name, "0\r\n", &why));
  EXPECT_EQ(RewriteFile(
                name, 100, [](std::string_view, bool) { return std::string("0\r\n"); }, &why),
            FileSave::Failed);
  EXPECT_EQ(why, "in use by another program");
}

}  // namespace
