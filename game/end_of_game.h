// The end-of-game fanfare, verdict, score and replay question.
#pragma once

// True when the player wants another game.
bool AnnounceEndOfGame();
