#include "edit/edit_screen.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "core/colours.h"
#include "core/key_codes.h"
#include "core/machine.h"
#include "core/placement.h"
#include "core/state.h"
#include "edit/board_list.h"
#include "edit/editor.h"
#include "edit/file_text.h"
#include "edit/test_game.h"
#include "files/ini_file.h"
#include "files/text_file.h"
#include "view/board_view.h"
#include "view/cells.h"

namespace {

constexpr int CursorColour = 14;      // yellow: no thing of the game is drawn in it
constexpr int OpenedWallsColour = 6;  // brown
constexpr int ErrorColour = 12;
constexpr int WarningColour = 14;
constexpr int PointSize = 6;  // a figure's pixel, blown up

// Control keys as the PC's keyboard gives them.
constexpr std::uint8_t CtrlS = 19;
constexpr std::uint8_t CtrlY = 25;
constexpr std::uint8_t CtrlZ = 26;

enum class Page { Board, Figures, Settings, Check, Boards };

struct Key {
  bool Extended = false;
  std::uint8_t Code = 0;
};

Key ReadKey() {
  std::uint8_t byte = ReadKeyByte();
  if (byte != ExtendedKeyPrefix) return {false, byte};
  return {true, ReadKeyByte()};
}

// A key, the mouse or the player closing the window, whichever comes first.
struct Input {
  bool Pointer = false;
  bool Closed = false;
  PointerEvent Point{0, 0, false, false, false};
  Key Pressed;
};

Input WaitForInput() {
  for (;;) {
    if (KeyWaiting()) return {false, false, {0, 0, false, false, false}, ReadKey()};
    if (CloseAsked()) return {false, true, {0, 0, false, false, false}, {}};
    if (PointerWaiting()) return {true, false, ReadPointer(), {}};
    WaitMs(10);
  }
}

// A key or a close; the mouse is passed over meanwhile (under a question).
Input WaitForKey() {
  for (;;) {
    Input input = WaitForInput();
    if (!input.Pointer) return input;
  }
}

void ClearRect(int x1, int y1, int x2, int y2) {
  SetFillStyle(0, 0);
  Bar(x1, y1, x2, y2);
}

void Text(int x, int y, std::string_view text, int colour = TextColour) {
  SetColor(colour);
  OutTextXY(x, y, text);
  SetColor(ColourLightGrey);
}

// The line under the board, where the play screen has its status line.
void StatusLine(std::string_view text, int colour = TextColour) {
  ClearRect(0, 336, ScreenWidth - 1, ScreenHeight - 1);
  Text(8, 338, text.substr(0, 79), colour);
}

std::string Counts(const Editor& editor) {
  int errors = 0;
  int warnings = 0;
  for (const CheckLine& line : editor.Check())
    (line.Level == Severity::Error ? errors : warnings)++;
  return std::to_string(errors) + " errors " + std::to_string(warnings) + " warnings";
}

class EditScreen {
 public:
  EditScreen(std::string_view iniArgument, const TestPlay& play)
      : iniArgument_(iniArgument), play_(play) {
    editor_.Open(iniArgument);
  }

  void Run() {
    AskBeforeClosing();
    InitGraph(3, 1, "");  // EGA, 640x350 in 16 colours, as the game
    OfferRecovery();
    for (;;) {
      if (closing_) {
        // The window was closed: asked as Esc asks.
        closing_ = false;
        if (MayLeave()) break;
        continue;
      }
      Draw();
      Input input = WaitForInput();
      if (input.Closed) {
        closing_ = true;
        continue;
      }
      if (input.Pointer) {
        Point(input.Point);
        continue;
      }
      Key key = input.Pressed;
      if (!key.Extended && key.Code == KeyEsc) {
        if (MayLeave()) break;
        continue;
      }
      Handle(key);
    }
    CloseGraph();
  }

