/*
 * Runs the options screen as a list of rows over its own WindowSettings. The constructor builds
 * items_, each row a kind and a number whose meaning depends on that kind, and chosen_ marks the
 * current row. Move is the way in for navigation and acts by state: waiting_ while a key is to be
 * bound, editing_ while text is typed, otherwise ordinary movement and changes. KeyPressed
 * finishes a binding and Typed feeds the text. Move and KeyPressed return true when a setting was
 * acted on, and message_ carries the help or the outcome.
 */
#include "platform/host/options_menu.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "platform/host/pad_actions.h"
#include "platform/machine/keys_file.h"

namespace {

// The values index SettingLabels and are stored in the rows, so the order here must match the
// labels. Everything before ScoreServer gets a row at the top from the constructor's loop; a
// setting placed after it needs a row of its own there. A new one also needs its case in Value
// and, unless it is typed, in Change.
enum Setting : int {
  FullScreen,
  WindowSize,
  Aspect,
  Integer,
  Volume,
  Mute,
  Filter,
  FocusPause,
  ShotShape,
  ShotFolder,
  Controller,
  DeadZone,
  // Typed, and taken at the next start: below the buttons.
  ScoreServer,
  PlayerName,
  SettingCount
};
// The settings shown at the top, before the keys and the buttons.
constexpr int TopSettings = ScoreServer;

constexpr std::array<const char*, SettingCount> SettingLabels = {
    "Full screen",      "Window size",
    "Aspect",           "Integer scaling",
    "Volume",           "Mute",
    "Speaker filter",   "Pause on focus loss",
    "Screenshot shape", "Screenshot folder",
    "Controller",       "Controller dead zone",
    "Score server",     "Player name"};

// The window sizes offered, in points; auto is as large as the desktop has
// room for.
constexpr std::array<std::pair<int, int>, 9> Sizes = {{{0, 0},
                                                       {640, 480},
                                                       {800, 600},
                                                       {1024, 768},
                                                       {1280, 960},
                                                       {1400, 1050},
                                                       {1600, 1200},
                                                       {1920, 1440},
                                                       {2560, 1920}}};

// What a key can be bound to here: the game's keys and the window's own.
struct KeyAction {
  const char* label;
  // Both parsed by ParseKeyAction and compared with KeyActionText, so the spelling must be exactly
  // what that function gives back, or the row would not find its own bindings.
  const char* action;  // as the settings file writes it
};
constexpr std::array<KeyAction, 15> KeyActions = {{{"Key: up", "UP"},
                                                   {"Key: down", "DOWN"},
                                                   {"Key: left", "LEFT"},
                                                   {"Key: right", "RIGHT"},
                                                   {"Key: jump (Esc)", "ESC"},
                                                   {"Key: Enter", "ENTER"},
                                                   {"Key: yes (y)", "y"},
                                                   {"Key: no (n)", "n"},
                                                   {"Key: pause", "pause"},
                                                   {"Key: mute", "mute"},
                                                   {"Key: screenshot", "screenshot"},
                                                   {"Key: full screen", "full screen"},
                                                   {"Key: softer", "softer"},
                                                   {"Key: louder", "louder"},
                                                   {"Key: options", "options"}}};

// What a button can do, in the order left and right step through.
constexpr std::array<const char*, 19> ButtonActions = {
    "ENTER",      "ESC",    "UP",       "DOWN",       "LEFT",   "RIGHT",       "y",
    "n",          "digit",  "digit up", "digit down", "pause",  "full screen", "mute",
    "screenshot", "softer", "louder",   "options",    "nothing"};

std::string OnOff(bool on) {
  return on ? "on" : "off";
}

// The keys the window keeps for itself unless bound otherwise, for saying
// what a binding takes away.
std::string OwnMeaning(const std::string& name) {
  // Asked only when the settings hold no binding for the key, since such a binding comes before
  // these.
  if (name == "F7") return "softer";
  if (name == "F8") return "louder";
  if (name == "F9" || name == "Pause") return "pause";
  if (name == "F10") return "options";
  if (name == "F11") return "mute";
  if (name == "F12") return "screenshot";
  return {};
}

std::string Slider(int value, int most) {
  // Rounds to the nearest of ten cells: 75 of 100 gives (750 + 50) / 100 = 8, and 24 of 95 gives
  // (240 + 47) / 95 = 3. The value must lie in 0..most, as a negative count of either sign would
  // become a huge string length.
  const int filled = (value * 10 + most / 2) / most;
  return "[" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(10 - filled), '-') + "] " + std::to_string(value);
}

