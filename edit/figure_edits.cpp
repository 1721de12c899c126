/*
 * Finds where each figure's count and points lie, and answers a change with a whole new text of
 * the file or, when it can't be made, with nothing and the reason in *why. Every change lays the
 * bytes out afresh, asks Usable, then splices text at the offsets of that layout. Those offsets
 * hold only for the bytes laid out, so the splices run from the back of the figure to its front:
 * points from last to first, then the count, which stands before them. Points past the 80th are
 * laid out too, but their text is not changed.
 */
#include "edit/figure_edits.h"

#include <algorithm>

#include "files/text_file.h"

namespace {

constexpr std::string_view PointGap = "   ";

std::string PointText(int dx, int dy) {
  return std::to_string(dx) + " " + std::to_string(dy);
}

// Whether only blanks stand between from and to on one line.
bool BlanksBetween(std::string_view bytes, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i)
    if (!IsBlankOrControl(bytes[i]) || bytes[i] == '\r' || bytes[i] == '\n') return false;
  return true;
}

// Where a new point goes and the text it goes as.
std::pair<std::size_t, std::string> PlaceForPoint(std::string_view bytes,
                                                  const FiguresLayout& layout,
                                                  const FigurePlace& place, int dx, int dy) {
  std::string lineEnd(LineEndOf(bytes));
  std::size_t drawn = std::min<std::size_t>(place.Points.size(), MaxFigurePoints);
  const PointSpan* before = nullptr;  // the last of its row left of it
  const PointSpan* after = nullptr;   // the first of its row right of it
  const PointSpan* rowAbove = nullptr;
  // In file order, so before and rowAbove end up as the last match, while after keeps the first.
  for (std::size_t i = 0; i < drawn; ++i) {
    const PointSpan& p = place.Points[i];
    if (p.Dy.Value == dy && p.Dx.Value < dx) before = &p;
    if (p.Dy.Value == dy && p.Dx.Value > dx && !after) after = &p;
    if (p.Dy.Value < dy) rowAbove = &p;
  }
  // With "1 5   3 5" in the file, 2 5 goes in behind 1 5 and gives "1 5   2 5   3 5".
  if (before) return {before->Dy.End, std::string(PointGap) + PointText(dx, dy)};
  if (after) return {after->Dx.Start, PointText(dx, dy) + std::string(PointGap)};
  if (rowAbove) {
    std::size_t end = LineEnd(bytes, rowAbove->Dy.End, layout.DataEnd);
    // A new line is begun only where nothing but blanks follows the point above. Otherwise the new
    // point joins that line and the text behind follows it.
    if (BlanksBetween(bytes, rowAbove->Dy.End, end))
      return {rowAbove->Dy.End, lineEnd + PointText(dx, dy)};
    return {rowAbove->Dy.End, std::string(PointGap) + PointText(dx, dy)};
  }
  // The count's line is the last and has no line end. Without one put first the point would run on
  // from the count: 0 and the point 4 2 would read as 04 2.
  if (place.PointsStart >= layout.DataEnd && !EndsLine(bytes, layout.DataEnd))
    return {layout.DataEnd, lineEnd + PointText(dx, dy) + lineEnd};
  // No drawn point is in this row or above it, so the new one becomes the first, right under the
  // count's line.
  return {place.PointsStart, PointText(dx, dy) + lineEnd};
}

// The bytes with the point taken out.
std::string WithoutPointAt(std::string_view bytes, const PointSpan& point) {
  // Found anew for each point, since the bytes may already have lost points behind this one.
  std::size_t dataEnd = DataEnd(bytes);
  std::size_t lineStart = LineStart(bytes, point.Dx.Start);
  std::size_t lineEnd = LineEnd(bytes, point.Dy.End, dataEnd);
  bool first = BlanksBetween(bytes, lineStart, point.Dx.Start);
  bool last = BlanksBetween(bytes, point.Dy.End, lineEnd);
  // The line goes together with its line end, so no empty line is left in its place.
  if (first && last) return Replaced(bytes, lineStart, NextLine(bytes, point.Dy.End, dataEnd), "");
  // The gap behind the point stays for the next one: "1 2   3 4   5 6" without 3 4 becomes "1 2
  // 5 6".
  if (!first) {
    std::size_t from = point.Dx.Start;
    while (from > lineStart && IsBlankOrControl(bytes[from - 1])) --from;
    return Replaced(bytes, from, point.Dy.End, "");
  }
  // First on its line with more behind it: the blanks after it go instead, so the next point moves
  // up to its place and the line's indent stays.
  std::size_t to = point.Dy.End;
  while (to < lineEnd && IsBlankOrControl(bytes[to])) ++to;
  return Replaced(bytes, point.Dx.Start, to, "");
}

// The place comes from the layout of the unchanged bytes, so only text after the count may have
// been changed before this.
std::string WithCount(std::string_view bytes, const FigurePlace& place, int count) {
  return Replaced(bytes, place.Count.Start, place.Count.End, std::to_string(count));
}

