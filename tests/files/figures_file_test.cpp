#include "files/figures_file.h"

#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "tests/files/file_test_support.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

Points PointsOf(const Figure& figure) {
  Points points;
  for (int i = 1; i <= figure.Count && i <= MaxFigurePoints; ++i) {
    points.emplace_back(figure.Points[i].Dx, figure.Points[i].Dy);
  }
  return points;
}

Figure* const Figures[] = {&FigPlayerA,  &FigPlayerB,  &FigPlayerC,
                           &FigTreasure, &FigFlonkard, &FigGrimpler};

class LoadFiguresTest : public DataFileTest {
 protected:
  void Load(const std::string& text) {
    FiguresFileName = scratch.Write("figures.dat", text);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ExitCodeOf([] { LoadFigures(); }), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
};

TEST_F(LoadFiguresTest, ReadsPointsAsAStreamInFileOrder) {
  Load(
      "2 the first, one line\r\n-3 4 5 6\r\n"
      "2\r\n-3 4\r\n5 6\r\n"
      "2\r\n-3\r\n4\r\n\r\n5\t6\r\n"
      "1 pot\r-8 0\r"
      "0\r\n"
      "1\r\n7 13\r\n");
  Points pair = {{-3, 4}, {5, 6}};
  EXPECT_EQ(PointsOf(FigPlayerA), pair);
  EXPECT_EQ(PointsOf(FigPlayerB), pair);
  EXPECT_EQ(PointsOf(FigPlayerC), pair);
  EXPECT_EQ(PointsOf(FigTreasure), (Points{{-8, 0}}));
  EXPECT_EQ(FigFlonkard.Count, 0);
  EXPECT_EQ(PointsOf(FigGrimpler), (Points{{7, 13}}));
}

TEST_F(LoadFiguresTest, TextAfterALastPointIsTheNextCount) {
  Load("1\r\n1 2 3 four\r\n9 9 9\r\n1\r\n4 5 junk\r\n2\r\n0 0\r\n1 1\r\n1\r\n3 3\r\n");
  EXPECT_EQ(PointsOf(FigPlayerA), (Points{{1, 2}}));
  // "3" after the first point is the second figure's count; its line's
  // rest is passed over, so its points come from the next line.
  EXPECT_EQ(FigPlayerB.Count, 3);
  EXPECT_EQ(PointsOf(FigPlayerB), (Points{{9, 9}, {9, 1}, {4, 5}}));
  // "junk" reads as a count of 0; the rest of its line is passed over.
  EXPECT_EQ(FigPlayerC.Count, 0);
  EXPECT_EQ(PointsOf(FigTreasure), (Points{{0, 0}, {1, 1}}));
  EXPECT_EQ(PointsOf(FigFlonkard), (Points{{3, 3}}));
  EXPECT_EQ(FigGrimpler.Count, 0);
}

TEST_F(LoadFiguresTest, CountsAbove80KeepTheFirst80AndTheNextFigureInStep) {
  std::string text = "83\r\n";
  for (int i = 1; i <= 83; ++i) text += std::to_string(i) + " " + std::to_string(-i) + "\r\n";
  text += "80\r\n";
  for (int i = 1; i <= 80; ++i) text += "2 " + std::to_string(i) + " ";
  text += "\r\n-4 negative\r\n1 pot\r\n1 2\r\n";
  Load(text);
  ASSERT_EQ(FigPlayerA.Count, 80);
  EXPECT_EQ(PointsOf(FigPlayerA).back(), std::make_pair(80, -80));
  ASSERT_EQ(FigPlayerB.Count, 80);
  EXPECT_EQ(PointsOf(FigPlayerB).back(), std::make_pair(2, 80));
  // A negative count stays as read and reads no points.
  EXPECT_EQ(FigPlayerC.Count, -4);
  EXPECT_EQ(PointsOf(FigTreasure), (Points{{1, 2}}));
  EXPECT_EQ(FigFlonkard.Count, 0);
}

TEST_F(LoadFiguresTest, AShortFileLeavesTheLaterFiguresEmpty) {
  for (Figure* figure : Figures) figure->Count = 5;
  Load("1\r\n1 1\r\n1\r\n2 2\r\n1\r\n3\x1a 3\r\n");
  EXPECT_EQ(PointsOf(FigPlayerC), (Points{{3, 0}}));
  EXPECT_EQ(FigTreasure.Count, 0);
  EXPECT_EQ(FigFlonkard.Count, 0);
  EXPECT_EQ(FigGrimpler.Count, 0);
}

TEST_F(LoadFiguresTest, MissingOrUnreadableFileEndsTheProgram) {
  for (const std::string& name : {scratch.Path("nofigs.dat"), scratch.Path("")}) {
    FiguresFileName = name;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ExitCodeOf([] { LoadFigures(); }), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\aGame Monster Figures file (" + name + ") NOT FOUND\r\n");
  }
}

}  // namespace
