// The editor over real files: what it opens is the files' bytes, what it
// saves is what the game reads, every change undone gives the bytes back,
// its check is the check --check prints, and unsaved changes survive an
// editor that never closed.
#include "edit/editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/machine.h"
#include "files/data_check.h"
#include "support/game_test.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

// Each test copies the shipped files into a scratch folder, makes that the current folder, opens
// an Editor on it and compares three views: the bytes in the editor, the bytes on disk and the
// lines of the check. OnDisk and InEditor put the first two into maps with the same keys, so a
// plain equality covers the three files named here. DataSets supplies the odd inputs, Write lays
// one out, and ChangeEachFile makes the edits that are then saved, undone or recovered. Write and
// InFolder must come before Open, which is given no folder.
const char* const Names[] = {"flonkard.ini", "figures.dat", "board.dat"};

// The folder is fixed when the tests are built, so this still finds the shipped files while a
// scratch folder is the current one.
std::string Shipped(const char* name) {
  return ReadWholeFile(std::string(FLONKARD_DATA_DIR) + "/" + name);
}

// Takes the text by value and changes the first match only. A text without a match comes back as
// it was, so a case built with this depends on the shipped file holding the words looked for.
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

using Files = std::map<std::string, std::string>;

// Data sets the game reads otherwise than they look, or refuses, with the
// shipped files for the rest.
struct DataSet {
  const char* what;
  // By file name, only the files that differ from the shipped ones. Empty bytes stand for no file
  // at all, so a file of zero length cannot be asked for here.
  Files files;
};

// Builds the list afresh on each call from the shipped files, so the sets follow those files when
// they change.
std::vector<DataSet> DataSets() {
  const std::string board = Shipped("board.dat");
  const std::string ini = Shipped("flonkard.ini");
  // Nested replacements run from the inside out, each on the result of the one before. "#   " and
  // "#\t X" are both four characters, so the tab and the other wall character leave the length of
  // their row alone.
  std::vector<DataSet> sets = {
      {"the shipped data", {}},
      {"a tab, another wall character, a long and a short row",
       {{"board.dat",
         ReplaceFirst(ReplaceFirst(ReplaceFirst(board, "#   ", "#\t X"), "\r\n#\r\n", "\r\n"),
                      "#######\r\n", "####### and more\r\n")}}},
      {"a board short of its rows",
       {{"board.dat", ReplaceFirst(board, "= Cloisters", "= short\r\n= Cloisters")}}},
      {"lines ending in LF alone", {{"flonkard.ini", "NUMBER OF LEVELS\n2\n"}}},
      {"CR alone and data after a Ctrl-Z",
       {{"board.dat", ReplaceFirst(std::string(board), "\r\n", "\r") + "\x1a" + "after\r\n"}}},
      {"a count too large", {{"board.dat", ReplaceFirst(board, "8 mazes", "9 mazes")}}},
      {"keys in other case and values out of range",
       {{"flonkard.ini",
         ReplaceFirst(ReplaceFirst(ini, "LEVELS\r\n3", "LEVELS\r\n12"), "1 2 3", "1 2 11 -1 x")}}},
      {"too many points and one outside its cell",
       {{"figures.dat",
         "81\r\n" + std::string(81 * 4, ' ').replace(0, 4, "0 0 ") +
             "\r\n1\r\n-8 0\r\n1\r\n0 0\r\n1\r\n0 0\r\n1\r\n0 0\r\n1\r\n0 0 0 0\r\n"}}},
      {"no figures file", {{"figures.dat", ""}}},
  };
  // The inputs kept from the board file's fuzzing, after the byte that
  // picks their settings.
  fs::path kept = fs::path(FLONKARD_SOURCE_DIR) / "fuzz" / "regressions" / "board";
  // The iterator throws when the folder is not there, so kept inputs that have gone missing fail
  // the test instead of being passed over. Their order is not fixed, and no test may depend on it.
  for (const auto& entry : fs::directory_iterator(kept)) {
    std::string bytes = ReadWholeFile(entry.path().string());
    // substr(1) would throw on an empty file, hence the test first. An input of a single byte
    // leaves nothing after it, which Write takes as a data set with no board file.
    if (!bytes.empty()) sets.push_back({"a kept fuzz input", {{"board.dat", bytes.substr(1)}}});
  }
  return sets;
}

