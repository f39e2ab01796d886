#include "uikit/UiView.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace kx {

namespace {

std::atomic<IUiView*> g_view{nullptr};

}  // namespace

IUiView& GetUiView() {
    IUiView* view = g_view.load();
    if (view == nullptr) {
        // A toolkit object used outside the view's lifetime: a wiring fault, not a state to carry on in.
        std::fputs("toolkit used with no view installed (kx::SetUiView)\n", stderr);
        std::abort();
    }
    return *view;
}

IUiView* SetUiView(IUiView* view) {
    return g_view.exchange(view);
}

void RemoveUiView(IUiView* view) {
    g_view.compare_exchange_strong(view, nullptr);
}

}  // namespace kx
