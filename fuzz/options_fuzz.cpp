// The command line: NUL bytes split the input into arguments. Whatever
// they are, the result is settings or one short line without control bytes.
#include <algorithm>
#include <string>
#include <vector>

#include "app/options.h"
#include "core/state.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  Options options;
  std::string error;
  if (!ParseCommandLine(args, &options, &error)) {
    Require(!error.empty() && error.size() < 200, "an error is a short line");
    Require(IsOneCleanLine(error), "an error is one clean line");
    return 0;
  }
  Require(options.iniArgument.size() <= MaxNameLength, "the file name is at most 80 long");
  Require(options.window.volume >= 0 && options.window.volume <= 100, "the volume is 0 to 100");
  Require(!options.untilMs || *options.untilMs >= 0, "a stop time is not negative");
  for (const ShotRequest& shot : options.shots)
    Require(!shot.path.empty() && (shot.atEnd || shot.ms >= 0), "a shot has a file and a time");
  return 0;
}