// "~/" is the home folder, as in the settings file.
std::string Expanded(const std::string& folder) {
  const char* home = std::getenv("HOME");
  // substr(1) keeps the slash: with HOME "/home/ann", "~/shots" becomes "/home/ann/shots". Without
  // a HOME, or for a bare "~", the text stays as typed.
  if (folder.starts_with("~/") && home && *home) return std::string(home) + folder.substr(1);
  return folder;
}

}  // namespace

OptionsMenu::OptionsMenu(const WindowSettings& settings, std::function<std::string(int)> keyName,
                         std::function<std::string(int)> buttonName)
    : settings_(settings), keyName_(std::move(keyName)), buttonName_(std::move(buttonName)) {
  for (int setting = 0; setting < TopSettings; ++setting) {
    // A setting not named here becomes a Switch, so a new number or choice must be added to this
    // test to get the right help.
    const Kind kind = setting == ShotFolder                      ? Kind::Folder
                      : setting == Volume || setting == DeadZone ? Kind::Number
                      : setting == WindowSize || setting == Aspect || setting == ShotShape
                          ? Kind::Choice
                          : Kind::Switch;
    items_.push_back({kind, setting});
  }
  for (int action = 0; action < static_cast<int>(KeyActions.size()); ++action)
    items_.push_back({Kind::Key, action});
  for (int button = 0; button < PadButtonCount; ++button) items_.push_back({Kind::Button, button});
  items_.push_back({Kind::Text, ScoreServer});
  items_.push_back({Kind::Text, PlayerName});
  items_.push_back({Kind::Close, 0});
  // Comes last because the help is read from the chosen row, which has to exist.
  SayHelp();
}

std::string OptionsMenu::Label(const Item& item) const {
  switch (item.kind) {
    case Kind::Key:
      return KeyActions[static_cast<std::size_t>(item.which)].label;
    case Kind::Button:
      return "Button: " + buttonName_(item.which);
    case Kind::Close:
      return "Close";
    // The remaining kinds all carry a Setting in which.
    default:
      return SettingLabels[static_cast<std::size_t>(item.which)];
  }
}

// The keys whose binding that counts (the last) is this action.
std::string OptionsMenu::KeysOf(const Item& item) const {
  const std::string action = KeyActions[static_cast<std::size_t>(item.which)].action;
  std::vector<int> counted;
  std::vector<std::string> names;
  // Goes from the newest binding to the oldest, and a key counts only the first time it is met. A
  // key bound to UP and later to DOWN is thus listed under DOWN alone. Inserting at the front puts
  // the names back in the order of the settings.
  for (auto binding = settings_.keys.rbegin(); binding != settings_.keys.rend(); ++binding) {
    if (std::find(counted.begin(), counted.end(), binding->scancode) != counted.end()) continue;
    counted.push_back(binding->scancode);
    if (KeyActionText(*binding) == action) names.insert(names.begin(), keyName_(binding->scancode));
  }
  // Tells the row by its address, so item must refer to the element in items_ and not to a copy,
  // as it does when Rows calls.
  if (waiting_ && &item == &items_[static_cast<std::size_t>(chosen_)]) return "press a key...";
  if (names.empty()) return "its own keys";
  std::string keys = names.front();
  for (std::size_t i = 1; i < names.size(); ++i) keys.append(", ").append(names[i]);
  return keys;
}

