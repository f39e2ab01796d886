#pragma once
// The links' and tabs' debug-log windows as one object the view owns. A link opens its log, and a
// tab its reconnect and retry logs, on the master table's worker; windows belong to the view's
// thread, so the producer gets a cell at once: its lines wait there (a bounded number) until the
// view's thread has made the window on WM_APP_LINK_LOGS; when the producer goes, the window ends
// on that thread too.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CTessaviewView;

namespace kx {

class CLinkLogCell;
class ILinkDebugLog;
class ITabLinkLog;

class CViewLinkLogs {
public:
    explicit CViewLinkLogs(CTessaviewView& view);
    ~CViewLinkLogs();
    CViewLinkLogs(const CViewLinkLogs&) = delete;
    CViewLinkLogs& operator=(const CViewLinkLogs&) = delete;

    // Any thread: a link's log of a slot (one per slot: a reopened link's earlier log goes), a
    // tab's log of that name; null once the logs are closed.
    std::unique_ptr<ILinkDebugLog> MakeLinkDebugLog(int slot);
    std::unique_ptr<ITabLinkLog> MakeTabLinkLog(const std::wstring& name);
    // The view's thread (WM_APP_LINK_LOGS): windows made, shown or ended as their cells ask.
    void Serve();
    // The link's log window of a logger slot shown (the "Link log" menu entry); 1.
    int Show(int slot);
    // The windows end (shutdown); later requests make none.
    void Close();

private:
    CTessaviewView& m_view;
    std::mutex m_lock;
    std::vector<std::shared_ptr<CLinkLogCell>> m_cells;
    bool m_closed = false;
};

}  // namespace kx
