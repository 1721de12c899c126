// No window and no sound: the game runs on the virtual clock alone.
#pragma once

#include <memory>

#include "platform/machine/frontend.h"

std::unique_ptr<Frontend> MakeHeadlessFrontend();
