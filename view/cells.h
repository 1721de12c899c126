// Cell geometry and the drawing of one board cell's content.
#pragma once

#include <string_view>

// The text grid: 8 pixels a column, 14 a row.
void TextCursor(int col, int row);
void WriteAt(int col, int row, std::string_view text);
void DrawDot(int x, int y, int colour);
void DrawWallBlock(int col, int y, int colour);  // col is a text column
void DrawTreasure(int x, int y, int colour);
void DrawPlayer(int x, int y, int heading);
void DrawMonster(int kind, int x, int y, int colour);
void ClearCell(int x, int y);
