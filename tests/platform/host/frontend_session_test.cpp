#include "platform/host/frontend_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/editing_mode.h"
#include "platform/host/score_mode.h"

namespace {

using Did = std::vector<std::string>;

// A front end that writes down what the session asks of it.
class FakeFrontEnd final : public FrontendActions, public PacerHost, public FrontendInput {
 public:
  std::vector<std::string> did;
  std::int64_t now = 0;
  // What a step of standing still does: the viewer's next command.
  std::vector<FrontendCommand> whileIdle;
  FrontendSession* session = nullptr;

  void ToggleFullScreen() override { did.emplace_back("full screen"); }
  void StepVolume(int steps) override { did.push_back("volume " + std::to_string(steps)); }
  void ToggleMute() override { did.emplace_back("mute"); }
  void SaveScreen() override { did.emplace_back("screenshot"); }
  void ToggleOptions() override { did.emplace_back("options"); }
  void PauseChanged(PauseState, PauseState after) override {
    did.emplace_back(IsPaused(after) ? "paused" : "going on");
  }
  void TitleChanged() override { did.emplace_back("title"); }
  void WakeGame() override { did.emplace_back("wake"); }

  void Press(const KeyPress& press) override {
    did.push_back("press " + std::to_string(press.bytes[press.length - 1]));
  }
  void Break() override { did.emplace_back("break"); }
  [[noreturn]] void Quit() override { throw 0; }
  // The program asks before closing (the editor) or ends at once.
  bool asksBeforeClosing = false;
  void AskToClose() override {
    if (!asksBeforeClosing) Quit();
    did.emplace_back("close asked");
  }
  void Point(const PointerEvent& event) override {
    did.push_back("point " + std::to_string(event.X) + "," + std::to_string(event.Y) +
                  (event.Right ? " right" : " left") + (event.Drag ? " drag" : "") +
                  (event.Shift ? " shift" : ""));
  }

  std::int64_t NowUs() override { return now; }
  void WaitTowards(std::int64_t, std::int64_t deadlineUs) override { now = deadlineUs; }
  void HandleEvents() override {}
  bool Paused() override { return session->StandsStill(); }
  void IdleOnce() override {
    now += 1000;
    did.emplace_back("idle");
    if (whileIdle.empty()) return;
    const FrontendCommand next = whileIdle.front();
    whileIdle.erase(whileIdle.begin());
    session->Command(next);
  }
  void BeforeWait(std::int64_t, std::int64_t) override {}
  void AfterWaitStep(std::int64_t, std::int64_t) override {}
};

class FrontendSessionTest : public ::testing::Test {
 protected:
  FakeFrontEnd front;
  FrontendSession session{
      front, front, {1'000'000, 0}, [this]() -> FrontendInput& { return front; }, {}};
  void SetUp() override { front.session = &session; }
  std::vector<std::string> Taken() { return std::exchange(front.did, {}); }
};

TEST_F(FrontendSessionTest, EachCommandReachesItsActionOnce) {
  using enum FrontendCommand;
  const struct {
    FrontendCommand command;
    Did did;
  } cases[] = {
      {Press, {"press 65", "wake"}},
      {Break, {"break", "wake"}},
      {ToggleFullScreen, {"full screen"}},
      {ToggleMute, {"mute"}},
      {SaveScreen, {"screenshot"}},
      {Softer, {"volume -1"}},
      {Louder, {"volume 1"}},
      {OpenOptions, {"options"}},
      {Nothing, {}},
  };
  for (const auto& c : cases) {
    session.Command(c.command, {{65, 0}, 1});
    EXPECT_EQ(Taken(), c.did) << static_cast<int>(c.command);
  }
}

TEST_F(FrontendSessionTest, WhilePausedTheGamesKeysAreDroppedAndBreakGoesOn) {
  session.Command(FrontendCommand::TogglePause);
  EXPECT_EQ(Taken(), (Did{"paused", "wake"}));
  EXPECT_TRUE(session.StandsStill());
  session.Command(FrontendCommand::Press, {{65, 0}, 1});
  session.Command(FrontendCommand::Louder);
  EXPECT_EQ(Taken(), (Did{"volume 1"}));
  // Break must reach the game, which runs on to its next look at the keys.
  session.Command(FrontendCommand::Break);
  EXPECT_EQ(Taken(), (Did{"break", "going on", "wake"}));
  EXPECT_FALSE(session.IsPaused());
}

TEST_F(FrontendSessionTest, FocusPausesOnlyWhenAskedFor) {
  session.ChangePause(PauseEvent::FocusLost);
  EXPECT_FALSE(session.IsPaused());
  session.SetPauseOnFocusLoss(true);
  session.ChangePause(PauseEvent::FocusLost);
  EXPECT_EQ(session.Pause(), PauseState::PausedByFocus);
  session.ChangePause(PauseEvent::FocusGained);
  EXPECT_EQ(Taken(), (Did{"paused", "going on"}));
}

TEST_F(FrontendSessionTest, TheReplayPlayersPauseIsFollowedOnlyWhenItDiffers) {
  session.FollowReplay(true, 8);
  session.FollowReplay(true, 8);
  EXPECT_EQ(Taken(), (Did{"paused"}));
  session.FollowReplay(false, 4);
  EXPECT_EQ(Taken(), (Did{"going on"}));
}

// A mode that takes one key and one button, and may hold the game.
class OneKeyMode final : public SessionMode {
 public:
  OneKeyMode(std::string key, bool holds) : key_(std::move(key)), holds_(holds) {}
  int taken = 0;
  bool TakeKey(std::string_view name, bool ctrlOrAlt) override {
    return !ctrlOrAlt && name == key_ && ++taken > 0;
  }
  bool TakeButton(std::string_view name) override { return name == "a" && ++taken > 0; }
  bool HoldsGame() const override { return holds_; }

