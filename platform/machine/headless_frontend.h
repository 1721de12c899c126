// No window and no sound: the game runs on the virtual clock alone.
#pragma once

#include <functional>
#include <memory>

#include "platform/machine/frontend.h"

// jumped, when given, is called as a jump's run arrives (to stop it there).
std::unique_ptr<Frontend> MakeHeadlessFrontend(std::function<void()> jumped = {});
