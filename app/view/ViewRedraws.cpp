// The rebuild request's take: one window at a time, by the frame rule of ViewFrameRules.h.
#include "app/view/ViewRedraws.h"

#include "app/view/ViewFrameRules.h"

namespace kx {

int CViewRedraws::TakeRebuildWindow() {
    std::array<int, 4> flags{};
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = m_windows[i].load();
    int all = 1;
    const int window = TakePendingWindowRedraw(flags, all);
    for (size_t i = 0; i < flags.size(); ++i) m_windows[i] = flags[i];
    m_rebuild = all;
    return window;
}

}  // namespace kx
