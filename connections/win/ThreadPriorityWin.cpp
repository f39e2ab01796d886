/*
 * Drops the calling thread, and no other, to the lowest ordinary priority.
 */
#include <windows.h>

#include "connections/ThreadPriority.h"

namespace kx {
void SetCurrentThreadLowestPriority() {
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_LOWEST);
}
}  // namespace kx
