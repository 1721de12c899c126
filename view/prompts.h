// The two animated prompts: the help pages' key wait and the skill prompt.
#pragma once

#include <cstdint>

constexpr std::uint8_t NoKeyYet = 128;

int AskSkill();
std::uint8_t WaitForPageKey();
