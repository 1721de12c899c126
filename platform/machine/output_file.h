// The files a run writes as it goes (the trace, the recording, pictures):
// written byte for byte as given, under a UTF-8 name.
#pragma once

#include <cstdio>
#include <string>

// Opens name for writing, made or emptied. Null with errno set when it
// cannot.
std::FILE* OpenOutputFile(const std::string& name);
// Makes name as a new, empty file, so that whoever makes it first has it:
// false with *exists when it is there already, or with the reason in *why.
bool CreateNewFile(const std::string& name, bool* exists, std::string* why);
void RemoveFile(const std::string& name);
