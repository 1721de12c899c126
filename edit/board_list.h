// The boards as a list to move through and reorder: each drawn small, two
// pixels a cell, seven to a row, the chosen one outlined, its number in the
// colour of the worst the data check says of it. The screen shows five
// rows at a time and scrolls to keep the chosen board in sight.
#pragma once

#include "edit/editor.h"

// The first board shown, from the one shown first before, so that chosen
// is in sight.
int FirstListed(int first, int chosen, int total);
void DrawBoardList(const Editor& editor, int first, int chosen);
// The board drawn at the screen's pixel (x, y), 0 for none.
int ListedBoardAt(int first, int total, int x, int y);

// A step through the list: a row up or down is seven boards.
constexpr int ListedPerRow = 7;
