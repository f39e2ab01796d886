#include "app/win/ProgramCrcCheckView.h"

#include <commctrl.h>

#include "core/hub/DataEx.h"
#include "pages/win/PageWindow.h"
#include "platform/AppMessages.h"

namespace kx {
namespace {
const wchar_t kCrcCheckWindowClass[] = L"KxCrcCheckView";
}  // namespace

CProgramCrcCheckView::CProgramCrcCheckView(std::function<HWND()> owner, std::function<CDataEx*()> hub)
    : m_owner(std::move(owner)), m_hub(std::move(hub)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Procedure;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kCrcCheckWindowClass;
    ::RegisterClassW(&wc);  // a second view finds the class made
    m_window = ::CreateWindowExW(
        0, kCrcCheckWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (m_window) ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CProgramCrcCheckView::~CProgramCrcCheckView() {
    if (m_disabled) ::EnableWindow(m_disabled, TRUE);
    m_progress.reset();
    if (!m_window) return;
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    // Texts still queued are freed with their messages.
    MSG message;
    while (::PeekMessageW(&message, m_window, WM_APP_CRC_CHECK, WM_APP_CRC_CHECK, PM_REMOVE))
        delete reinterpret_cast<std::wstring*>(message.lParam);
    ::DestroyWindow(m_window);
}

void CProgramCrcCheckView::Post(Step step, std::wstring text) {
    auto* carried = new std::wstring(std::move(text));
    if (!m_window || !::PostMessageW(m_window, WM_APP_CRC_CHECK, step, reinterpret_cast<LPARAM>(carried)))
        delete carried;
}

void CProgramCrcCheckView::BeginProgress(const std::wstring& title) {
    m_cancelled = false;
    m_range = 100;
    m_position = 0;
    Post(kBegin, title);
}

void CProgramCrcCheckView::SetProgress(int range, int position) {
    m_range = range;
    m_position = position;
    // One step waits in the queue at a time: a fast computation does not flood the UI thread.
    if (!m_progressPosted.exchange(true)) Post(kProgress);
}

void CProgramCrcCheckView::EndProgress() {
    Post(kEnd);
}

void CProgramCrcCheckView::ShowResult(const std::wstring& text) {
    Post(kResult, text);
}

LRESULT CALLBACK CProgramCrcCheckView::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_APP_CRC_CHECK) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(lParam));
    auto* self = reinterpret_cast<CProgramCrcCheckView*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    try {
        if (self && text) self->OnStep(static_cast<Step>(wParam), *text);
    } catch (...) {
        // Nothing crosses the window procedure; the check's window state stays as it was.
    }
    return 0;
}

void CProgramCrcCheckView::CloseProgress() {
    if (m_disabled) ::EnableWindow(m_disabled, TRUE);
    m_disabled = nullptr;
    m_progress.reset();
}

void CProgramCrcCheckView::OnStep(Step step, const std::wstring& text) {
    switch (step) {
        case kBegin: {
            const HWND owner = m_owner ? m_owner() : nullptr;
            m_progress = ShowProgressBar(text, 1, 1, owner);
            if (owner && ::IsWindowEnabled(owner)) {
                ::EnableWindow(owner, FALSE);
                m_disabled = owner;
            }
            break;
        }
        case kProgress: {
            m_progressPosted = false;
            if (!m_progress) break;
            const int range = m_range.load();
            ::SendMessageW(m_progress->ProgressControl(), PBM_SETRANGE32, 0, range);
            ::SendMessageW(
                m_progress->ProgressControl(), PBM_SETPOS, static_cast<WPARAM>(m_position.load()), 0);
            if (m_progress->IsCancelled()) m_cancelled = true;
            break;
        }
        case kEnd:
            CloseProgress();
            break;
        case kResult: {
            // The box stands alone: the frame is enabled again before it, as after the check.
            CloseProgress();
            CDataEx* hub = m_hub ? m_hub() : nullptr;
            if (hub) {
                hub->ShowMessage(text, MB_OK);
            } else {
                ::MessageBoxW(m_owner ? m_owner() : nullptr, text.c_str(), L"Tessaview", MB_OK);
            }
            break;
        }
    }
}

}  // namespace kx
