#pragma once
// The view's connection pass as one object the view owns: the connect state (1 idle .. 13) the
// hub button shows, the automatic connection's thread that walks a pass (it polls the table of
// loggers and posts the connection sequence's steps, WM_APP+0x40, to the view), the end of a pass
// (loggers that never answered closed, the result's box posted to the view's thread) and the
// connection report the first reads append to. The thread never touches a window.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class CTessaviewView;

namespace kx {

class CViewConnectionPass {
public:
    explicit CViewConnectionPass(CTessaviewView& view);
    ~CViewConnectionPass();
    CViewConnectionPass(const CViewConnectionPass&) = delete;
    CViewConnectionPass& operator=(const CViewConnectionPass&) = delete;

    // ---- the connect state (any thread)
    int State() const { return m_state.load(); }
    // A state other than 0 is taken; state 1 ends the busy mark. The view shows the state's look.
    void SetState(int state);
    // The hub button's stop while the pass waits for loggers (state 2).
    void RequestStop() { m_stopRequest = 1; }
    void ClearStopRequest() { m_stopRequest = 0; }
    bool IsBusy() const { return m_busy.load() != 0; }
    // While the connection sequence or a progress check runs (the screens keep their axis starts).
    bool IsChecking() const { return m_checking.load() != 0; }
    void SetChecking(bool checking) { m_checking = checking ? 1 : 0; }

    // ---- the automatic connection
    // The settings' AutoConnectFlag as the view keeps it (1 on, 0 off, -1 not read yet).
    int AutoConnectFlag() const { return m_autoConnectFlag.load(); }
    void SetAutoConnectFlag(int flag) { m_autoConnectFlag = flag; }
    // Asked for at the start (it makes the start-up windows and keeps the tab moves of a restore).
    bool IsRequested() const { return m_requested.load() != 0; }
    void SetRequested(bool requested) { m_requested = requested ? 1 : 0; }
    // A pass under way (from its start to its end's report).
    bool IsConnecting() const { return m_connecting.load() != 0; }
    // The initial update has its flag and connect state final: the master table's worker waits for it.
    bool IsStartSettled() const { return m_startSettled.load(); }
    void SettleStart() { m_startSettled = true; }
    // The thread of a pass (a running one is stopped first); Stop waits for it, the view's windows
    // answering meanwhile.
    void Start();
    void Stop();
    bool HasThread() const { return m_thread != nullptr; }
    bool IsThreadActive() const { return m_threadActive.load() != 0; }

    // ---- the pass's steps (the thread, or the table's worker through the view's port)
    // States 3 and 5: every logger answered (state 8), or a stop was asked (state 6).
    void CheckProgress();
    // Slots that stayed unanswered (status 10) closed; state 5.
    void CloseStaleSlots();
    // The pass's end: with flag 1 the loggers that failed are closed (text 1666); state 1, the
    // result's box posted to the view's thread.
    void Finish(int flag);

    // ---- the result and the connection report
    // The pass's result text, taken when none is set yet (9: none).
    void NoteResult(int textId);
    int ResultTextId() const { return m_resultTextId.load(); }
    // A new pass: no result, an empty report.
    void ResetResult();
    // A line of the report (any thread: the first reads append their unit lines).
    void AppendLog(const std::wstring& text);
    std::wstring Report() const;
    struct Result {
        int textId = 9;
        std::wstring detail;
    };
    // The oldest result waiting for the view's box (the view's thread).
    std::optional<Result> TakeResult();

private:
    void Run();
    void Completion();

    CTessaviewView& m_view;
    std::atomic<int> m_state{0};
    std::atomic<int> m_stopRequest{0};
    std::atomic<int> m_busy{0};
    std::atomic<int> m_checking{0};
    std::atomic<int> m_autoConnectFlag{-1};
    std::atomic<int> m_requested{0};
    std::atomic<int> m_connecting{0};
    std::atomic<bool> m_startSettled{false};
    std::unique_ptr<std::thread> m_thread;
    std::atomic<int> m_threadStop{0};
    std::atomic<int> m_threadActive{0};
    int m_retries = 0;
    std::atomic<int> m_resultTextId{9};
    mutable std::mutex m_lock;
    std::wstring m_report;  // under m_lock
    std::vector<Result> m_pending;
};

}  // namespace kx