 private:
  // A window closed at one of these questions leaves the recovery file as
  // it is, for the next time.
  void OfferRecovery() {
    if (!editor_.RecoveryOffered()) return;
    if (editor_.RecoveryOverChangedFiles()) {
      if (Ask("Unsaved changes of an earlier edit, over files changed since. Drop them? Y/N") ==
          Answer::Yes)
        editor_.DropRecovery();
      return;
    }
    switch (Ask("Unsaved changes of an earlier edit were kept. Take them back? Y/N")) {
      case Answer::Yes:
        editor_.TakeRecovery();
        return;
      case Answer::No:
        editor_.DropRecovery();
        return;
      case Answer::Closed:
        return;
    }
  }

  enum class Answer { Yes, No, Closed };

  // A question on the status line. The window closed meanwhile answers no,
  // and the editor asks about leaving next.
  Answer Ask(std::string_view question) {
    StatusLine(question, WarningColour);
    for (;;) {
      Input input = WaitForKey();
      if (input.Closed) {
        closing_ = true;
        return Answer::Closed;
      }
      Key key = input.Pressed;
      if (key.Extended) continue;
      if (key.Code == 'y' || key.Code == 'Y') return Answer::Yes;
      if (key.Code == 'n' || key.Code == 'N' || key.Code == KeyEsc) return Answer::No;
    }
  }

  // Asked on Esc and when the window is closed. Closed again meanwhile,
  // it goes on asking: a program that must end is stopped, not closed.
  bool MayLeave() {
    if (!editor_.Unsaved()) return true;
    StatusLine("Save the changes before leaving? Y: save, N: leave them, Esc: stay", WarningColour);
    for (;;) {
      Input input = WaitForKey();
      if (input.Closed) continue;
      Key key = input.Pressed;
      if (key.Extended) continue;
      if (key.Code == KeyEsc) return false;
      if (key.Code == 'n' || key.Code == 'N') {
        editor_.GiveUpUnsaved();
        return true;
      }
      if (key.Code == 'y' || key.Code == 'Y') return Save();
    }
  }

  bool Save() {
    std::string why;
    SaveOutcome outcome = editor_.Save(false, &why);
    if (outcome == SaveOutcome::ChangedOnDisk && Ask(why + ": write over it? Y/N") == Answer::Yes)
      outcome = editor_.Save(true, &why);
    message_ = outcome == SaveOutcome::Saved           ? "Saved."
               : outcome == SaveOutcome::NothingToSave ? "Nothing to save."
                                                       : "Not saved: " + why;
    return outcome == SaveOutcome::Saved || outcome == SaveOutcome::NothingToSave;
  }

  void Draw() {
    ClearDevice();
    switch (page_) {
      case Page::Board:
        DrawBoard();
        break;
      case Page::Figures:
        DrawFigures();
        break;
      case Page::Settings:
        DrawSettings();
        break;
      case Page::Check:
        DrawCheck();
        break;
      case Page::Boards:
        listFirst_ = FirstListed(listFirst_, board_, BoardTotal());
        DrawBoardList(editor_, listFirst_, board_);
        break;
    }
    std::string status = message_.empty() ? Status() : message_;
    message_.clear();
    StatusLine(status);
  }

  std::string Status() const {
    std::string unsaved = editor_.Unsaved() ? "*" : " ";
    switch (page_) {
      case Page::Board:
        return unsaved + "Board " + std::to_string(board_) + "/" +
               std::to_string(editor_.Boards().Boards.size()) + " col " + std::to_string(x_) +
               " row " + std::to_string(y_) + "  " + Counts(editor_) + "  ? keys";
      case Page::Figures:
        return unsaved + "Figure " + std::to_string(figure_) + ": " +
               std::to_string(editor_.Points(figure_).size()) + "/80 points, at " +
               std::to_string(dx_) + " " + std::to_string(dy_) + "  " + Counts(editor_);
      case Page::Settings:
        return unsaved + "Settings: Up/Down a row, Left/Right its value  " + Counts(editor_);
      case Page::Check:
        return unsaved + std::to_string(editor_.Check().size()) +
               " lines: Enter goes to the place  " + Counts(editor_);
      case Page::Boards:
        return unsaved + "Board " + std::to_string(board_) + "/" +
               std::to_string(editor_.Boards().Boards.size()) +
               ": Enter edits, < > or a drag move, A D Del C V  " + Counts(editor_);
    }
    return {};
  }

