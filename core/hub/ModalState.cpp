#include "core/hub/ModalState.h"

namespace kx {

ModalStateScope::ModalStateScope(IHubView* view) : m_view(view) {
    if (m_view) m_view->SendViewMessage(kMsgModalState, 1, 0);
}

ModalStateScope::~ModalStateScope() {
    if (m_view) m_view->SendViewMessage(kMsgModalState, 0, 0);
}

}  // namespace kx
