// Placing the actors and treasures, and opening walls, at each level start.
#pragma once

#include <cstdint>

void SetUpLevel();
void PlaceOnDot(std::int16_t baseX, std::int16_t baseY, std::int16_t& x, std::int16_t& y);
