// The editor of the game's own data: the initialisation, figures and board
// files as documents, every change a command that can be undone and done
// again without end, the data check run on the documents after every
// change, and saving that writes each file whole, as the game will read
// it, and only what was changed in it. The window and the page draw what
// it holds and hand it the player's commands; neither edits a file itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/board_layout.h"
#include "edit/check_lines.h"
#include "edit/figure_edits.h"
#include "edit/recovery_file.h"

enum class DataFile { Ini, Figures, Boards };
constexpr DataFile DataFiles[] = {DataFile::Ini, DataFile::Figures, DataFile::Boards};

struct Document {
  std::string Name;              // as the game opens it
  bool Existed = false;          // there was a file when it was opened or last saved
  std::string Bytes;             // as edited
  std::string Saved;             // as on disk when opened or last saved
  std::uint64_t SavedPrint = 0;  // the fingerprint of Saved
  std::string OpenProblem;       // why it could not be read, when it could not
};

// One change as it was made, enough to take it back and to make it again.
struct Change {
  DataFile File = DataFile::Boards;
  std::size_t At = 0;
  std::string Removed;
  std::string Inserted;
  std::string What;  // in the player's words
  int Board = 0;     // where the editor stood, to go back there
  int Figure = 0;
};

enum class SaveOutcome { Saved, NothingToSave, ChangedOnDisk, Failed };

class Editor {
 public:
  // The data set the game would read for iniArgument (as for its command
  // line), from the current folder. A missing file is an empty document,
  // written only when it is given something.
  void Open(std::string_view iniArgument);

  const Document& Doc(DataFile file) const;
  bool Unsaved() const;

  // What the boards and figures are now, as the game reads them.
  const BoardLayout& Boards() const { return boards_; }
  BoardCells Cells(int board) const;
  std::vector<FigurePoint> Points(int figure) const;
  // The levels and treasures as the game reads them.
  int Levels() const { return levels_; }
  int Treasures(int level) const;

  // The check's lines for the documents as they stand.
  const std::vector<CheckLine>& Check() const { return check_; }
  const std::vector<std::string>& CheckText() const { return checkText_; }

  // Commands. Each gives false, and says why in Refusal(), when it cannot
  // be made; a command that changes nothing is no step of the history.
  bool SetCell(int board, int x, int y, bool wall);
  bool DrawLine(int board, int x1, int y1, int x2, int y2, bool wall);
  bool DrawRectangle(int board, int x1, int y1, int x2, int y2, bool wall, bool filled);
  bool Fill(int board, int x, int y, bool wall);
  bool MirrorLeftRight(int board);
  bool MirrorTopBottom(int board);
  void CopyBoard(int board);
  bool PasteBoard(int board);
  bool AddBoard(int position);
  bool DuplicateBoard(int board);
  bool DeleteBoard(int board);
  bool MoveBoard(int board, int position);
  bool SetPoint(int figure, int dx, int dy);
  bool ClearPoint(int figure, int dx, int dy);
  bool MoveFigure(int figure, int dx, int dy);
  bool SetLevels(int levels);
  bool SetTreasures(int level, int treasures);
  const std::string& Refusal() const { return refusal_; }

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < history_.size(); }
  // The change undone or made again, for the editor to go back to its place.
  std::optional<Change> Undo();
  std::optional<Change> Redo();

  // Writes every changed file whole (a new file moved over the old). A file
  // changed on disk since it was opened is not written over unless
  // overChanges; *why names the file and the reason otherwise.
  SaveOutcome Save(bool overChanges, std::string* why);

  // The unsaved changes of an editor that ended without saving, when there
  // are any for these files: taken, each file's are one change that can be
  // undone. They stay on disk until they are taken or dropped.
  bool RecoveryOffered() const { return recovered_.has_value(); }
  // Whether a file on disk changed since the recovered edits began: they
  // can then not be put back on it, and are not taken.
  bool RecoveryOverChangedFiles() const;
  bool TakeRecovery();
  void DropRecovery();
  // The player leaves without saving: the unsaved changes are given up,
  // and no recovery file is left for them.
  void GiveUpUnsaved();
  const std::string& RecoveryName() const { return recoveryName_; }

  // The check and what is shown read again from the documents, after
  // something else (a game) has used the game's settings.
  void Refresh();

 private:
  bool Apply(DataFile file, const std::optional<std::string>& bytes, std::string what, int board,
             int figure);
  void Splice(const Change& change, bool forward);
  void KeepRecovery();
  Document& DocOf(DataFile file);

  std::string iniArgument_;
  Document docs_[3];
  std::vector<Change> history_;
  std::size_t done_ = 0;
  std::string refusal_;
  BoardLayout boards_;
  FiguresLayout figures_;
  int levels_ = 0;
  int treasures_[MaxLevels + 1] = {};
  std::vector<CheckLine> check_;
  std::vector<std::string> checkText_;
  std::optional<BoardCells> clipboard_;
  std::string recoveryName_;
  std::optional<std::vector<RecoveredFile>> recovered_;
};
