/*
 * Reads, creates and rewrites a text file of "key = value" lines that holds a WindowSettings. One
 * table, Settings, drives the reading, the default text and the search for changes; controller
 * buttons and key bindings go by their prefixes in ApplyOne instead. LoadSettingsFile has to come
 * first: MakeSettingsFile acts on the missing flag it sets, and RememberWindowInFile and
 * WriteChangedSettings compare the text it kept with the file on disk before they replace
 * anything. Both writers build the new text from the old one line by line, so comments and unknown
 * lines survive.
 */
#include "app/settings_file.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "app/setting_values.h"
#include "app/system_folders.h"
#include "core/machine.h"
#include "core/shown_text.h"
#include "platform/host/pad_actions.h"
#include "platform/machine/folders.h"
#include "platform/machine/keys_file.h"
#include "platform/machine/utf8_path.h"
#include "platform/machine/whole_number.h"
#include "platform/sdl/controller_map.h"
#include "platform/sdl/key_remap.h"

namespace {

using Show = std::string (*)(const WindowSettings&);
using Apply = bool (*)(WindowSettings&, std::string_view value, std::string* why);

// One setting: its key, the comment written above it, how its value is
// written and how it is read.
struct SettingSpec {
  // Has to be in NormalKey's form, lower case with single blanks, since ApplyOne compares it with
  // a key so treated; "Full Screen" here would never match.
  std::string_view key;
  std::string_view comment;
  // A plain function pointer, so the lambdas in the table cannot capture. Its text has to be one
  // that apply reads back, as it is what gets written into the file.
  Show show;
  // On false it has to set *why: ApplySettingsText warns by the reason and not by the result, so a
  // failure without one would pass unnoticed.
  Apply apply;
};

std::string OnOff(bool on) {
  return on ? "on" : "off";
}

bool Switch(std::string_view value, bool* target, std::string* why) {
  if (ParseSwitch(value, target)) return true;
  *why = "expected on or off";
  return false;
}

// Both ends count as in range. Text that is no number and a number out of range give the same
// reason, and *target then keeps its old value: "96" with 0..95 leaves it alone and says "expected
// a number 0..95".
bool Number(std::string_view value, int least, int most, int* target, std::string* why) {
  int number = 0;
  if (!ParseWhole(value, &number) || number < least || number > most) {
    *why = "expected a number " + std::to_string(least) + ".." + std::to_string(most);
    return false;
  }
  *target = number;
  return true;
}

constexpr std::string_view FullScreenKey = "full screen";
constexpr std::string_view WindowSizeKey = "window size";
constexpr std::string_view VolumeKey = "volume";

// The order here is the order of the file that DefaultSettingsText writes. A new entry is at once
// read, written out with its default and compared for changes, with no other place to edit.
const SettingSpec Settings[] = {
    {FullScreenKey, "Start in full screen: on or off. Alt+Enter switches; remembered at the end.",
     [](const WindowSettings& s) { return OnOff(s.fullScreen); },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       return Switch(v, &s.fullScreen, why);
     }},
    {WindowSizeKey,
     "The window's size, WIDTHxHEIGHT in the desktop's points (e.g. 1280x960), or auto:\n"
     "as large as the desktop has room for. Remembered when you resize the window.",
     [](const WindowSettings& s) {
       // A width of 0 stands for auto, so the height is not looked at then.
       return s.width > 0 ? std::to_string(s.width) + "x" + std::to_string(s.height)
                          : std::string("auto");
     },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       // Values are compared as written; only keys are brought to lower case.
       if (v == "auto") {
         s.width = s.height = 0;
         return true;
       }
       if (ParseWindowSize(v, &s.width, &s.height)) return true;
       *why = std::string(WindowSizeExpected) + ", or auto";
       return false;
     }},
    {"aspect", "The picture's shape: 4:3, the monitor's, or native, square pixels (640:350).",
     [](const WindowSettings& s) {
       return std::string(s.shape == PictureShape::SquarePixels ? "native" : "4:3");
     },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       if (ParseAspect(v, &s.shape)) return true;
       *why = AspectExpected;
       return false;
     }},
    {"integer scaling",
     "Scale the picture by whole numbers only, across as well as down: on or off.",
     [](const WindowSettings& s) { return OnOff(s.integerScale); },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       return Switch(v, &s.integerScale, why);
     }},
    {VolumeKey, "The sound's loudness, 0..100. F7 and F8 step it; remembered at the end.",
     [](const WindowSettings& s) { return std::to_string(s.volume); },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       if (ParseVolume(v, &s.volume)) return true;
       *why = VolumeExpected;
       return false;
     }},
    {"mute", "Start with the sound off: on or off. F11 switches.",
     [](const WindowSettings& s) { return OnOff(s.mute); },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       return Switch(v, &s.mute, why);
     }},
    {"pause on focus loss", "Pause while the window does not have the keyboard: on or off.",
     [](const WindowSettings& s) { return OnOff(s.pauseOnFocusLoss); },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       return Switch(v, &s.pauseOnFocusLoss, why);
     }},
    {"speaker filter",
     "Sound like the small speaker of a PC (on), or play the raw square wave (off).",
     [](const WindowSettings& s) { return OnOff(s.speakerFilter); },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       return Switch(v, &s.speakerFilter, why);
     }},
    {"screenshot shape",
     "What F12 saves: 4:3, a 1400x1050 picture as it looked on the monitor, or exact,\n"
     "the game's own 640x350 picture marked to be shown at 4:3.",
     [](const WindowSettings& s) {
       return std::string(s.screenshotShape == ScreenshotShape::Exact ? "exact" : "4:3");
     },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       // The comma sets the reason first and then returns false, in one statement; the same form
       // is used further down.
       if (v != "4:3" && v != "exact") return *why = "expected 4:3 or exact", false;
       s.screenshotShape = v == "exact" ? ScreenshotShape::Exact : ScreenshotShape::Monitor;
       return true;
     }},
    {"screenshot folder",
     "Where F12 saves (~/ is your home folder); empty: your pictures folder's own\n"
     "folder for the game (usually ~/Pictures/flonkard).",
     [](const WindowSettings& s) { return s.screenshotFolder; },
     [](WindowSettings& s, std::string_view v, std::string*) {
       const std::string home = HomeFolder();
       // With the home folder /home/me, "~/shots" becomes "/home/me/shots". Without a known home
       // the text is kept as it stands, "~/" included. Both characters are dropped because a right
       // side starting with "/" would replace the home folder instead of being added to it.
       if (v.starts_with("~/") && !home.empty()) {
         s.screenshotFolder = (Utf8Path(home) / Utf8Path(v.substr(2))).string();
       } else {
         s.screenshotFolder = v;
       }
       return true;
     }},
    {"score server",
     "A score server to send your games to, where they are replayed and ranked: its\n"
     "address, https://HOST[:PORT][/PATH] (http:// only on this machine); empty: none.\n"
     "Each run then plays on the seed of the server's ticket.",
     [](const WindowSettings& s) { return s.scoreServer; },
     [](WindowSettings& s, std::string_view v, std::string*) {
       s.scoreServer = v;
       return true;
     }},
    {"player name",
     "Your name on the score server's table, 1 to 20 characters; your secret for it is\n"
     "kept in the game's own folder (score-players.json).",
     [](const WindowSettings& s) { return s.playerName; },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       if (v.size() > 20) return *why = "expected a name of at most 20 characters", false;
       s.playerName = v;
       return true;
     }},
    {"controller", "Play with a game controller as well as the keyboard: on or off.",
     [](const WindowSettings& s) { return OnOff(s.controller.enabled); },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       return Switch(v, &s.controller.enabled, why);
     }},
    {"controller dead zone",
     "How far the left stick must lean before it counts, in percent of its travel.",
     [](const WindowSettings& s) { return std::to_string(s.controller.deadZonePercent); },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       return Number(v, 0, 95, &s.controller.deadZonePercent, why);
     }},
    {"controller repeat delay",
     "A direction held on the D-pad or the stick repeats as a held key does: first\n"
     "after this many milliseconds,",
     [](const WindowSettings& s) { return std::to_string(s.controller.repeatDelayMs); },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       return Number(v, 0, 5000, &s.controller.repeatDelayMs, why);
     }},
    {"controller repeat rate", "then this many times a second (0: no repeat).",
     [](const WindowSettings& s) { return std::to_string(s.controller.repeatPerSecond); },
     [](WindowSettings& s, std::string_view v, std::string* why) {
       return Number(v, 0, 100, &s.controller.repeatPerSecond, why);
     }},
};