std::string OptionsMenu::Value(const Item& item) const {
  const WindowSettings& s = settings_;
  switch (item.kind) {
    case Kind::Key:
      return KeysOf(item);
    case Kind::Button:
      return PadActionText(s.controller.buttons[static_cast<std::size_t>(item.which)]);
    case Kind::Close:
      return {};
    default:
      break;
  }
  switch (item.which) {
    case FullScreen:
      return OnOff(s.fullScreen);
    case WindowSize:
      // A width of 0 stands for auto; the height is not looked at then.
      return s.width > 0 ? std::to_string(s.width) + "x" + std::to_string(s.height) : "auto";
    case Aspect:
      return s.shape == PictureShape::SquarePixels ? "native" : "4:3";
    case Integer:
      return OnOff(s.integerScale);
    case Volume:
      return Slider(s.volume, 100);
    case Mute:
      return OnOff(s.mute);
    case Filter:
      return OnOff(s.speakerFilter);
    case FocusPause:
      return OnOff(s.pauseOnFocusLoss);
    case ShotShape:
      return s.screenshotShape == ScreenshotShape::Exact ? "exact" : "4:3";
    case ShotFolder:
      // While the row is typed into, it shows the unsaved text with an underscore as the cursor,
      // and the stored folder otherwise.
      return editing_ && item.which == Typing() ? folderText_ + "_" : s.screenshotFolder;
    case ScoreServer:
      return editing_ && item.which == Typing() ? folderText_ + "_"
             : s.scoreServer.empty()            ? "none"
                                                : s.scoreServer;
    case PlayerName:
      return editing_ && item.which == Typing() ? folderText_ + "_" : s.playerName;
    case Controller:
      return OnOff(s.controller.enabled);
    case DeadZone:
      return Slider(s.controller.deadZonePercent, 95);
    default:
      return {};
  }
}

std::string OptionsMenu::Help(const Item& item) const {
  switch (item.kind) {
    case Kind::Key:
      return "Enter: press the key to bind; Delete: back to its own keys";
    case Kind::Button:
      return "Left, right: what the button does";
    case Kind::Close:
      return "Enter or Esc: back to the game";
    case Kind::Folder:
      return "Enter: type the folder, Enter again to keep it";
    case Kind::Text:
      return item.which == ScoreServer
                 ? "Enter: type the address (https://...), empty for none; from the next start"
                 : "Enter: type your name on the score server; from the next start";
    case Kind::Number:
      return "Left, right: less, more";
    default:
      return "Left, right or Enter: change";
  }
}

void OptionsMenu::SayHelp() {
  message_ = Help(items_[static_cast<std::size_t>(chosen_)]);
}

std::vector<MenuRow> OptionsMenu::Rows() const {
  std::vector<MenuRow> rows;
  for (const Item& item : items_) rows.push_back({Label(item), Value(item)});
  return rows;
}

void OptionsMenu::Choose(int row) {
  // The choice is locked while a key is awaited or text is typed, because KeyPressed and Typing
  // both go by chosen_ to know which row they serve.
  if (waiting_ || editing_ || row < 0 || row >= static_cast<int>(items_.size())) return;
  chosen_ = row;
  SayHelp();
}

// Moves the row's setting by one step, -1 or 1; two-way settings flip whichever it is. True means
// the row has a setting to change, not that its value differs: the volume at 100 stepped up still
// returns true.
bool OptionsMenu::Change(const Item& item, int step) {
  WindowSettings& s = settings_;
  if (item.kind == Kind::Button) {
    auto& action = s.controller.buttons[static_cast<std::size_t>(item.which)];
    const std::string now = PadActionText(action);
    const auto at = std::find(ButtonActions.begin(), ButtonActions.end(), now);
    const int count = static_cast<int>(ButtonActions.size());
    // The present action is found by its text, and one not in the list counts as the first. Adding
    // count before the remainder keeps the index from going negative: left from "ENTER" is (0 - 1
    // + 19) % 19 = 18, "nothing".
    const int index = at == ButtonActions.end() ? 0 : static_cast<int>(at - ButtonActions.begin());
    std::string why;
    return ParsePadAction(ButtonActions[static_cast<std::size_t>((index + step + count) % count)],
                          &action, &why);
  }
  switch (item.which) {
    case FullScreen:
      s.fullScreen = !s.fullScreen;
      return true;
    case WindowSize: {
      const int count = static_cast<int>(Sizes.size());
      int index = 0;
      while (index + 1 < count && Sizes[static_cast<std::size_t>(index)].first < s.width) ++index;
      if (Sizes[static_cast<std::size_t>(index)].first != s.width && step < 0) ++index;
      index = (index + step + count) % count;
      s.width = Sizes[static_cast<std::size_t>(index)].first;
      s.height = Sizes[static_cast<std::size_t>(index)].second;
      return true;
    }
    case Aspect:
      s.shape = s.shape == PictureShape::SquarePixels ? PictureShape::Monitor
                                                      : PictureShape::SquarePixels;
      return true;
    case Integer:
      s.integerScale = !s.integerScale;
      return true;
    case Volume:
      // The clamp can shift the steps: 95 goes up to 100, and from there down to 90.
      s.volume = std::clamp(s.volume + step * 10, 0, 100);
      return true;
    case Mute:
      s.mute = !s.mute;
      return true;
    case Filter:
      s.speakerFilter = !s.speakerFilter;
      return true;
    case FocusPause:
      s.pauseOnFocusLoss = !s.pauseOnFocusLoss;
      return true;
    case ShotShape:
      s.screenshotShape = s.screenshotShape == ScreenshotShape::Exact ? ScreenshotShape::Monitor
                                                                      : ScreenshotShape::Exact;
      return true;
    case Controller:
      s.controller.enabled = !s.controller.enabled;
      return true;
    case DeadZone:
      // The upper limit of 95 is also the full length of this row's slider in Value, so the two
      // must change together.
      s.controller.deadZonePercent = std::clamp(s.controller.deadZonePercent + step * 5, 0, 95);
      return true;
    default:
      return false;
  }
}

