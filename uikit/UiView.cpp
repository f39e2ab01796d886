#include "uikit/UiView.h"

#include <atomic>

namespace kx {

namespace {

CNullUiView g_noView;
std::atomic<IUiView*> g_view{nullptr};

}  // namespace

IUiView& GetUiView() {
    IUiView* view = g_view.load();
    return view ? *view : g_noView;
}

void SetUiView(IUiView* view) {
    g_view.store(view);
}

}  // namespace kx