constexpr std::string_view ButtonsComment =
    "What each controller button does: a key as a keys file names it (ESC, ENTER,\n"
    "SPACE, UP, DOWN, LEFT, RIGHT, F1, a single character such as y, code:N, or\n"
    "BREAK), or digit (types the chosen digit), digit up, digit down (step the\n"
    "chosen digit, 1..9 around, shown in the title), pause, full screen, mute,\n"
    "screenshot or nothing. The left stick acts as the D-pad. With the defaults:\n"
    "the D-pad moves, A turns a help page, B is the random jump, the shoulder\n"
    "buttons choose the skill level that Start types, Y and X answer yes and no.";

constexpr std::string_view KeysComment =
    "Your own keys: key NAME = KEY, NAME being a physical key as SDL names it (W,\n"
    "Keypad 8, Right Shift, ...), KEY what the game gets, as for the buttons, or\n"
    "what the window does: pause, full screen, mute, screenshot, softer, louder,\n"
    "options or nothing (key P = pause). Ctrl+C and Alt+Enter always keep their\n"
    "meaning. The = key is key = = KEY, or key Equals = KEY. Keys not named here\n"
    "keep the game's own meaning. For example, WASD:\n"
    "# key W = UP\n"
    "# key A = LEFT\n"
    "# key S = DOWN\n"
    "# key D = RIGHT";