bool OptionsMenu::Move(MenuMove move) {
  const Item& item = items_[static_cast<std::size_t>(chosen_)];
  const int count = static_cast<int>(items_.size());
  // This state is tested before all others, so arrows and Enter do not move the menu while a key
  // is awaited; the key itself arrives through KeyPressed.
  if (waiting_) {
    // Esc leaves the binding as it was; it cannot itself be bound here.
    if (move == MenuMove::Back) {
      waiting_ = false;
      SayHelp();
    }
    return false;
  }
  if (editing_) return EditFolder(move);
  switch (move) {
    case MenuMove::Up:
      // Adding count - 1 steps back without a negative remainder, so up from row 0 lands on the
      // last row.
      chosen_ = (chosen_ + count - 1) % count;
      SayHelp();
      return false;
    case MenuMove::Down:
      chosen_ = (chosen_ + 1) % count;
      SayHelp();
      return false;
    case MenuMove::Back:
      closed_ = true;
      return false;
    case MenuMove::Clear:
      if (item.kind != Kind::Key) return false;
      {
        const std::string action = KeyActions[static_cast<std::size_t>(item.which)].action;
        const std::size_t before = settings_.keys.size();
        // Removes each binding to this action, also those that a later binding of the same key
        // overrides, and reports a change only if there was one.
        std::erase_if(settings_.keys,
                      [&](const KeyBinding& binding) { return KeyActionText(binding) == action; });
        message_ = Label(item) + ": its own keys again";
        return settings_.keys.size() != before;
      }
    case MenuMove::Left:
    case MenuMove::Right:
      // These rows have nothing to step through; they are worked with Enter.
      if (item.kind == Kind::Key || item.kind == Kind::Folder || item.kind == Kind::Text ||
          item.kind == Kind::Close)
        return false;
      return Change(item, move == MenuMove::Left ? -1 : 1);
    case MenuMove::Activate:
      // The row's kind decides whether this closes the menu, starts a binding, starts typing or
      // changes the value.
      return Activate(item);
  }
  return false;
}

// Enter, a second click or a controller's A on the row.
bool OptionsMenu::Activate(const Item& item) {
  if (item.kind == Kind::Close) {
    closed_ = true;
    return false;
  }
  if (item.kind == Kind::Key) {
    waiting_ = true;
    message_ = "Press the key for " + Label(item) + " (Esc: keep it as it is)";
    return false;
  }
  if (item.kind == Kind::Folder || item.kind == Kind::Text) {
    editing_ = true;
    // Typing works on a copy, so Esc can drop it with the setting untouched.
    folderText_ = item.kind == Kind::Folder   ? settings_.screenshotFolder
                  : item.which == ScoreServer ? settings_.scoreServer
                                              : settings_.playerName;
    message_ = item.kind == Kind::Folder
                   ? "Type the folder; Backspace rubs out, Enter keeps it, Esc leaves it"
                   : "Type it; Backspace rubs out, Enter keeps it, Esc leaves it";
    return false;
  }
  // For the rows that are left, Enter is the same as a step to the right.
  return Change(item, 1);
}

