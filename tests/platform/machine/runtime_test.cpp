// The virtual clock, the scripted keyboard, the generator and the trace.
#include "platform/machine/runtime.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "core/machine.h"
#include "platform/machine/ega_palette.h"
#include "platform/machine/surface.h"
#include "support/scratch.h"
#include "support/testing.h"

namespace {

int ExitCodeOf(void (*body)()) {
  try {
    body();
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return -1;
}

TEST(Clock, AdvancesOnlyInWaits) {
  ResetHeadlessMachine();
  EXPECT_EQ(VirtualNowMs(), 0);
  Bar(0, 0, 639, 349);
  KeyWaiting();
  WaitMs(0);
  WaitMs(-3);
  EXPECT_EQ(VirtualNowMs(), 0);
  WaitMs(5);
  WaitMs(345);
  EXPECT_EQ(VirtualNowMs(), 350);
}

TEST(Keyboard, KeysAreSeenOnceTheirTimeHasCome) {
  ResetHeadlessMachine();
  ScriptKeys("10 a\n20 b\n");
  EXPECT_FALSE(KeyWaiting());
  WaitMs(9);
  EXPECT_FALSE(KeyWaiting());
  WaitMs(1);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKeyByte(), 'a');
  EXPECT_FALSE(KeyWaiting());
  // A read with an empty buffer jumps the clock to the next key.
  EXPECT_EQ(ReadKeyByte(), 'b');
  EXPECT_EQ(VirtualNowMs(), 20);
  std::vector<std::string> expected = {"10 key 97", "20 key 98"};
  EXPECT_EQ(TraceLines(), expected);
}

TEST(Keyboard, BufferHoldsFifteenPressesAndAnExtendedKeyIsOne) {
  ResetHeadlessMachine();
  // 14 letters, then an arrow (the 15th press), then one more letter that is dropped.
  ScriptKeys("0 a b c d e f g h i j k l m n UP z\n5 y\n");
  std::string got;
  for (int i = 0; i < 14; ++i) got += static_cast<char>(ReadKeyByte());
  EXPECT_EQ(got, "abcdefghijklmn");
  EXPECT_EQ(ReadKeyByte(), 0);
  EXPECT_TRUE(KeyWaiting());  // the scan code waits outside the count
  EXPECT_EQ(ReadKeyByte(), 72);
  EXPECT_EQ(VirtualNowMs(), 0);
  EXPECT_EQ(ReadKeyByte(), 'y');  // 'z' was dropped
  EXPECT_EQ(VirtualNowMs(), 5);
}

TEST(Keyboard, ScanCodeDoesNotHoldAPlace) {
  ResetHeadlessMachine();
  // The arrow's 0 is read before the others arrive, so 15 more presses fit.
  ScriptKeys("0 UP\n1 a b c d e f g h i j k l m n o p\n");
  EXPECT_EQ(ReadKeyByte(), 0);
  WaitMs(1);
  EXPECT_EQ(ReadKeyByte(), 72);
  std::string got;
  while (KeyWaiting()) got += static_cast<char>(ReadKeyByte());
  EXPECT_EQ(got, "abcdefghijklmno");
}

TEST(Keyboard, BreakEndsTheProgramAtTheFirstPollAtOrAfterItsTime) {
  ResetHeadlessMachine();
  ScriptKeys("100 a BREAK\n");
  EXPECT_EQ(ExitCodeOf([] {
              WaitMs(99);
              if (KeyWaiting()) throw ProgramEnd{-2};
              WaitMs(50);  // a wait is no poll
              KeyWaiting();
            }),
            255);
  EXPECT_EQ(VirtualNowMs(), 149);
}

// A QUIT, a recording's closed window, may stand anywhere in a keys file:
// the run ends with exit code 0 at the end of the first wait that reaches
// its time, or at the first look at the keyboard from then on, and what
// comes after it is never typed.
TEST(Keyboard, AQuitEndsTheRunAtItsTimeWhereverItStands) {
  ResetHeadlessMachine();
  ScriptKeys("100 a\n150 QUIT\n200 c\n");
  EXPECT_EQ(ReadKeyByte(), 'a');
  EXPECT_EQ(ExitCodeOf([] { ReadKeyByte(); }), 0);
  EXPECT_EQ(VirtualNowMs(), 150);

  ResetHeadlessMachine();
  ScriptKeys("100 QUIT a\n");
  EXPECT_EQ(ExitCodeOf([] {
              WaitMs(99);
              if (KeyWaiting()) throw ProgramEnd{-2};
              WaitMs(50);
              throw ProgramEnd{-3};  // the wait over the QUIT's time ends the run
            }),
            0);
  EXPECT_EQ(VirtualNowMs(), 149);
}

TEST(Keyboard, ReadingPastTheScriptRunsIntoTheDefaultStop) {
  ResetHeadlessMachine();
  ScriptKeys("1000 x\n");
  EXPECT_EQ(ReadKeyByte(), 'x');
  EXPECT_EQ(ExitCodeOf([] { ReadKeyByte(); }), 3);
  EXPECT_EQ(VirtualNowMs(), 601000);
  EXPECT_EQ(TraceLines().back(), "601000 stop");
}

TEST(Clock, AWaitEndingAtTheStopTimeEndsTheRun) {
  ResetHeadlessMachine();  // no keys: the stop comes at 600000
  WaitMs(599999);
  EXPECT_EQ(ExitCodeOf([] { WaitMs(1); }), 3);
  EXPECT_EQ(VirtualNowMs(), 600000);
}

TEST(Random, FirstOutputsForASeedAreTheStandardTwister) {
  // std::mt19937's published first outputs: 3499211612 for seed 5489, 1791095845 for seed 1.
  ResetHeadlessMachine(5489);
  SeedRandomFromClock();
  EXPECT_DOUBLE_EQ(RandomReal(), 3499211612.0 / 4294967296.0);
  EXPECT_DOUBLE_EQ(RandomReal(), 581869302.0 / 4294967296.0);
  ResetHeadlessMachine(1);
  SeedRandomFromClock();
  EXPECT_DOUBLE_EQ(RandomReal(), 1791095845.0 / 4294967296.0);
  // Scripted values come first, then the generator goes on where it was.
  ScriptRandom({0.25, 0.5});
  EXPECT_EQ(RandomReal(), 0.25);
  EXPECT_EQ(RandomReal(), 0.5);
  EXPECT_DOUBLE_EQ(RandomReal(), 4282876139.0 / 4294967296.0);
}

TEST(Trace, LinesAreTimeEventFields) {
  ResetHeadlessMachine();
  WaitMs(42);
  TraceEvent("game 5");
  EXPECT_EQ(TraceLines(), std::vector<std::string>{"42 game 5"});
}

// --- shots -------------------------------------------------------------

std::vector<std::uint8_t> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<std::uint8_t> pixels;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 350u);
  EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  std::vector<std::uint8_t> colormap(3 * 256);
  pixels.resize(640 * 350);
  png_image_finish_read(&image, nullptr, pixels.data(), 0, colormap.data());
  EXPECT_EQ(image.colormap_entries, 16u);
  // Indices in the file are the colour numbers, with the EGA palette.
  for (int i = 0; i < 16; ++i) {
    std::uint32_t rgb = colormap[3 * i] << 16 | colormap[3 * i + 1] << 8 | colormap[3 * i + 2];
    EXPECT_EQ(rgb, EgaPalette[i]) << i;
  }
  return pixels;
}