// The blank at the end belongs to both prefixes: it keeps the plain setting "controller" from
// being taken for a button, and SplitLine counts on it to recognize a bare "key".
constexpr std::string_view ButtonPrefix = "controller ";
constexpr std::string_view KeyPrefix = "key ";

// Puts "# " before each line that does not have it yet. The sample bindings in KeysComment have it
// already, so they come out as "# key W = UP" and become real lines once a player removes those
// two characters.
std::string Commented(std::string_view comment) {
  std::string text;
  std::istringstream lines{std::string(comment)};
  for (std::string line; std::getline(lines, line);) {
    text += line.starts_with("# ") ? line + "\n" : "# " + line + "\n";
  }
  return text;
}

// Text of the file in a warning: one clean line, however long or odd.
std::string Quoted(std::string_view text) {
  return "\"" + ShownText(text, 60) + "\"";
}

// The carriage return is dropped at the end only, which lets a file with Windows line ends be
// read. The result is a view into text, and lives no longer than it does.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The key of a line, with its words set apart by single blanks and in
// lower case, except after "key ", where SDL's name is kept as written.
std::string NormalKey(std::string_view key) {
  std::string normal;
  bool blank = false;
  for (char c : Trimmed(key)) {
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    // A blank is written only when another character follows, so a run of blanks and tabs becomes
    // one: "window \t size" gives "window size".
    if (blank && !normal.empty()) normal += ' ';
    blank = false;
    normal += c;
  }
  const bool isKey = normal.size() > KeyPrefix.size() &&
                     std::string_view(normal).substr(0, KeyPrefix.size()) == KeyPrefix;
  // "Window  Size" becomes "window size", while "key Keypad 8" keeps its capital K.
  const std::size_t lowerUpTo = isKey ? KeyPrefix.size() : normal.size();
  for (std::size_t i = 0; i < lowerUpTo; ++i) {
    if (normal[i] >= 'A' && normal[i] <= 'Z') normal[i] = static_cast<char>(normal[i] - 'A' + 'a');
  }
  return normal;
}

