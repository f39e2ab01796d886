#pragma once
// Thread priorities of the connection code's threads (the system's where it has them).
namespace kx {
void SetCurrentThreadLowestPriority();
}  // namespace kx
