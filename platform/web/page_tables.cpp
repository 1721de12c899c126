/*
 * Holds the page's button tables and writes them, with the replay controls, the palette, the
 * screen sizes and the volume steps, into one JSON text. PageTablesJson drives it: List walks each
 * table and calls a small writer per entry, and those writers build on Field and Quoted for the
 * escaping. Replay buttons and controls are matched by their ReplayCommand, so a button takes its
 * key and description from the control and a control takes its label from the button. The tables
 * are constant, and the span functions give out views of the same arrays.
 */
#include "platform/web/page_tables.h"

#include "core/machine.h"
#include "platform/host/pad_button_names.h"
#include "platform/host/screenshot_file.h"
#include "platform/host/settings.h"
#include "platform/host/speaker_schedule.h"
#include "platform/machine/ega_palette.h"

namespace {

// An entry gives its key or, with the key left empty, its action. List keeps this order in the
// JSON.
constexpr PageTouchKey TouchKeys[] = {
    {"1", "1", "", "", "digits"},
    {"2", "2", "", "", "digits"},
    {"3", "3", "", "", "digits"},
    {"4", "4", "", "", "digits"},
    {"5", "5", "", "", "digits"},
    {"6", "6", "", "", "digits"},
    {"7", "7", "", "", "digits"},
    {"8", "8", "", "", "digits"},
    {"9", "9", "", "", "digits"},
    {"Enter", "Enter", "", "Enter: turns a help page", "actions"},
    {"Jump", "Escape", "", "Esc: the random jump", "actions"},
    {"y", "y", "", "", "actions"},
    {"n", "n", "", "", "actions"},
    {"Pause", "", "pause", "Pause and go on", "actions"},
    {"Break", "", "break", "End the game (asks first)", "actions"},
};

// The editor's pages and commands by their keys, the digits and y and n
// for its questions and the test game; "corridor" makes a finger paint
// corridors, as the right button does.
constexpr PageTouchKey EditorTouchKeys[] = {
    {"Board", "F1", "", "F1: the board", "pages"},
    {"Figures", "F2", "", "F2: the figures", "pages"},
    {"Settings", "F3", "", "F3: the settings", "pages"},
    {"Check", "F4", "", "F4: the data check", "pages"},
    {"Test", "F5", "", "F5: play the board under the cursor", "pages"},
    {"Undo", "Ctrl+z", "", "Ctrl+Z: take back the last change", "actions"},
    {"Redo", "Ctrl+y", "", "Ctrl+Y: make it again", "actions"},
    {"Save", "Ctrl+s", "", "Ctrl+S: save the files", "actions"},
    {"Wall/open", " ", "", "Space: a wall or a corridor under the cursor", "actions"},
    {"Fill", "f", "", "F: fill from the cursor", "actions"},
    {"Corridor", "", "corridor", "A finger paints corridors, not walls", "actions"},
    {"Zoom", "", "zoom", "The board's cells a finger wide, or the whole screen", "actions"},
    {"PgUp", "PageUp", "", "The board or figure before", "actions"},
    {"PgDn", "PageDown", "", "The board or figure after", "actions"},
    {"Enter", "Enter", "", "Enter: go to the check's line", "actions"},
    {"Esc", "Escape", "", "Esc: leave the editor (asks first)", "actions"},
    {"y", "y", "", "", "actions"},
    {"n", "n", "", "", "actions"},
    {"1", "1", "", "", "digits"},
    {"2", "2", "", "", "digits"},
    {"3", "3", "", "", "digits"},
    {"4", "4", "", "", "digits"},
    {"5", "5", "", "", "digits"},
    {"6", "6", "", "", "digits"},
    {"7", "7", "", "", "digits"},
    {"8", "8", "", "", "digits"},
    {"9", "9", "", "", "digits"},
};

// A command here needs a match in ReplayControls, since its button is written as {} otherwise.
constexpr PageReplayButton ReplayButtons[] = {
    {ReplayCommand::ToStart, "|<"},     {ReplayCommand::Back30, "<<"},
    {ReplayCommand::Back5, "<"},        {ReplayCommand::StepBack, "-1"},
    {ReplayCommand::PauseOrGoOn, "||"}, {ReplayCommand::StepTurn, "+1"},
    {ReplayCommand::Forward5, ">"},     {ReplayCommand::Forward30, ">>"},
    {ReplayCommand::ToEnd, ">|"},       {ReplayCommand::LevelStart, "L-"},
    {ReplayCommand::NextLevel, "L+"},   {ReplayCommand::Slower, "slower"},
    {ReplayCommand::Faster, "faster"},  {ReplayCommand::NormalSpeed, "1x"},
    {ReplayCommand::Help, "?"},
};

// Only quotes and backslashes are escaped, so a"b becomes "a\"b". The text must hold no control
// characters such as a line feed, which JSON does not allow raw inside a string.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// "name":"value"
std::string Field(std::string_view name, std::string_view value) {
  return Quoted(name) + ":" + Quoted(value);
}

// each must return a std::string, since the comma before it is a plain character pointer. A comma
// is added once out holds more than the opening bracket: no items give [], two give [a,b].
template <typename Items, typename Each>
std::string List(const Items& items, Each each) {
  std::string out = "[";
  for (const auto& item : items) out += (out.size() > 1 ? "," : "") + each(item);
  return out + "]";
}

// Null when no control has this command, which the caller must test before using it.
const ReplayControl* ControlOf(ReplayCommand command) {
  for (const ReplayControl& control : ReplayControls())
    if (control.command == command) return &control;
  return nullptr;
}

// Empty for a control that has no button on the page; its JSON then carries an empty "button".
std::string_view LabelOf(ReplayCommand command) {
  for (const PageReplayButton& button : ReplayButtons)
    if (button.command == command) return button.label;
  return "";
}

// A pad button as a player reads it, from the settings file's name.
std::string_view PadWords(std::string_view settingsName) {
  // A name that matches no pad button is passed through as it stands.
  for (int button = 0; button < PadButtonCount; ++button)
    if (PadButtonSettingsName(button) == settingsName) return PadButtonWords(button);
  return settingsName;
}

// Label and group are written for every key, the other fields only when filled. The first entry of
// TouchKeys gives {"label":"1","group":"digits","key":"1"}.
std::string TouchKeyJson(const PageTouchKey& key) {
  std::string out = "{" + Field("label", key.label) + "," + Field("group", key.group);
  if (!key.key.empty()) out += "," + Field("key", key.key);
  if (!key.action.empty()) out += "," + Field("action", key.action);
  if (!key.title.empty()) out += "," + Field("title", key.title);
  return out + "}";
}

std::string ReplayButtonJson(const PageReplayButton& button) {
  const ReplayControl* control = ControlOf(button.command);
  if (!control) return "{}";
  // A control may have several keys; the first stands for the button, and none gives an empty key.
  const std::string_view key = control->keys.empty() ? "" : control->keys.front();
  return "{" + Field("label", button.label) + "," + Field("key", key) + "," +
         Field("what", control->what) + "}";
}

// Keys go out under their own names, while pad buttons are turned into PadWords' wording.
std::string ReplayControlJson(const ReplayControl& control) {
  const auto quoted = [](std::string_view name) { return Quoted(name); };
  const auto padWords = [](std::string_view name) { return Quoted(PadWords(name)); };
  return "{" + Field("what", control.what) + "," + Field("button", LabelOf(control.command)) +
         ",\"keys\":" + List(control.keys, quoted) + ",\"pad\":" + List(control.buttons, padWords) +
         "}";
}

}  // namespace