// Sets the one setting that key names, key being in NormalKey's form. The table is searched first,
// so "controller dead zone" is found there before the button prefix could claim it. Both reading
// the file and IsKeyBinding go through here, so they agree on which lines can be used.
bool ApplyOne(const std::string& key, std::string_view value, WindowSettings* settings,
              std::string* why) {
  for (const SettingSpec& setting : Settings) {
    if (key == setting.key) return setting.apply(*settings, value, why);
  }
  if (key.starts_with(ButtonPrefix)) {
    // A name that is no button falls through to the last reason, "no setting is called ...", with
    // the whole key in it.
    if (const auto button = PadButtonFromName(key.substr(ButtonPrefix.size()))) {
      return ParsePadAction(value, &settings->controller.buttons[static_cast<std::size_t>(*button)],
                            why);
    }
  }
  if (key.starts_with(KeyPrefix)) {
    const std::string name = key.substr(KeyPrefix.size());
    const auto scancode = ScancodeFromName(name);
    if (!scancode) return *why = "no key is called " + Quoted(name), false;
    KeyBinding binding{*scancode, {}};
    // The binding joins the list only once its action was read, so a bad line leaves keys as it
    // was.
    if (!ParseKeyAction(value, &binding, why)) return false;
    // Added and never replaced: two lines for the same physical key both stay in the list, in the
    // order of the file. For the settings in the table the later line simply overwrites the
    // earlier one.
    settings->keys.push_back(binding);
    return true;
  }
  *why = "no setting is called " + Quoted(key);
  return false;
}

// The key and the value of a line, split at its "=". A line binding the
// key "=" itself ("key = = UP") has the name between its first two.
bool SplitLine(std::string_view line, std::string* key, std::string_view* value) {
  // The first "=" splits the line, so a value may hold more of them, as an address can.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  *key = NormalKey(line.substr(0, equals));
  *value = Trimmed(line.substr(equals + 1));
  // For "key = = UP" the first split gives the key "key" and the value "= UP". The name is then
  // taken from the front of the value, which leaves "key =" and "UP". Without this step the line
  // would be refused as an unknown setting called "key".
  if (*key + " " == KeyPrefix && value->starts_with('=')) {
    *key += " =";
    *value = Trimmed(value->substr(1));
  }
  return true;
}

}  // namespace

// An empty path, when no settings folder is known, is a valid result: MakeSettingsFile and
// RewriteSettingsFile both do nothing for it.
std::string SettingsFilePath() {
  const std::string folder = UserSettingsFolder();
  return folder.empty() ? folder : (Utf8Path(folder) / "flonkard.conf").string();
}

// Built from a default-constructed WindowSettings by the same show functions that later find
// changes, so the file cannot name other defaults than the program has. The part on keys is
// comments only, since it writes no binding.
std::string DefaultSettingsText() {
  const WindowSettings defaults;
  std::string text =
      "# The settings of Grimpler and Flonkard: key = value, one a line; a line\n"
      "# starting with # is a comment. The command line overrides them (see\n"
      "# flonkard --help). None of them changes the game's rules or timing.\n";
  for (const SettingSpec& setting : Settings) {
    text += "\n" + Commented(setting.comment);
    text += std::string(setting.key) + " = " + setting.show(defaults) + "\n";
  }
  text += "\n" + Commented(ButtonsComment);
  for (int button = 0; button < PadButtonCount; ++button) {
    text += std::string(ButtonPrefix) + PadButtonName(button) + " = " +
            PadActionText(defaults.controller.buttons[static_cast<std::size_t>(button)]) + "\n";
  }
  text += "\n" + Commented(KeysComment);
  return text;
}

