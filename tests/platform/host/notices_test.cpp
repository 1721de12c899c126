// A notice lasts its two seconds, and the title tells of it and of a pause.
#include "platform/host/notices.h"

#include <gtest/gtest.h>

namespace {

TEST(Notices, LastTwoSecondsAndShareTheTitleWithThePause) {
  Notices notices;
  EXPECT_EQ(notices.Title(false), "");
  EXPECT_EQ(notices.Title(true), "PAUSED");
  EXPECT_FALSE(notices.EndIfDue(0));

  notices.Show(SoundNotice(true), 1'000'000);
  EXPECT_EQ(notices.EndsUs(), 3'000'000);
  EXPECT_EQ(notices.Title(false), "sound off");
  EXPECT_EQ(notices.Title(true), "PAUSED - sound off");
  EXPECT_FALSE(notices.EndIfDue(2'999'999));
  EXPECT_TRUE(notices.EndIfDue(3'000'000));
  EXPECT_EQ(notices.Title(true), "PAUSED");
  EXPECT_FALSE(notices.EndIfDue(4'000'000));

  // A new notice replaces the one showing, with its own two seconds.
  notices.Show(SavedScreenNotice("flonkard-0001.png"), 0);
  notices.Show(ChosenDigitNotice(7), 1'500'000);
  EXPECT_EQ(notices.Title(false), "skill 7");
  EXPECT_FALSE(notices.EndIfDue(2'000'000));
  EXPECT_TRUE(notices.EndIfDue(3'500'000));
}

// The notice says where the screenshot went, in the home folder's short form.
TEST(Notices, ASavedScreenshotIsNamedWithItsFolder) {
  const struct {
    const char* path;
    const char* home;
    const char* notice;
  } cases[] = {
      {"/home/ann/Pictures/flonkard/flonkard-0001.png", "/home/ann",
       "saved ~/Pictures/flonkard/flonkard-0001.png"},
      {"/home/ann/Pictures/flonkard/flonkard-0001.png", "/home/ann/",
       "saved ~/Pictures/flonkard/flonkard-0001.png"},
      {"/home/anna/shots/flonkard-0002.png", "/home/ann",
       "saved /home/anna/shots/flonkard-0002.png"},
      {"/srv/shots/flonkard-0003.png", "", "saved /srv/shots/flonkard-0003.png"},
      {"flonkard-0004.png", "/home/ann", "saved flonkard-0004.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(SavedScreenNotice(c.path, c.home), c.notice) << c.path;
}

}  // namespace
