// What the C++ side asks of the page's script (page.js): the picture, the
// speaker, the page's state, and waiting for it without stopping it.
#pragma once

#include <cstdint>
#include <string>

// Shows the part x, y, w, h of a width x height picture of 0xAABBGGRR
// pixels (RGBA bytes in memory) on the canvas, made that size if need be.
void PageShowPicture(const std::uint32_t* rgba, int width, int height, int x, int y, int w, int h);
// The speaker switched at this moment of the game's time: hz 0 is off.
void PageSpeakerSwitch(double hz, double gameMs);
// Whether the tab is hidden, when the game stands still.
bool PageHidden();
// Tells the page whether the game stands still by the player's Pause key.
void PageShowPaused(bool paused);
void PageToggleFullScreen();
// A notice over the picture's corner, for its moment ("skill 9").
void PageShowNotice(const std::string& text);
// The player's keys for softer (-1) and louder (+1).
void PageStepVolume(int step);
// Hands the page back to the browser until a key, a change of the tab's
// visibility or the Break button, or longestMs at most.
void WaitForPageEvent(int longestMs);
// Ends a WaitForPageEvent at once (from an event handler).
void WakeGame();
// Saves the game's folder to the browser's storage; returns when it is saved.
void SaveGameFolder();
// A watched recording's end stands (over), or the viewer jumped back.
void PageShowReplayOver(bool over);
// A game of a live run has ended: the game goes on to ask whether to play
// again, and the page may send the recording so far.
void PageGameEnded();
// The run is over: the page marks itself, for the player and for tests.
void PageEnded(int code);
