#pragma once
// Pages against the simulated logger: a table of loggers with one simulated logger in memory in
// slot 0 (selected), the main view as the pages see it (answers and records), and a runner that
// runs pages over memory controls built from their templates, with a scripted action per page.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "commands/SlaveCommand.h"
#include "connections/CommandLayer.h"
#include "connections/tests/ConnectionRig.h"
#include "pages/MainMenu.h"
#include "pages/PageBase.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tests/common/WaitFor.h"

namespace kx::test {

class CPageHostRecord : public IPageHost {
public:
    CSlaveTable* GetSlaveTable(int slot) override {
        if (slot < 0) slot = selected;
        return slot >= 0 && slot < 50 && table ? table->GetSlaveTable(slot) : nullptr;
    }
    CSettingParam* GetSettingParamOfSlot(int slot) override {
        CSlaveTable* w = GetSlaveTable(slot);
        return w ? w->GetSettingParam() : nullptr;
    }
    CSlaveCommand* GetSlaveCommandOfSlot(int slot) override {
        CSlaveTable* w = GetSlaveTable(slot);
        auto* layer = w ? dynamic_cast<CCommandLayer*>(w->GetSlaveCommand()) : nullptr;
        return layer ? layer->Command() : nullptr;
    }
    int OpenSettingMenu(int page) override {
        screens.push_back(page);
        return 0;
    }
    int OpenMainMenuPage(int, int, int) override { return 0; }
    int RereadTabSettings(int, int) override { return 0; }
    int PauseWaveDrawThread() override {
        ++drawPauses;
        return 0;
    }
    int ResumeWaveDrawThread() override { return 0; }
    void RequestWindowRedraw(int, int) override { ++redraws; }
    void UpdateFftSettings(int, int) override {}
    void AddDebugLog(const std::wstring&) override {}
    bool ApplyLanguageAndRestart(int) override { return false; }
    void* GetWindowHandle() const override { return nullptr; }
    bool PostViewMessage(uint32_t m, uintptr_t w, intptr_t) override {
        posts.emplace_back(m, static_cast<int>(w));
        return true;
    }
    intptr_t SendViewMessage(uint32_t m, uintptr_t w, intptr_t) override {
        if (m == WM_APP_MODAL_STATE) modalStates.push_back(static_cast<int>(w));
        return 0;
    }
    bool GetSettingMenuEntries(std::vector<SettingMenuEntry>& entries) override {
        if (!menuEntries.empty()) {
            entries = menuEntries;
            return true;
        }
        CSettingParam* s = GetSettingParamOfSlot(-1);
        if (!s) return false;
        entries = FreeRunSettingMenuEntries(s->GetModelId(), false);
        return true;
    }
    int RunPage(const std::wstring& name, int) override {
        runPages.push_back(name);
        return 0;
    }
    int ApplySamplingToTmpFiles(int window, int kind, int timeDiv, int, int, int, int64_t) override {
        timeAxes.push_back({window, kind, timeDiv});
        return 1;
    }
    int ChooseLoggerDestination(int slot, std::wstring& path, int folderOnly, int fileKind) override {
        destinationRequests.push_back({slot, folderOnly, fileKind});
        if (loggerDestination.empty()) return 0;
        path = loggerDestination;
        return 1;
    }
    void SetSelectedTabExactSpan() override { ++exactSpans; }
    // The logger drive browser: records its forms and answers with browsedPath (empty: cancelled).
    int BrowseLoggerFile(int slot, int variant, std::wstring& path) override {
        browses.push_back({slot, variant});
        if (browsedPath.empty()) return 0;
        path = browsedPath;
        return 1;
    }
    int Count(uint32_t message) const {
        int n = 0;
        for (const auto& p : posts) n += p.first == message;
        return n;
    }

