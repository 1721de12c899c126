/*
 * Keeps the texts of the ini, figures and boards files in memory and turns edits into changes that
 * can be undone, recovered and saved. A command has a helper build the file's whole new text and
 * passes it to Apply, which stores the differing span, puts the new text in place, refreshes what
 * is derived from it and rewrites the recovery file. Undo and Redo splice those spans by byte
 * offset, so a document's text may change only through the history or together with clearing it.
 * Open comes first, as it fills the documents and sets the recovery file's name.
 */
#include "edit/editor.h"

#include <algorithm>
#include <utility>

#include "core/machine.h"
#include "core/shown_text.h"
#include "core/state.h"
#include "edit/board_edits.h"
#include "edit/file_text.h"
#include "edit/ini_edits.h"
#include "files/data_check.h"
#include "files/ini_file.h"
#include "files/text_file.h"

namespace {

// The enumerator's value is the document's place in docs_, so the two orders have to agree.
std::size_t Index(DataFile file) {
  return static_cast<std::size_t>(file);
}

// Reads a document as the game finds its file: by the existence test first.
Document Read(std::string name) {
  Document doc;
  doc.Name = std::move(name);
  if (!FileExists(doc.Name)) return doc;
  std::string why;
  switch (ReadDataFile(doc.Name, &doc.Saved, &why)) {
    case FileRead::Read:
      doc.Existed = true;
      // A file of exactly MaxFileBytes is refused too. Existed stays true, so it is not taken for
      // a missing file.
      if (doc.Saved.size() >= MaxFileBytes)
        doc.OpenProblem = std::string(MaxFileSize) + " or more: the editor leaves it as it is";
      break;
    case FileRead::Missing:
      break;
    case FileRead::NotRegular:
      doc.OpenProblem = "not a regular file";
      break;
    case FileRead::Refused:
      doc.OpenProblem = why;
      break;
  }
  // With a problem both texts end up empty and equal, so the document never counts as unsaved.
  if (!doc.OpenProblem.empty()) doc.Saved.clear();
  doc.Bytes = doc.Saved;
  doc.SavedPrint = Fingerprint(doc.Saved);
  return doc;
}

// The one span where two texts differ.
Change Difference(std::string_view before, std::string_view after) {
  // The common end is sought with the common start known, since the two must not overlap: the
  // lengths below are unsigned. From "abcd" to "abXd" the start is 2 and the end 1, which gives At
  // 2, Removed "c" and Inserted "X".
  std::size_t prefix = CommonStart(before, after);
  std::size_t suffix = CommonEnd(before, after, prefix);
  Change change;
  change.At = prefix;
  change.Removed = before.substr(prefix, before.size() - prefix - suffix);
  change.Inserted = after.substr(prefix, after.size() - prefix - suffix);
  return change;
}

}  // namespace

void Editor::Open(std::string_view iniArgument) {
  ReleaseHeldFiles();
  iniArgument_ = std::string(iniArgument);
  ReadIniSettings(iniArgument_);
  history_.clear();
  done_ = 0;
  clipboard_.reset();
  auto opened = [](const std::string& name) { return name.substr(0, OpenNameLength); };
  DocOf(DataFile::Ini) = Read(opened(IniFileName));
  DocOf(DataFile::Figures) = Read(opened(FiguresFileName));
  DocOf(DataFile::Boards) = Read(opened(BoardFileName));
  recoveryName_ = RecoveryFileName(DocOf(DataFile::Ini).Name);
  recovered_.reset();
  std::string text;
  std::string why;
  if (ReadRegularFile(recoveryName_, MaxFileBytes * 8, &text, &why) == FileRead::Read) {
    auto files = RecoveredFiles(text);
    // A recovery is offered only if it names the same documents in the same order, because later
    // code pairs them by index. When the text could not be parsed, same is false and the loop
    // never touches files.
    bool same = files && files->size() == std::size(docs_);
    for (std::size_t i = 0; same && i < files->size(); ++i)
      same = (*files)[i].Name == docs_[i].Name;
    if (same) recovered_ = std::move(files);
  }
  Refresh();
}

Document& Editor::DocOf(DataFile file) {
  return docs_[Index(file)];
}

const Document& Editor::Doc(DataFile file) const {
  return docs_[Index(file)];
}

// Compares texts rather than counting changes, so undoing back to the saved text leaves nothing
// unsaved.
bool Editor::Unsaved() const {
  return std::any_of(std::begin(docs_), std::end(docs_),
                     [](const Document& doc) { return doc.Bytes != doc.Saved; });
}

