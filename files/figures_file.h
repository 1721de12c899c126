// The figures file: the six drawings as lists of pixel offsets.
#pragma once

// Ends the program when the file is missing or unreadable.
void LoadFigures();