  void DrawBoard() {
    BoardCells cells = editor_.Cells(board_);
    for (int x = 1; x <= BoardWidth; ++x)
      for (int y = 1; y <= BoardHeight; ++y) Board[x][y] = cells.Cells[x][y];
    DrawBoardView();
    ClearRect(0, 336, ScreenWidth - 1, ScreenHeight - 1);
    // The player's block, where every level starts him.
    SetColor(PlayerColour);
    Rectangle(16 * PlayerBlock.FirstX - 8, 14 * PlayerBlock.FirstY,
              16 * (PlayerBlock.FirstX + PlacementBlockWidth) - 9,
              14 * (PlayerBlock.FirstY + PlacementBlockHeight) - 1);
    // Walls the level set-up may open at random: all but those of the last
    // column and the last row.
    SetColor(OpenedWallsColour);
    Rectangle(8 - 1, 14 - 1, 16 * (BoardWidth - 1) + 8, 14 * BoardHeight);
    SetColor(CursorColour);
    Rectangle(16 * x_ - 8, 14 * y_, 16 * x_ + 7, 14 * y_ + 13);
    SetColor(ColourLightGrey);
  }

  void DrawFigures() {
    for (int f = 1; f <= FigureCount; ++f) {
      int left = 16 + ((f - 1) % 3) * 208;
      int top = 8 + ((f - 1) / 3) * 160;
      SetColor(f == figure_ ? CursorColour : ColourLightGrey);
      Rectangle(left - 1, top - 1, left + 16 * PointSize, top + 14 * PointSize);
      SetColor(ColourLightGrey);
      for (const FigurePoint& p : editor_.Points(f)) {
        int px = left + (p.Dx + 8) * PointSize;
        int py = top + p.Dy * PointSize;
        if (p.Dx < -8 || p.Dx > 7 || p.Dy < 0 || p.Dy > 13) continue;
        SetColor(FigureColour(f));
        for (int j = py; j < py + PointSize - 1; ++j) Line(px, j, px + PointSize - 2, j);
        // At the game's size beside it.
        Line(left + 120 + p.Dx, top + 20 + p.Dy, left + 120 + p.Dx, top + 20 + p.Dy);
      }
      Text(left, top + 14 * PointSize + 6, std::to_string(editor_.Points(f).size()) + "/80");
    }
    int left = 16 + ((figure_ - 1) % 3) * 208;
    int top = 8 + ((figure_ - 1) / 3) * 160;
    SetColor(CursorColour);
    Rectangle(left + (dx_ + 8) * PointSize - 1, top + dy_ * PointSize - 1,
              left + (dx_ + 9) * PointSize - 1, top + (dy_ + 1) * PointSize - 1);
    SetColor(ColourLightGrey);
  }

  static int FigureColour(int figure) {
    const int colours[] = {0,
                           PlayerColour,
                           PlayerColour,
                           PlayerColour,
                           TreasureColour,
                           FlonkardColour,
                           GrimplerColour};
    return colours[figure];
  }

  void DrawSettings() {
    Text(16, 14, "Settings of " + editor_.Doc(DataFile::Ini).Name, TitleColour);
    Text(16, 42, "Number of levels", row_ == 0 ? CursorColour : TextColour);
    Text(300, 42, std::to_string(editor_.Levels()));
    for (int level = 1; level <= editor_.Levels(); ++level) {
      Text(16, 42 + 14 * (level + 1), "Treasures of level " + std::to_string(level),
           row_ == level ? CursorColour : TextColour);
      Text(300, 42 + 14 * (level + 1), std::to_string(editor_.Treasures(level)));
    }
  }

  void DrawCheck() {
    const std::vector<CheckLine>& lines = editor_.Check();
    Text(16, 4, std::to_string(lines.size()) + " lines of the data check", TitleColour);
    int first = std::max(0, line_ - 10);
    for (int i = first; i < static_cast<int>(lines.size()) && i < first + 22; ++i) {
      const CheckLine& line = lines[static_cast<std::size_t>(i)];
      bool error = line.Level == Severity::Error;
      std::string text = (error ? "E " : "W ") + line.Text;
      int y = 20 + 14 * (i - first);
      if (i == line_) {
        SetColor(CursorColour);
        Rectangle(4, y - 2, ScreenWidth - 5, y + 9);
      }
      Text(8, y, text.substr(0, 78), error ? ErrorColour : WarningColour);
    }
  }