// Settings are changed line by line as they are read, so a bad line does not undo the ones before
// it. A setting that text does not name keeps the value it came with.
void ApplySettingsText(std::string_view text, std::string_view name, WindowSettings* settings,
                       std::vector<std::string>* warnings) {
  int lineNumber = 0;
  while (!text.empty()) {
    // Counted before blank lines and comments are skipped, so that the number in a warning is the
    // one an editor shows.
    ++lineNumber;
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // The last line may lack its line end; the rest is then made empty, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    std::string key, why;
    std::string_view value;
    if (!SplitLine(line, &key, &value)) {
      why = "expected key = value";
    } else {
      // The result is not needed: a reason in why tells of the failure, and the next line is read
      // either way.
      ApplyOne(key, value, settings, &why);
    }
    if (!why.empty()) {
      warnings->push_back(ShownText(name) + ":" + std::to_string(lineNumber) + ": " + why);
    }
  }
}

namespace {

// One line to set: its key and its new value.
struct LineValue {
  std::string key;
  std::string value;
  // Set once a line has taken the value, so that earlier lines of the same key are left alone and
  // nothing is added at the end.
  bool written = false;
};

// A line end at the close of the text starts no further line: "a\n" gives one line and "a\n\nb"
// gives three, the middle one empty. Carriage returns stay in the lines, so untouched lines are
// written back with them.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t stop = text.find('\n', start);
    lines.emplace_back(text.substr(start, stop == std::string_view::npos ? stop : stop - start));
    start = stop == std::string_view::npos ? text.size() : stop + 1;
  }
  return lines;
}

// The text with these keys set; every other line as it was. The last line
// of a key is the one that counts, so that is the one set; a key without a
// line gets one at the end.
std::string WithValues(std::vector<std::string> lines, std::vector<LineValue> values) {
  // Walks from the end, so the first match is the last line of its key. With "volume = 30" and
  // later "volume = 70", setting 50 changes only the second. An unusable value there is replaced
  // too, and the new one then counts when the file is read again.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    const std::string_view trimmed = Trimmed(*line);
    std::string key;
    std::string_view value;
    if (trimmed.empty() || trimmed.front() == '#' || !SplitLine(trimmed, &key, &value)) continue;
    for (LineValue& each : values) {
      // The key is a copy for good reason: trimmed and value are views into the line, and must not
      // be used once the line below has been overwritten.
      if (each.written || key != each.key) continue;
      *line = each.key + " = " + each.value;
      each.written = true;
    }
  }
  std::string out;
  // Each line gets its line end here, so a last line without one gains it, and an added setting
  // cannot run into it.
  for (const std::string& line : lines) out += line + "\n";
  for (const LineValue& each : values) {
    if (!each.written) out += each.key + " = " + each.value + "\n";
  }
  return out;
}

// Whether a line binds a key the game knows: such lines are the file's
// bindings, rewritten when they change; a line that could not be used is
// the player's, and stays.
bool IsKeyBinding(std::string_view line) {
  const std::string_view trimmed = Trimmed(line);
  std::string key, why;
  std::string_view value;
  if (trimmed.empty() || trimmed.front() == '#' || !SplitLine(trimmed, &key, &value) ||
      !key.starts_with(KeyPrefix))
    return false;
  // Tried out on settings that are thrown away, because only ApplyOne knows whether both the key's
  // name and its action can be read.
  WindowSettings scratch;
  return ApplyOne(key, value, &scratch, &why);
}

