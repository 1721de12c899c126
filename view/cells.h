// Cell geometry and the drawing of one board cell's content.
#pragma once

void TextCursor(int col, int row);
void DrawDot(int x, int y, int colour);
void DrawWallBlock(int col, int y, int colour);  // col is a text column
void DrawTreasure(int x, int y, int colour);
void DrawPlayer(int x, int y, int heading);
void DrawMonster(int kind, int x, int y, int colour);
void ClearCell(int x, int y);
