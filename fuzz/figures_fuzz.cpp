// The figures file: any file loads six figures within their capacity.
#include <string>

#include "core/state.h"
#include "files/figures_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/machine/program_end.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshMachine(1);
  FiguresFileName = AsFile(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    // A ProgramEnd thrown from here counts as a broken rule, since this target expects no file to
    // be refused. The counts below are therefore looked at only after a load that ran to its end.
    LoadFigures();
  } catch (const ProgramEnd&) {
    Require(false, "a regular file loads");
  }
  for (const Figure* figure :
       {&FigPlayerA, &FigPlayerB, &FigPlayerC, &FigTreasure, &FigFlonkard, &FigGrimpler})
    Require(figure->Count <= MaxFigurePoints, "at most 80 points a figure");
  return 0;
}