  void Handle(Key key) {
    if (!key.Extended && key.Code == CtrlZ) return Undone(editor_.Undo());
    if (!key.Extended && key.Code == CtrlY) return Undone(editor_.Redo());
    if (!key.Extended && key.Code == CtrlS) {
      Save();
      return;
    }
    if (!key.Extended && (key.Code == 'r' || key.Code == 'R')) return KeepGame();
    if (!key.Extended && (key.Code == 's' || key.Code == 'S')) return AskSeed();
    if (!key.Extended && key.Code == '?') {
      message_ = "Space F fill M T mirror A D add C V copy < > Del F5 test S seed R keep F6 list";
      return;
    }
    // F1 the board, F2 the figures, F3 the settings, F4 the check, F6 the
    // list of boards.
    if (key.Extended && key.Code == ScanF1 + 4) return PlayBoard();
    if (key.Extended && key.Code == ScanF1 + 5) {
      page_ = Page::Boards;
      return;
    }
    if (key.Extended && key.Code >= ScanF1 && key.Code <= ScanF1 + 3) {
      page_ = static_cast<Page>(key.Code - ScanF1);
      return;
    }
    switch (page_) {
      case Page::Board:
        return BoardKey(key);
      case Page::Figures:
        return FigureKey(key);
      case Page::Settings:
        return SettingsKey(key);
      case Page::Check:
        return CheckKey(key);
      case Page::Boards:
        return ListKey(key);
    }
  }

  // The mouse: on the board the left button paints walls and the right one
  // corridors, a drag a line from the cell before, Shift and a click the
  // outline of a rectangle from the cursor's cell; on the figures the left
  // button sets a point and the right one clears it.
  void Point(const PointerEvent& event) {
    if (page_ == Page::Boards) return ListPoint(event);
    if (page_ == Page::Board) {
      int x = (event.X + 8) / 16;
      int y = event.Y / 14;
      if (x < 1 || x > BoardWidth || y < 1 || y > BoardHeight) return;
      bool wall = !event.Right;
      if (event.Shift && !event.Drag)
        Said(editor_.DrawRectangle(board_, x_, y_, x, y, wall, false));
      else if (event.Drag && (x != x_ || y != y_))
        Said(editor_.DrawLine(board_, x_, y_, x, y, wall));
      else if (!event.Drag)
        Said(editor_.SetCell(board_, x, y, wall));
      x_ = x;
      y_ = y;
      return;
    }
    if (page_ != Page::Figures || event.Drag) return;
    for (int f = 1; f <= FigureCount; ++f) {
      int left = 16 + ((f - 1) % 3) * 208;
      int top = 8 + ((f - 1) / 3) * 160;
      int dx = (event.X - left) / PointSize - 8;
      int dy = (event.Y - top) / PointSize;
      if (event.X < left || event.Y < top || dx > 7 || dy > 13) continue;
      figure_ = f;
      dx_ = dx;
      dy_ = dy;
      Said(event.Right ? editor_.ClearPoint(f, dx, dy) : editor_.SetPoint(f, dx, dy));
      return;
    }
  }

  // In the list a left press chooses a board and a drag takes it along,
  // a move to each board it passes (each a change of its own); a right
  // click edits a board.
  void ListPoint(const PointerEvent& event) {
    const int board = ListedBoardAt(listFirst_, BoardTotal(), event.X, event.Y);
    if (!event.Drag) dragging_ = !event.Right && board != 0;
    if (board == 0) return;
    if (event.Right) {
      if (event.Drag) return;
      board_ = board;
      page_ = Page::Board;
      return;
    }
    if (!event.Drag) {
      board_ = board;
      return;
    }
    if (dragging_ && board != board_) {
      if (editor_.MoveBoard(board_, board)) {
        board_ = board;
      } else {
        Said(false);
      }
    }
  }