class EditorTest : public GameTest {
 protected:
  // A member, so it outlives the InFolder and the editors that a test declares in its body.
  ScratchFolder scratch{"edit"};

  // The shipped files with those of files in their place (an empty one: none).
  void Write(const Files& files) {
    // Copying everything first lets a loop write one data set after another into the same folder:
    // what the last set replaced or removed is put back before this one's files go in. The high
    // scores are copied too, but OnDisk does not compare them.
    scratch.CopyIn(FLONKARD_DATA_DIR, {"flonkard.ini", "board.dat", "figures.dat", "highscor.dat"});
    for (const auto& [name, bytes] : files) {
      if (bytes.empty())
        fs::remove(scratch.Path(name));
      else
        scratch.Write(name, bytes);
    }
  }
  // In the scratch folder, once it is the current one.
  static Files OnDisk() {
    Files files;
    // Each name gets an entry whatever the data set left out, so the map has the same keys as
    // InEditor's.
    for (const char* name : Names) files[name] = ReadWholeFile(name);
    return files;
  }
  static void WriteHere(const std::string& name, const std::string& bytes) {
    // Binary, so that line ends reach the disk as given on every platform. The stream is a
    // temporary and closes at the end of the statement, so a read on the next line finds all the
    // bytes.
    std::ofstream(name, std::ios::binary) << bytes;
  }
  // The bytes as the editor holds them now, saved or not. The keys must stay those of Names, or no
  // comparison with OnDisk could hold.
  Files InEditor(const Editor& editor) {
    return {{"flonkard.ini", editor.Doc(DataFile::Ini).Bytes},
            {"figures.dat", editor.Doc(DataFile::Figures).Bytes},
            {"board.dat", editor.Doc(DataFile::Boards).Bytes}};
  }
};

// One change to each file where the file takes one.
void ChangeEachFile(Editor& editor) {
  // The cell is read first so that the edit turns it round: a wall becomes a corridor and a
  // corridor a wall, whatever the data set holds there. Results are not looked at, because a
  // broken file may refuse its change.
  BoardCells cells = editor.Cells(1);
  editor.SetCell(1, 20, 12, !cells.Wall(20, 12));
  editor.SetPoint(4, 7, 13);
  // Picks a number that differs from the present one: 3 levels become 1, and a second call makes
  // that 2.
  editor.SetLevels(editor.Levels() == 1 ? 2 : 1);
}

TEST_F(EditorTest, OpenedIsOnDiskAndEveryChangeUndoneSavesTheSameBytes) {
  for (const DataSet& set : DataSets()) {
    SCOPED_TRACE(set.what);
    Write(set.files);
    InFolder in(scratch.Folder());
    // Read before the editor exists, so it is a witness independent of anything the editor does.
    const Files original = OnDisk();
    Editor editor;
    editor.Open("");
    EXPECT_EQ(InEditor(editor), original);
    EXPECT_FALSE(editor.Unsaved());
    std::string why;
    EXPECT_EQ(editor.Save(false, &why), SaveOutcome::NothingToSave);
    ChangeEachFile(editor);
    const Files changed = InEditor(editor);
    // A data set may refuse all three changes. Nothing can then be undone or saved, and the
    // expectations below would not apply.
    if (!editor.CanUndo()) continue;
    EXPECT_EQ(editor.Save(false, &why), SaveOutcome::Saved) << why;
    EXPECT_EQ(OnDisk(), changed);
    // Saving does not end the history: the changes made before the save can still be undone after
    // it.
    while (editor.Undo()) {
    }
    // The bytes are the opened ones again, yet they count as unsaved, because the disk now holds
    // the changed ones. Unsaved is measured against the last save, not against the opening.
    EXPECT_TRUE(editor.Unsaved());
    EXPECT_EQ(editor.Save(false, &why), SaveOutcome::Saved) << why;
    EXPECT_EQ(OnDisk(), original);
    EXPECT_FALSE(fs::exists(editor.RecoveryName()));
  }
}

