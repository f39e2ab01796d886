/*
 * Shows message boxes inside a ModalStateScope: MessageBoxW blocks until the box is closed, and
 * the scope ends only after its result is taken.
 */
#include "core/hub/win/MessageBox.h"

#include <windows.h>

#include "core/hub/ModalState.h"

int ShowMessageBox(kx::IHubView* view, const std::wstring& text, uint32_t type) {
    kx::ModalStateScope modal(view);
    return MessageBoxW(static_cast<HWND>(modal.Owner()), text.c_str(), L"Tessaview", type);
}

int ShowMessageBoxW(kx::IHubView* view, const std::wstring& text, const std::wstring& caption) {
    kx::ModalStateScope modal(view);
    return MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK);
}
