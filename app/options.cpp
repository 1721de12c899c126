/*
 * Turns the program's arguments into Options and writes the help text, both from one table, so
 * that a row added there is parsed, checked and listed at once. ParseCommandLine tells file names
 * from options; TakeOption finds an option's row, gets its value and runs the row's apply function
 * on the Options. Whether the options go together is judged by CheckModes only after the last
 * argument, so their order on the command line does not matter for that.
 */
#include "app/options.h"

#include <string_view>

#include "app/setting_values.h"
#include "core/machine.h"
#include "core/shown_text.h"
#include "platform/machine/whole_number.h"

namespace {

using Apply = bool (*)(Options&, std::string_view value, std::string* why);

// Which runs an option belongs to; the others refuse it.
enum class Mode { Both, HeadlessOnly, WindowOnly, VideoOnly };

// The rows below fill these fields by position, so a field added or moved here must be moved in
// every row.
struct OptionSpec {
  std::string_view name;
  std::string_view shortName;  // "-h", or empty
  Mode mode;
  // Also decides the parsing: when it is not empty, TakeOption insists on a value and may use up
  // the next argument for it.
  std::string_view valueName;  // empty: a flag without a value
  std::string_view help;
  // Returns false with the reason in *why; TakeOption puts the option's name before it, so the
  // reason does not repeat the name.
  Apply apply;
};

// The help lists the rows in this order. A flag's "return o.x = true" sets the field and reports
// success in one step; "return *why = ..., false" stores the reason first and then returns false,
// as the comma binds loosest.
const OptionSpec OptionTable[] = {
    {"--headless", "", Mode::Both, "", "run without a window or sound, on the virtual clock",
     [](Options& o, std::string_view, std::string*) { return o.headless = true; }},
    {"--keys", "", Mode::HeadlessOnly, "FILE", "headless: the scripted keyboard, a keys file",
     [](Options& o, std::string_view v, std::string*) {
       o.keysFile = v;
       return true;
     }},
    {"--seed", "", Mode::Both, "N",
     "seed the random generator with N (0..4294967295) instead of the clock",
     [](Options& o, std::string_view v, std::string* why) {
       // Parsed into a local first, so that o.seed stays unset when the text is no number.
       std::uint32_t seed = 0;
       if (!ParseWhole(v, &seed)) return *why = "expected a number 0..4294967295", false;
       o.seed = seed;
       return true;
     }},
    {"--trace", "", Mode::Both, "FILE", "write the run's trace of events to FILE",
     [](Options& o, std::string_view v, std::string*) {
       o.traceFile = v;
       return true;
     }},
    {"--shot", "", Mode::HeadlessOnly, "MS:FILE",
     "headless: write the screen as a PNG at virtual time MS (or end:FILE)",
     [](Options& o, std::string_view v, std::string* why) {
       // Split at the first colon, so the file name may hold more of them: "1500:C:\a.png" is time
       // 1500 and file "C:\a.png". With nothing after the colon, as in "1500:", there is no file
       // to write and the value is refused.
       std::size_t colon = v.find(':');
       if (colon == std::string_view::npos || colon + 1 == v.size())
         return *why = "expected MS:FILE or end:FILE", false;
       ShotRequest shot{false, 0, std::string(v.substr(colon + 1))};
       std::string_view when = v.substr(0, colon);
       if (when == "end")
         shot.atEnd = true;
       else if (!ParseWhole(when, &shot.ms) || shot.ms < 0)
         return *why = "expected MS:FILE or end:FILE", false;
       // Each --shot adds a picture, whereas a repeated option that sets a single field replaces
       // the earlier value.
       o.shots.push_back(shot);
       return true;
     }},
    {"--until", "", Mode::HeadlessOnly, "MS",
     "headless: stop the run when the virtual clock reaches MS",
     [](Options& o, std::string_view v, std::string* why) {
       std::int64_t ms = 0;
       // LatestStopMs itself is still accepted, and so is 0.
       if (!ParseWhole(v, &ms) || ms < 0 || ms > LatestStopMs)
         return *why = "expected a time in ms, at most " + std::to_string(LatestStopMs) +
                       " (24 hours and 10 minutes of game time)",
                false;
       o.untilMs = ms;
       return true;
     }},
    {"--video", "", Mode::Both, "FILE",
     "headless: make the run into a video, FILE.mp4 or FILE.webm, as fast as it encodes",
     [](Options& o, std::string_view v, std::string* why) {
       if (!VideoContainerOf(v, &o.videoContainer))
         return *why = "expected a file name ending in .mp4 or .webm", false;
       o.videoFile = v;
       // A video run is a headless run as well: this lets --keys and --until pass CheckModes
       // without --headless, and makes it refuse --replay and --config.
       return o.headless = true;
     }},
    {"--video-size", "", Mode::VideoOnly, "WxH",
     "the video's size in pixels, even numbers (default 1400x1050, the 4:3 picture)",
     [](Options& o, std::string_view v, std::string* why) {
       // Both numbers are checked before either is stored. "1400x1050" passes, while "1401x1050"
       // is refused because 1401 % 2 is 1.
       int width = 0, height = 0;
       // Up to what players take (4K at 4:3); a larger frame only costs
       // gigabytes of memory.
       if (!ParseWindowSize(v, &width, &height) || width % 2 || height % 2 || width < 16 ||
           height < 16 || width > 3840 || height > 2880)
         return *why = "expected WIDTHxHEIGHT, even numbers from 16x16 to 3840x2880", false;
       o.videoWidth = width;
       o.videoHeight = height;
       return true;
     }},
    {"--video-from", "", Mode::VideoOnly, "MS",
     "the video starts at virtual time MS (and ends at --until): a part of the game",
     [](Options& o, std::string_view v, std::string* why) {
       if (!ParseWhole(v, &o.videoFromMs) || o.videoFromMs < 0 || o.videoFromMs > LatestStopMs)
         return *why = "expected a time in ms, at most " + std::to_string(LatestStopMs), false;
       return true;
     }},
    {"--mute", "", Mode::Both, "", "start with the sound off (F11 turns it on and off)",
     [](Options& o, std::string_view, std::string*) { return o.window.mute = true; }},
    {"--volume", "", Mode::Both, "N", "the sound's loudness, 0..100 (default {volume})",
     [](Options& o, std::string_view v, std::string* why) {
       if (!ParseVolume(v, &o.window.volume)) return *why = VolumeExpected, false;
       return true;
     }},
    {"--fullscreen", "", Mode::Both, "", "start in full screen (Alt+Enter switches)",
     [](Options& o, std::string_view, std::string*) { return o.window.fullScreen = true; }},
    {"--windowed", "", Mode::Both, "", "start in a window, whatever the settings file says",
     [](Options& o, std::string_view, std::string*) {
       // Writes the same field as --fullscreen, so the later of the two wins; it also undoes a
       // full-screen setting already in the Options when parsing began.
       o.window.fullScreen = false;
       return true;
     }},
    {"--window", "", Mode::Both, "WxH", "the window's size at the start, e.g. 1280x960",
     [](Options& o, std::string_view v, std::string* why) {
       if (!ParseWindowSize(v, &o.window.width, &o.window.height))
         return *why = WindowSizeExpected, false;
       return true;
     }},
    {"--aspect", "", Mode::Both, "4:3|native",
     "the picture's shape: the monitor's 4:3 (default) or square pixels",
     [](Options& o, std::string_view v, std::string* why) {
       if (!ParseAspect(v, &o.window.shape)) return *why = AspectExpected, false;
       return true;
     }},
    {"--integer", "", Mode::Both, "",
     "scale the picture by whole numbers only, across as well as down",
     [](Options& o, std::string_view, std::string*) { return o.window.integerScale = true; }},
    {"--pause-on-focus-loss", "", Mode::Both, "",
     "pause while the window does not have the keyboard",
     [](Options& o, std::string_view, std::string*) { return o.window.pauseOnFocusLoss = true; }},
    {"--config", "", Mode::WindowOnly, "FILE",
     "the settings file to use instead of ~/.config/flonkard/flonkard.conf",
     [](Options& o, std::string_view v, std::string*) {
       o.configFile = v;
       return true;
     }},
    {"--record", "", Mode::Both, "FILE",
     "write the keys of this session to FILE, a keys file that replays it",
     [](Options& o, std::string_view v, std::string*) {
       o.recordFile = v;
       return true;
     }},
    {"--replay", "", Mode::WindowOnly, "FILE",
     "watch a recorded keys file in the window: pause, speeds, exact jumps",
     [](Options& o, std::string_view v, std::string*) {
       o.replayFile = v;
       return true;
     }},
    {"--check", "", Mode::Both, "",
     "check the data files (as INIFILE names them) and say what the game would not read "
     "as written",
     [](Options& o, std::string_view, std::string*) { return o.checkData = true; }},
    {"--edit", "", Mode::Both, "",
     "edit the data files (as INIFILE names them): the mazes, the figures and the settings",
     [](Options& o, std::string_view, std::string*) { return o.edit = true; }},
    {"--help", "-h", Mode::Both, "", "show this help and exit",
     [](Options& o, std::string_view, std::string*) { return o.showHelp = true; }},
    {"--version", "-V", Mode::Both, "", "show the version and exit",
     [](Options& o, std::string_view, std::string*) { return o.showVersion = true; }},
};

// Refuses the first option given that does not go with the kind of run.
bool CheckModes(const std::vector<const OptionSpec*>& given, const Options& options,
                std::string* error) {
  // Read once all options are applied, so "--keys k --headless" is as good as the other way round.
  const bool headless = options.headless;
  for (const OptionSpec* option : given) {
    // Tested ahead of the headless rule, because --headless alone does not make a video:
    // "--headless --video-from 0" is refused here.
    if (option->mode == Mode::VideoOnly && options.videoFile.empty()) {
      *error = std::string(option->name) + ": only with --video";
      return false;
    }
    if (option->mode == Mode::HeadlessOnly && !headless) {
      *error = std::string(option->name) + ": only with --headless";
      return false;
    }
    if (option->mode == Mode::WindowOnly && headless) {
      *error = std::string(option->name) + ": in a window only; headless runs take --keys";
      return false;
    }
  }
  return true;
}

const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& option : OptionTable)
    if (option.name == name || (!option.shortName.empty() && option.shortName == name))
      return &option;
  return nullptr;
}

