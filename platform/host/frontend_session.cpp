/*
 * Routes what the player does to the game, the pause or the front end, and keeps the state that
 * decides which. Command first applies the pause and watching gates, then dispatches; input for
 * the game goes to input_ before the pacer is told and the game woken, so that it is there when
 * the game looks. Pause changes pass through ChangePause, which alone writes pause_. Modes are
 * kept as plain pointers and asked in turn for keys, buttons and whether the game stands still.
 */
#include "platform/host/frontend_session.h"

#include <algorithm>
#include <utility>

#include "platform/machine/watching.h"

FrontendSession::FrontendSession(FrontendActions& actions, PacerHost& host, PacerTiming timing,
                                 std::function<FrontendInput&()> input, SessionSetup setup)
    : actions_(actions),
      host_(host),
      input_(std::move(input)),
      watching_(setup.watching),
      pauseOnFocusLoss_(setup.pauseOnFocusLoss),
      pacer_(host, timing) {}

bool FrontendSession::StandsStill() const {
  return IsPaused() || std::any_of(modes_.begin(), modes_.end(),
                                   [](const SessionMode* mode) { return mode->HoldsGame(); });
}

void FrontendSession::ChangePause(PauseEvent event) {
  const PauseState before = pause_;
  pause_ = NextPauseState(pause_, event, pauseOnFocusLoss_);
  // Events that leave the state as it was are not reported, so PauseChanged can rely on two
  // different states.
  if (pause_ != before) actions_.PauseChanged(before, pause_);
}

void FrontendSession::Command(FrontendCommand command, const KeyPress& press) {
  if (IsPaused() && !ActsWhilePaused(command)) return;
  // Once the recording has run out the game may hear the keys again.
  if (watching_ && command == FrontendCommand::Press && !CurrentMoment().ended) return;
  // Only WaitWhileEnded reads leave_. Break still goes on to the switch, so the game gets it as
  // well.
  if (watching_ && command == FrontendCommand::Break) leave_ = true;
  switch (command) {
    case FrontendCommand::Press:
      input_().Press(press);
      pacer_.InputArrived();
      actions_.WakeGame();
      break;
    case FrontendCommand::Break:
      input_().Break();
      pacer_.InputArrived();
      ChangePause(PauseEvent::Break);
      actions_.WakeGame();
      break;
    case FrontendCommand::ToggleFullScreen:
      actions_.ToggleFullScreen();
      break;
    case FrontendCommand::TogglePause:
      ChangePause(PauseEvent::PauseKey);
      actions_.WakeGame();
      break;
    case FrontendCommand::ToggleMute:
      actions_.ToggleMute();
      break;
    case FrontendCommand::SaveScreen:
      actions_.SaveScreen();
      break;
    case FrontendCommand::Softer:
      actions_.StepVolume(-1);
      break;
    case FrontendCommand::Louder:
      actions_.StepVolume(1);
      break;
    case FrontendCommand::OpenOptions:
      actions_.ToggleOptions();
      break;
    case FrontendCommand::Nothing:
      break;
  }
}

void FrontendSession::Close() {
  input_().AskToClose();
  // The pause is given the same event as for Break, so that a paused game can get to the request
  // to close.
  ChangePause(PauseEvent::Break);
  pacer_.InputArrived();
  actions_.WakeGame();
}

void FrontendSession::Point(const PointerEvent& event) {
  input_().Point(event);
  actions_.WakeGame();
}

bool FrontendSession::TakeKey(std::string_view keyName, bool ctrlOrAlt) {
  // any_of stops at the first mode that takes the key, so modes added later are not asked.
  return std::any_of(modes_.begin(), modes_.end(),
                     [&](SessionMode* mode) { return mode->TakeKey(keyName, ctrlOrAlt); });
}

bool FrontendSession::TakeButton(std::string_view buttonName) {
  return std::any_of(modes_.begin(), modes_.end(),
                     [&](SessionMode* mode) { return mode->TakeButton(buttonName); });
}

void FrontendSession::FollowReplay(bool paused, int speedQuarters) {
  // The pause is changed by the key's event, so it is sent only when the two sides differ; a
  // repeated report of the same state does nothing.
  if (paused != IsPaused()) ChangePause(PauseEvent::PauseKey);
  pacer_.SetSpeed(speedQuarters);
}

void FrontendSession::WaitWhileEnded() {
  // A jump back throws out of the wait: the end no longer stands then
  // either, or the player would still say "the end" after it.
  struct Holding {
    bool& holding;
    explicit Holding(bool& flag) : holding(flag) { holding = true; }
    ~Holding() { holding = false; }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;
  } holding{holdingEnd_};
  // Cleared on entry, so that a Break pressed while the recording still ran does not end this wait
  // at once.
  leave_ = false;
  while (!leave_) host_.IdleOnce();
}

void FrontendSession::Note(std::string text) {
  notices_.Show(std::move(text), host_.NowUs());
  actions_.TitleChanged();
}

void FrontendSession::Tend() {
  EndNoteIfDue();
  // A mode must not add another mode from its Tend: growing modes_ would invalidate this loop.
  for (SessionMode* mode : modes_) mode->Tend(*this);
}

void FrontendSession::EndNoteIfDue() {
  if (notices_.EndIfDue(host_.NowUs())) actions_.TitleChanged();
}

std::string FrontendSession::Title(std::string_view pausedAt) const {
  return notices_.Title(IsPaused(), pausedAt);
}