BoardCells Editor::Cells(int board) const {
  return CellsOf(Doc(DataFile::Boards).Bytes, boards_, board);
}

std::vector<FigurePoint> Editor::Points(int figure) const {
  if (figure < 1 || figure > FigureCount) return {};
  return DrawnPoints(figures_, figure);
}

// Levels count from 1; a number outside the range gives 0 instead of reading past the array.
int Editor::Treasures(int level) const {
  return level >= 1 && level <= MaxLevels ? treasures_[level] : 0;
}

void Editor::Refresh() {
  // The check reads the documents as the files it will save.
  for (const Document& doc : docs_)
    if (doc.OpenProblem.empty() && (doc.Existed || !doc.Bytes.empty()))
      HoldFile(doc.Name, doc.Bytes);
  // A missing file whose document is still empty is not held, and neither is one with an open
  // problem, so the check meets those as they are on disk.
  checkText_ = CheckDataFiles(iniArgument_);
  ReleaseHeldFiles();
  // Copied after the check has run on the held texts, so the numbers follow the edited ini
  // document. Levels past the count get 0: with 3 levels, treasures_[4] and up are cleared.
  levels_ = LevelCount;
  for (int i = 1; i <= MaxLevels; ++i) treasures_[i] = i <= levels_ ? TreasuresPerLevel[i] : 0;
  // The layouts describe the bytes of this moment, and the commands use them to find a board, so
  // whatever alters a document's bytes has to refresh before the next command.
  boards_ = LayOutBoards(Doc(DataFile::Boards).Bytes);
  figures_ = LayOutFigures(Doc(DataFile::Figures).Bytes);
  check_ = PlacedLines(
      checkText_, {{CheckedFile::Ini, ShownText(IniFileName), Doc(DataFile::Ini).Bytes},
                   {CheckedFile::Figures, ShownText(FiguresFileName), Doc(DataFile::Figures).Bytes},
                   {CheckedFile::Boards, ShownText(BoardFileName), Doc(DataFile::Boards).Bytes}});
}

bool Editor::Apply(DataFile file, const std::optional<std::string>& bytes, std::string what,
                   int board, int figure) {
  // No bytes means that the helper refused and has already put its reason in refusal_, so this
  // test stands before the clearing below.
  if (!bytes) return false;
  refusal_.clear();
  Document& doc = DocOf(file);
  if (!doc.OpenProblem.empty()) {
    refusal_ = doc.Name + " cannot be edited: " + doc.OpenProblem;
    return false;
  }
  // An edit that changes nothing, such as a wall painted on a wall, succeeds without a step in the
  // history.
  if (*bytes == doc.Bytes) return true;
  Change change = Difference(doc.Bytes, *bytes);
  change.File = file;
  change.What = std::move(what);
  change.Board = board;
  change.Figure = figure;
  // Drops the undone changes, as their offsets belong to a text that the new edit replaces. With 5
  // changes and 2 undone, done_ is 3: the list is cut to 3, the new change becomes the fourth and
  // Redo has nothing left.
  history_.resize(done_);
  history_.push_back(std::move(change));
  ++done_;
  doc.Bytes = *bytes;
  Refresh();
  KeepRecovery();
  return true;
}

void Editor::Splice(const Change& change, bool forward) {
  std::string& bytes = DocOf(change.File).Bytes;
  const std::string& out = forward ? change.Removed : change.Inserted;
  const std::string& in = forward ? change.Inserted : change.Removed;
  // The offset fits only if the text is just as the change left it (undo) or found it (redo),
  // which going through the history strictly in order ensures.
  bytes.replace(change.At, out.size(), in);
  Refresh();
  KeepRecovery();
}

std::optional<Change> Editor::Undo() {
  if (!CanUndo()) return std::nullopt;
  // done_ counts the changes in effect: the one before it is next to undo, the one at it next to
  // redo. Splice leaves history_ alone, so the reference holds until the change is copied out.
  const Change& change = history_[--done_];
  Splice(change, false);
  return change;
}

std::optional<Change> Editor::Redo() {
  if (!CanRedo()) return std::nullopt;
  const Change& change = history_[done_++];
  Splice(change, true);
  return change;
}

