#include "platform/web/page_tables.h"

#include "core/machine.h"
#include "platform/host/pad_button_names.h"
#include "platform/host/screenshot_file.h"
#include "platform/host/settings.h"
#include "platform/host/speaker_schedule.h"
#include "platform/machine/ega_palette.h"

namespace {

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

template <typename Items, typename Each>
std::string List(const Items& items, Each each) {
  std::string out = "[";
  for (const auto& item : items) out += (out.size() > 1 ? "," : "") + each(item);
  return out + "]";
}

const ReplayControl* ControlOf(ReplayCommand command) {
  for (const ReplayControl& control : ReplayControls())
    if (control.command == command) return &control;
  return nullptr;
}

std::string_view LabelOf(ReplayCommand command) {
  for (const PageReplayButton& button : ReplayButtons)
    if (button.command == command) return button.label;
  return "";
}

// A pad button as a player reads it, from the settings file's name.
std::string_view PadWords(std::string_view settingsName) {
  for (int button = 0; button < PadButtonCount; ++button)
    if (PadButtonSettingsName(button) == settingsName) return PadButtonWords(button);
  return settingsName;
}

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
  const std::string_view key = control->keys.empty() ? "" : control->keys.front();
  return "{" + Field("label", button.label) + "," + Field("key", key) + "," +
         Field("what", control->what) + "}";
}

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

std::span<const PageReplayButton> PageReplayButtons() {
  return ReplayButtons;
}

std::string PageTablesJson() {
  const auto number = [](std::uint32_t rgb) { return std::to_string(rgb); };
  const auto size = [](int width, int height) {
    return "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) + "}";
  };
  std::string amplitudes = "[";
  for (int volume = 0; volume <= 100; volume += VolumeStep)
    amplitudes += (volume ? "," : "") + std::to_string(SpeakerAmplitude(volume));
  amplitudes += "]";
  return "{\"touchKeys\":" + List(TouchKeys, TouchKeyJson) +
         ",\"replayButtons\":" + List(ReplayButtons, ReplayButtonJson) +
         ",\"replayControls\":" + List(ReplayControls(), ReplayControlJson) +
         ",\"palette\":" + List(EgaPalette, number) +
         ",\"screen\":" + size(ScreenWidth, ScreenHeight) +
         ",\"monitor\":" + size(MonitorShotWidth, MonitorShotHeight) +
         ",\"volume\":{\"default\":" + std::to_string(DefaultVolume) +
         ",\"step\":" + std::to_string(VolumeStep) + ",\"amplitudes\":" + amplitudes + "}}";
}
