#include "core/hub/win/MessageBox.h"

#include <windows.h>

#include "core/hub/DataEx.h"

namespace {

// Sends the modal-state message to the main view, when the hub holds one.
class ModalStateBracket {
public:
    ModalStateBracket() {
        if (CDataEx* hub = PeekDataEx()) m_view = hub->GetView();
        if (m_view) m_view->SendViewMessage(kMsgModalState, 1, 0);
    }
    ~ModalStateBracket() {
        if (m_view) m_view->SendViewMessage(kMsgModalState, 0, 0);
    }
    ModalStateBracket(const ModalStateBracket&) = delete;
    ModalStateBracket& operator=(const ModalStateBracket&) = delete;
    HWND Owner() const { return m_view ? static_cast<HWND>(m_view->GetWindowHandle()) : nullptr; }

private:
    IHubView* m_view = nullptr;
};

}  // namespace

int ShowMessageBox(const std::wstring& text, uint32_t type) {
    ModalStateBracket bracket;
    return MessageBoxW(bracket.Owner(), text.c_str(), L"Tessaview", type);
}

int ShowMessageBoxW(const std::wstring& text, const std::wstring& caption) {
    ModalStateBracket bracket;
    return MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK);
}
