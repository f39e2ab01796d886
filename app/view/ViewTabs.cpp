// The tab manager, the four tab bars and the tabs of the loggers: the view's hosts of the tab bars
// and tab parts (CViewTabHosts), the tab limit, adding and deleting tabs, the recording front's tab
// of a slot, and the converted files a tab's convert/read loop or a page hands over.
#include <algorithm>
#include <mutex>
#include <vector>

#include "app/view/TessaviewView.h"
#include "app/view/ViewCamera.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewDataBlocks.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewLinkLogs.h"
#include "app/view/ViewLoggerRules.h"
#include "app/view/ports/ViewPorts.h"
#include "auxdialogs/CameraSnapshots.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/TabStateStore.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/cursors/CursorInfo.h"

namespace kx {

// lParam of WM_APP_CONVERTED_FILES (wParam -1) when finished loops wait in the hosts' queue: the
// message carries no pointer, so nothing another process posts is ever freed or read as one.
inline constexpr intptr_t kLoopResultsWaiting = -2;

// What the tab bars and the tabs' parts need of the view, and the port their threads post to.
class CViewTabHosts : public ITabWindowHost, public ITabPartsHost, public IMessagePort {
public:
    explicit CViewTabHosts(CTessaviewView& view) : m_view(view), m_maker(this) {}
    CTabPartsMaker& Maker() { return m_maker; }

    // ---- ITabWindowHost
    ITabHost* GetTabHost() override { return &m_view.Ports().TabHost(); }
    int GetMaxTab() const override { return m_view.MaxTab(); }
    bool IsTabMoveFlagSet() const override { return m_view.Connection().IsRequested(); }
    bool HasOpenSettingsPage() const override { return m_view.m_bPageOpen != 0; }
    void ShowMessageBox(int textId) override {
        if (m_view.Hub() && !m_view.IsDestroying())
            m_view.Hub()->ShowMessage(m_view.Hub()->GetText(textId), 0);
    }
    void RequestScaleRedraw(int window) override { m_view.RequestWindowRedraw(0, window); }
    void RequestWindowRedraw(int window) override { m_view.RequestWindowRedraw(1, window); }
    void SetDisplayMode() override { m_view.SetDisplayMode(0, 1); }
    void RaiseTabBarRedraw(int window) override { m_view.RequestWindowRedraw(0, window); }
    // The window's list and status show the new tab (ViewChannelList.cpp).
    // A newly selected tab's X-Y pairs: the X-Y drawer shows its cursor information and scales again.
    void OnTabSelected(int window, CTabEx&, bool changed) override {
        if (m_view.ChannelList()) m_view.ChannelList()->SetWindowListValue(1, window, 1);
        if (changed && m_view.HasDrawers() && window >= 0 && window < 4 &&
            m_view.m_WindowRecord[static_cast<size_t>(window)].created == 1) {
            m_view.Drawers().Xy().StartCursorInfoTimer(window);
            m_view.Drawers().Xy().DrawScaleScreen(window, 1);
        }
        m_view.UpdateWindowButtons(window);
        m_view.RequestWindowRedraw(1, window);
        if (changed && window == m_view.GetActiveWindowIndex()) m_view.FollowFftPage(window);
    }
    // The drawing area of the window's run mode in view coordinates.
    bool GetWindowArea(int window, RectI& area) const override {
        const CWindowEx* drawn = m_view.GetWaveDrawer(window);
        if (drawn == nullptr || m_view.m_WindowRecord[static_cast<size_t>(window)].created != 1) return false;
        const PointI at = drawn->GetLocate();
        area = RectI{at.x, at.y, at.x + drawn->GetWidth(), at.y + drawn->GetHeight()};
        return true;
    }
    // The display windows' layouts and drawers (ViewLayout.cpp).
    bool IsWindowSetUp(int window) const override {
        return window >= 0 && window < 4 && m_view.m_WindowRecord[static_cast<size_t>(window)].created == 1;
    }
    void CloseWindowDrawers(int window) override { m_view.DestroyWindowLayout(window); }
    void UpdateTabStatus(int window) override { m_view.UpdateTabStatus(window); }
    void DeleteTabEntry(int window, int tab) override { m_view.DeleteTabEntry(window, tab); }
    std::vector<int> TakeMemberSlots(int block) override {
        std::vector<int> slots;
        const DataRecord* records = m_view.DataBlocks().Get(block);
        for (int i = 0; records && i < kDataBlockRecords && records[i].endMarker != -1; ++i)
            if (view::IsLoggerSlot(records[i].field6)) slots.push_back(records[i].field6);
        m_view.DataBlocks().Free(block);
        return slots;
    }
    void RaiseViewRedraw() override { m_view.RequestWindowRedraw(1, -1); }

