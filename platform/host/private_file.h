// A file only its owner may read (the score server's secret), written
// whole or not at all: into a temporary beside it, made readable and
// writable by its owner alone, then renamed over the old one.
#pragma once

#include <string>
#include <string_view>

// False with the system's reason in *why.
bool WritePrivateFile(const std::string& path, std::string_view contents, std::string* why);
