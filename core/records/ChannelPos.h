// Position of a channel, shared by the settings, the command records and every later layer.
#pragma once

#include <cstdint>

// {-1, -1, 0} names none. family is a code of UnitFamilyTable: 0 the logger's own units, 1 the sensor
// family, 2..6 wireless groups WL1..WL5, 7..11 relay groups RT1..RT5; it decides the unit address.
struct stChannelPos {
    int32_t unit = -1;
    int32_t channel = -1;
    int32_t family = 0;
    bool operator==(const stChannelPos&) const = default;
};
