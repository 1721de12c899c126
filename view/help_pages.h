// The title frame and the three help pages shown before every game.
#pragma once

void DrawTitleFrame();
void ShowRulesPage();
void ShowKeysPage();
void ShowRandomMovesPage();
void ShowHelp();