    // ---- ITabPartsHost
    // The FFT screen of the display windows (ViewWindowDrawing.cpp).
    // Without a screen (before the initial update built it) tabs get no FFT parts.
    IFftScreenHost* GetFftHost() override { return m_view.m_pWindowExCtrl ? &m_view.Drawers() : nullptr; }
    // A window gets its layout (and so its FFT screen) when its first tab is made.
    bool HasFftDrawer(int window) override {
        if (window == -1) window = m_view.GetActiveWindowIndex();
        if (window < 0 || window > 3) return false;
        WindowRecord& record = m_view.m_WindowRecord[static_cast<size_t>(window)];
        if (record.created != 1 && !m_view.IsDestroying()) m_view.CreateWindowLayout(window);
        return record.created == 1;
    }
    int GetFftCursorLayer(int window) override {
        if (window == -1) window = m_view.GetActiveWindowIndex();
        return HasFftDrawer(window)
                   ? m_view.Drawers().Fft().GetLayerSlot(window, CFFTWaveDrawEx::kCursorLayer)
                   : -1;
    }
    std::unique_ptr<ITabLinkLog> MakeLinkLogWindow(int, const std::wstring& name) override {
        return m_view.LinkLogs().MakeTabLinkLog(name);
    }
    IMessagePort* GetViewPort() override { return this; }
    CTabWindowCtrlEx* GetTabWindows() override { return m_view.GetTabWindows(); }
    // The time of the window's active cursor (A or B) from its logger's start and sampling.
    bool GetCursorTime(int window, int64_t& fileTime) override {
        CTabEx* tab = m_view.GetTab(window, -1);
        const int slot = tab ? tab->GetChannelDevice(-1) : -1;
        const CSettingParam* settings = slot >= 0 ? m_view.GetSettingParamOfSlot(slot) : nullptr;
        if (settings == nullptr || settings->GetRecord() == nullptr) return false;
        const CCursorDrawExCtrl* cursors =
            window >= 0 && window < 4 ? m_view.m_WindowRecord[static_cast<size_t>(window)].cursors : nullptr;
        const bool b = cursors != nullptr && cursors->GetActiveCursor() == L"B";
        fileTime = IntervalSpan(EffectiveSamplingIndex(*settings),
                                b ? tab->GetCursorB() : tab->GetCursorA(),
                                settings->GetRecord()->triggerPosition,
                                settings->GetStartTimeEx(0, 1));
        return true;
    }
    // A camera picture through the system's decoder (on the loader thread).
    std::unique_ptr<ITabImage> LoadImage(const std::wstring& path) override {
        auto image = std::make_unique<ITabImage>();
        if (!m_view.System().DecodePicture(path, image->width, image->height, image->pixels)) return nullptr;
        return image;
    }
    // A replayed recording's kept pictures; a live unit's camera folder (the application's, else the
    // program's "Image" folder) from the unit's start on, read again at each lookup.
    TabCameraLister MakeCameraLister(int slot) override {
        const stCameraSettings settings = CurrentCameraSettings();
        if (settings.func != 1) return {};
        if (const CCameraSnapshotList* kept = m_view.FileCommands().GetCameraSnapshots(slot)) {
            std::vector<stTabSnapshot> fixed;
            for (const stCameraSnapshot& s : kept->Snapshots()) fixed.push_back({s.time, s.path});
            return [fixed] { return fixed; };
        }
        std::wstring folder;
        stFileTime start, end;
        if (!LiveCameraSpan(m_view, slot, settings, folder, start, end)) return {};
        return [settings, folder, start, end] {
            CCameraSnapshotList list(settings);
            list.ScanCameraFolder(folder, start, end);
            std::vector<stTabSnapshot> found;
            for (const stCameraSnapshot& s : list.Snapshots()) found.push_back({s.time, s.path});
            return found;
        };
    }

    // ---- IMessagePort (the tabs' background threads)
    bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        if (message != WM_APP_CONVERTED_FILES) return m_view.System().PostToView(message, wParam, lParam);
        {
            // The loop's heap record stays in this process: the view's message carries no pointer.
            std::lock_guard hold(m_lock);
            m_finished.emplace_back(reinterpret_cast<stLoopFinished*>(lParam));
        }
        m_view.System().PostToView(WM_APP_CONVERTED_FILES, static_cast<uintptr_t>(-1), kLoopResultsWaiting);
        return true;
    }
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        return m_view.System().SendToView(message, wParam, lParam);
    }
    std::vector<std::unique_ptr<stLoopFinished>> TakeFinished() {
        std::lock_guard hold(m_lock);
        return std::move(m_finished);
    }