// Every kind of command, one after another; undone one by one, each gives
// the bytes before it back, and done again, the bytes after it.
TEST_F(EditorTest, EveryCommandIsUndoneAndRedoneToTheByte) {
  Write({});
  InFolder in(scratch.Folder());
  Editor editor;
  editor.Open("");
  // The commands run later and in this order, each on what the earlier ones left. The shipped 8
  // boards are 10 after the new one and the duplicate, so board 9 can be moved, and level 5 can be
  // given treasures only because the levels were set to 6 just before.
  const std::vector<std::pair<const char*, std::function<bool()>>> commands = {
      {"a cell", [&] { return editor.SetCell(2, 5, 5, false); }},
      {"a line", [&] { return editor.DrawLine(2, 2, 2, 30, 9, true); }},
      {"a rectangle", [&] { return editor.DrawRectangle(3, 4, 4, 12, 9, true, false); }},
      {"a fill", [&] { return editor.Fill(3, 2, 2, true); }},
      {"a mirror", [&] { return editor.MirrorLeftRight(6); }},
      {"another mirror", [&] { return editor.MirrorTopBottom(6); }},
      {"a paste",
       [&] {
         // The copy shares a step with the paste because it changes no bytes itself, and each
         // command here must change some.
         editor.CopyBoard(5);
         return editor.PasteBoard(6);
       }},
      {"a new board", [&] { return editor.AddBoard(3); }},
      {"a duplicate", [&] { return editor.DuplicateBoard(1); }},
      {"a move", [&] { return editor.MoveBoard(9, 2); }},
      {"a delete", [&] { return editor.DeleteBoard(4); }},
      {"a point", [&] { return editor.SetPoint(1, 7, 13); }},
      {"a point cleared", [&] { return editor.ClearPoint(2, 0, 0); }},
      {"a figure moved", [&] { return editor.MoveFigure(5, 1, 0); }},
      {"levels", [&] { return editor.SetLevels(6); }},
      {"treasures", [&] { return editor.SetTreasures(5, 9); }},
  };
  // states[0] is the opened data and states[i] the data after commands[i - 1], so 16 commands give
  // 17 states.
  std::vector<Files> states = {InEditor(editor)};
  for (const auto& [what, command] : commands) {
    SCOPED_TRACE(what);
    // Stops at a refusal, since a missing state would put every later index out of step.
    ASSERT_TRUE(command()) << editor.Refusal();
    EXPECT_NE(InEditor(editor), states.back()) << "it changed nothing";
    states.push_back(InEditor(editor));
  }
  // Runs from the last state down to 1. The index is unsigned, so the loop has to end before it
  // would pass zero.
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(InEditor(editor), states[i - 1]) << commands[i - 1].first;
  }
  // As many undos as commands use up the history. Nothing was saved in between, so the bytes are
  // also those on disk.
  EXPECT_FALSE(editor.Undo());
  EXPECT_FALSE(editor.Unsaved());
  for (std::size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(InEditor(editor), states[i]) << commands[i - 1].first;
  }
  // A new change after an undo drops what was undone.
  editor.Undo();
  ASSERT_TRUE(editor.SetCell(1, 2, 2, true));
  // The undo just before left a change to be done again, so a false here comes from the new change
  // and not from a list that was empty anyway.
  EXPECT_FALSE(editor.CanRedo());
}