void Editor::KeepRecovery() {
  // An offered recovery stays on disk until it is taken or dropped.
  if (recovered_ || recoveryName_.empty()) return;
  if (!Unsaved()) {
    RemoveFile(recoveryName_);
    return;
  }
  std::vector<RecoveredFile> files;
  for (const Document& doc : docs_)
    files.push_back(RecoveryOf(doc.Name, doc.Existed, doc.Saved, doc.SavedPrint, doc.Bytes));
  std::string ignored;
  // A failed write is passed over: the edit stands, only without a fresh recovery file.
  ReplaceFileAtomically(recoveryName_, RecoveryText(files), &ignored);
}

SaveOutcome Editor::Save(bool overChanges, std::string* why) {
  SaveOutcome outcome = SaveOutcome::NothingToSave;
  for (Document& doc : docs_) {
    if (doc.Bytes == doc.Saved || !doc.OpenProblem.empty()) continue;
    bool changedOnDisk = false;
    auto rewrite = [&](std::string_view current, bool exists) -> std::optional<std::string> {
      // The comparison is made on the text RewriteFile hands over at the time of saving. A file
      // that has appeared or vanished since opening counts as changed, as does one with other
      // contents.
      if (!overChanges && (exists != doc.Existed || (exists && current != doc.Saved))) {
        changedOnDisk = true;
        return std::nullopt;
      }
      return doc.Bytes;
    };
    std::string reason;
    FileSave saved = RewriteFile(doc.Name, MaxFileBytes, rewrite, &reason);
    // Looked at before the result, so that this refusal is not reported as a plain failure.
    if (changedOnDisk) {
      *why = doc.Name + " was changed on disk since it was opened";
      return SaveOutcome::ChangedOnDisk;
    }
    if (saved != FileSave::Saved) {
      *why = doc.Name + ": " + reason;
      return SaveOutcome::Failed;
    }
    // The history is kept, so a change can be undone after saving, which makes the document
    // unsaved again.
    doc.Saved = doc.Bytes;
    doc.SavedPrint = Fingerprint(doc.Saved);
    doc.Existed = true;
    outcome = SaveOutcome::Saved;
  }
  KeepRecovery();
  return outcome;
}

bool Editor::RecoveryOverChangedFiles() const {
  if (!recovered_) return false;
  for (std::size_t i = 0; i < recovered_->size(); ++i)
    if (!Recovered((*recovered_)[i], docs_[i].Existed, docs_[i].Saved)) return true;
  return false;
}

bool Editor::TakeRecovery() {
  if (!recovered_ || RecoveryOverChangedFiles()) return false;
  std::vector<RecoveredFile> files = std::move(*recovered_);
  // Cleared before the changes are applied, since KeepRecovery writes nothing while a recovery is
  // on offer. Each recovered text goes through Apply and so can be undone like an edit.
  recovered_.reset();
  for (std::size_t i = 0; i < files.size(); ++i)
    Apply(DataFiles[i], Recovered(files[i], docs_[i].Existed, docs_[i].Saved),
          "the unsaved changes recovered", 0, 0);
  // Needed when every recovered text equals the present one: Apply then returns early, and the
  // recovery file would stay behind.
  KeepRecovery();
  return true;
}

void Editor::DropRecovery() {
  recovered_.reset();
  KeepRecovery();
}

void Editor::GiveUpUnsaved() {
  recovered_.reset();
  for (Document& doc : docs_) doc.Bytes = doc.Saved;
  // The stored offsets no longer fit the texts just put back, so the history goes with them.
  history_.clear();
  done_ = 0;
  KeepRecovery();
  Refresh();
}

// The commands: each the file's new bytes, or nothing and why.

bool Editor::SetCell(int board, int x, int y, bool wall) {
  // The drawing commands share this path: Cells gives the board as it stands, a helper returns the
  // altered cells, and WithCells writes them into the file's text or sets refusal_. This happens
  // while the arguments are evaluated, before Apply starts.
  const std::string& bytes = Doc(DataFile::Boards).Bytes;
  return Apply(DataFile::Boards,
               WithCells(bytes, boards_, board, CellSet(Cells(board), x, y, wall), &refusal_),
               wall ? "a wall" : "a corridor", board, 0);
}

bool Editor::DrawLine(int board, int x1, int y1, int x2, int y2, bool wall) {
  const std::string& bytes = Doc(DataFile::Boards).Bytes;
  BoardCells cells = LineSet(Cells(board), x1, y1, x2, y2, wall);
  return Apply(DataFile::Boards, WithCells(bytes, boards_, board, cells, &refusal_), "a line",
               board, 0);
}

