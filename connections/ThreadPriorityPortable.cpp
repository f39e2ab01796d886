#include "connections/ThreadPriority.h"

namespace kx {
// Portable builds run their threads at one priority.
void SetCurrentThreadLowestPriority() {}
}  // namespace kx