// The panel's lines are those --check prints for the same files once
// saved, told apart and placed.
TEST_F(EditorTest, TheChecksLinesAreThoseOfTheSavedFiles) {
  Write({});
  InFolder in(scratch.Folder());
  Editor editor;
  editor.Open("");
  // The shipped data gives no lines, so whatever the check says below comes from the changes made
  // here.
  EXPECT_TRUE(editor.Check().empty());
  // A pocket walled off on board 2 at row 15, column 30, and a point
  // outside its cell.
  ASSERT_TRUE(editor.DrawRectangle(2, 29, 14, 31, 16, true, false) &&
              editor.SetCell(2, 30, 15, false));
  ASSERT_TRUE(editor.SetPoint(2, -8, 3));
  ASSERT_TRUE(editor.SetLevels(4));
  // Taken before the save, so the editor's check of its unsaved bytes is compared with a check of
  // the files.
  std::vector<std::string> shown = editor.CheckText();
  std::string why;
  ASSERT_EQ(editor.Save(false, &why), SaveOutcome::Saved) << why;
  EXPECT_EQ(shown, CheckDataFiles(""));
  ASSERT_EQ(editor.Check().size(), shown.size());
  struct Expected {
    std::string text;
    Severity level;
    CheckedFile file;
    // Counted from 1. A zero says that the line has no place of that kind, as a line about a board
    // has no figure.
    int board, row, column, figure, point;
  };
  const Expected expected[] = {
      {"board.dat:39: row 15: the corridor at column 30 cannot be reached from the player's "
       "block",
       Severity::Warning, CheckedFile::Boards, 2, 15, 30, 0, 0},
      {"figures.dat:20: point 10 of the player facing right (-8 3) lies outside its 16x14 cell",
       Severity::Warning, CheckedFile::Figures, 0, 0, 0, 2, 10},
  };
  for (const Expected& e : expected) {
    // rfind from position 0 can match only at the start, so this is a test for a prefix and leaves
    // the end of a line free. Both calls of Check must refer to one and the same list for the
    // iterators to belong together.
    auto line = std::find_if(editor.Check().begin(), editor.Check().end(),
                             [&](const CheckLine& l) { return l.Text.rfind(e.text, 0) == 0; });
    // Has to stop the test, because the line is dereferenced next.
    ASSERT_NE(line, editor.Check().end()) << e.text << "\n" << ::testing::PrintToString(shown);
    EXPECT_EQ(line->Level, e.level) << line->Text;
    EXPECT_EQ(line->Place.File, e.file) << line->Text;
    EXPECT_EQ(line->Place.Board, e.board) << line->Text;
    EXPECT_EQ(line->Place.Row, e.row) << line->Text;
    EXPECT_EQ(line->Place.Column, e.column) << line->Text;
    EXPECT_EQ(line->Place.Figure, e.figure) << line->Text;
    EXPECT_EQ(line->Place.Point, e.point) << line->Text;
  }
}

// Whatever the check says over the odd data sets, a rule tells it apart;
// and the lines the editor shows are --check's for them.
TEST_F(EditorTest, EveryLineOfTheCheckIsToldApart) {
  for (const DataSet& set : DataSets()) {
    SCOPED_TRACE(set.what);
    Write(set.files);
    InFolder in(scratch.Folder());
    Editor editor;
    editor.Open("");
    EXPECT_EQ(editor.CheckText(), CheckDataFiles(""));
    for (const CheckLine& line : editor.Check()) {
      bool known = false;
      // A level comes back even when no rule fits, so only the flag tells whether one did.
      SeverityOf(line.Text, &known);
      EXPECT_TRUE(known) << line.Text;
    }
  }
  // Lines given as text, so a rule is tried even if no data set above brings its line out. Level
  // goes by meaning, not by subject: a tab and an "X" are both walls, but the first is an error
  // and the second a warning.
  struct Said {
    const char* text;
    Severity level;
  } said[] = {
      {"board.dat:1: the game stops: holds only 8 of the 9 boards its count gives",
       Severity::Error},
      {"board.dat:1: the count gives 7 boards, 8 follow: those after it are never played",
       Severity::Warning},
      {"board.dat:4: row 3: a tab at column 11 is a wall, not blanks", Severity::Error},
      {"board.dat:7: row 6: \"X\" at column 1 is a wall (only a blank is a corridor)",
       Severity::Warning},
      {"board.dat:6: row 5 is 30 characters long: columns 31 to 39 are walls", Severity::Error},
      {"flonkard.ini:23: 12 levels: the game plays 10 (1 to 10)", Severity::Error},
      {"flonkard.ini:20: unknown key \"MAZEFILE\": the game passes over it", Severity::Warning},
  };
  for (const Said& s : said) EXPECT_EQ(SeverityOf(s.text), s.level) << s.text;
}

