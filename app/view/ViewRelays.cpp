// Small messages the view relays between the toolkit, the channel list and the data hub: the list's
// display mode and its drop-target selector, the requested interaction kind, the key-input line,
// the start of a tab drag, help texts, and log records from other threads (queued here, so no
// pointer crosses a window message).
#include <memory>
#include <string>

#include "app/view/SystemMessages.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewListParts.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "uikit/ButtonEx.h"
#include "uikit/HelpEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace {

constexpr int kInteractionKinds = 63;
constexpr int kHelpTextNone = 9;

}  // namespace

intptr_t CTessaviewView::OnUserListDisplayMode(uint32_t, uintptr_t, intptr_t) {
    // The list draws its entries again in its first display mode.
    if (m_listParts) m_listParts->List().SetWindowListValue(1, -1, 1);
    return 0;
}

intptr_t CTessaviewView::OnUserListNaviOff(uint32_t, uintptr_t, intptr_t) {
    ShowListNavi(0);
    return 0;
}

void CTessaviewView::ShowListNavi(int show) {
    // A tab's drag owns the selector while it lasts.
    if (m_bTabDragging != 0 || (show != 0) == (m_bListNaviShown != 0)) return;
    ShowNaviWindow(show != 0 ? 1 : 0);
    m_bListNaviShown = show != 0 && m_pWindowNavi != nullptr ? 1 : 0;
}

CButtonEx* CTessaviewView::ListNaviButtons() const {
    return m_bListNaviShown != 0 && m_pWindowNavi != nullptr && m_pWindowNavi->GetShowState() == 1
               ? m_pWindowNavi->GetButtonSet(0)
               : nullptr;
}

intptr_t CTessaviewView::OnUserSetViewMode(uint32_t, uintptr_t wParam, intptr_t) {
    const auto kind = static_cast<int>(wParam);
    if (m_pDataEx && kind >= 0 && kind < kInteractionKinds) m_pDataEx->SetPointerMode(kind);
    return 0;
}

intptr_t CTessaviewView::OnUserKeyInputTarget(uint32_t, uintptr_t wParam, intptr_t lParam) {
    // Kept only to be compared with the set a later value message names.
    m_pKeyInputText = reinterpret_cast<CTextEx*>(wParam);
    m_nKeyInputLine = static_cast<int>(lParam);
    return 0;
}

intptr_t CTessaviewView::OnUserTabDragStart(uint32_t, uintptr_t, intptr_t) {
    if (m_bTabDragging == 0) {
        ShowNaviWindow(1);
        m_bTabDragging = 1;
    }
    // The drop targets are the tab bar's own (the drop comes as WM_APP+0x1F).
    return 0;
}

intptr_t CTessaviewView::OnUserHubLogLine(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const auto* text = reinterpret_cast<const std::wstring*>(lParam);
    if (m_pDataEx && text) m_pDataEx->DebugLog(static_cast<int>(wParam), *text);
    return 0;
}

intptr_t CTessaviewView::OnUserDebugMonitorLine(uint32_t, uintptr_t wParam, intptr_t lParam) {
    // The text is freed whatever becomes of it: the poster gave it away.
    std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(lParam));
    kx::IDebugMonitor* monitor = m_pDataEx ? m_pDataEx->GetDebugMonitor() : nullptr;
    if (monitor && text) monitor->SetRowValue(static_cast<int>(wParam), *text);
    return 0;
}

intptr_t CTessaviewView::OnUserHelpText(uint32_t, uintptr_t wParam, intptr_t) {
    if (wParam == kx::kHelpTextPageClosed) {
        ShowHelpUnderPointer();
        return 0;
    }
    const auto id = static_cast<int>(wParam);
    if (m_pHelp && m_pDataEx && id != kHelpTextNone) m_pHelp->ShowPage(m_pDataEx->GetText(id), -1);
    return 0;
}

void CTessaviewView::ShowHelpUnderPointer() {
    if (!m_pHelp || !m_pWindowExCtrl || m_bDestroying) return;
    // The sets forget the button they last told the strip about (the pointer may rest on it
    // still), so the pointer's place now is taken as a move onto it.
    for (int slot = 0; slot < kx::kWindowTableSlots; ++slot)
        if (CWindowEx* window = m_pWindowExCtrl->GetWindow(slot)) {
            if (CButtonEx* set = window->GetButtonSet(-1)) set->SetFocusButton(-1);
            if (CButtonEx* own = window->GetSystemButtons()) own->SetFocusButton(-1);
        }
    m_pHelp->Reset();
    kx::PointI at;
    const kx::RectI client = m_system.ViewClientRect();
    if (!m_system.GetPointerInView(at) || at.x < client.left || at.y < client.top || at.x >= client.right ||
        at.y >= client.bottom)
        return;
    const auto word = static_cast<uint32_t>(static_cast<uint16_t>(at.x)) |
                      (static_cast<uint32_t>(static_cast<uint16_t>(at.y)) << 16);
    OnPointerMessage(kx::sys::kWmMouseMove, 0, static_cast<intptr_t>(word));
}

void CTessaviewView::PostLogEvent(int level, const std::wstring& function, const std::wstring& message,
                                  int extra) {
    {
        std::lock_guard<std::mutex> hold(m_logEventLock);
        // A flood of records keeps the newest thousand.
        if (m_logEvents.size() >= 1000) m_logEvents.erase(m_logEvents.begin());
        m_logEvents.push_back({level, function, message, extra});
    }
    m_system.PostToView(kx::WM_APP_LOG_EVENT, 0, 0);
}

intptr_t CTessaviewView::OnUserLogEvent(uint32_t, uintptr_t, intptr_t) {
    std::vector<LogEventRecord> records;
    {
        std::lock_guard<std::mutex> hold(m_logEventLock);
        records.swap(m_logEvents);
    }
    if (m_pDataEx)
        for (const LogEventRecord& r : records)
            m_pDataEx->LogEvent(static_cast<uint32_t>(r.level), r.function, r.message, r.extra);
    return 0;
}
