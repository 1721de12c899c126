// A controller button's name as the settings file and the replay player's
// help write it ("a", "leftshoulder", "dpup", ...: SDL's names, which the
// window's controller code checks against SDL), and as a player reads it.
#pragma once

#include <string_view>

// "" for a number that is no button.
std::string_view PadButtonSettingsName(int button);
// "A", "Left shoulder", "D-pad up": "" for a number that is no button.
std::string_view PadButtonWords(int button);