TEST_F(EditorTest, UnsavedChangesAreOfferedAgainAfterAnEditorThatNeverClosed) {
  Write({});
  InFolder in(scratch.Folder());
  const Files original = OnDisk();
  Files edited;
  std::string recovery;
  {
    // The inner block ends the editor's life without a save, and the recovery file has to outlast
    // its destructor.
    Editor editor;
    editor.Open("");
    recovery = editor.RecoveryName();
    EXPECT_FALSE(fs::exists(recovery));
    ChangeEachFile(editor);
    edited = InEditor(editor);
    // The file is there as soon as changes are made, with no call that asks for it.
    EXPECT_TRUE(fs::exists(recovery));
    // It ends without saving, as a killed editor does.
  }
  Editor again;
  again.Open("");
  ASSERT_TRUE(again.RecoveryOffered());
  EXPECT_FALSE(again.RecoveryOverChangedFiles());
  // An offer alone changes nothing: the editor shows the files on disk until TakeRecovery is
  // called.
  EXPECT_EQ(InEditor(again), original);
  ASSERT_TRUE(again.TakeRecovery());
  EXPECT_EQ(InEditor(again), edited);
  EXPECT_EQ(OnDisk(), original);
  // Recovered changes can be undone like those made by hand. Once back at the bytes on disk there
  // is nothing left to recover, and the file goes.
  while (again.Undo()) {
  }
  EXPECT_EQ(InEditor(again), original);
  EXPECT_FALSE(fs::exists(recovery));
  // One for each change that ChangeEachFile makes: the cell, the point and the levels. The
  // comparison after the save shows whether they all came back.
  again.Redo();
  again.Redo();
  again.Redo();
  std::string why;
  ASSERT_EQ(again.Save(false, &why), SaveOutcome::Saved) << why;
  EXPECT_EQ(OnDisk(), edited);
  EXPECT_FALSE(fs::exists(recovery));

  // A recovery file cut short is never taken for one; one over files that
  // changed since says so and is not taken.
  {
    // The disk holds the edited files by now, so this second recovery file is based on those and
    // not on the shipped ones.
    Editor editor;
    editor.Open("");
    ChangeEachFile(editor);
  }
  std::string whole = ReadWholeFile(recovery);
  WriteHere(recovery, whole.substr(0, whole.size() - 10));
  Editor cut;
  cut.Open("");
  EXPECT_FALSE(cut.RecoveryOffered());
  // Put back whole before the board file is touched, so that only the changed board can be the
  // reason for refusing it.
  WriteHere(recovery, whole);
  // The shipped board differs from the saved one in the cell turned round earlier, which is enough
  // to count as changed since.
  WriteHere("board.dat", original.at("board.dat"));
  Editor changed;
  changed.Open("");
  EXPECT_TRUE(changed.RecoveryOffered());
  EXPECT_TRUE(changed.RecoveryOverChangedFiles());
  EXPECT_FALSE(changed.TakeRecovery());
  EXPECT_EQ(InEditor(changed), OnDisk());
  // A recovery that cannot be taken is still kept. Only DropRecovery, called next, removes it.
  EXPECT_TRUE(fs::exists(recovery));
  changed.DropRecovery();
  EXPECT_FALSE(fs::exists(recovery));
}

TEST_F(EditorTest, AFileChangedOnDiskIsNotWrittenOverUnlessAsked) {
  Write({});
  InFolder in(scratch.Folder());
  Editor editor;
  editor.Open("");
  ASSERT_TRUE(editor.SetCell(1, 2, 2, true));
  // Written between the opening and the save, as another program might do while the editor is
  // open.
  WriteHere("board.dat", "1 changed elsewhere\r\n");
  std::string why;
  EXPECT_EQ(editor.Save(false, &why), SaveOutcome::ChangedOnDisk);
  EXPECT_NE(why.find("board.dat"), std::string::npos) << why;
  EXPECT_EQ(ReadWholeFile("board.dat"), "1 changed elsewhere\r\n");
  // The refused save leaves the edit in place, so the same editor can save again with true, which
  // writes over the other change.
  EXPECT_TRUE(editor.Unsaved());
  EXPECT_EQ(editor.Save(true, &why), SaveOutcome::Saved) << why;
  EXPECT_EQ(ReadWholeFile("board.dat"), editor.Doc(DataFile::Boards).Bytes);
}

}  // namespace
