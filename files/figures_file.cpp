#include "files/figures_file.h"

#include <string>

#include "core/machine.h"
#include "core/shown_text.h"
#include "core/state.h"
#include "files/text_file.h"

namespace {

// A count above the figure's capacity keeps the first points; the rest are
// read and dropped, so the next figure still starts at its own count.
void ReadFigure(TextFile& file, Figure& figure) {
  std::int16_t count = ReadNumber(file);
  SkipLine(file);
  figure.Count = count > MaxFigurePoints ? static_cast<std::int16_t>(MaxFigurePoints) : count;
  for (int i = 1; i <= count; ++i) {
    std::int16_t dx = ReadNumber(file);
    std::int16_t dy = ReadNumber(file);
    if (i <= MaxFigurePoints) figure.Points[i] = FigurePoint{dx, dy};
  }
}

}  // namespace

void LoadFigures() {
  TextFile file;
  if (!FileExists(FiguresFileName) || !OpenTextFile(file, FiguresFileName)) {
    ConsoleWrite("\aGame Monster Figures file (" + ShownText(FiguresFileName) + ") NOT FOUND\r\n");
    ExitProgram(ExitFailure);
  }
  ReadFigure(file, FigPlayerA);
  ReadFigure(file, FigPlayerB);
  ReadFigure(file, FigPlayerC);
  ReadFigure(file, FigTreasure);
  ReadFigure(file, FigFlonkard);
  ReadFigure(file, FigGrimpler);
}
