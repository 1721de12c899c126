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

}  // namespace
