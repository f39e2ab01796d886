// The hosts of the view's tab bars and tab parts (what they need of the view, and the port their
// threads post to) and the tab set that owns them with the bars and the manager of saved entries.
#include "app/view/ViewTabSet.h"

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
#include "app/view/ViewMenus.h"
#include "app/view/ports/ViewPorts.h"
#include "auxdialogs/CameraSnapshots.h"
#include "connections/MasterTable.h"
#include "core/hub/DataEx.h"
#include "core/values/IntervalMath.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "waveform/cursors/CursorDrawEx.h"

namespace kx {

// What the tab bars and the tabs' parts need of the view, and the port their threads post to.
class CViewTabHosts : public ITabWindowHost, public ITabPartsHost, public IMessagePort {
public:
    explicit CViewTabHosts(CTessaviewView& view) : m_view(view), m_maker(this) {}
    CTabPartsMaker& Maker() { return m_maker; }

    // ---- ITabWindowHost
    ITabHost* GetTabHost() override { return &m_view.Ports().TabHost(); }
    int GetMaxTab() const override { return m_view.MaxTab(); }
    bool IsTabMoveFlagSet() const override { return m_view.Connection().IsRequested(); }
    bool HasOpenSettingsPage() const override { return m_view.Menus().IsPageOpen(); }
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
            m_view.Record(window).created == 1) {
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
        if (drawn == nullptr || m_view.Record(window).created != 1) return false;
        const PointI at = drawn->GetLocate();
        area = RectI{at.x, at.y, at.x + drawn->GetWidth(), at.y + drawn->GetHeight()};
        return true;
    }
    // The display windows' layouts and drawers (ViewLayout.cpp).
    bool IsWindowSetUp(int window) const override {
        return window >= 0 && window < 4 && m_view.Record(window).created == 1;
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
    IFftScreenHost* GetFftHost() override { return m_view.WindowTable() ? &m_view.Drawers() : nullptr; }
    // A window gets its layout (and so its FFT screen) when its first tab is made.
    bool HasFftDrawer(int window) override {
        if (window == -1) window = m_view.GetActiveWindowIndex();
        if (window < 0 || window > 3) return false;
        WindowRecord& record = m_view.Record(window);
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
            window >= 0 && window < 4 ? m_view.Record(window).cursors : nullptr;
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

CViewTabSet::CViewTabSet(CTessaviewView& view) : m_view(view) {}

CViewTabSet::~CViewTabSet() {
    Destroy();
}

void CViewTabSet::Build(CMasterTable* table, CDataEx* hub) {
    m_manager = std::make_unique<CTabDeviceManager>();
    m_hosts = std::make_unique<CViewTabHosts>(m_view);
    m_bars = std::make_unique<CTabWindowCtrlEx>(table, m_manager.get(), m_hosts.get());
    m_manager->SetTabPartsMaker(&m_hosts->Maker());
    m_manager->ClearDevices();
    if (hub)
        for (const stDeviceEntry& saved : hub->GetIniFile()->Device) {
            if (saved.KeyCode.empty()) continue;
            stDeviceEntry copy = saved;
            copy.Slave = -1;
            m_manager->AddDevice(std::move(copy));
        }
}

void CViewTabSet::Destroy() {
    if (m_manager) m_manager->SetTabPartsMaker(nullptr);
    m_bars.reset();
    m_manager.reset();
    m_hosts.reset();
}

std::vector<std::unique_ptr<stLoopFinished>> CViewTabSet::TakeFinishedLoops() {
    return m_hosts ? m_hosts->TakeFinished() : std::vector<std::unique_ptr<stLoopFinished>>{};
}

}  // namespace kx
