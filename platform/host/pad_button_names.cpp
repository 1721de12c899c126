/*
 * Turns a controller button's number into its settings-file name or the words a player reads, both
 * looked up in one constant table.
 */
#include "platform/host/pad_button_names.h"

#include "platform/host/settings.h"

namespace {

struct ButtonName {
  std::string_view settings;
  std::string_view words;
};

// A button's number is its position here, so the order must hold: 9 gives "leftshoulder" and "Left
// shoulder". A row too many won't compile; one too few leaves empty names at the end.
constexpr ButtonName Names[PadButtonCount] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "Left stick press"},
    {"rightstick", "Right stick press"},
    {"leftshoulder", "Left shoulder"},
    {"rightshoulder", "Right shoulder"},
    {"dpup", "D-pad up"},
    {"dpdown", "D-pad down"},
    {"dpleft", "D-pad left"},
    {"dpright", "D-pad right"},
    {"misc1", "Share"},
    {"paddle1", "Paddle 1"},
    {"paddle2", "Paddle 2"},
    {"paddle3", "Paddle 3"},
    {"paddle4", "Paddle 4"},
    {"touchpad", "Touchpad"},
};

}  // namespace

std::string_view PadButtonSettingsName(int button) {
  // The range is tested before indexing, so -1 or PadButtonCount gives an empty view; other
  // results view string literals and never expire.
  return button >= 0 && button < PadButtonCount ? Names[button].settings : std::string_view{};
}

std::string_view PadButtonWords(int button) {
  return button >= 0 && button < PadButtonCount ? Names[button].words : std::string_view{};
}
