// What a game controller's buttons do: the bytes of a key, one of the
// window's own commands, or the chosen digit (stepped by two buttons and
// typed by a third, so that all nine skill levels can be picked without a
// keyboard). The left stick acts as the D-pad.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/key_press.h"
#include "platform/sdl/key_command.h"

enum class PadActionKind { Nothing, Press, Command, TypeDigit, DigitUp, DigitDown };

struct PadAction {
  PadActionKind kind = PadActionKind::Nothing;
  KeyPress press{};                          // for Press
  KeyCommand command = KeyCommand::Nothing;  // for Command
};

// As many as SDL knows (A, B, X, Y, Back, Guide, Start, the sticks, the
// shoulders, the D-pad's four, and the extra ones of some controllers).
constexpr int PadButtonCount = 21;

struct ControllerSettings {
  bool enabled = true;
  // How far the stick must lean before it counts, in percent of its travel.
  int deadZonePercent = 30;
  // A direction held repeats as a held key does: after this delay, then
  // this many times a second.
  int repeatDelayMs = 500;
  int repeatPerSecond = 25;
  std::array<PadAction, PadButtonCount> buttons = DefaultPadButtons();

  static std::array<PadAction, PadButtonCount> DefaultPadButtons();
};

// SDL's name of a button ("a", "leftshoulder", "dpup", ...) and back.
std::optional<int> PadButtonFromName(std::string_view name);
std::string PadButtonName(int button);

// An action as the settings file writes it: a key as in a keys file (ESC,
// ENTER, UP, y, code:N, BREAK), "digit", "digit up", "digit down",
// "pause", "full screen", "mute", "screenshot" or "nothing".
bool ParsePadAction(std::string_view text, PadAction* action, std::string* why);
std::string PadActionText(const PadAction& action);