bool Editor::DrawRectangle(int board, int x1, int y1, int x2, int y2, bool wall, bool filled) {
  const std::string& bytes = Doc(DataFile::Boards).Bytes;
  BoardCells cells = RectangleSet(Cells(board), x1, y1, x2, y2, wall, filled);
  return Apply(DataFile::Boards, WithCells(bytes, boards_, board, cells, &refusal_), "a rectangle",
               board, 0);
}

bool Editor::Fill(int board, int x, int y, bool wall) {
  const std::string& bytes = Doc(DataFile::Boards).Bytes;
  BoardCells cells = Filled(Cells(board), x, y, wall);
  return Apply(DataFile::Boards, WithCells(bytes, boards_, board, cells, &refusal_), "a fill",
               board, 0);
}

bool Editor::MirrorLeftRight(int board) {
  const std::string& bytes = Doc(DataFile::Boards).Bytes;
  BoardCells cells = MirroredLeftRight(Cells(board));
  return Apply(DataFile::Boards, WithCells(bytes, boards_, board, cells, &refusal_),
               "mirrored left-right", board, 0);
}

bool Editor::MirrorTopBottom(int board) {
  const std::string& bytes = Doc(DataFile::Boards).Bytes;
  BoardCells cells = MirroredTopBottom(Cells(board));
  return Apply(DataFile::Boards, WithCells(bytes, boards_, board, cells, &refusal_),
               "mirrored top-bottom", board, 0);
}

void Editor::CopyBoard(int board) {
  // Keeps the cells and not the board's number, so later edits to that board do not alter what is
  // pasted.
  clipboard_ = Cells(board);
}

bool Editor::PasteBoard(int board) {
  if (!clipboard_) {
    refusal_ = "no board was copied";
    return false;
  }
  const std::string& bytes = Doc(DataFile::Boards).Bytes;
  // Pasting overwrites the cells of a board already there; it adds none.
  return Apply(DataFile::Boards, WithCells(bytes, boards_, board, *clipboard_, &refusal_),
               "a board pasted", board, 0);
}

bool Editor::AddBoard(int position) {
  return Apply(DataFile::Boards, WithNewBoard(Doc(DataFile::Boards).Bytes, position, &refusal_),
               "a new board", position, 0);
}

bool Editor::DuplicateBoard(int board) {
  return Apply(DataFile::Boards, WithBoardDuplicated(Doc(DataFile::Boards).Bytes, board, &refusal_),
               "a board duplicated", board, 0);
}

bool Editor::DeleteBoard(int board) {
  return Apply(DataFile::Boards, WithoutBoard(Doc(DataFile::Boards).Bytes, board, &refusal_),
               "a board deleted", board, 0);
}

bool Editor::MoveBoard(int board, int position) {
  // The change records the new position, where the board is found after the move.
  return Apply(DataFile::Boards,
               WithBoardMoved(Doc(DataFile::Boards).Bytes, board, position, &refusal_),
               "a board moved", position, 0);
}

bool Editor::SetPoint(int figure, int dx, int dy) {
  // Figure edits work from the file's text alone, without the layout in figures_. The 0 passed to
  // Apply stands for no board.
  return Apply(DataFile::Figures,
               WithPoint(Doc(DataFile::Figures).Bytes, figure, dx, dy, &refusal_), "a point", 0,
               figure);
}

bool Editor::ClearPoint(int figure, int dx, int dy) {
  return Apply(DataFile::Figures,
               WithoutPoint(Doc(DataFile::Figures).Bytes, figure, dx, dy, &refusal_),
               "a point cleared", 0, figure);
}

bool Editor::MoveFigure(int figure, int dx, int dy) {
  return Apply(DataFile::Figures,
               WithFigureMoved(Doc(DataFile::Figures).Bytes, figure, dx, dy, &refusal_),
               "a figure moved", 0, figure);
}

bool Editor::SetLevels(int levels) {
  // levels_ is not set here: the refresh in Apply reads it back from the changed ini text.
  return Apply(DataFile::Ini, WithLevels(Doc(DataFile::Ini).Bytes, levels, &refusal_),
               "the number of levels", 0, 0);
}

bool Editor::SetTreasures(int level, int treasures) {
  return Apply(DataFile::Ini, WithTreasures(Doc(DataFile::Ini).Bytes, level, treasures, &refusal_),
               "the treasures of a level", 0, 0);
}
