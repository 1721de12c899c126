// What a present of the window costs, in the game's own process: the
// picture scaled on the CPU into the window's surface and handed to the
// display. Usage: present_bench [WIDTHxHEIGHT [PRESENTS]], with DISPLAY set.
// Prints, for a frame of play (three 16x14 cells changed, as when the
// player and the two monsters move) and for a whole new screen, the mean
// and longest present and the process's CPU time per present.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/cpu_seconds.h"
#include "core/machine.h"
#include "platform/machine/runtime.h"
#include "platform/machine/surface.h"
#include "platform/sdl/sdl_screen.h"

namespace {

void PumpFor(SdlScreen& screen, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_WINDOWEVENT) screen.HandleWindowEvent(event.window);
    }
    screen.PresentIfDue(std::chrono::steady_clock::now());
    SDL_Delay(5);
  }
}

// Every present is due: each comes a second of this clock after the last.
std::chrono::steady_clock::time_point when = std::chrono::steady_clock::now();

template <typename Change>
void Measure(SdlScreen& screen, const char* what, int presents, Change change) {
  using Clock = std::chrono::steady_clock;
  const std::int64_t before = screen.Cost().presents;
  const double cpuStart = CpuSeconds();
  double totalMs = 0, longestMs = 0;
  for (int i = 0; i < presents; ++i) {
    change(i);
    SDL_PumpEvents();
    when += std::chrono::seconds(1);  // always due
    const Clock::time_point start = Clock::now();
    screen.PresentIfDue(when);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    totalMs += ms;
    longestMs = std::max(longestMs, ms);
  }
  const double count = static_cast<double>(screen.Cost().presents - before);
  std::printf("%s: %.0f presents, mean %.3f ms, longest %.3f ms, CPU %.3f ms a present\n", what,
              count, totalMs / count, longestMs, (CpuSeconds() - cpuStart) * 1000 / count);
}

}  // namespace

int main(int argc, char** argv) {
  WindowSettings settings;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &settings.width, &settings.height) != 2) {
    std::fprintf(stderr, "usage: present_bench [WIDTHxHEIGHT [PRESENTS]]\n");
    return 2;
  }
  const int presents = argc > 2 ? std::stoi(argv[2]) : 600;
  MachineSetup setup;
  std::string why;
  StartMachine(std::move(setup), &why);  // a surface to draw on
  InitGraph(3, 1, "");
  SetFillStyle(11, 3);
  Bar(0, 0, 639, 349);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "present_bench: %s\n", SDL_GetError());
    return 1;
  }
  SdlScreen screen;
  if (!screen.Open(TheScreen(), settings, &why)) {
    std::fprintf(stderr, "present_bench: %s\n", why.c_str());
    return 1;
  }
  PumpFor(screen, 500);  // mapped, sized and shown once
  int width = 0, height = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &width, &height);
  std::printf("video driver %s, window %dx%d\n", SDL_GetCurrentVideoDriver(), width, height);
  Measure(screen, "a frame of play (3 cells)", presents, [](int i) {
    for (int cell = 0; cell < 3; ++cell) {
      SetFillStyle(1, 1 + (i + cell) % 15);
      const int x = ((i * 7 + cell * 13) % 39) * 16, y = ((i * 3 + cell * 5) % 22) * 14 + 20;
      Bar(x, y, x + 15, y + 13);
    }
  });
  Measure(screen, "a whole new screen", presents / 4, [](int i) {
    SetFillStyle(11, 1 + i % 15);
    Bar(0, 0, 639, 349);
  });
  screen.Close();
  SDL_Quit();
  return 0;
}
