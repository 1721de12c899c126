// The figures file: where each figure's count and points lie, found as the
// game reads them, and changes to them that write only the numbers they
// change. A point is added on the line of the points of its row, in order,
// when there is one, and a line of its own in order of rows when not; a
// point cleared takes the blanks before it along, or its line when it
// stood alone.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"
#include "edit/file_text.h"

constexpr int FigureCount = 6;

struct PointSpan {
  NumberSpan Dx;
  NumberSpan Dy;
};

struct FigurePlace {
  NumberSpan Count;
  std::size_t PointsStart = 0;    // the line after the count's
  std::vector<PointSpan> Points;  // every pair the game reads, present in the data
  bool DataEndsEarly = false;     // the data ends before its last point
};

struct FiguresLayout {
  std::size_t DataEnd = 0;
  std::array<FigurePlace, FigureCount + 1> Figures;  // 1..6
  FigurePlace& Of(int figure) { return Figures[static_cast<std::size_t>(figure)]; }
  const FigurePlace& Of(int figure) const { return Figures[static_cast<std::size_t>(figure)]; }
};

FiguresLayout LayOutFigures(std::string_view bytes);

// The points the game draws of figure (1..6): the first 80 of its count;
// none for a count of 0 or below.
std::vector<FigurePoint> DrawnPoints(const FiguresLayout& layout, int figure);

using FigureEdit = std::optional<std::string>;
FigureEdit WithPoint(std::string_view bytes, int figure, int dx, int dy, std::string* why);
FigureEdit WithoutPoint(std::string_view bytes, int figure, int dx, int dy, std::string* why);
// Every point of the figure moved by (dx, dy).
FigureEdit WithFigureMoved(std::string_view bytes, int figure, int dx, int dy, std::string* why);
