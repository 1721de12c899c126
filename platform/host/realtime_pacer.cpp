/*
 * Moves one deadline along by the length of each wait, not from the moment the wait began, so
 * small delays do not add up; a pause pushes the deadline on by its own length.
 */
#include "platform/host/realtime_pacer.h"

#include <algorithm>

void RealTimePacer::Restart() {
  deadlineUs_ = host_.NowUs();
}

void RealTimePacer::PassTime(int ms) {
  const std::int64_t us = WaitUs(ms);
  gameUs_ += us;
  std::int64_t now = host_.NowUs();
  // Within the limit, a 10 ms wait begun 3 ms late has 7 ms left.
  if (now - deadlineUs_ > timing_.mostBehindUs) deadlineUs_ = now;
  deadlineUs_ += us;
  host_.HandleEvents();
  deadlineUs_ += HoldWhilePaused();
  host_.BeforeWait(now, deadlineUs_);
  for (now = host_.NowUs(); deadlineUs_ - now > timing_.closeEnoughUs; now = host_.NowUs()) {
    host_.WaitTowards(now, deadlineUs_);
    deadlineUs_ += HoldWhilePaused();
    host_.AfterWaitStep(host_.NowUs(), deadlineUs_);
  }
}

void RealTimePacer::HoldIfPaused() {
  deadlineUs_ += HoldWhilePaused();
}

std::int64_t RealTimePacer::WaitForInput() {
  const std::int64_t start = host_.NowUs();
  // Cleared before the pending events are handled, so a key among them ends the wait but an
  // earlier one does not.
  inputArrived_ = false;
  host_.HandleEvents();
  std::int64_t paused = HoldWhilePaused();
  while (!inputArrived_) {
    host_.IdleOnce();
    paused += HoldWhilePaused();
  }
  const std::int64_t end = host_.NowUs();
  const std::int64_t waited = std::max<std::int64_t>(end - start - paused, 0);
  gameUs_ += waited;
  deadlineUs_ = end;
  return waited / 1000;
}

std::int64_t RealTimePacer::HoldWhilePaused() {
  if (!host_.Paused()) return 0;
  const std::int64_t start = host_.NowUs();
  while (host_.Paused()) host_.IdleOnce();
  return host_.NowUs() - start;
}
