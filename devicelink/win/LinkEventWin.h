#pragma once
// The link-event message to the main view: wParam the slot handle, lParam the event-ring index.
#include <windows.h>

#include "platform/AppMessages.h"

namespace kx {

constexpr UINT kLinkEventMessage = WM_APP_LINK_ERROR;

inline bool PostLinkEventMessage(HWND view, int slotHandle, int eventIndex) {
    return PostMessageW(
               view, kLinkEventMessage, static_cast<WPARAM>(slotHandle), static_cast<LPARAM>(eventIndex)) !=
           FALSE;
}

}  // namespace kx
