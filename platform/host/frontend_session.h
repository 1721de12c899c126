// What a front end that plays in real time shares with every other: the
// pause and its rules, the gate that holds the player's keys back while a
// recording is watched, the one dispatch of FrontendCommand, the replay
// player's pause and speed followed, the wait once a watched recording has
// ended, and the notices with the title they make. The window and the page
// each own one session, feed it what the player does (commands, and keys
// and buttons by SDL's names for the modes) and do what it asks through
// FrontendActions: their own output, nothing they decide.
//
// A way of using the front end beside live play (watching a recording; an
// editor, a score client) is a SessionMode: one small class here, added to
// the session, offered the player's keys and buttons before live play is.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/frontend_command.h"
#include "platform/host/notices.h"
#include "platform/host/pause_policy.h"
#include "platform/host/realtime_pacer.h"
#include "platform/machine/frontend.h"

// What the front end does when the session asks: its own output only.
class FrontendSession;

class FrontendActions {
 public:
  virtual ~FrontendActions() = default;
  virtual void ToggleFullScreen() = 0;
  // The volume a step softer (-1) or louder (+1).
  virtual void StepVolume(int steps) = 0;
  // The window's own; the page has buttons of its own for them.
  virtual void ToggleMute() {}
  virtual void SaveScreen() {}
  virtual void ToggleOptions() {}
  // The pause went from before to now (they differ).
  virtual void PauseChanged(PauseState before, PauseState now) = 0;
  // A notice came or went: the title is new.
  virtual void TitleChanged() {}
  // Input went to the game, or the pause or the replay player changed: a
  // front end whose game sleeps in the browser's timers wakes it.
  virtual void WakeGame() {}
};

// A mode beside live play. Keys are named as SDL names them ("Space",
// "Left", "K"), buttons as SDL names a game controller's ("a", "back").
class SessionMode {
 public:
  virtual ~SessionMode() = default;
  // True when the mode took the key (held with Ctrl or Alt or not); a key
  // taken reaches nothing else.
  virtual bool TakeKey(std::string_view /*keyName*/, bool /*ctrlOrAlt*/) { return false; }
  virtual bool TakeButton(std::string_view /*buttonName*/) { return false; }
  // Whether the game stands still while the mode is on.
  virtual bool HoldsGame() const { return false; }
  // The front end's regular look, from its waits and on the game's
  // thread: a mode whose news comes from elsewhere (a server's answers)
  // tells it now.
  virtual void Tend(FrontendSession& /*session*/) {}
};

struct SessionSetup {
  bool watching = false;  // a recording, with the replay player's controls
  bool pauseOnFocusLoss = false;
};

class FrontendSession {
 public:
  // input gives where the player's presses go (the front end's
  // Frontend::Input(), connected once the machine runs); host is the
  // front end's side of the waits.
  FrontendSession(FrontendActions& actions, PacerHost& host, PacerTiming timing,
                  std::function<FrontendInput&()> input, SessionSetup setup);

  RealTimePacer& Pacer() { return pacer_; }
  const RealTimePacer& Pacer() const { return pacer_; }
  bool Watching() const { return watching_; }

  // The pause.
  PauseState Pause() const { return pause_; }
  bool IsPaused() const { return ::IsPaused(pause_); }
  // Paused, or held still by a mode.
  bool StandsStill() const;
  void ChangePause(PauseEvent event);
  void SetPauseOnFocusLoss(bool pause) { pauseOnFocusLoss_ = pause; }

  // What a key, a button or a control asks: a press for the game, Break,
  // or the front end's own. The game's keys are dropped while paused, and
  // while a recording is watched until it has run out.
  void Command(FrontendCommand command, const KeyPress& press = {});

  // The player closes the window: the program ends, unless it asks first
  // (the editor), when the pause gives way for its question.
  void Close();
  // The mouse over the picture, at a screen pixel (the editor's).
  void Point(const PointerEvent& event);

  // The modes, asked in the order they were added; each stays the front
  // end's own and must outlive the session's use of it.
  void AddMode(SessionMode& mode) { modes_.push_back(&mode); }
  bool TakeKey(std::string_view keyName, bool ctrlOrAlt);
  bool TakeButton(std::string_view buttonName);

  // The replay player asked for this pause and speed.
  void FollowReplay(bool paused, int speedQuarters);

  // A watched recording has ended: stands still, a step at a time (the
  // host's IdleOnce), until Break leaves; a jump back throws out of it.
  void WaitWhileEnded();
  bool HoldingEnd() const { return holdingEnd_; }

  // A word in the title and over the picture for a moment.
  void Note(std::string text);
  std::int64_t NoteEndsUs() const { return notices_.EndsUs(); }
  void EndNoteIfDue();
  // The front end's regular look, from its waits (at least every quarter
  // of a second, the game running or standing still): a notice whose time
  // is up ends, and each mode tends to its own.
  void Tend();
  // "PAUSED", the notice, or both; pausedAt names a watched moment.
  std::string Title(std::string_view pausedAt = {}) const;

  FrontendActions& Actions() { return actions_; }
  std::int64_t ClockUs() { return host_.NowUs(); }

 private:
  FrontendActions& actions_;
  PacerHost& host_;
  std::function<FrontendInput&()> input_;
  const bool watching_;
  bool pauseOnFocusLoss_;
  PauseState pause_ = PauseState::Running;
  bool leave_ = false;       // the viewer leaves the ended recording
  bool holdingEnd_ = false;  // the recording's end stands, waiting for the viewer
  Notices notices_;
  std::vector<SessionMode*> modes_;
  RealTimePacer pacer_;
};
