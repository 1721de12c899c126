// The operating system asking the game to stop: a desktop logging out or
// `kill` (SIGTERM, SIGHUP) is taken like closing the window, Ctrl-C in the
// terminal (SIGINT) like Ctrl-C in the window, each at the game's next look
// at its events, so that it ends its own way with its files complete.
#pragma once

enum class StopRequest { None, Quit, Break };

// From now on the signals are caught instead of ending the program. A
// second one of them while the first is still untaken ends the program at
// once, so that a game that cannot look at its events can still be stopped.
void CatchStopSignals();
// The request that came in since the last call, if any.
StopRequest TakeStopRequest();

// The program is on its way out with this exit code, its trace and
// recording complete: from now on a stop signal ends it at once with that
// code, and so does a second more of closing (a window or a sound device
// that does not close, a display that does not answer).
void GuardTheWayOut(int code);
// The closing is over: no more time limit, but a stop signal still ends
// the program at once.
void WayOutClosed();
