// The temperature library the Hovra and Istel decoders call (an outside
// component, reached by its ordinals 1 and 2). The program installs what
// loads it; without one, stored temperature words pass unchanged.
#pragma once

#include <cstdint>

namespace kx {

class ICalvix {
public:
    virtual ~ICalvix() = default;
    // Ordinal 1: a thermocouple word with the word that follows it in the
    // record, the channel's fifth "$$Setup" value, the sensor code and the
    // unit (1 Fahrenheit, 0 Celsius).
    virtual int32_t ConvertWithReference(int32_t value, int32_t following, int32_t setupValue,
                                         int32_t sensorCode, int32_t fahrenheit) = 0;
    // Ordinal 2: a temperature word with the sensor code and the unit.
    virtual int32_t Convert(int32_t value, int32_t sensorCode, int32_t fahrenheit) = 0;
};

// nullptr removes it. Not owned; installed before data files are read.
void SetCalvix(ICalvix* calvix);
ICalvix* GetCalvix();

}  // namespace kx