  void Undone(const std::optional<Change>& change) {
    if (!change) {
      message_ = "Nothing to take back or do again.";
      return;
    }
    if (change->Board >= 1) board_ = std::min<int>(change->Board, BoardTotal());
    if (change->Figure >= 1) figure_ = change->Figure;
    message_ = change->What;
  }

  int BoardTotal() const { return std::max(1, static_cast<int>(editor_.Boards().Boards.size())); }

  void Said(bool done) {
    if (!done) message_ = editor_.Refusal();
  }

  void BoardKey(Key key) {
    if (key.Extended) {
      switch (key.Code) {
        case ScanUp:
          y_ = std::max(1, y_ - 1);
          return;
        case ScanDown:
          y_ = std::min(BoardHeight, y_ + 1);
          return;
        case ScanLeft:
          x_ = std::max(1, x_ - 1);
          return;
        case ScanRight:
          x_ = std::min(BoardWidth, x_ + 1);
          return;
        default:
          return BoardCommand(key);
      }
    }
    bool wall = editor_.Cells(board_).Wall(x_, y_);
    switch (key.Code) {
      case KeySpace:
        return Said(editor_.SetCell(board_, x_, y_, !wall));
      case 'f':
      case 'F':
        return Said(editor_.Fill(board_, x_, y_, !wall));
      default:
        return BoardCommand(key);
    }
  }

  // The list of boards: the arrows choose one (Up and Down a row of them),
  // Enter edits it; the rest as on the board's own page.
  void ListKey(Key key) {
    if (!key.Extended && key.Code == KeyEnter) {
      page_ = Page::Board;
      return;
    }
    int step = 0;
    if (key.Extended) {
      if (key.Code == ScanLeft) step = -1;
      if (key.Code == ScanRight) step = 1;
      if (key.Code == ScanUp) step = -ListedPerRow;
      if (key.Code == ScanDown) step = ListedPerRow;
      if (key.Code == ScanHome) step = 1 - board_;
      if (key.Code == ScanEnd) step = BoardTotal() - board_;
    }
    if (step == 0) return BoardCommand(key);
    board_ = std::clamp(board_ + step, 1, BoardTotal());
  }

  // What acts on the chosen board as a whole, on its page and in the list.
  void BoardCommand(Key key) {
    if (key.Extended) {
      switch (key.Code) {
        case ScanPageUp:
          board_ = std::max(1, board_ - 1);
          return;
        case ScanPageDown:
          board_ = std::min(BoardTotal(), board_ + 1);
          return;
        case ScanDelete:
          if (Ask("Delete board " + std::to_string(board_) + "? Y/N") == Answer::Yes) {
            Said(editor_.DeleteBoard(board_));
            board_ = std::min(board_, BoardTotal());
          }
          return;
        default:
          return;
      }
    }
    switch (key.Code) {
      case 'm':
      case 'M':
        return Said(editor_.MirrorLeftRight(board_));
      case 't':
      case 'T':
        return Said(editor_.MirrorTopBottom(board_));
      case 'a':
      case 'A':
        if (editor_.AddBoard(board_ + 1)) ++board_;
        return;
      case 'd':
      case 'D':
        if (editor_.DuplicateBoard(board_)) ++board_;
        return;
      case 'c':
      case 'C':
        editor_.CopyBoard(board_);
        message_ = "Board " + std::to_string(board_) + " copied.";
        return;
      case 'v':
      case 'V':
        return Said(editor_.PasteBoard(board_));
      case '<':
        if (board_ > 1 && editor_.MoveBoard(board_, board_ - 1)) --board_;
        return;
      case '>':
        if (board_ < BoardTotal() && editor_.MoveBoard(board_, board_ + 1)) ++board_;
        return;
      default:
        return;
    }
  }

