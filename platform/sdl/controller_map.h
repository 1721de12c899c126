// A game controller's buttons by the names SDL gives them ("a",
// "leftshoulder", "dpup", ...), as the settings file writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/host/pad_actions.h"
#include "platform/host/settings.h"

std::optional<int> PadButtonFromName(std::string_view name);
std::string PadButtonName(int button);