private:
    CTessaviewView& m_view;
    CTabPartsMaker m_maker;
    std::mutex m_lock;
    std::vector<std::unique_ptr<stLoopFinished>> m_finished;
};

}  // namespace kx

void CTessaviewView::TabObjectDeleter::operator()(CTabDeviceManager* p) const {
    delete p;
}
void CTessaviewView::TabObjectDeleter::operator()(CTabWindowCtrlEx* p) const {
    delete p;
}
void CTessaviewView::TabObjectDeleter::operator()(kx::CViewTabHosts* p) const {
    delete p;
}

void CTessaviewView::BuildTabManager() {
    m_tabDeviceManager.reset(new CTabDeviceManager());
    m_pTabDeviceManager = m_tabDeviceManager.get();
    m_tabHosts.reset(new kx::CViewTabHosts(*this));
    m_pTabWindows.reset(new CTabWindowCtrlEx(GetMasterTable(), m_pTabDeviceManager, m_tabHosts.get()));
    m_pTabDeviceManager->SetTabPartsMaker(&m_tabHosts->Maker());
    // The saved entries: their slots come when their loggers are registered again.
    m_pTabDeviceManager->ClearDevices();
    if (m_pDataEx)
        for (const stDeviceEntry& saved : m_pDataEx->GetIniFile()->Device) {
            if (saved.KeyCode.empty()) continue;
            stDeviceEntry copy = saved;
            copy.Slave = -1;
            m_pTabDeviceManager->AddDevice(std::move(copy));
        }
}

int CTessaviewView::StoreTabStates() {
    CMasterTable* table = GetMasterTable();
    if (!m_pTabWindows || !m_pTabDeviceManager || !m_pDataEx || table == nullptr) return 0;
    return kx::StoreTabState(*m_pDataEx, *m_pTabDeviceManager, *m_pTabWindows, *table);
}

void CTessaviewView::DestroyTabWindows() {
    // The tab bars first (their tabs end their threads), the manager after them.
    if (m_pTabDeviceManager) m_pTabDeviceManager->SetTabPartsMaker(nullptr);
    m_pTabWindows.reset();
    m_pTabDeviceManager = nullptr;
    m_tabDeviceManager.reset();
    m_tabHosts.reset();
}

int CTessaviewView::GetTabLimit() const {
    return m_pTabWindows ? m_pTabWindows->GetTabLimit() : 0;
}

int CTessaviewView::CountOpenTabs() const {
    return m_pTabWindows ? m_pTabWindows->GetTabCount(-1) : 0;
}

int CTessaviewView::AddTab(int window, int kind, int force) {
    AddDebugLog(kx::FormatW(L"AddTab(%ld)", static_cast<long>(window)));
    if (!m_pTabWindows) return -1;
    if (window == -1) window = m_pTabWindows->GetActiveWindow();
    if (window < 0 || window > 3) window = 0;
    if (force != 1 && CountOpenTabs() >= GetTabLimit()) return -1;
    CTabWindowEx* bar = m_pTabWindows->GetWindow(window);
    const int index = bar ? bar->AddTab(kind) : -1;
    if (index >= 0) {
        if (m_pTabWindows->GetActiveWindow() == -1) m_pTabWindows->SetActiveWindow(window);
        RequestWindowRedraw(1, window);
        SplitDualSamplingChains();
    }
    return index;
}

int CTessaviewView::DelTab(int window, int tab, int keep) {
    AddDebugLog(kx::FormatW(L"DelTab(%ld,%ld)", static_cast<long>(window), static_cast<long>(tab)));
    CTabEx* target = GetTab(window, tab);
    if (target == nullptr || window < 0 || tab < 0) return 0;
    const int kind = target->GetTabType();
    const int slot = target->GetChannelDevice(-1);
    PauseWaveDrawThread();
    m_pTabWindows->GetWindow(window)->RemoveTab(tab);
    if (keep == 0 && kind >= 0 && kind <= 3 && kx::view::IsLoggerSlot(slot)) {
        // The tab is gone first: the slot's status 0 finds no tab to delete again.
        CloseSlot(slot, 0);
        ResetConnectWait();
        RemoveChainHead(slot);
    }
    if (CTabWindowEx* bar = m_pTabWindows->GetWindow(window)) bar->EnsureCurrentTab();
    RequestWindowRedraw(1, window);
    ResumeWaveDrawThread();
    return 1;
}