    CMasterTable* table = nullptr;
    int selected = 0;
    std::vector<int> screens;
    std::vector<std::wstring> runPages;
    std::vector<SettingMenuEntry> menuEntries;  // the selector's rows when set (else the free-run list)
    std::vector<int> modalStates;
    std::vector<std::pair<uint32_t, int>> posts;
    std::vector<std::pair<int, int>> browses;  // {slot, variant} of each drive browser
    std::wstring browsedPath;
    int drawPauses = 0;
    int redraws = 0;
    // The view's time axes applied after sampling changes: {window, kind, time per division}.
    std::vector<std::array<int, 3>> timeAxes;
    // The drive browser's requests {slot, folder only, file kind} and the path it answers (empty:
    // cancelled); the span page's exact-span requests.
    std::vector<std::array<int, 3>> destinationRequests;
    std::wstring loggerDestination;
    int exactSpans = 0;
};

// Runs pages over memory controls; the action of a page's template runs after its OnInitDialog.
class CMemoryPageRunner : public IPageRunner {
public:
    int RunModal(CDlgCommonMenu& page) override {
        auto controls = std::make_unique<CMemoryDialogControls>();
        if (page.Template()) AddTemplateControls(*controls, *page.Template());
        controls->AddControl(0, ControlKind::Static);  // the caption
        page.SetControls(controls.get());
        runs.push_back(page.TemplateId());
        const int initialised = page.OnInitDialog();
        page.OnShowWindow(true);
        const auto action = actions.find(page.TemplateId());
        if (initialised && action != actions.end()) action->second(page);
        if (page.EndResult() == 0) page.OnOK();
        const int result = page.EndResult();
        page.OnDestroy();
        page.SetControls(nullptr);
        return result;
    }
    void CreateChild(CDlgCommonMenu& page, CDlgCommonMenu&) override {
        auto controls = std::make_unique<CMemoryDialogControls>();
        if (page.Template()) AddTemplateControls(*controls, *page.Template());
        page.SetControls(controls.get());
        children[&page] = std::move(controls);
        page.OnInitDialog();
        page.OnShowWindow(true);
    }
    void DestroyChild(CDlgCommonMenu& page) override {
        page.OnDestroy();
        children.erase(&page);
    }
    std::map<int, std::function<void(CDlgCommonMenu&)>> actions;
    std::map<CDlgCommonMenu*, std::unique_ptr<CMemoryDialogControls>> children;
    std::vector<int> runs;
};

// A page's window as its workers see it: posts wait in a queue until the test thread delivers
// them to the page (as the dialog's message loop would), so the page runs on one thread.
class CQueuedPageWindow : public IPageWindow {
public:
    void EndDialog(int result) override { ended = result; }
    void PostOk() override {}
    void PostClose() override {}
    bool PostToPage(unsigned message, uintptr_t wParam, intptr_t lParam) override {
        std::lock_guard<std::mutex> hold(m_lock);
        m_queue.push_back({message, wParam, lParam});
        return true;
    }
    // Delivers posts until `done` holds (checked after each) or none came within the wait.
    bool PumpUntil(CDlgCommonMenu& page, const std::function<bool()>& done) {
        while (!done()) {
            Post post{};
            if (!WaitFor([&] {
                    std::lock_guard<std::mutex> hold(m_lock);
                    return !m_queue.empty();
                }))
                return false;
            {
                std::lock_guard<std::mutex> hold(m_lock);
                post = m_queue.front();
                m_queue.pop_front();
            }
            page.OnAppMessage(post.message, post.wParam, post.lParam);
        }
        return true;
    }
    // Delivers what waits now.
    void Drain(CDlgCommonMenu& page) {
        for (;;) {
            Post post{};
            {
                std::lock_guard<std::mutex> hold(m_lock);
                if (m_queue.empty()) return;
                post = m_queue.front();
                m_queue.pop_front();
            }
            page.OnAppMessage(post.message, post.wParam, post.lParam);
        }
    }
    int ended = 0;

private:
    struct Post {
        unsigned message;
        uintptr_t wParam;
        intptr_t lParam;
    };
    std::mutex m_lock;
    std::deque<Post> m_queue;
};

// A page's window as its layout sees it: the rectangles of the controls it was given, moved by
// the page; the client height set.
class CLayoutPageWindow : public CQueuedPageWindow {
public:
    bool GetControlRect(int id, stPageRect& rect) override {
        const auto found = rects.find(id);
        if (found == rects.end()) return false;
        rect = found->second;
        return true;
    }
    bool MoveControl(int id, const stPageRect& rect) override {
        const auto found = rects.find(id);
        if (found == rects.end()) return false;
        found->second = rect;
        return true;
    }
    bool GetClientSize(int& width, int& height) override {
        width = clientWidth;
        height = clientHeight;
        return true;
    }
    bool SetClientHeight(int height) override {
        clientHeight = height;
        return true;
    }
    // A control at (left, top), width 40, the given height.
    void Put(int id, int left, int top, int height = 20) { rects[id] = stPageRect{left, top, 40, height}; }
    int Top(int id) const {
        const auto found = rects.find(id);
        return found == rects.end() ? -1 : found->second.top;
    }
    int Left(int id) const {
        const auto found = rects.find(id);
        return found == rects.end() ? -1 : found->second.left;
    }
    std::map<int, stPageRect> rects;
    int clientWidth = 700;
    int clientHeight = 400;
};

// A KelmarPlus logger in dual sampling: events into the RAM at 10 us, the current recording at 1 s.
inline void DualSamplingLogger(CSimLogger& l) {
    l.SetValue(":DUALS:FUNC", "ON");
    l.SetValue(":DUALS:EVENT:CAPT", "MEM");
    l.SetValue(":DUALS:EVENT:SAMP", "10US");
    l.SetValue(":DUALS:CURR:SAMP", "1S");
    l.SetValue(":DUALS:CURR:CAPT", "DISK,\"\\MEM\\\"");
    l.SetValue(":DUALS:ASAV", "CURR");
    l.SetValue(":DATA:POINT", "1000");
}

// One simulated logger in memory in slot 0 of a table, selected, its first read done.
struct PageRig {
    explicit PageRig(SimModel model = SimModel::Kelmar, int modelId = 4,
                     const std::function<void(CSimLogger&)>& prepare = {}, bool freeRun = true) {
        logger = &rig.bus.AddTcp(kAddress, model);
        if (prepare) prepare(*logger->Logger());
        rig.table.Create();
        rig.table.StopWorker();
        window = OpenLanSlot(rig, 0, kAddress, modelId);
        host.table = &rig.table;
        // The free run the pages pause around their writes, as the view starts it.
        if (window && freeRun) {
            rig.table.StartFreeRun(0);
            // Istel and Jorvan acknowledge their data with the DATA family's command.
            WaitStreaming(*logger, "DATA:");
        }
        SetPageRunner(&runner);
    }
    ~PageRig() {
        SetPageRunner(nullptr);
        rig.table.CloseSlot(0);
    }
    CSlaveCommand* Command() { return host.GetSlaveCommandOfSlot(0); }
    CSettingParam* Settings() { return host.GetSettingParamOfSlot(0); }
    // Lines the logger received since the last call (the free run's data requests left out).
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const std::string& line : logger->Script().Received())
            if (line.rfind(":MEAS:OUTP", 0) != 0 && line != ":STAT:COND?") lines.push_back(line);
        logger->Script().ClearReceived();
        return lines;
    }
    static constexpr uint32_t kAddress = 0x7F000041u;
    TableRig rig;
    CMemoryLogger* logger = nullptr;
    CSlaveTable* window = nullptr;
    CPageHostRecord host;
    CMemoryPageRunner runner;
};

}  // namespace kx::test
