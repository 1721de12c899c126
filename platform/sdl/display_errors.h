// Errors of the window system. Harmless ones (a window manager that has not
// yet mapped the window when SDL gives it the keyboard focus, a message to
// a window gone as the game's closes) must neither end the game nor leave
// it hanging in a half-closed display; others are reported once. A display
// that is really gone ends the game at once, with one line, its trace and
// recording complete, and no call into SDL on the way out, since that
// would wait for the lost display for ever.
#pragma once

// Before the video subsystem starts; without X, nothing is ever called.
void WatchDisplayErrors();
