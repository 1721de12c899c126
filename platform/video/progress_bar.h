// A line on the terminal that shows how far a long video has come.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// The line for a video at nowMs of game time out of totalMs (0: not
// known, or passed already: the time alone), the bar barWidth characters:
// "video 1:23 of 5:00 [#####               ] 28%".
std::string ProgressLine(std::int64_t nowMs, std::int64_t totalMs, int barWidth);

class ProgressBar {
 public:
  // Shows nothing unless shown is true (standard error a terminal).
  ProgressBar(bool shown, std::int64_t totalMs) : shown_(shown), totalMs_(totalMs) {}
  // Redraws the line, a few times a second at most.
  void Show(std::int64_t nowMs);
  // Takes the line away.
  void Clear();

 private:
  bool shown_;
  bool drawn_ = false;
  std::int64_t totalMs_;
  std::chrono::steady_clock::time_point lastDrawn_{};
};
