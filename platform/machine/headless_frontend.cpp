#include "platform/machine/headless_frontend.h"

namespace {

class HeadlessFrontend final : public Frontend {
 public:
  explicit HeadlessFrontend(std::function<void()> jumped) : jumped_(std::move(jumped)) {}

  bool RealTime() const override { return false; }
  bool OpenDisplay(const ScreenSource&, std::string*) override { return true; }
  void CloseDisplay() override {}
  void PassTime(int) override {}
  void Poll() override {}
  // Never called: without real time the runtime moves the clock itself.
  std::int64_t WaitForInput() override { return 0; }
  void SpeakerOn(double) override {}
  void SpeakerOff() override {}
  void Jumped() override {
    if (jumped_) jumped_();
  }

 private:
  std::function<void()> jumped_;
};

}  // namespace

std::unique_ptr<Frontend> MakeHeadlessFrontend(std::function<void()> jumped) {
  return std::make_unique<HeadlessFrontend>(std::move(jumped));
}
