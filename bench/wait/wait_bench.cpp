// How well the window's waits keep time: the game's 5 ms tick, measured
// for a few seconds through the window front end. Prints the mean tick and
// its error, the worst tick, and the CPU time spent per second of waiting.
// With a display the window is open and the picture changes every 20
// ticks, as in play; without one only the sleeping is measured.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/cpu_seconds.h"
#include "core/machine.h"
#include "platform/machine/runtime.h"
#include "platform/machine/surface.h"
#include "platform/sdl/sdl_frontend.h"

namespace {

void Measure(Frontend& frontend, const char* what, int ticks, bool drawing) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> tickMs;
  tickMs.reserve(static_cast<std::size_t>(ticks));
  for (int i = 0; i < 20; ++i) frontend.PassTime(5);  // settles the deadlines
  const double cpuStart = CpuSeconds();
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  for (int i = 0; i < ticks; ++i) {
    if (drawing && i % 20 == 0) {
      SetFillStyle(11, 1 + (i / 20) % 15);
      Bar(0, 0, 639, 349);
    }
    frontend.PassTime(5);
    const Clock::time_point now = Clock::now();
    tickMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  const double wallSeconds = std::chrono::duration<double>(last - start).count();
  const double cpuSeconds = CpuSeconds() - cpuStart;
  const double meanMs = wallSeconds * 1000 / ticks;
  std::sort(tickMs.begin(), tickMs.end());
  std::printf("%s: %d ticks of 5 ms in %.3f s\n", what, ticks, wallSeconds);
  std::printf("  mean tick %.4f ms (error %+.3f%%), median %.3f ms, 99th percentile %.3f ms\n",
              meanMs, (meanMs - 5) / 5 * 100, tickMs[static_cast<std::size_t>(ticks / 2)],
              tickMs[static_cast<std::size_t>(ticks * 99 / 100)]);
  std::printf("  CPU %.4f s per second of waiting\n", cpuSeconds / wallSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::stoi(argv[1]) : 800;  // 4 s
  MachineSetup setup;
  std::string why;
  StartMachine(std::move(setup), &why);  // a surface to draw on
  InitGraph(3, 1, "");
  WindowSettings muted;
  muted.mute = true;
  auto frontend = MakeWindowFrontend(muted);
  if (frontend->OpenDisplay(TheScreen(), &why)) {
    std::printf("video driver %s\n", SDL_GetCurrentVideoDriver());
    Measure(*frontend, "window open, picture unchanged", ticks, false);
    Measure(*frontend, "window open, picture changed every 20 ticks", ticks, true);
  } else {
    std::printf("no window (%s); sleeping only\n", why.c_str());
    Measure(*frontend, "no window", ticks, false);
  }
  return 0;
}