int CTessaviewView::DeleteTabEntry(int window, int tab) {
    CTabEx* target = GetTab(window, tab);
    if (target == nullptr) return 0;
    const int slot = target->GetChannelDevice(-1);
    if (target->GetTabType() > 5 || !kx::view::IsLoggerSlot(slot)) return DelTab(window, tab, 0);
    // A logger's tab: the disconnect click on its button (the slot's status 0 deletes the tab).
    CButtonEx* child = nullptr;
    if (m_pConnectButtons && kx::view::HasButton(m_pConnectButtons, slot))
        child = m_pConnectButtons->GetChildSet(slot);
    if (child != nullptr)
        HandleConnectButton(child, 1);
    else
        CloseSlot(slot, 0);
    return 1;
}

CTabEx* CTessaviewView::FindTabOfSlot(int slot) const {
    if (!m_pTabWindows || !kx::view::IsLoggerSlot(slot)) return nullptr;
    // A slot without a tab has none: -1, -1 would name the active window's current tab.
    const kx::TabPlace place = m_pTabWindows->LocateDevice(slot);
    if (place.first < 0 || place.second < 0) return nullptr;
    return m_pTabWindows->GetTab(place.first, place.second);
}

bool CTessaviewView::FindRecordingTab(int slot, int& tab, int& state, int& dataBlock) const {
    tab = state = dataBlock = 0;
    if (!m_pTabWindows || !kx::view::IsLoggerSlot(slot)) return false;
    const kx::TabPlace place = m_pTabWindows->LocateDevice(slot);
    const CTabEx* found =
        place.first >= 0 && place.second >= 0 ? m_pTabWindows->GetTab(place.first, place.second) : nullptr;
    if (found == nullptr) return false;
    // The tab's place, window in the high word: WM_APP+0x3F names the tab by it.
    tab = (place.first << 16) | place.second;
    state = found->GetTabType();
    dataBlock = 0;
    return true;
}

int CTessaviewView::FindTabDevice(int key) const {
    return m_pTabDeviceManager ? m_pTabDeviceManager->FindDevice(key) : -1;
}

stDeviceEntry* CTessaviewView::GetTabDeviceEntry(int index) {
    return m_pTabDeviceManager ? m_pTabDeviceManager->GetDeviceEntryPtr(index) : nullptr;
}

intptr_t CTessaviewView::OnTabCameraImage(uint32_t, uintptr_t wParam, intptr_t) {
    // A tab's loader has a new picture (or none): its window is drawn again.
    const int window = static_cast<int>(wParam);
    if (window >= 0 && window < 4 && !m_bDestroying) RequestWindowRedraw(1, window);
    return 0;
}

intptr_t CTessaviewView::OnConvertedFiles(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const auto job = static_cast<intptr_t>(wParam);
    if (job == -1 && lParam == kx::kLoopResultsWaiting) {
        // Finished convert/read loops of the tabs: the tab forgets its loop, and a loop that ran to
        // its end offers its file for review.
        std::vector<std::unique_ptr<kx::stLoopFinished>> finished =
            m_tabHosts ? m_tabHosts->TakeFinished() : std::vector<std::unique_ptr<kx::stLoopFinished>>{};
        for (const auto& record : finished) {
            if (!record) continue;
            CTabEx* tab = GetTab(record->window, record->tab);
            if (auto* parts = tab ? dynamic_cast<CTabParts*>(tab->GetParts()) : nullptr)
                parts->OnLoopFinished(*record);
            if (record->stopped == 0 && !record->path.empty() && m_pDataEx && !m_bDestroying &&
                m_pDataEx->ShowMessage(m_pDataEx->GetText(1173), 0x1) == 1)
                ReviewFile(record->path, 1, 1);
        }
        return 0;
    }
    // A page's job: the files of a data block.
    if (lParam < 0 || lParam >= kDataBlockCount) return 0;
    DataRecord* records = m_dataBlocks->Get(static_cast<int>(lParam));
    if (records == nullptr || records[0].endMarker == -1) return 0;
    if (job == -1) {
        const bool open =
            m_pDataEx && !m_bDestroying && m_pDataEx->ShowMessage(m_pDataEx->GetText(1173), 0x1) == 1;
        for (int i = 0; i < kDataBlockRecords && records[i].endMarker != -1; ++i)
            if (open && !records[i].strPath.empty()) ReviewFile(records[i].strPath, 1, 1);
        m_dataBlocks->Free(static_cast<int>(lParam));
        return 0;
    }
    // Opening the job's files: each one for review (the replay makes its tab).
    records[0].field6 = -1;
    m_connection->SetRequested(true);
    for (int i = 0; i < kDataBlockRecords && records[i].endMarker != -1; ++i) {
        const int opened = ReviewFile(records[i].strPath, 1, 1);
        records[i].text12 = opened >= 0 ? L"Open" : L"Err";
    }
    m_connection->SetRequested(false);
    m_system.InvalidateView();
    return 0;
}