// The order counts, since the bindings are written out in it; the same bindings in another order
// are a change. Actions are compared by the text they would have in the file.
bool SameKeys(const std::vector<KeyBinding>& a, const std::vector<KeyBinding>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].scancode != b[i].scancode || KeyActionText(a[i]) != KeyActionText(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string RememberedText(std::string_view text, const WindowEndState& end) {
  std::vector<LineValue> remembered = {{std::string(FullScreenKey), OnOff(end.fullScreen)}};
  // A volume below 0 means there is none to remember, and the line in the file stays as it is.
  if (end.volume >= 0) remembered.push_back({std::string(VolumeKey), std::to_string(end.volume)});
  // Only a size the player chose is kept, so "auto" is not turned into fixed numbers by merely
  // running the game.
  if (end.resized && end.width > 0 && end.height > 0) {
    remembered.push_back(
        {std::string(WindowSizeKey), std::to_string(end.width) + "x" + std::to_string(end.height)});
  }
  return WithValues(Lines(text), std::move(remembered));
}

// Compares the texts that would be written and not the lines in the file, so a line such as "mute
// = yes" keeps its spelling as long as mute itself did not change.
std::string ChangedSettingsText(std::string_view text, const WindowSettings& before,
                                const WindowSettings& after) {
  std::vector<LineValue> values;
  for (const SettingSpec& setting : Settings) {
    const std::string value = setting.show(after);
    if (value != setting.show(before)) values.push_back({std::string(setting.key), value});
  }
  for (std::size_t button = 0; button < after.controller.buttons.size(); ++button) {
    const std::string value = PadActionText(after.controller.buttons[button]);
    if (value != PadActionText(before.controller.buttons[button]))
      values.push_back(
          {std::string(ButtonPrefix) + PadButtonName(static_cast<int>(button)), value});
  }
  std::vector<std::string> lines = Lines(text);
  if (!SameKeys(before.keys, after.keys)) {
    // The bindings as they are now, in their order, at the end.
    std::erase_if(lines, IsKeyBinding);
    while (!lines.empty() && Trimmed(lines.back()).empty()) lines.pop_back();
    // The blank lines at the end were dropped first, or each rewrite could leave a growing gap
    // before the bindings. A key whose name is "=" comes out as "key = = UP", the form SplitLine
    // takes apart again.
    for (const KeyBinding& binding : after.keys) {
      lines.push_back(std::string(KeyPrefix) + ScancodeName(binding.scancode) + " = " +
                      KeyActionText(binding));
    }
  }
  return WithValues(std::move(lines), std::move(values));
}

// The settings file is read and written as the game's data files are: never
// waiting on something that is no file, never replacing a file that could
// not be read whole.
SettingsFile LoadSettingsFile(const std::string& path, WindowSettings* settings,
                              std::vector<std::string>* warnings) {
  // Starts as not writable, and only a file read whole changes that, so the early returns below
  // also bar later writes.
  SettingsFile file;
  file.path = path;
  std::string why;
  // One byte more than the limit is asked for, since that byte is how a file that is too large
  // shows itself.
  switch (ReadRegularFile(path, MaxFileBytes + 1, &file.text, &why)) {
    case FileRead::Read:
      break;
    case FileRead::NotRegular:  // a FIFO, a device, a folder: no settings, nothing made
      warnings->push_back("the settings file " + ShownText(path) +
                          " is no regular file: nothing is read from it, and the options "
                          "screen's changes are not kept");
      file.notWritten = ShownText(path) + " is no regular file";
      file.notRegular = true;
      return file;
    case FileRead::Refused:
      warnings->push_back("cannot read the settings file " + ShownText(path) + ": " + why);
      file.notWritten = ShownText(path) + " could not be read";
      return file;
    case FileRead::Missing:
      file.missing = true;
      return file;
  }
  if (file.text.size() <= MaxFileBytes) {
    ApplySettingsText(file.text, path, settings, warnings);
    file.writable = true;
    return file;
  }
  // Of a file too large only its whole lines within the limit are used: a
  // line cut in half could say something else.
  const std::string size(MaxFileSize);
  warnings->push_back(ShownText(path) + ":0: larger than " + size + ": only its first " + size +
                      " are read, and the game never writes into it");
  file.notWritten = ShownText(path) + " is larger than " + size;
  // The search starts at the last byte within the limit. With a limit of 10, "ab\ncdefghijk" finds
  // the line end at 2 and keeps "ab\n"; a text with no line end in that range is emptied. The file
  // stays not writable, as saving the shortened text would lose the rest.
  const std::size_t lastLine = file.text.rfind('\n', MaxFileBytes - 1);
  file.text.resize(lastLine == std::string::npos ? 0 : lastLine + 1);
  ApplySettingsText(file.text, path, settings, warnings);
  return file;
}

void MakeSettingsFile(SettingsFile* file, std::vector<std::string>* warnings) {
  if (!file->missing || file->path.empty()) return;
  // Cleared before the attempt, so a failure is reported once and a second call does nothing.
  file->missing = false;
  std::string why;
  const std::u8string folder = Utf8Path(file->path).parent_path().u8string();
  const std::string text = DefaultSettingsText();
  // A path without a folder part skips the making of folders. The file is written only when the
  // folders are there, and either failure leaves its reason in why.
  if ((!folder.empty() && !MakeFolders(std::string(folder.begin(), folder.end()), &why)) ||
      !ReplaceFileAtomically(file->path, text, &why)) {
    warnings->push_back("cannot make the settings file " + ShownText(file->path) + ": " + why);
    return;
  }
  // The text is kept as if it had been read, so that the later comparison with the file on disk
  // holds.
  file->text = text;
  file->writable = true;
}

namespace {

// Rewrites the file whole with what rewrite makes of it, only when it was
// read whole and still holds what was read (nothing when it has gone).
// False with a reason in *why; *written is the new text when one was saved.
bool RewriteSettingsFile(const SettingsFile& file,
                         const std::function<std::string(std::string_view)>& rewrite,
                         std::string* written, std::string* why) {
  // Without a path there is nowhere to write, which counts as done and not as a failure.
  if (file.path.empty()) return true;
  if (!file.writable) {
    // Something else than a file (such as /dev/null), or none, is no fault.
    if (file.notWritten.empty()) return true;
    *why = file.notWritten + ", so the game does not write into it";
    return false;
  }
  std::string changed;
  auto remember = [&](std::string_view current, bool exists) -> std::optional<std::string> {
    // Nothing to write into when the player removed the file meanwhile.
    if (!exists) return std::nullopt;
    // The whole text is compared, so that an edit made while the game ran is never overwritten. An
    // empty changed afterwards tells the other case, a file that is gone.
    if (current != file.text) {
      changed = ShownText(file.path) + " changed since the game started, so it is left as it is";
      return std::nullopt;
    }
    *written = rewrite(current);
    return *written;
  };
  std::string failure;
  switch (RewriteFile(file.path, MaxFileBytes, remember, &failure)) {
    case FileSave::Saved:
      return true;
    case FileSave::Left:
      // Shared by both refusals: a file that is gone returns true with an empty reason, a file
      // that was edited returns false with the reason from above.
      written->clear();
      *why = changed;
      return changed.empty();
    case FileSave::Failed:
    case FileSave::NeverReplaced:
      // The new text was stored before the save was tried, so it has to be cleared; a caller would
      // otherwise take it for what the file holds.
      written->clear();
      *why = ShownText(file.path) + ": " + failure;
      return false;
  }
  return false;
}

}  // namespace

// The file record is const and the new text is dropped, so after a save that changed something
// file.text no longer matches the disk. A later write through the same record would be refused as
// changed, which makes this the last write of a run.
bool RememberWindowInFile(const SettingsFile& file, const WindowEndState& end, std::string* why) {
  if (!end.known || file.notRegular) return true;  // a file that is none was said at the start
  std::string written;
  return RewriteSettingsFile(
      file, [&](std::string_view current) { return RememberedText(current, end); }, &written, why);
}

bool WriteChangedSettings(SettingsFile* file, const WindowSettings& before,
                          const WindowSettings& after, std::string* why) {
  std::string written;
  const bool done = RewriteSettingsFile(
      *file, [&](std::string_view current) { return ChangedSettingsText(current, before, after); },
      &written, why);
  // An empty text means nothing was saved, and the old one stays. After a save the record has to
  // follow the disk, or the next change from the options screen would be taken for somebody else's
  // edit and refused.
  if (!written.empty()) file->text = written;
  return done;
}
