// The game's events in the record of a run.
#pragma once

#include <string>

// One board row set as the record shows it: rows joined by "/".
std::string BoardRowsText();

void TraceLevel();   // level L K
void TraceBoard();   // board ROWS
void TraceValues();  // values V1 ... Vn
void TraceTurn();    // turn frame=... after the catch test
void TraceEnd();     // end caught=... after the high score was raised