// Applies the option args[*i] (with its value, "--name=value" or the next
// argument, which *i then moves on to). Null, and *error says why, when it
// cannot.
const OptionSpec* TakeOption(const std::vector<std::string>& args, std::size_t* i, Options* options,
                             std::string* error) {
  std::string_view arg = args[*i];
  std::string_view name = arg;
  std::optional<std::string_view> value;
  // Only the first equals sign splits, so "--trace=a=b" gives the value "a=b". "--trace=" gives an
  // empty value, which still counts as given and leaves the next argument alone.
  if (std::size_t eq = arg.find('='); eq != std::string_view::npos) {
    name = arg.substr(0, eq);
    value = arg.substr(eq + 1);
  }
  const OptionSpec* option = FindOption(name);
  if (!option) {
    *error = ShownText(name, 40) + ": unknown option (see --help)";
    return nullptr;
  }
  // The test is whether a value was given, not what it holds, so even "--mute=" is refused.
  if (option->valueName.empty() && value) {
    *error = std::string(option->name) + ": takes no value";
    return nullptr;
  }
  if (!option->valueName.empty() && !value) {
    if (*i + 1 >= args.size()) {
      *error = std::string(option->name) + ": needs a value " + std::string(option->valueName);
      return nullptr;
    }
    // The next argument is taken whatever it looks like: "--trace --mute" traces to a file named
    // "--mute". Moving *i on keeps the caller's loop from reading the value again as an argument
    // of its own.
    value = args[++*i];
  }
  std::string why;
  // A flag gets an empty value here, which its function ignores.
  if (!option->apply(*options, value.value_or(""), &why)) {
    *error = std::string(option->name) + ": " + why;
    return nullptr;
  }
  return option;
}

}  // namespace

