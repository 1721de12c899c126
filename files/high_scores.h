// The high-score file: one score per skill level.
#pragma once

void ReadHighScores();
void WriteHighScores();
