// The program's entry: the command line read, the kind of run it asks
// for chosen, the run made, and its exit code.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/check_folder.h"
#include "app/game_runs.h"
#include "app/options.h"
#include "app/program_start.h"
#include "app/system_folders.h"
#include "app/user_folder.h"
#include "core/machine.h"
#include "files/data_check.h"
#include "platform/host/notices.h"

namespace {

// The data check's lines, the folder it looked in among them; 0 when it
// has nothing to say. It looks where the window would play.
int CheckData(const Options& options) {
  const std::string userFolder = EnterUserFolder(options.iniArgument);
  if (!userFolder.empty())
    std::fprintf(stderr, "flonkard: checking the files in %s\n",
                 HomeShortened(userFolder, HomeFolder()).c_str());
  std::vector<std::string> lines = CheckDataFiles(options.iniArgument);
  std::error_code ignored;
  for (std::string& line :
       WhereLookedLines(lines, options.iniArgument, std::filesystem::current_path(ignored).string(),
                        !userFolder.empty()))
    lines.push_back(std::move(line));
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  return lines.empty() ? ExitDone : ExitFailure;
}

// What the command line asks for: a look at the help, the version or the
// data files, or a run of the game: headless, made into a video, or in a
// window (where a recording given with --replay is watched).
enum class RunKind { Help, Version, DataCheck, Headless, Video, Window };

RunKind KindOf(const Options& options) {
  if (options.showHelp) return RunKind::Help;
  if (options.showVersion) return RunKind::Version;
  if (options.checkData) return RunKind::DataCheck;
  if (!options.videoFile.empty()) return RunKind::Video;
  return options.headless ? RunKind::Headless : RunKind::Window;
}

int Run(RunKind kind, const std::vector<std::string>& args, Options options) {
  switch (kind) {
    case RunKind::Help:
      std::fputs(HelpText().c_str(), stdout);
      return ExitDone;
    case RunKind::Version:
      std::printf("flonkard %s\n", FLONKARD_VERSION);
      return ExitDone;
    case RunKind::DataCheck:
      return CheckData(options);
    case RunKind::Headless:
      return RunHeadless(std::move(options));
    case RunKind::Video:
      return RunVideo(std::move(options));
    case RunKind::Window:
      return RunInWindow(args, std::move(options));
  }
  return ExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = StartProgram(argc, argv);
  Options options;
  std::string error;
  if (!ParseCommandLine(args, &options, &error)) return CommandLineError(error);
  const RunKind kind = KindOf(options);
  const int exitCode = Run(kind, args, std::move(options));
  return exitCode;
}