TEST(Shots, ShowTheScreenAsDrawnBeforeTheWaitThatSpansTheirTime) {
  ScratchFolder scratch("shots");
  auto file = [&](const char* name) { return scratch.Path(name); };
  MachineSetup setup;
  setup.seed = 1;
  setup.untilMs = 1000;
  setup.shots = {{false, 0, file("at0.png")},       {false, 10, file("at10.png")},
                 {false, 14, file("at14.png")},     {false, 15, file("at15.png")},
                 {false, 1000, file("at1000.png")}, {false, 2000, file("never.png")},
                 {true, 0, file("end.png")}};
  for (const auto& shot : setup.shots) std::filesystem::remove(shot.path);
  std::string why;
  ASSERT_TRUE(StartMachine(std::move(setup), &why)) << why;
  auto fill = [](int colour) {
    SetFillStyle(1, colour);
    Bar(0, 0, 0, 0);
  };
  fill(1);
  WaitMs(10);  // 0..10: the shot at 0 shows colour 1
  fill(2);
  WaitMs(5);  // 10..15: shots at 10 and 14 show colour 2
  fill(3);
  int code = 0;
  try {
    WaitMs(5000);  // runs into the stop at 1000: the shot at 15 shows colour 3
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  fill(4);  // drawn after the stop: the stop-time and end shots show the final screen
  EXPECT_EQ(FinishMachine(code), 3);
  struct Expect {
    const char* name;
    int colour;
  } expected[] = {{"at0.png", 1},  {"at10.png", 2},   {"at14.png", 2},
                  {"at15.png", 3}, {"at1000.png", 4}, {"end.png", 4}};
  for (const Expect& e : expected) {
    auto pixels = ReadPng(file(e.name));
    ASSERT_FALSE(pixels.empty()) << e.name;
    EXPECT_EQ(pixels[0], e.colour) << e.name;
    EXPECT_EQ(pixels[1], 0) << e.name;
  }
  EXPECT_FALSE(std::filesystem::exists(file("never.png")));
}

}  // namespace
