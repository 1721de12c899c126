// The program's exit codes by name, for a front end whose own code speaks
// of them (the page's script takes them from here rather than restating
// the numbers).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/machine.h"

struct ExitCodeName {
  ExitCode code;
  std::string_view name;
};
std::span<const ExitCodeName> ExitCodeNames();

// {"done":0,"failure":1,...}: every code by its name.
std::string ExitCodesJson();
