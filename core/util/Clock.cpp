#include "core/util/Clock.h"

#include <chrono>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kx {

uint32_t SteadyTickMs() {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

uint32_t SystemTickMs() {
#ifdef _WIN32
    return ::GetTickCount();
#else
    return SteadyTickMs();
#endif
}

stSystemTime LocalTimeNow() {
    stSystemTime st;
    if (!FileTimeToSystemTimeKx(LocalFileTimeNow(), st)) st = stSystemTime{};
    return st;
}

}  // namespace kx
