// A monster's pursuit step and its escape jump when stuck.
#pragma once

#include <cstdint>

void MonsterStep(std::int16_t& x, std::int16_t& y, std::int16_t& idle, std::int16_t kind,
                 std::int16_t colour);
void EscapeJump(std::int16_t oldX, std::int16_t oldY, std::int16_t& x, std::int16_t& y,
                std::int16_t& idle);
