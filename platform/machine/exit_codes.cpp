/*
 * One constant table of exit codes and names feeds both the span and the JSON text.
 */
#include "platform/machine/exit_codes.h"

namespace {

constexpr ExitCodeName Names[] = {
    {ExitDone, "done"},       {ExitFailure, "failure"}, {ExitBadCommandLine, "badCommandLine"},
    {ExitStopped, "stopped"}, {ExitBreak, "break"},
};

}  // namespace

std::span<const ExitCodeName> ExitCodeNames() {
  return Names;
}

std::string ExitCodesJson() {
  std::string json = "{";
  for (const ExitCodeName& name : Names) {
    if (json.size() > 1) json += ',';
    // Names go in unescaped, so none may hold a quote or backslash.
    json += '"' + std::string(name.name) + "\":" + std::to_string(static_cast<int>(name.code));
  }
  return json + "}";
}
