// The browser page as a front end: the game played live in real time, or
// a keys file run on the virtual clock at full speed.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/machine/frontend.h"
#include "platform/web/page_watching.h"

// Real time: the page's keys, picture and sound; pauses while the tab is
// hidden and by the Pause key.
// watching: for a recording, what makes the replay player's controls
// (MakePageWatching, in the page's full program); none for a live game.
// editing: the editor of the data files, which takes its own Ctrl keys and
// the mouse.
std::unique_ptr<Frontend> MakePageFrontend(PageWatchingMaker watching = nullptr,
                                           bool editing = false);

// The virtual clock, as headless, but the picture is shown as the run goes
// and the page stays alive; the page's keys do not reach the game.
std::unique_ptr<Frontend> MakeFullSpeedPageFrontend();

// Gives the page a turn when the program has held it for a while: for a
// run that catches up at full speed (the replay player's passes), which
// would otherwise hold the tab until it ends.
void BreatheNowAndThen();

// The Break button: Ctrl-Break for the live game.
void PressBreakButton();

// A key of the page's own (touch keys, a gamepad) by the browser's name for
// it, as if typed; true if the live game took it.
bool PressPageKey(std::string_view key, bool repeat);

// The Pause button: the game stands still, or goes on, as by the Pause key.
void SetPageKeyPause(bool paused);

// The mouse or a finger over the picture, at a screen pixel: pressed
// (drag false) or moved while down, with the right button or the left,
// Shift held or not. For the editor only; the game never asks.
void PointAtPage(int x, int y, bool right, bool drag, bool shift);

// The replay player's buttons (a request named by the window's key for
// it) and its progress bar (a press at 0..1 along it).
void PressReplayKey(std::string_view sdlName);
void PressReplayBar(double fraction);

// The gamepads (pad by the browser's index, buttons by the standard
// mapping's, the left stick's axes -1..1), the touch direction pad (a
// finger at -1..1 from its middle, or lifted: the way it points, 0 none,
// 1 up, 2 down, 3 left, 4 right), and the repeats of held directions due
// by nowMs, the page's clock.
void PressPadButton(int pad, int index, bool down, std::int64_t nowMs);
void MovePadStick(int pad, double x, double y, std::int64_t nowMs);
void ForgetPad(int pad);
int TouchPagePad(bool down, double x, double y, std::int64_t nowMs);
void TickControllers(std::int64_t nowMs);
