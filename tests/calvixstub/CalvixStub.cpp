// Stand-in for the temperature library: each conversion packs its arguments into the result in
// decimal places (README.md), so a test can read back what the caller passed.
#include <windows.h>

#include <cstdint>

extern "C" {

// Ordinal 1: value + 100 x following + 10000 x setup value + 1000000 x sensor code; negated for
// Fahrenheit.
int32_t WINAPI KxCalvixReference(int32_t value, int32_t following, int32_t setupValue, int32_t sensorCode,
                                 int32_t fahrenheit) {
    const int32_t packed = value + 100 * following + 10000 * setupValue + 1000000 * sensorCode;
    return fahrenheit ? -packed : packed;
}

// Ordinal 2: value + 1000 x sensor code; negated for Fahrenheit.
int32_t WINAPI KxCalvixConvert(int32_t value, int32_t sensorCode, int32_t fahrenheit) {
    const int32_t packed = value + 1000 * sensorCode;
    return fahrenheit ? -packed : packed;
}

}  // extern "C"