std::span<const PageTouchKey> PageTouchKeys() {
  return TouchKeys;
}

std::span<const PageTouchKey> PageEditorTouchKeys() {
  return EditorTouchKeys;
}

std::span<const PageReplayButton> PageReplayButtons() {
  return ReplayButtons;
}

std::string PageTablesJson() {
  // Colours go out as decimal numbers, as JSON has no hexadecimal form.
  const auto number = [](std::uint32_t rgb) { return std::to_string(rgb); };
  const auto size = [](int width, int height) {
    return "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) + "}";
  };
  std::string amplitudes = "[";
  // Entry i is the amplitude at volume i * VolumeStep, from 0; 100 is included only if the step
  // divides it.
  for (int volume = 0; volume <= 100; volume += VolumeStep)
    amplitudes += (volume ? "," : "") + std::to_string(SpeakerAmplitude(volume));
  amplitudes += "]";
  return "{\"touchKeys\":" + List(TouchKeys, TouchKeyJson) +
         ",\"editorKeys\":" + List(EditorTouchKeys, TouchKeyJson) +
         ",\"replayButtons\":" + List(ReplayButtons, ReplayButtonJson) +
         ",\"replayControls\":" + List(ReplayControls(), ReplayControlJson) +
         ",\"palette\":" + List(EgaPalette, number) +
         ",\"screen\":" + size(ScreenWidth, ScreenHeight) +
         ",\"monitor\":" + size(MonitorShotWidth, MonitorShotHeight) +
         ",\"volume\":{\"default\":" + std::to_string(DefaultVolume) +
         ",\"step\":" + std::to_string(VolumeStep) + ",\"amplitudes\":" + amplitudes + "}}";
}
