/*
 * Turns calls made on the checking thread into steps on the UI thread. Each call posts a step with
 * a heap text to the message-only window, whose OnMessage hands it to OnStep and frees the text.
 * Range, position and the cancel flag travel beside the messages as atomics that both threads use.
 */
#include "app/win/ProgramCrcCheckView.h"

#include <commctrl.h>

#include "core/hub/DataEx.h"
#include "pages/win/PageWindow.h"
#include "platform/AppMessages.h"

namespace kx {

CProgramCrcCheckView::CProgramCrcCheckView(std::function<HWND()> owner, std::function<CDataEx*()> hub)
    : m_owner(std::move(owner)), m_hub(std::move(hub)) {
    m_window.CreateMessageOnly();
}

CProgramCrcCheckView::~CProgramCrcCheckView() {
    // Enabled before the progress window goes, else Windows could pass the activation to another
    // program's window.
    if (m_disabled) ::EnableWindow(m_disabled, TRUE);
    m_progress.reset();
    if (!m_window.IsCreated()) return;
    // Texts still queued are freed with their messages.
    MSG message;
    while (::PeekMessageW(&message, m_window, WM_APP_CRC_CHECK, WM_APP_CRC_CHECK, PM_REMOVE))
        delete reinterpret_cast<std::wstring*>(message.lParam);
    m_window.Destroy();
}

// Steps without a text still carry an empty string, because OnMessage skips a null one. The queued
// message owns the string; when posting fails, the step is lost.
void CProgramCrcCheckView::Post(Step step, std::wstring text) {
    auto* carried = new std::wstring(std::move(text));
    if (!m_window.IsCreated() || !m_window.Post(WM_APP_CRC_CHECK, step, reinterpret_cast<LPARAM>(carried)))
        delete carried;
}

void CProgramCrcCheckView::BeginProgress(const std::wstring& title) {
    m_cancelled = false;
    m_range = 100;
    m_position = 0;
    Post(kBegin, title);
}

void CProgramCrcCheckView::SetProgress(int range, int position) {
    // Stored before the post: after (200, 10), (200, 11) and (200, 12) with the UI thread busy,
    // one message waits and the bar goes straight to 12.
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

LRESULT CProgramCrcCheckView::CStepWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_APP_CRC_CHECK) return DefaultProc(message, wParam, lParam);
    // The text is freed here whatever the step does (the window procedure stops any exception).
    const std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(lParam));
    if (text) m_view.OnStep(static_cast<Step>(wParam), *text);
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
            // An owner already disabled is not recorded, so CloseProgress does not enable what
            // something else had disabled.
            if (owner && ::IsWindowEnabled(owner)) {
                ::EnableWindow(owner, FALSE);
                m_disabled = owner;
            }
            break;
        }
        case kProgress: {
            // Cleared before the values are read: a position stored after the read then posts a
            // new step, where the reverse order could lose it.
            m_progressPosted = false;
            if (!m_progress) break;
            const int range = m_range.load();
            ::SendMessageW(m_progress->ProgressControl(), PBM_SETRANGE32, 0, range);
            ::SendMessageW(
                m_progress->ProgressControl(), PBM_SETPOS, static_cast<WPARAM>(m_position.load()), 0);
            // The window's cancel state is polled here, so IsCancelled turns true with a progress
            // step, not at the click.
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
