// No window and no sound: the game runs on the virtual clock alone.
#pragma once

#include <memory>

#include "platform/machine/frontend.h"

class HeadlessFrontend : public Frontend {
 public:
  bool RealTime() const override { return false; }
  bool OpenDisplay(const ScreenSource&, std::string*) override { return true; }
  void CloseDisplay() override {}
  void PassTime(int) override {}
  void Poll() override {}
  // Never called: without real time the runtime moves the clock itself.
  std::int64_t WaitForInput() override { return 0; }
  void SpeakerOn(double) override {}
  void SpeakerOff() override {}
};

std::unique_ptr<Frontend> MakeHeadlessFrontend();
