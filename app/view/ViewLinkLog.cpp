// The link logs' cells, their producers' side and the windows made on the view's thread.
#include <deque>
#include <functional>

#include "app/view/TessaviewView.h"
#include "app/view/ViewLinkLogs.h"
#include "devicelink/DevIo.h"
#include "platform/AppMessages.h"
#include "tabs/model/TabEx.h"

namespace kx {

// One log's state, shared by its producer's proxy and the view's list through a shared_ptr, so
// whichever side goes last frees it. The lock guards the state that changes after the cell is
// listed; name, ids and slot are set before that and stay as they are.
class CLinkLogCell {
public:
    static constexpr size_t kPendingLines = 1000;

    std::mutex lock;
    std::wstring name;
    int titleId = 0;
    int captionId = 0;
    int slot = -1;  // a link's log: its slot; -1 a tab's
    std::deque<std::wstring> pending;
    std::unique_ptr<IDebugLogWindow> window;
    bool tried = false;   // the view's thread asked for the window once
    int show = -1;        // a show (1) or hide (0) waiting for the window's thread
    bool orphan = false;  // the producer went
    bool ended = false;   // the view ended its link logs: nothing is posted any more
    std::function<void()> notify;

    // Under the lock.
    void Queue(const std::wstring& line) {
        // With a window in place the line bypasses the queue; Serve has already emptied the
        // waiting lines into it, so the order holds.
        if (window) {
            window->AddLine(line);
            return;
        }
        if (ended || (tried && !window)) return;
        if (pending.size() >= kPendingLines) pending.pop_front();
        pending.push_back(line);
    }
    // Called under the lock. The callback uses the CViewLinkLogs that made the cell, so the test
    // of ended is what keeps a producer that outlives that object from calling into it.
    void Notify() {
        if (!ended && notify) notify();
    }
};

namespace {

// The producer's side: lines from any thread; its end hands the window back to the view.
class CLinkLogProxy : public ILinkDebugLog, public ITabLinkLog {
public:
    explicit CLinkLogProxy(std::shared_ptr<CLinkLogCell> cell) : m_cell(std::move(cell)) {}
    // The window is not touched here because this may run on any thread. The cell is only marked
    // and the view woken; the list keeps the cell alive until Serve has taken its window.
    ~CLinkLogProxy() override {
        std::lock_guard hold(m_cell->lock);
        m_cell->orphan = true;
        m_cell->Notify();
    }
    void Add(const std::wstring& line) override { AddLine(line); }
    // The window writes its file itself; its end on the view's thread writes the rest.
    void Flush() override {}
    void AddLine(const std::wstring& text) override {
        std::lock_guard hold(m_cell->lock);
        m_cell->Queue(text);
    }
    // Before the window exists the answer comes from the request still waiting, so Show(true)
    // reads back as shown at once.
    bool IsShown() const override {
        std::lock_guard hold(m_cell->lock);
        return m_cell->window ? m_cell->window->IsVisible() : m_cell->show == 1;
    }
    void Show(bool shown) override {
        std::lock_guard hold(m_cell->lock);
        // Only the latest request is kept: a show followed by a hide before the view's thread gets
        // there leaves just the hide.
        m_cell->show = shown ? 1 : 0;
        m_cell->Notify();
    }
    bool IsClosed() const override { return false; }

private:
    std::shared_ptr<CLinkLogCell> m_cell;
};

std::shared_ptr<CLinkLogCell> NewLinkLogCell(const std::wstring& name, int slot) {
    auto cell = std::make_shared<CLinkLogCell>();
    cell->name = name;
    cell->slot = slot;
    cell->titleId = 2032;
    cell->captionId = 2031;
    return cell;
}

}  // namespace

CViewLinkLogs::CViewLinkLogs(CTessaviewView& view) : m_view(view) {}

CViewLinkLogs::~CViewLinkLogs() {
    Close();
}

std::unique_ptr<ILinkDebugLog> CViewLinkLogs::MakeLinkDebugLog(int slot) {
    auto cell = NewLinkLogCell(L"CDevIoEx SlaveHandle=" + std::to_wstring(slot), slot);
    {
        std::lock_guard hold(m_lock);
        if (m_closed) return nullptr;
        // One window per link: a reopened link's earlier log goes.
        for (const auto& other : m_cells) {
            // The lock order is m_lock first, then a cell's lock, as in Serve's clean-up, Show and
            // Close. Taking m_lock while holding a cell's lock could deadlock with these.
            std::lock_guard own(other->lock);
            if (other->slot == slot) other->orphan = true;
        }
        cell->notify = [this] { m_view.System().PostToView(WM_APP_LINK_LOGS, 0, 0); };
        m_cells.push_back(cell);
    }
    // This one message covers both jobs: Serve makes the new cell's window and ends the window of
    // an earlier log marked just above.
    m_view.System().PostToView(WM_APP_LINK_LOGS, 0, 0);
    return std::make_unique<CLinkLogProxy>(cell);
}

std::unique_ptr<ITabLinkLog> CViewLinkLogs::MakeTabLinkLog(const std::wstring& name) {
    auto cell = NewLinkLogCell(name, -1);
    {
        std::lock_guard hold(m_lock);
        if (m_closed) return nullptr;
        cell->notify = [this] { m_view.System().PostToView(WM_APP_LINK_LOGS, 0, 0); };
        m_cells.push_back(cell);
    }
    m_view.System().PostToView(WM_APP_LINK_LOGS, 0, 0);
    return std::make_unique<CLinkLogProxy>(cell);
}

void CViewLinkLogs::Serve() {
    std::vector<std::shared_ptr<CLinkLogCell>> cells;
    {
        std::lock_guard hold(m_lock);
        // Works on a copy so that m_lock is free while windows are made, and other threads can
        // still register logs. A cell added after the copy has its own message coming.
        cells = m_cells;
    }
    std::vector<std::unique_ptr<IDebugLogWindow>> ending;
    for (const auto& cell : cells) {
        bool make = false;
        std::wstring name;
        {
            std::lock_guard hold(cell->lock);
            // A producer that went before its window was made gets none; its cell is simply
            // dropped at the end of this pass.
            make = !cell->tried && !cell->orphan && !cell->ended;
            cell->tried = cell->tried || make;
            name = cell->name;
        }
        // Made outside the cell's lock: the producer keeps adding lines meanwhile.
        std::unique_ptr<IDebugLogWindow> made =
            make ? m_view.Dialogs().CreateDebugWindow(m_view, name, cell->titleId, cell->captionId) : nullptr;
        std::lock_guard hold(cell->lock);
        if (made) {
            // The waiting lines go in before the window is put in the cell, under the same lock,
            // so no newer line can get ahead of them.
            for (const std::wstring& line : cell->pending) made->AddLine(line);
            cell->window = std::move(made);
        }
        if (make) cell->pending.clear();
        // Comes after the window is in place, so a request made before it existed still takes
        // effect. With -1 the window stays as it was created.
        if (cell->window && cell->show != -1) cell->window->Show(cell->show == 1);
        cell->show = -1;
        // Handled last: a producer that went while its window was being made has its waiting lines
        // written and the window ended in this same pass.
        if (cell->orphan) {
            if (cell->window) ending.push_back(std::move(cell->window));
            cell->ended = true;
        }
    }
    {
        std::lock_guard hold(m_lock);
        // Tests ended, not orphan: a cell orphaned after its turn in the loop still holds its
        // window and must stay listed for the next message.
        std::erase_if(m_cells, [](const auto& cell) {
            std::lock_guard own(cell->lock);
            return cell->ended;
        });
    }
    // Flushed with no lock held; the windows are then destroyed as the list leaves scope, still on
    // the view's thread.
    for (auto& window : ending) window->Flush();
}

// Unlike the producer's Show, this stores no request: a link whose window is not made yet is
// skipped, and the answer is 1 all the same.
int CViewLinkLogs::Show(int slot) {
    std::lock_guard hold(m_lock);
    for (const auto& cell : m_cells) {
        std::lock_guard own(cell->lock);
        if (cell->slot != slot || cell->orphan || !cell->window) continue;
        if (!cell->window->IsVisible()) cell->window->Show(true);
    }
    return 1;
}

void CViewLinkLogs::Close() {
    std::vector<std::unique_ptr<IDebugLogWindow>> ending;
    {
        std::lock_guard hold(m_lock);
        // Set under the lock that also guards adding, so no cell can enter the list after it is
        // emptied. A second call, as from the destructor, finds no cells and does nothing.
        m_closed = true;
        for (const auto& cell : m_cells) {
            std::lock_guard own(cell->lock);
            // Producers may still hold their cells; from here on their lines are dropped and their
            // notifications stay silent.
            cell->ended = true;
            cell->pending.clear();
            if (cell->window) ending.push_back(std::move(cell->window));
        }
        m_cells.clear();
    }
    for (auto& window : ending) window->Flush();
}

}  // namespace kx

intptr_t CTessaviewView::OnUserLinkLogs(uint32_t, uintptr_t, intptr_t) {
    // The message carries no data: Serve reads what to do from the cells, so a surplus message
    // finds nothing to change.
    m_linkLogs->Serve();
    return 1;
}
