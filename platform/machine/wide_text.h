// Windows: names and messages cross between the game's UTF-8 and the
// system's UTF-16 here, so that every file name works whatever the code
// page, and a system error reads as the same error does on Linux.
#pragma once

#include <string>
#include <string_view>

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);
// A file's name as the system's file calls take it: in UTF-16 and, when
// its full path is too long for the old limit of 260 characters, as that
// full path behind the \\?\ that lifts the limit, so that a game in a
// deep folder reads and saves its files as any other.
std::wstring SystemPath(std::string_view utf8);
// The reason for a system error code (GetLastError), worded as the C
// library words the same failure where there is one.
std::string SystemErrorText(unsigned long error);
