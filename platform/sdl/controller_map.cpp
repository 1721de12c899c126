#include "platform/sdl/controller_map.h"

#include <SDL_gamecontroller.h>

#include "platform/machine/keys_file.h"

static_assert(PadButtonCount == SDL_CONTROLLER_BUTTON_MAX);

namespace {

struct NamedCommand {
  std::string_view name;
  PadActionKind kind;
  KeyCommand command;
};

constexpr NamedCommand NamedCommands[] = {
    {"nothing", PadActionKind::Nothing, KeyCommand::Nothing},
    {"digit", PadActionKind::TypeDigit, KeyCommand::Nothing},
    {"digit up", PadActionKind::DigitUp, KeyCommand::Nothing},
    {"digit down", PadActionKind::DigitDown, KeyCommand::Nothing},
    {"pause", PadActionKind::Command, KeyCommand::TogglePause},
    {"full screen", PadActionKind::Command, KeyCommand::ToggleFullScreen},
    {"mute", PadActionKind::Command, KeyCommand::ToggleMute},
    {"screenshot", PadActionKind::Command, KeyCommand::SaveScreen},
};

PadAction Key(std::string_view token) {
  ScriptedKey key{};
  ParseKeyToken(token, &key);
  return {PadActionKind::Press, key.press, KeyCommand::Nothing};
}

}  // namespace

std::array<PadAction, PadButtonCount> ControllerSettings::DefaultPadButtons() {
  std::array<PadAction, PadButtonCount> buttons{};
  buttons[SDL_CONTROLLER_BUTTON_DPAD_UP] = Key("UP");
  buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN] = Key("DOWN");
  buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT] = Key("LEFT");
  buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] = Key("RIGHT");
  buttons[SDL_CONTROLLER_BUTTON_A] = Key("ENTER");  // turns a help page
  buttons[SDL_CONTROLLER_BUTTON_B] = Key("ESC");    // the random jump
  buttons[SDL_CONTROLLER_BUTTON_X] = Key("n");
  buttons[SDL_CONTROLLER_BUTTON_Y] = Key("y");
  buttons[SDL_CONTROLLER_BUTTON_START].kind = PadActionKind::TypeDigit;
  buttons[SDL_CONTROLLER_BUTTON_LEFTSHOULDER].kind = PadActionKind::DigitDown;
  buttons[SDL_CONTROLLER_BUTTON_RIGHTSHOULDER].kind = PadActionKind::DigitUp;
  buttons[SDL_CONTROLLER_BUTTON_BACK] = {PadActionKind::Command, {}, KeyCommand::TogglePause};
  return buttons;
}

std::optional<int> PadButtonFromName(std::string_view name) {
  const SDL_GameControllerButton button =
      SDL_GameControllerGetButtonFromString(std::string(name).c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  return button;
}

std::string PadButtonName(int button) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  return name ? name : "";
}

bool ParsePadAction(std::string_view text, PadAction* action, std::string* why) {
  for (const NamedCommand& named : NamedCommands) {
    if (text == named.name) {
      *action = {named.kind, {}, named.command};
      return true;
    }
  }
  ScriptedKey key{};
  if (!ParseKeyToken(text, &key)) {
    *why =
        "expected a key (ESC, ENTER, UP, y, code:N, ...), digit, digit up, digit down, "
        "pause, full screen, mute, screenshot or nothing";
    return false;
  }
  *action = key.isBreak ? PadAction{PadActionKind::Command, {}, KeyCommand::Break}
                        : PadAction{PadActionKind::Press, key.press, KeyCommand::Nothing};
  return true;
}

std::string PadActionText(const PadAction& action) {
  if (action.kind == PadActionKind::Press) return KeyToken(action.press);
  if (action.kind == PadActionKind::Command && action.command == KeyCommand::Break) return "BREAK";
  for (const NamedCommand& named : NamedCommands) {
    if (named.kind == action.kind && named.command == action.command) {
      return std::string(named.name);
    }
  }
  return "nothing";
}
