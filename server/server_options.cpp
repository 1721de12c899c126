/*
 * Reads the command line into ServerOptions through a table that maps each option with a value to
 * a function that checks and stores it. The parser walks the arguments in pairs, stops at the
 * first it cannot use, and works out the worker's wall time last.
 */
#include "server/server_options.h"

#include <functional>
#include <map>

namespace {

// Digits only, without sign or blanks, and within low to high, both included. On false the value
// is left as it was.
bool Whole(const std::string& text, int low, int high, int* value) {
  // Nine digits are at most 999999999, which fits an int, so stoi below cannot throw.
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  const int number = std::stoi(text);
  if (number < low || number > high) return false;
  *value = number;
  return true;
}

bool Listen(const std::string& text, ServerOptions* options) {
  // The last colon divides host from port, because an IPv6 address has colons of its own:
  // [::1]:8080 gives the host ::1 and the port 8080. An empty host, as in :8080, is refused.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  options->host = host;
  // Port 0 is accepted. The host has been stored by now, even if the port turns out bad.
  return Whole(text.substr(colon + 1), 0, 65535, &options->port);
}

}  // namespace

// The defaults in brackets are typed by hand and must be kept equal to those in ServerOptions and
// WorkerLimits.
std::string ServerHelp() {
  return "Usage: flonkard-server [OPTION]...\n"
         "Ranks only what it replays: every run sent to it is replayed by a worker process\n"
         "and its games ranked by the scores the replay gives.\n\n"
         "  --listen HOST:PORT        where to listen (127.0.0.1:8080)\n"
         "  --database FILE|URL       an SQLite file (flonkard-scores.sqlite), or\n"
         "                            postgresql://... for a database several servers share\n"
         "  --data DIR                the data set ranked by default (the shipped one)\n"
         "  --site DIR                the page's site, served at /play/\n"
         "  --workers N               replays at once (2)\n"
         "  --worker-seconds N        a replay's processor time (10)\n"
         "  --worker-memory MIB       a replay's memory (512)\n"
         "  --ticket-minutes N        how long a game ticket takes runs (1440)\n"
         "  --max-game-minutes N      the most game time a recording may hold (240)\n"
         "  --play-time-percent N     how much of its games' time must pass between a\n"
         "                            ticket and its run (100)\n"
         "  --address-rate N          requests that change something, per minute and\n"
         "                            address (120; 0: no limit)\n"
         "  --player-rate N           runs per minute and player (30; 0: no limit)\n"
         "  --help                    this text\n";
}

bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions* options,
                        std::string* error) {
  // The functions hold references to this call's parameters, so the table must not outlive it. A
  // new option needs an entry here and a line in ServerHelp.
  const std::map<std::string, std::function<bool(const std::string&)>> valued = {
      {"--listen", [&](const std::string& v) { return Listen(v, options); }},
      {"--database", [&](const std::string& v) { return !(options->database = v).empty(); }},
      {"--data", [&](const std::string& v) { return !(options->dataFolder = v).empty(); }},
      {"--site", [&](const std::string& v) { return !(options->siteFolder = v).empty(); }},
      {"--workers", [&](const std::string& v) { return Whole(v, 1, 256, &options->workers); }},
      {"--worker-seconds",
       [&](const std::string& v) { return Whole(v, 1, 3600, &options->limits.cpuSeconds); }},
      {"--worker-memory",
       [&](const std::string& v) { return Whole(v, 16, 65536, &options->limits.memoryMiB); }},
      {"--ticket-minutes",
       [&](const std::string& v) { return Whole(v, 0, 525600, &options->ticketMinutes); }},
      {"--max-game-minutes",
       [&](const std::string& v) { return Whole(v, 1, 100000, &options->mostGameMinutes); }},
      {"--play-time-percent",
       [&](const std::string& v) { return Whole(v, 0, 100, &options->playTimePercent); }},
      {"--address-rate",
       [&](const std::string& v) { return Whole(v, 0, 1000000, &options->addressPerMinute); }},
      {"--player-rate",
       [&](const std::string& v) { return Whole(v, 0, 1000000, &options->playerPerMinute); }},
  };
  // An option given twice keeps its last value. The wall time is set after the loop because
  // --worker-seconds may stand anywhere: 10 seconds give 25, which replaces the default of 30.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help") {
      // Parsing goes on after --help, so a bad option behind it still fails.
      options->help = true;
      continue;
    }
    const auto option = valued.find(args[i]);
    if (option == valued.end()) {
      *error = args[i].substr(0, 80) + ": no such option (see --help)";
      return false;
    }
    // The bounds test comes first, so an option at the very end is reported without reading past
    // the list.
    if (i + 1 >= args.size() || !option->second(args[i + 1])) {
      *error = args[i] + ": " + (i + 1 < args.size() ? args[i + 1].substr(0, 80) : "") +
               " is no value it takes (see --help)";
      // Options read before the bad one stay stored, so the caller should not use them after
      // false.
      return false;
    }
    // Steps over the value, which would otherwise be looked up as an option.
    ++i;
  }
  // The worker's whole time: its processor time and a margin for the start.
  options->limits.wallSeconds = options->limits.cpuSeconds * 2 + 5;
  return true;
}
