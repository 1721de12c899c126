/*
 * Formats how far a video has come as one line of text and keeps that line drawn in place on
 * standard error. Show asks ProgressLine for the text at a limited rate, and Clear erases it and
 * lets the next Show draw at once.
 */
#include "platform/video/progress_bar.h"

#include <algorithm>
#include <cstdio>

namespace {

// Minutes run on past an hour: 3725000 ms reads "62:05".
std::string MinutesAndSeconds(std::int64_t ms) {
  const std::int64_t seconds = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

constexpr auto RedrawEvery = std::chrono::milliseconds(200);

}  // namespace

std::string ProgressLine(std::int64_t nowMs, std::int64_t totalMs, int barWidth) {
  std::string line = "video " + MinutesAndSeconds(nowMs);
  if (totalMs <= 0 || nowMs > totalMs) return line;
  // Division rounds down, so 83000 of 300000 ms fills 8 of 30 places and reads 27%; only nowMs
  // equal to totalMs gives 100%.
  const std::int64_t filled = nowMs * barWidth / totalMs;
  line += " of " + MinutesAndSeconds(totalMs) + " [";
  line += std::string(static_cast<std::size_t>(filled), '#');
  line += std::string(static_cast<std::size_t>(barWidth - filled), ' ');
  line += "] " + std::to_string(nowMs * 100 / totalMs) + "%";
  return line;
}

void ProgressBar::Show(std::int64_t nowMs) {
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  if (drawn_ && now - lastDrawn_ < RedrawEvery) return;
  lastDrawn_ = now;
  drawn_ = true;
  // Back to the line's start and the rest of the line cleared, so that
  // it is drawn over in place.
  std::fprintf(stderr, "\r%s\x1b[K", ProgressLine(nowMs, totalMs_, 30).c_str());
  std::fflush(stderr);
}

void ProgressBar::Clear() {
  if (!drawn_) return;
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
  drawn_ = false;
}
