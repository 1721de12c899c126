// A click on the board in the editor over the largest board files: 255
// boards, the most a count may give, and the same with lines after them up
// to the most of a file the game reads. Each click sets a cell of a late
// board and the next one sets it back. And the share links of data sets:
// how long their text is, and how long one takes to make and to read.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "core/machine.h"
#include "edit/editor.h"
#include "edit/share_link.h"
#include "files/data_check.h"
#include "files/text_file.h"
#include "support/scratch.h"
#include "support/testing.h"

namespace {

// 255 boards: the shipped ones over and over.
std::string LargestBoards(bool filledUp) {
  std::string shipped = ReadWholeFile(std::string(FLONKARD_DATA) + "/board.dat");
  std::size_t first = shipped.find("\r\n") + 2;
  std::string boards = shipped.substr(first);
  if (boards.find("\r\n=") == std::string::npos) boards += "=\r\n";
  std::string text = "255 boards\r\n";
  std::string one = boards.substr(0, boards.find("\r\n=") + 2);
  for (int i = 0; i < 255; ++i) text += one + "= next =====\r\n";
  while (filledUp && text.size() + 41 < MaxFileBytes)
    text += "# lines past the last board, never read #\r\n";
  return text;
}

void Click(benchmark::State& state) {
  ScratchFolder scratch("bench");
  scratch.CopyIn(FLONKARD_DATA, {"flonkard.ini", "figures.dat", "highscor.dat"});
  scratch.Write("board.dat", LargestBoards(state.range(0) != 0));
  InFolder inside(scratch.Folder());
  Editor editor;
  editor.Open("");
  bool wall = true;
  for (auto _ : state) {
    editor.SetCell(250, 2, 2, wall);
    wall = !wall;
    benchmark::DoNotOptimize(editor.Check().size());
  }
  state.counters["board_file_bytes"] =
      static_cast<double>(editor.Doc(DataFile::Boards).Bytes.size());
  state.counters["check_lines"] = static_cast<double>(editor.Check().size());
}

// The data check alone on the same files, held in memory as the editor
// holds its documents.
void CheckAlone(benchmark::State& state) {
  ScratchFolder scratch("bench");
  scratch.CopyIn(FLONKARD_DATA, {"flonkard.ini", "figures.dat", "highscor.dat"});
  InFolder inside(scratch.Folder());
  const std::string boards = LargestBoards(state.range(0) != 0);
  HoldFile("board.dat", boards);
  for (auto _ : state) benchmark::DoNotOptimize(CheckDataFiles("").size());
  ReleaseHeldFiles();
}

// The shipped data set; the same with one board edited (a wall set in each
// of its rows); and a board file of that edited board alone.
SharedData LinkedSet(int which) {
  const auto shipped = [](const char* name) {
    return ReadWholeFile(std::string(FLONKARD_DATA) + "/" + name);
  };
  SharedData data{shipped("flonkard.ini"), shipped("figures.dat"), shipped("board.dat"), ""};
  if (which == 0) return data;
  const std::size_t first = data.Boards.find("\r\n") + 2;
  for (int row = 2; row <= 21; ++row)
    data.Boards[first + static_cast<std::size_t>(row - 1) * 41 + static_cast<std::size_t>(row)] =
        '#';
  if (which == 2)
    data.Boards =
        "1 board, drawn in the editor\r\n" + data.Boards.substr(first, std::size_t{22} * 41);
  return data;
}

void ShareLink(benchmark::State& state) {
  const SharedData data = LinkedSet(static_cast<int>(state.range(0)));
  std::string text;
  for (auto _ : state) {
    text = DataLinkText(data);
    SharedData back;
    SharedNames names;
    std::string why;
    if (!ReadDataLink(text, &back, &names, &why)) state.SkipWithError(why.c_str());
    benchmark::DoNotOptimize(back.Boards.size());
  }
  state.counters["link_chars"] = static_cast<double>(text.size());
  state.counters["files_bytes"] =
      static_cast<double>(data.Ini.size() + data.Figures.size() + data.Boards.size());
}

}  // namespace

BENCHMARK(ShareLink)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("shipped_edited_alone")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Click)->Arg(0)->Arg(1)->ArgName("filled_to_4MiB")->Unit(benchmark::kMillisecond);
BENCHMARK(CheckAlone)->Arg(0)->Arg(1)->ArgName("filled_to_4MiB")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