  void FigureKey(Key key) {
    if (key.Extended) {
      if (key.Code == ScanUp) dy_ = std::max(0, dy_ - 1);
      if (key.Code == ScanDown) dy_ = std::min(13, dy_ + 1);
      if (key.Code == ScanLeft) dx_ = std::max(-8, dx_ - 1);
      if (key.Code == ScanRight) dx_ = std::min(7, dx_ + 1);
      if (key.Code == ScanPageUp) figure_ = std::max(1, figure_ - 1);
      if (key.Code == ScanPageDown) figure_ = std::min(FigureCount, figure_ + 1);
      return;
    }
    if (key.Code != KeySpace) return;
    std::vector<FigurePoint> points = editor_.Points(figure_);
    bool set = std::any_of(points.begin(), points.end(),
                           [this](FigurePoint p) { return p.Dx == dx_ && p.Dy == dy_; });
    Said(set ? editor_.ClearPoint(figure_, dx_, dy_) : editor_.SetPoint(figure_, dx_, dy_));
  }

  void SettingsKey(Key key) {
    if (!key.Extended) return;
    if (key.Code == ScanUp) row_ = std::max(0, row_ - 1);
    if (key.Code == ScanDown) row_ = std::min(editor_.Levels(), row_ + 1);
    int step = key.Code == ScanLeft ? -1 : key.Code == ScanRight ? 1 : 0;
    if (step == 0) return;
    if (row_ == 0)
      Said(editor_.SetLevels(std::clamp(editor_.Levels() + step, 1, MaxLevels)));
    else
      Said(editor_.SetTreasures(row_, std::clamp(editor_.Treasures(row_) + step, 0, MaxTreasures)));
    row_ = std::min(row_, editor_.Levels());
  }

  void CheckKey(Key key) {
    int count = static_cast<int>(editor_.Check().size());
    if (key.Extended && key.Code == ScanUp) line_ = std::max(0, line_ - 1);
    if (key.Extended && key.Code == ScanDown) line_ = std::min(std::max(0, count - 1), line_ + 1);
    if (key.Extended || key.Code != KeyEnter || line_ >= count) return;
    const CheckPlace& place = editor_.Check()[static_cast<std::size_t>(line_)].Place;
    if (place.File == CheckedFile::Boards && place.Board >= 1) {
      page_ = Page::Board;
      board_ = std::min(place.Board, BoardTotal());
      if (place.Row >= 1) y_ = place.Row;
      if (place.Column >= 1 && place.Column <= BoardWidth) x_ = place.Column;
    } else if (place.File == CheckedFile::Figures && place.Figure >= 1) {
      page_ = Page::Figures;
      figure_ = place.Figure;
      std::vector<FigurePoint> points = editor_.Points(figure_);
      if (place.Point >= 1 && static_cast<std::size_t>(place.Point) <= points.size()) {
        dx_ = std::clamp<int>(points[static_cast<std::size_t>(place.Point) - 1].Dx, -8, 7);
        dy_ = std::clamp<int>(points[static_cast<std::size_t>(place.Point) - 1].Dy, 0, 13);
      }
    } else if (place.File == CheckedFile::Ini) {
      page_ = Page::Settings;
    }
  }

  // The board under the cursor played at once, nothing saved: the game
  // reads the documents as they stand, the board file holding this board
  // alone, and keeps no high score of it. The editor comes back as it was;
  // the game and what it was played on are kept until the next, for R.
  void PlayBoard() {
    std::string lineEnd(LineEndOf(editor_.Doc(DataFile::Boards).Bytes));
    BoardCells cells = editor_.Cells(board_);
    std::string boards = "1 board, played from the editor" + lineEnd;
    for (int y = 1; y <= BoardHeight; ++y) {
      for (int x = 1; x <= BoardWidth; ++x) boards += cells.Wall(x, y) ? '#' : ' ';
      boards += lineEnd;
    }
    TestGame game;
    const Document& ini = editor_.Doc(DataFile::Ini);
    if (ini.OpenProblem.empty() && (ini.Existed || !ini.Bytes.empty())) {
      game.iniName = ini.Name;
      game.ini = ini.Bytes;
      HoldFile(ini.Name, ini.Bytes);
    }
    const Document& figures = editor_.Doc(DataFile::Figures);
    if (figures.OpenProblem.empty() && (figures.Existed || !figures.Bytes.empty()))
      game.files.emplace_back(figures.Name, figures.Bytes);
    game.files.emplace_back(editor_.Doc(DataFile::Boards).Name, boards);
    // The high scores as they are (none when there is no file), held too:
    // the game saves its own there, never on disk.
    std::string scores;
    std::string why;
    if (!FileExists(HighScoreFileName) ||
        ReadDataFile(HighScoreFileName, &scores, &why) != FileRead::Read)
      scores.clear();
    game.files.emplace_back(HighScoreFileName, scores);
    for (const auto& [name, bytes] : game.files) HoldFile(name, bytes);
    ResetGameState();
    game.recording = play_(iniArgument_, seed_);
    ReleaseHeldFiles();
    ResetGameState();
    editor_.Refresh();
    played_ = board_;
    testGame_ = std::move(game);
    keptIn_.clear();
    message_ = "Board " + std::to_string(board_) + " played";
    const std::string seed = SeedOf(testGame_->recording);
    if (!seed.empty()) message_ += " with seed " + seed;
    message_ += "; nothing was saved.";
    if (!testGame_->recording.empty()) message_ += " R keeps the game.";
  }

