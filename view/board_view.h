// The play screen: frame, cells and status line.
#pragma once

void DrawBoardView();
void DrawScore();
