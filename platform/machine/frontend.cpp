#include "platform/machine/frontend.h"

#include "core/machine.h"
#include "platform/machine/program_end.h"

namespace {

// Before the machine connects itself: nothing typed counts, and a closed
// window still ends the program.
class UnconnectedInput final : public FrontendInput {
 public:
  void Press(const KeyPress&) override {}
  void Break() override {}
  [[noreturn]] void Quit() override { throw ProgramEnd{ExitDone, true}; }
};

}  // namespace

FrontendInput& Frontend::Unconnected() {
  static UnconnectedInput input;
  return input;
}
