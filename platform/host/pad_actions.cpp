/*
 * Turns the action texts of the settings file into controller and keyboard bindings, and bindings
 * back into text. One table of names serves both directions: parsing tries the table first and the
 * keys-file parser second, and writing looks for the row with the same kind and command. The
 * keyboard functions go through the controller ones and narrow what they accept.
 */
#include "platform/host/pad_actions.h"

#include "platform/machine/keys_file.h"

namespace {

struct NamedCommand {
  std::string_view name;
  PadActionKind kind;
  FrontendCommand command;
};

// Names match exactly, case and spaces included. PadActionText compares both kind and command, so
// rows whose kind is not Command hold FrontendCommand::Nothing.
constexpr NamedCommand NamedCommands[] = {
    {"nothing", PadActionKind::Nothing, FrontendCommand::Nothing},
    {"digit", PadActionKind::TypeDigit, FrontendCommand::Nothing},
    {"digit up", PadActionKind::DigitUp, FrontendCommand::Nothing},
    {"digit down", PadActionKind::DigitDown, FrontendCommand::Nothing},
    {"pause", PadActionKind::Command, FrontendCommand::TogglePause},
    {"full screen", PadActionKind::Command, FrontendCommand::ToggleFullScreen},
    {"mute", PadActionKind::Command, FrontendCommand::ToggleMute},
    {"screenshot", PadActionKind::Command, FrontendCommand::SaveScreen},
    {"softer", PadActionKind::Command, FrontendCommand::Softer},
    {"louder", PadActionKind::Command, FrontendCommand::Louder},
    {"options", PadActionKind::Command, FrontendCommand::OpenOptions},
};

// The parse's result is not looked at, so the token has to be one that ParseKeyToken knows.
PadAction Key(std::string_view token) {
  ScriptedKey key{};
  ParseKeyToken(token, &key);
  return {PadActionKind::Press, key.press, FrontendCommand::Nothing};
}

}  // namespace

// Buttons not assigned here keep the value a default PadAction has.
std::array<PadAction, PadButtonCount> ControllerSettings::DefaultPadButtons() {
  std::array<PadAction, PadButtonCount> buttons{};
  buttons[PadDpadUp] = Key("UP");
  buttons[PadDpadDown] = Key("DOWN");
  buttons[PadDpadLeft] = Key("LEFT");
  buttons[PadDpadRight] = Key("RIGHT");
  buttons[PadA] = Key("ENTER");  // turns a help page
  buttons[PadB] = Key("ESC");    // the random jump
  buttons[PadX] = Key("n");
  buttons[PadY] = Key("y");
  buttons[PadStart].kind = PadActionKind::TypeDigit;
  buttons[PadLeftShoulder].kind = PadActionKind::DigitDown;
  buttons[PadRightShoulder].kind = PadActionKind::DigitUp;
  buttons[PadBack] = {PadActionKind::Command, {}, FrontendCommand::TogglePause};
  return buttons;
}

bool ParsePadAction(std::string_view text, PadAction* action, std::string* why) {
  for (const NamedCommand& named : NamedCommands) {
    // The table goes before the key tokens, so a text that fits both is read as the name.
    if (text == named.name) {
      *action = {named.kind, {}, named.command};
      return true;
    }
  }
  ScriptedKey key{};
  // Only a failed parse writes *why, and it leaves *action as it was.
  if (!ParseKeyToken(text, &key)) {
    *why =
        "expected a key (ESC, ENTER, UP, y, code:N, ...), digit, digit up, digit down, "
        "pause, full screen, mute, screenshot, softer, louder, options or nothing";
    return false;
  }
  *action = key.isBreak ? PadAction{PadActionKind::Command, {}, FrontendCommand::Break}
                        : PadAction{PadActionKind::Press, key.press, FrontendCommand::Nothing};
  return true;
}

bool ParseKeyAction(std::string_view text, KeyBinding* binding, std::string* why) {
  PadAction action;
  // The controller's message offers digit actions, which a keyboard key cannot have, so it is
  // dropped for the one below.
  std::string ignored;
  const bool parsed = ParsePadAction(text, &action, &ignored);
  if (parsed && action.kind == PadActionKind::Press) {
    binding->press = action.press;
    binding->command = FrontendCommand::Press;
    return true;
  }
  // Here and for commands binding->press keeps its old value; it counts only when the command is
  // Press.
  if (parsed && action.kind == PadActionKind::Nothing) {
    binding->command = FrontendCommand::Nothing;
    return true;
  }
  // BREAK parses as a Command and "digit" as a kind of its own, so both pass ParsePadAction and
  // are refused by falling through to the message.
  if (parsed && action.kind == PadActionKind::Command && action.command != FrontendCommand::Break) {
    binding->command = action.command;
    return true;
  }
  *why =
      "expected a key as a keys file names it (UP, ESC, a, code:N, ...), pause, full screen, "
      "mute, screenshot, softer, louder, options or nothing";
  return false;
}

std::string KeyActionText(const KeyBinding& binding) {
  if (binding.command == FrontendCommand::Press) return KeyToken(binding.press);
  return PadActionText({binding.command == FrontendCommand::Nothing ? PadActionKind::Nothing
                                                                    : PadActionKind::Command,
                        {},
                        binding.command});
}

std::string PadActionText(const PadAction& action) {
  if (action.kind == PadActionKind::Press) return KeyToken(action.press);
  // Break has no row in the table, because ParsePadAction gets it from the key token's isBreak;
  // without this line it would be written as "nothing".
  if (action.kind == PadActionKind::Command && action.command == FrontendCommand::Break)
    return "BREAK";
  for (const NamedCommand& named : NamedCommands) {
    if (named.kind == action.kind && named.command == action.command) {
      return std::string(named.name);
    }
  }
  // A pair without a row, such as kind Command with command Nothing, ends here.
  return "nothing";
}
