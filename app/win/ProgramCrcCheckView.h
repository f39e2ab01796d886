#pragma once
// The CRC check's progress window and result box in the program. The check runs on a logger's
// free-run thread: every call posts to a message-only window of the UI thread, which owns the
// progress window and shows the result.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "connections/ConnectionServices.h"
#include "platform/win/Window.h"

class CDataEx;

namespace kx {

class CDlgProgressBar;

class CProgramCrcCheckView : public ICrcCheckView {
public:
    // Made on the UI thread. owner: the window the check disables while it runs (the main frame);
    // hub: the result box's texts and caption.
    CProgramCrcCheckView(std::function<HWND()> owner, std::function<CDataEx*()> hub);
    ~CProgramCrcCheckView() override;
    CProgramCrcCheckView(const CProgramCrcCheckView&) = delete;
    CProgramCrcCheckView& operator=(const CProgramCrcCheckView&) = delete;

    // ---- ICrcCheckView (any thread)
    void BeginProgress(const std::wstring& title) override;
    void SetProgress(int range, int position) override;
    bool IsCancelled() const override { return m_cancelled.load(); }
    void EndProgress() override;
    void ShowResult(const std::wstring& text) override;

private:
    enum Step : WPARAM { kBegin, kProgress, kEnd, kResult };
    // The message-only window the steps are posted to.
    class CStepWindow : public CWindowObject {
    public:
        explicit CStepWindow(CProgramCrcCheckView& view) : m_view(view) {}

    protected:
        const wchar_t* GetKindName() const override { return L"KxCrcCheckView"; }
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        CProgramCrcCheckView& m_view;
    };
    void Post(Step step, std::wstring text = {});
    void OnStep(Step step, const std::wstring& text);
    void CloseProgress();

    std::function<HWND()> m_owner;
    std::function<CDataEx*()> m_hub;
    CStepWindow m_window{*this};
    std::unique_ptr<CDlgProgressBar> m_progress;
    HWND m_disabled = nullptr;
    std::atomic<int> m_range{100}, m_position{0};
    std::atomic<bool> m_progressPosted{false}, m_cancelled{false};
};

}  // namespace kx