// Writes only the fields of the options given and keeps the rest of *options. ReadSettings in
// game_runs.cpp relies on this when it parses the arguments a second time over the settings file's
// values. After a failure the options applied so far remain in *options, so the caller should not
// go on with it.
bool ParseCommandLine(const std::vector<std::string>& args, Options* options, std::string* error) {
  bool haveIni = false;
  bool optionsEnded = false;
  std::vector<const OptionSpec*> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Only the first "--" ends the options; a second one is taken as a file name.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // "-" alone and anything after "--" is a file name, not an option.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      // The first file name is the one kept, cut to MaxNameLength; further ones are passed over
      // without an error.
      if (!haveIni) options->iniArgument = std::string(arg.substr(0, MaxNameLength));
      haveIni = true;
      continue;
    }
    const OptionSpec* option = TakeOption(args, &i, options, error);
    if (!option) return false;
    // The pointers lead into OptionTable, which lasts as long as the program, so they stay good
    // until CheckModes reads them.
    given.push_back(option);
  }
  return CheckModes(given, *options, error);
}

std::string HelpText() {
  std::string text = "Usage: flonkard [OPTION]... [--] [INIFILE]\n";
  for (const OptionSpec& option : OptionTable) {
    std::string left = "  " + std::string(option.name);
    if (!option.shortName.empty()) left += ", " + std::string(option.shortName);
    if (!option.valueName.empty()) left += " " + std::string(option.valueName);
    // Pads short entries so that the help texts line up: "  --seed N" is 10 characters and gets 14
    // spaces. The size test matters, since resize would cut a longer entry down to 24.
    if (left.size() < 24) left.resize(24, ' ');
    std::string help(option.help);
    // The default is filled in from the constant, so the help follows when DefaultVolume changes.
    // The 8 below is the length of "{volume}".
    if (std::size_t at = help.find("{volume}"); at != std::string::npos)
      help.replace(at, 8, std::to_string(DefaultVolume));
    text += left;
    text += " ";
    text += help;
    text += "\n";
  }
  // These numbers are written out by hand and do not follow the Exit constants, so a change to one
  // of those needs a change here too.
  text +=
      "\nExit codes:\n"
      "  0    the game ended as it ends itself (no to \"Play again\", the window closed),\n"
      "       or a video was made whole\n"
      "  1    the game cannot start (a figures or board file missing, no window), or a\n"
      "       file of the run (trace, recording, video) was not written whole\n"
      "  2    a bad command line or keys file\n"
      "  3    a headless run stopped at its --until time\n"
      "  255  Ctrl+C or Ctrl+Break (BREAK in a keys file)\n";
  return text;
}