 private:
  std::string key_;
  bool holds_;
};

TEST_F(FrontendSessionTest, ModesAreAskedInTurnAndTheFirstToTakeAKeyKeepsIt) {
  OneKeyMode first("K", false);
  OneKeyMode second("K", false);
  OneKeyMode other("E", true);
  EXPECT_FALSE(session.TakeKey("K", false));
  session.AddMode(first);
  session.AddMode(second);
  EXPECT_FALSE(session.StandsStill());
  session.AddMode(other);
  EXPECT_TRUE(session.TakeKey("K", false));
  EXPECT_TRUE(session.TakeKey("E", false));
  EXPECT_FALSE(session.TakeKey("K", true));
  EXPECT_FALSE(session.TakeKey("Space", false));
  EXPECT_TRUE(session.TakeButton("a"));
  EXPECT_EQ(first.taken, 2);
  EXPECT_EQ(second.taken, 0);
  EXPECT_EQ(other.taken, 1);
  // A mode that holds the game stands it still without a pause.
  EXPECT_TRUE(session.StandsStill());
  EXPECT_FALSE(session.IsPaused());
}

TEST_F(FrontendSessionTest, NoticesMakeTheTitleAndEndOnTime) {
  session.Note("sound off");
  EXPECT_EQ(session.Title(), "sound off");
  EXPECT_EQ(session.NoteEndsUs(), NoticeShownUs);
  front.now = NoticeShownUs - 1;
  session.EndNoteIfDue();
  EXPECT_EQ(Taken(), (Did{"title"}));
  front.now = NoticeShownUs;
  session.EndNoteIfDue();
  EXPECT_EQ(Taken(), (Did{"title"}));
  EXPECT_EQ(session.Title(), "");
}

// The score client's notices, as its mode shows them from the session's
// regular look: one at a time, each for its whole time, and only once
// the front end's own notice has had its moment.
TEST_F(FrontendSessionTest, TheScoreClientsNoticesTakeTheirTurns) {
  std::vector<std::string> heard = {"verified: 1st of skill 5", "not ranked: too soon"};
  ScoreMode scores([&heard] { return std::exchange(heard, {}); });
  scores.Say("score server offline (no answer): your games wait to be sent");
  session.AddMode(scores);
  session.Note("volume 60");
  session.Tend();
  EXPECT_EQ(session.Title(), "volume 60");
  const std::string said[] = {"score server offline (no answer): your games wait to be sent",
                              "verified: 1st of skill 5", "not ranked: too soon"};
  for (const std::string& notice : said) {
    front.now = session.NoteEndsUs();
    session.Tend();
    EXPECT_EQ(session.Title(), notice);
    front.now += NoticeShownUs / 2;
    session.Tend();
    EXPECT_EQ(session.Title(), notice) << "shown for its whole time";
  }
  front.now = session.NoteEndsUs();
  session.Tend();
  EXPECT_EQ(session.Title(), "");
}

TEST(FrontendSessionWatching, TheEndedRecordingStandsUntilBreakLeavesIt) {
  FakeFrontEnd front;
  FrontendSession session{
      front, front, {1'000'000, 0}, [&]() -> FrontendInput& { return front; }, {true, false}};
  front.session = &session;
  front.whileIdle = {FrontendCommand::TogglePause, FrontendCommand::TogglePause,
                     FrontendCommand::Break};
  EXPECT_FALSE(session.HoldingEnd());
  session.WaitWhileEnded();
  EXPECT_FALSE(session.HoldingEnd());
  EXPECT_EQ(front.did,
            (Did{"idle", "paused", "wake", "idle", "going on", "wake", "idle", "break", "wake"}));
}

// A jump back into the recording throws out of the wait: the end no
// longer stands, or the player would still say "the end" after the jump.
TEST(FrontendSessionWatching, AJumpBackOutOfTheEndLeavesItStandingNoMore) {
  struct JumpBack {};
  class Jumping final : public PacerHost {
   public:
    explicit Jumping(FakeFrontEnd& front) : front_(front) {}
    std::int64_t NowUs() override { return 0; }
    void WaitTowards(std::int64_t, std::int64_t) override {}
    void HandleEvents() override {}
    bool Paused() override { return false; }
    void IdleOnce() override {
      held = front_.session->HoldingEnd();
      throw JumpBack{};
    }
    void BeforeWait(std::int64_t, std::int64_t) override {}
    void AfterWaitStep(std::int64_t, std::int64_t) override {}
    bool held = false;

   private:
    FakeFrontEnd& front_;
  };
  FakeFrontEnd front;
  Jumping host(front);
  FrontendSession session{
      front, host, {1'000'000, 0}, [&]() -> FrontendInput& { return front; }, {true, false}};
  front.session = &session;
  EXPECT_THROW(session.WaitWhileEnded(), JumpBack);
  EXPECT_TRUE(host.held);
  EXPECT_FALSE(session.HoldingEnd());
}

// Closing the window ends a program that does not ask; one that asks is
// asked, the pause giving way so that it can put its question.
TEST_F(FrontendSessionTest, AClosedWindowEndsTheProgramOrIsAskedOfIt) {
  EXPECT_THROW(session.Close(), int);
  EXPECT_EQ(Taken(), Did{});
  front.asksBeforeClosing = true;
  session.Command(FrontendCommand::TogglePause);
  Taken();
  session.Close();
  EXPECT_EQ(Taken(), (Did{"close asked", "going on", "wake"}));
  EXPECT_FALSE(session.StandsStill());
}

// The editor's mouse: a press at a screen pixel, then the moves while it is
// held as drags with that button; a move within the same pixel, or with no
// button pressed over the picture, hands nothing on.
TEST_F(FrontendSessionTest, TheEditorsMouseDragsOnlyWhileAButtonPressedOverThePictureIsHeld) {
  EditingMode editing(session);
  const struct {
    const char* what;
    std::function<void()> act;
    Did did;
  } steps[] = {
      {"a move with nothing pressed", [&] { editing.Move(5, 5, false); }, {}},
      {"a left press", [&] { editing.Press(10, 20, false, false); }, {"point 10,20 left", "wake"}},
      {"a move within that pixel", [&] { editing.Move(10, 20, false); }, {}},
      {"a move on, Shift held",
       [&] { editing.Move(11, 20, true); },
       {"point 11,20 left drag shift", "wake"}},
      {"let go", [&] { editing.Release(); }, {}},
      {"a move after", [&] { editing.Move(12, 20, false); }, {}},
      {"a right press", [&] { editing.Press(30, 40, true, false); }, {"point 30,40 right", "wake"}},
      {"a drag with it", [&] { editing.Move(31, 41, false); }, {"point 31,41 right drag", "wake"}},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(Taken(), step.did) << step.what;
  }
}

}  // namespace