// The figure, when its count and points can be changed.
const FigurePlace* Usable(const FiguresLayout& layout, int figure, std::string* why) {
  if (figure < 1 || figure > FigureCount) {
    *why = "there is no figure " + std::to_string(figure);
    return nullptr;
  }
  const FigurePlace& place = layout.Of(figure);
  // Every edit relies on the count and on the offsets of the points it covers, so a figure where
  // either is in doubt is refused as a whole.
  if (!place.Count.WellFormed || place.DataEndsEarly) {
    *why = "the count or the points of figure " + std::to_string(figure) +
           " are not as the game can read them: mend the file first";
    return nullptr;
  }
  // This points into layout, which the caller must keep for as long as it uses the place.
  return &place;
}

}  // namespace

// One reading position runs through all the figures: each count is read from where the points of
// the figure before ended, so a wrong count shifts every figure after it.
FiguresLayout LayOutFigures(std::string_view bytes) {
  FiguresLayout layout;
  TextFile file = TextOf(std::string(bytes));
  layout.DataEnd = file.Data.size();
  for (int f = 1; f <= FigureCount; ++f) {
    FigurePlace& place = layout.Of(f);
    place.Count = ReadNumberSpan(file);
    SkipLine(file);
    place.PointsStart = file.Position;
    for (int i = 1; i <= place.Count.Value; ++i) {
      if (AtEnd(file)) {
        place.DataEndsEarly = true;
        break;
      }
      PointSpan point;
      point.Dx = ReadNumberSpan(file);
      point.Dy = ReadNumberSpan(file);
      // The data can also run out within the read, and a number that starts at the data's end was
      // not there.
      if (point.Dx.Start >= layout.DataEnd) {
        place.DataEndsEarly = true;
        break;
      }
      place.Points.push_back(point);
    }
  }
  return layout;
}

// Gives as many points as the count says, up to the limit, even when the layout holds fewer.
std::vector<FigurePoint> DrawnPoints(const FiguresLayout& layout, int figure) {
  const FigurePlace& place = layout.Of(figure);
  std::vector<FigurePoint> points;
  int count = std::min<int>(place.Count.Value, MaxFigurePoints);
  for (int i = 0; i < count; ++i) {
    // Points the data ends before read as 0 0.
    FigurePoint point{0, 0};
    if (static_cast<std::size_t>(i) < place.Points.size())
      point = {static_cast<std::int16_t>(place.Points[static_cast<std::size_t>(i)].Dx.Value),
               static_cast<std::int16_t>(place.Points[static_cast<std::size_t>(i)].Dy.Value)};
    points.push_back(point);
  }
  return points;
}

FigureEdit WithPoint(std::string_view bytes, int figure, int dx, int dy, std::string* why) {
  FiguresLayout layout = LayOutFigures(bytes);
  const FigurePlace* usable = Usable(layout, figure, why);
  if (!usable) return std::nullopt;
  const FigurePlace& place = *usable;
  std::vector<FigurePoint> drawn = DrawnPoints(layout, figure);
  // Asked before the limit, so a point that is already drawn is no refusal even in a full figure.
  if (std::any_of(drawn.begin(), drawn.end(),
                  [dx, dy](FigurePoint p) { return p.Dx == dx && p.Dy == dy; }))
    return std::string(bytes);
  if (place.Count.Value >= MaxFigurePoints) {
    *why = "a figure has at most 80 points";
    return std::nullopt;
  }
  auto [at, text] = PlaceForPoint(bytes, layout, place, dx, dy);
  // The count comes before every point: changed last, it stays where it was.
  std::string result = Replaced(bytes, at, at, text);
  // A count below 0 is taken as 0 first: -2 becomes 1, not -1.
  return WithCount(result, place, std::max(0, place.Count.Value) + 1);
}

// Each point the figure draws given to change, last first, so that the
// places of those before it stay where they are.
template <typename Change>
FigureEdit EachPoint(std::string_view bytes, int figure, std::string* why, Change change) {
  FiguresLayout layout = LayOutFigures(bytes);
  const FigurePlace* place = Usable(layout, figure, why);
  if (!place) return std::nullopt;
  std::size_t drawn = std::min<std::size_t>(place->Points.size(), MaxFigurePoints);
  std::string result(bytes);
  int removed = 0;
  // change edits the text so far and gives the number of points it took out of it, 0 or 1.
  for (std::size_t i = drawn; i-- > 0;) removed += change(result, place->Points[i]);
  // With nothing removed the count keeps its text exactly as written.
  if (removed == 0) return result;
  return WithCount(result, *place, place->Count.Value - removed);
}

// A point listed twice is taken out twice and the count falls by 2. One that is not there leaves
// the bytes as they are.
FigureEdit WithoutPoint(std::string_view bytes, int figure, int dx, int dy, std::string* why) {
  return EachPoint(bytes, figure, why, [dx, dy](std::string& result, const PointSpan& p) {
    if (p.Dx.Value != dx || p.Dy.Value != dy) return 0;
    result = WithoutPointAt(result, p);
    return 1;
  });
}

FigureEdit WithFigureMoved(std::string_view bytes, int figure, int dx, int dy, std::string* why) {
  return EachPoint(bytes, figure, why, [dx, dy](std::string& result, const PointSpan& p) {
    // Dy goes first because it stands behind Dx: a Dx growing from 9 to 10 would push Dy on by a
    // byte, and p.Dy would no longer fit.
    result = Replaced(result, p.Dy.Start, p.Dy.End, std::to_string(p.Dy.Value + dy));
    result = Replaced(result, p.Dx.Start, p.Dx.End, std::to_string(p.Dx.Value + dx));
    return 0;
  });
}
