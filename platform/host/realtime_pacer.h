// How a front end that plays in real time lets the game's waits pass: one
// timeline of deadlines, so that the game keeps real time over any length
// of play (a wait that starts late is shorter); a pause holds the game
// where it stands and the rest of the wait comes after it; the time spent
// waiting for a key counts as the game's time, less the time paused. The
// window and the page differ only in their clock, how they wait and what
// they do meanwhile, which they hand in.
#pragma once

#include <algorithm>
#include <cstdint>

class PacerHost {
 public:
  virtual ~PacerHost() = default;
  // Any steady clock, in microseconds.
  virtual std::int64_t NowUs() = 0;
  // Lets time pass towards deadlineUs, handling events meanwhile; it may
  // come back earlier (the pacer asks again), or later, the game's next
  // waits then passing at once until it has caught up.
  virtual void WaitTowards(std::int64_t nowUs, std::int64_t deadlineUs) = 0;
  // Handles the events that are pending, without waiting.
  virtual void HandleEvents() = 0;
  virtual bool Paused() = 0;
  // One step of standing still, while paused or waiting for a key: the
  // front end kept alive, then a short wait for an event.
  virtual void IdleOnce() = 0;
  // The picture, as a wait begins and after each step of it.
  virtual void BeforeWait(std::int64_t nowUs, std::int64_t deadlineUs) = 0;
  virtual void AfterWaitStep(std::int64_t nowUs, std::int64_t deadlineUs) = 0;
};

struct PacerTiming {
  // A wait that starts further behind its deadline than this, after a real
  // stall (the machine suspended, a debugger, a hidden tab), starts from
  // now instead, so that the game does not race to catch up.
  std::int64_t mostBehindUs;
  // A wait ends once its deadline is closer than this (a front end whose
  // timers sleep whole milliseconds cannot wait less).
  std::int64_t closeEnoughUs;
};

class RealTimePacer {
 public:
  RealTimePacer(PacerHost& host, PacerTiming timing) : host_(host), timing_(timing) {}

  // The timeline starts now (the display opened).
  void Restart();
  // The game waits ms milliseconds.
  void PassTime(int ms);
  // The game looks at the keyboard: a pause holds it here.
  void HoldIfPaused();
  // The game waits for a key: returns once the front end has said that
  // input arrived, with the whole milliseconds waited, paused time left out.
  std::int64_t WaitForInput();
  // A press or Break was handed to the game.
  void InputArrived() { inputArrived_ = true; }
  // A watched recording plays at quarters/4 times real time: its waits
  // pass that much faster, and so does the speaker's time.
  void SetSpeed(int quarters) { quarters_ = std::max(quarters, 1); }

  // The game's time, as the speaker's schedule counts it: every wait in
  // full, but not the time a wait skipped after a stall, nor a pause.
  std::int64_t GameUs() const { return gameUs_; }
  // The game's time once a wait of ms milliseconds has passed.
  std::int64_t GameUsAfter(int ms) const { return gameUs_ + WaitUs(ms); }
  // Where the game's time stands on the host's clock: the end of its last
  // wait, which the game's thread may have slept past (see WaitTowards).
  std::int64_t MomentUs() const { return deadlineUs_; }

 private:
  std::int64_t WaitUs(int ms) const { return std::int64_t{std::max(ms, 0)} * 4000 / quarters_; }
  // Returns only when the game goes on, with how long it stood still.
  std::int64_t HoldWhilePaused();

  PacerHost& host_;
  const PacerTiming timing_;
  std::int64_t deadlineUs_ = 0;  // where the running wait ends
  std::int64_t gameUs_ = 0;
  bool inputArrived_ = false;
  int quarters_ = 4;
};