// Handles the moves for every typed row, the server and the name as well as the folder. Up, Down,
// Left and Right do nothing here, so the row cannot be left without Enter or Esc.
bool OptionsMenu::EditFolder(MenuMove move) {
  if (move == MenuMove::Back) {
    editing_ = false;
    SayHelp();
  } else if (move == MenuMove::Clear && !folderText_.empty()) {
    // Back by one character, not one byte.
    while ((folderText_.back() & 0xC0) == 0x80 && folderText_.size() > 1) folderText_.pop_back();
    // The loop has taken the continuation bytes, so this takes the byte that starts the character:
    // for a two-byte C3 A9 the loop drops A9 and this C3.
    folderText_.pop_back();
  } else if (move == MenuMove::Activate && Typing() != ShotFolder) {
    return KeepText();
  } else if (move == MenuMove::Activate) {
    // An empty folder is refused and editing_ stays on, so the player can go on typing.
    if (folderText_.empty()) {
      message_ = "Type a folder, or Esc to keep " + settings_.screenshotFolder;
      return false;
    }
    editing_ = false;
    const std::string folder = Expanded(folderText_);
    // Compared after expanding, because the setting holds the full path: typing "~/shots" for the
    // folder already set is no change.
    const bool changed = folder != settings_.screenshotFolder;
    settings_.screenshotFolder = folder;
    SayHelp();
    return changed;
  }
  return false;
}

// The row being typed into.
int OptionsMenu::Typing() const {
  // The number has its meaning as a Setting only while editing_ is on, which happens on Folder and
  // Text rows alone. On a key's row the same 12 that is ScoreServer here would be the action
  // "softer".
  return items_[static_cast<std::size_t>(chosen_)].which;
}

// The score server's address or the player's name as typed: empty is
// none; the client takes it at the next start.
bool OptionsMenu::KeepText() {
  const bool name = Typing() == PlayerName;
  // A refused name leaves editing_ on, with the text still there to shorten.
  if (name && folderText_.size() > 20) {
    message_ = "A name is at most 20 characters";
    return false;
  }
  editing_ = false;
  std::string& kept = name ? settings_.playerName : settings_.scoreServer;
  // Compared before kept is overwritten, as it refers to the setting itself.
  const bool changed = folderText_ != kept;
  kept = folderText_;
  message_ = std::string(name ? "Player name" : "Score server") + ": from the next start";
  return changed;
}

// Binds the key to the chosen row's action if one is awaited. False means that nothing was bound.
bool OptionsMenu::KeyPressed(int scancode, bool ctrlOrAlt) {
  if (!waiting_) return false;
  const Item& item = items_[static_cast<std::size_t>(chosen_)];
  const std::string name = keyName_(scancode);
  // waiting_ stays on here, so the next key pressed is tried instead.
  if (ctrlOrAlt) {
    message_ = "Keys held with Ctrl or Alt keep their meaning (Ctrl+C, Alt+Enter): press another";
    return false;
  }
  waiting_ = false;
  KeyBinding binding{scancode, {}};
  std::string why;
  if (!ParseKeyAction(KeyActions[static_cast<std::size_t>(item.which)].action, &binding, &why))
    return false;
  // What the key did until now: its last binding, or the window's own.
  std::string was;
  // The old meaning has to be read before the key's bindings are erased below; searching from the
  // end finds the one that counted.
  for (auto each = settings_.keys.rbegin(); each != settings_.keys.rend(); ++each) {
    if (each->scancode == scancode) {
      was = KeyActionText(*each);
      break;
    }
  }
  if (was.empty()) was = OwnMeaning(name);
  // Erasing first leaves the key with a single binding. Other keys bound to the same action stay,
  // so a row can gather several keys.
  std::erase_if(settings_.keys, [&](const KeyBinding& each) { return each.scancode == scancode; });
  settings_.keys.push_back(binding);
  const std::string now = KeyActionText(binding);
  // F9 without a binding, now bound to mute, reads "F9 is mute now, no longer pause"; bound to
  // pause it reads just "F9 is pause".
  message_ = name + " is " + now + (was.empty() || was == now ? "" : " now, no longer " + was);
  return true;
}

void OptionsMenu::Typed(std::string_view utf8) {
  // Text that arrives while no row is being typed into is dropped.
  if (editing_) folderText_ += utf8;
}