  // The seed of the test games from now on, typed: a fixed one plays the
  // monsters' moves the same again for the same keys. Nothing typed goes
  // back to a seed of each game's own.
  void AskSeed() {
    std::string digits;
    for (;;) {
      StatusLine("Seed of the test games (Enter alone: each its own): " + digits + "_",
                 WarningColour);
      Input input = WaitForKey();
      if (input.Closed) {
        closing_ = true;
        return;
      }
      const Key key = input.Pressed;
      if (key.Extended) continue;
      if (key.Code == KeyEsc) return;
      if (key.Code == KeyBackspace && !digits.empty()) digits.pop_back();
      if (key.Code >= '0' && key.Code <= '9' && digits.size() < 10 &&
          std::stoull(digits + static_cast<char>(key.Code)) <= 4294967295ULL)
        digits += static_cast<char>(key.Code);
      if (key.Code != KeyEnter) continue;
      if (digits.empty()) {
        seed_.reset();
        message_ = "Each test game plays with a seed of its own.";
      } else {
        seed_ = static_cast<std::uint32_t>(std::stoull(digits));
        message_ = "The test games play with seed " + digits + ".";
      }
      return;
    }
  }

  // The seed line of a recording, as it names it.
  static std::string SeedOf(const std::string& recording) {
    const std::size_t at = recording.find("\nseed ");
    if (at == std::string::npos) return {};
    const std::size_t start = at + 6;
    return recording.substr(start, recording.find('\n', start) - start);
  }

  // The last test game kept in a folder of its own with its data.
  void KeepGame() {
    if (!testGame_ || testGame_->recording.empty()) {
      message_ = "No test game to keep: F5 plays the board under the cursor.";
      return;
    }
    if (!keptIn_.empty()) {
      message_ = "That game is kept already, in " + keptIn_ + ".";
      return;
    }
    std::string folder;
    std::string why;
    if (!KeepTestGame(*testGame_, &folder, &why)) {
      message_ = "Not kept: " + why;
      return;
    }
    keptIn_ = folder;
    message_ = "The game of board " + std::to_string(played_) + " is in " + folder + "/" +
               TestGameRecording;
    const std::string ini = KeptIniName(*testGame_);
    if (!ini.empty() && ini != DefaultIniFile) message_ += ", to play with " + ini;
  }

  std::string iniArgument_;
  TestPlay play_;
  Editor editor_;
  Page page_ = Page::Board;
  int board_ = 1;
  int x_ = 2;
  int y_ = 2;
  int figure_ = 1;
  int dx_ = 0;
  int dy_ = 0;
  int row_ = 0;
  int line_ = 0;
  int listFirst_ = 1;      // the first board the list shows
  bool dragging_ = false;  // a board pressed in the list, taken along by a drag
  std::string message_;
  bool closing_ = false;  // the window was closed: leaving is asked next
  std::optional<TestGame> testGame_;
  std::string keptIn_;                 // the folder it was kept in, once it was
  int played_ = 0;                     // the board it played
  std::optional<std::uint32_t> seed_;  // of the test games, when the player chose one
};

}  // namespace

void RunEditScreen(std::string_view iniArgument, const TestPlay& play) {
  EditScreen screen(iniArgument, play);
  screen.Run();
}
