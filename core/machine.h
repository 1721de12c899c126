// What the game needs of the machine: the EGA graphics surface, the
// keyboard, the speaker, the millisecond clock, the random generator, the
// text console and the record of a run. The game calls nothing else of the
// platform, so it never sees a window library or the operating system.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// File names: at most this long as the game keeps them, and as much of a
// name as is used when a file is opened.
constexpr std::size_t MaxNameLength = 80;
constexpr std::size_t OpenNameLength = MaxNameLength - 1;
// The most of a file that is ever read: far more than any data file or
// hours of recorded play need, and little enough to hold in memory.
constexpr std::size_t MaxFileBytes = 4 << 20;
constexpr std::string_view MaxFileSize = "4 MiB";  // as the messages say it

// Graphics surface: 640x350 pixels in 16 colours, origin top-left.
constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 350;

void InitGraph(int driver, int mode, std::string_view path);
void CloseGraph();
void ClearDevice();
void SetColor(int colour);
// Pattern 0 fills with the background; pattern 11 is the close-dot pattern.
void SetFillStyle(int pattern, int colour);
void Bar(int x1, int y1, int x2, int y2);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void MoveTo(int x, int y);
// Text in the 8x8 code page 437 font, set pixels only, 8 pixels a character.
void OutText(std::string_view text);
void OutTextXY(int x, int y, std::string_view text);

// Keyboard: ordinary keys give their byte, extended keys 0 and then the scan code.
bool KeyWaiting();
std::uint8_t ReadKeyByte();

// The pointer, for the editor of the data files only (the game never asks):
// a mouse button pressed, or moved while held, over the screen, at a
// screen pixel. Nothing comes headless. What has come in is seen after
// KeyWaiting or a wait has looked at the front end's events.
struct PointerEvent {
  int X;
  int Y;
  bool Right;  // the right button, else the left
  bool Drag;   // moved while held, else pressed
  bool Shift;  // Shift held with it
};
bool PointerWaiting();
PointerEvent ReadPointer();

// For the editor of the data files only (the game never asks): from now on
// the player's closing of the window (QUIT in a keys file) is asked of the
// program, which sees it in CloseAsked after a look at the keyboard, rather
// than ending it. A game played inside the program still ends as a closed
// window ends it, and the program is asked next. A stop the system asks
// for (a signal) ends the program as before.
void AskBeforeClosing();
// Whether the player asked to close since the last call.
bool CloseAsked();

// Speaker: a frequency of 18 Hz or less leaves it as it is.
void SpeakerOn(int hz);
void SpeakerOff();

void WaitMs(int ms);

// Uniform in [0, 1).
double RandomReal();
void SeedRandomFromClock();

// Start-up messages in text mode; the bytes are written as given.
void ConsoleWrite(std::string_view text);

// Ends the program with this exit code.
[[noreturn]] void ExitProgram(int code);
// The program's exit codes.
enum ExitCode : int {
  ExitDone = 0,            // every way out the game takes itself, and a closed window
  ExitFailure = 1,         // the game cannot start, or a run's file was not written whole
  ExitBadCommandLine = 2,  // an option, a value or a keys file that cannot be used
  ExitStopped = 3,         // a headless run stopped at its --until time
  ExitBreak = 255,         // Ctrl-Break
};

// One event of the run's trace: the event word and its fields, without the
// time stamp, which the platform adds.
void TraceEvent(std::string_view eventAndFields);
// Whether a trace is being written, so that costly lines are built only then.
bool Tracing();

// File system: reads a regular file, at most maxBytes of it (the rest stays
// unread). It never waits: the entry is opened without blocking and read
// only when it is a regular file, so a FIFO, a device, a socket or a folder
// reads as NotRegular. Refused is a regular file that could not be opened
// or read (no permission), with the system's reason in *why.
enum class FileRead { Read, Missing, NotRegular, Refused };
FileRead ReadRegularFile(std::string_view name, std::size_t maxBytes, std::string* data,
                         std::string* why);

// File system: whether there is an entry of that name, of any kind: a file,
// a folder, a device, or a link even when what it names is gone.
bool EntryExists(std::string_view name);

// File system: writes a whole file so that it is either replaced completely
// or left as it was (new file in the same folder, flushed, renamed over).
// A symlink is written through: its target is replaced, in the target's own
// folder. An existing entry that is not a readable regular file is never
// replaced. Temporaries left by an earlier save that was cut short are
// removed. Returns false, with the reason in *why, when it could not.
bool ReplaceFileAtomically(std::string_view name, std::string_view contents, std::string* why);

// File system: removes a regular file (or a link), never a folder; true
// when there is no such file afterwards.
bool RemoveFile(std::string_view name);

// File system: makes a new folder. False when there is an entry of that
// name already (*why empty) or the folder could not be made (the system's
// reason in *why).
bool MakeFolder(std::string_view name, std::string* why);

// File system: rewrites a file from what it holds, so that two games saving
// the same file at once lose nothing of either. Under the file's lock,
// which every other rewrite of the file waits for, rewrite is given the
// file's contents as they are now (exists false and empty when there is no
// file yet) and gives the new contents, or nothing to leave the file as it
// is. The new file replaces the old one as ReplaceFileAtomically does; when
// the folder may not be written but the file may, it is written in place,
// flushed and read back. A file larger than maxBytes is never rewritten.
// Failed is a save that did not happen this time (a full disk, say);
// NeverReplaced an entry that no save will ever replace: no regular file
// that can be read, a link that leads nowhere. The reason goes to *why.
enum class FileSave { Saved, Left, Failed, NeverReplaced };
using FileRewrite =
    std::function<std::optional<std::string>(std::string_view current, bool exists)>;
FileSave RewriteFile(std::string_view name, std::size_t maxBytes, const FileRewrite& rewrite,
                     std::string* why);
