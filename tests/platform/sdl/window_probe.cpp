// Drives the window front end through the machine the way the game does:
// a framed screen with text, the dot-eating tone, then keys read until ESC,
// each byte going to the trace. With --sound-only it plays the tone and
// ends, for measuring what reached the audio device (--raw-speaker: without
// the speaker's filter).
#include <cstdio>
#include <string>

#include "core/machine.h"
#include "platform/machine/program_end.h"
#include "platform/machine/runtime.h"
#include "platform/sdl/sdl_frontend.h"

int main(int argc, char** argv) {
  MachineSetup setup;
  bool soundOnly = false;
  WindowSettings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--trace" && i + 1 < argc) {
      setup.traceFile = argv[++i];
    } else if (argument == "--sound-only") {
      soundOnly = true;
    } else if (argument == "--mute") {
      settings.mute = true;
    } else if (argument == "--raw-speaker") {
      settings.speakerFilter = false;
    } else if (argument == "--window" && i + 1 < argc &&
               std::sscanf(argv[i + 1], "%dx%d", &settings.width, &settings.height) == 2) {
      ++i;
    } else {
      std::fprintf(stderr, "window_probe: unknown argument %s\n", argument.c_str());
      return 2;
    }
  }
  setup.seed = 1;
  setup.frontend = MakeWindowFrontend(settings);
  std::string why;
  if (!StartMachine(std::move(setup), &why)) {
    std::fprintf(stderr, "window_probe: %s\n", why.c_str());
    return 1;
  }
  try {
    InitGraph(3, 1, "");
    SetColor(7);
    Rectangle(0, 0, 639, 349);
    OutTextXY(8, 8, "Press keys; ESC ends.");
    SetFillStyle(11, 3);
    Bar(100, 100, 299, 199);
    SpeakerOn(300);
    WaitMs(21);
    SpeakerOff();
    if (soundOnly) {
      WaitMs(300);  // the tone is on its way to the device
      CloseGraph();
      ExitProgram(0);
    }
    for (int column = 0;; column = (column + 1) % 70) {
      const std::uint8_t byte = ReadKeyByte();
      if (byte == 27) break;
      // Every key shows, so the screen changes while keys are read.
      SetFillStyle(0, 0);
      Bar(8 + column * 8, 30, 15 + column * 8, 37);
      OutTextXY(8 + column * 8, 30, std::string(1, byte == 0 ? '*' : static_cast<char>(byte)));
    }
    CloseGraph();
    ExitProgram(0);
  } catch (const ProgramEnd& end) {
    return FinishMachine(end.code);
  }
}
