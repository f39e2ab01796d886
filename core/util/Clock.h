#pragma once
// The clocks the utilities read: millisecond ticks and the local calendar time now.
#include <cstdint>

#include "core/records/TimeRecords.h"

namespace kx {

// Milliseconds of the steady clock, cut to 32 bits (wraps like a tick count).
uint32_t SteadyTickMs();
// The system's millisecond tick: GetTickCount on Windows, the steady clock elsewhere.
uint32_t SystemTickMs();
// The local time now as calendar fields, without any time-zone conversion.
stSystemTime LocalTimeNow();

}  // namespace kx
