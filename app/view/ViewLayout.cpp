// The display windows' layout objects in the running program: the sections of the layout file each
// window is made of, the display modes (the connection screen and the multi-window screen), and the
// window set (adding, deleting and tidying the windows with the tab bars).
#include <array>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "core/hub/DataEx.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace {

constexpr uint32_t kAreaBackColour = 0x3E240D;

// The panes by their slot in WindowRecord::panes.
constexpr std::array<const wchar_t*, kx::kPaneSlotCount> kPaneSections = {
    L"Window_XYFreeRun",
    L"Window_FFTFreeRun",
    L"Window_WaveFreeRun",
    L"Window_FreeRunLine",
    L"Window_ChList",
    L"Window_Camera",
    L"Window_ChInfo",
    L"Window_RecInfo",
    L"Window_Alarm",
};
// The order the panes are deleted in.
constexpr std::array<int, kx::kPaneSlotCount> kDeleteOrder = {
    kx::kPaneSlotRecInfo,
    kx::kPaneSlotAlarm,
    kx::kPaneSlotChInfo,
    kx::kPaneSlotChList,
    kx::kPaneSlotCamera,
    kx::kPaneSlotTimeLine,
    kx::kPaneSlotYt,
    kx::kPaneSlotXy,
    kx::kPaneSlotFft,
};

// An area the drawers paint: cleared to black, then to its back colour, and a ring twice as wide.
void PrepareArea(CWindowEx* area, bool ring) {
    // A null area is accepted, so callers can pass a pane whose section was skipped. The content
    // is only ever widened: a window 800 wide with content of 800 gets 1600, but content of 1600
    // stays when the window shrinks to 700. The lower bound of 1 keeps the requested size positive
    // for a window not yet laid out.
    if (area == nullptr) return;
    area->SetBackColour(kAreaBackColour);
    const int width = std::max(area->GetWidth(), 1);
    if (ring && area->GetContentSize().cx < 2 * width)
        area->SetContentSize(2 * width, std::max(area->GetHeight(), 1));
    if (kx::ISurface* content = area->GetContentSurface()) {
        content->FillRect(0, 0, 0, 0, 0);
        content->FillRect(kAreaBackColour, 0, 0, 0, 0);
    }
}

// The X-Y and FFT areas show the waveform menu's button of the Y-T set, without its zoom.
void HideAreaZoomButtons(const std::array<CWindowEx*, kx::kPaneSlotCount>& panes) {
    for (int slot : {kx::kPaneSlotXy, kx::kPaneSlotFft}) {
        CButtonEx* set =
            panes[static_cast<size_t>(slot)] ? panes[static_cast<size_t>(slot)]->GetSystemButtons() : nullptr;
        // The buttons are addressed by index, so the set must hold at least 23 before 21 and 22
        // may be touched.
        if (set != nullptr && set->GetCount() > 22)
            for (int zoom : {21, 22}) set->SetButtonState(zoom, 2);
    }
}

// State 1 is shown and 2 hidden; the pointer tests of the view count only windows in state 1. Null
// is ignored, so loops over the panes need no test for skipped sections.
void SetShown(CWindowEx* window, bool shown) {
    if (window == nullptr) return;
    window->SetShowState(shown ? 1 : 2);
    window->RaiseRedraw();
}

}  // namespace

// Builds the window in two passes: the objects are made and their drawers initialised, then
// LayoutWindow sizes them and the areas and drawers are prepared again for the new sizes. A layout
// already present is destroyed first, so a second call rebuilds it. The result is 0 only for an
// index outside 0 to 3 or when there is no window controller.
int CTessaviewView::CreateWindowLayout(int window) {
    if (window < 0 || window > 3 || !m_pWindowExCtrl) return 0;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    if (record.mainWindow != nullptr) DestroyWindowLayout(window);
    // A section the layout file lacks is skipped (and logged), never fatal.
    auto make = [&](const wchar_t* section, bool log = true) -> CWindowEx* {
        CWindowEx* made = m_pWindowExCtrl->CreateWindowEx(section);
        // Window id 0 is taken as a section that was not found. The object is deleted at once, and
        // the rest of the code sees only null for it.
        if (made != nullptr && made->GetWindowId() == 0) {
            m_pWindowExCtrl->DeleteWindow(made);
            made = nullptr;
        }
        if (made == nullptr) {
            if (log && m_pDataEx) m_pDataEx->DebugLog(3, L"SetDisplayMode pWindowEx=NULL");
            return nullptr;
        }
        made->SetShowState(1);
        return made;
    };
    // Null stands for a missing owner as well as a failed button set, so the record's button
    // pointers must be tested before use.
    auto buttons = [](CWindowEx* owner, const wchar_t* section) -> CButtonEx* {
        if (owner == nullptr) return nullptr;
        const int slot = owner->AddButtonSetByName(section);
        return slot >= 0 ? owner->GetButtonSet(slot) : nullptr;
    };
    kx::CViewDrawers& drawers = Drawers();
    record.mainWindow = make(L"Window_Main");
    record.tabButtons = buttons(record.mainWindow, L"Button_Main");
    auto& panes = record.panes;
    panes[kx::kPaneSlotYt] = make(kPaneSections[kx::kPaneSlotYt]);
    if (CWindowEx* yt = panes[kx::kPaneSlotYt]) {
        yt->SetInnerMargins(16, 20, 48, kx::kYtBottomMargin);
        yt->SetScrollOffsetX(yt->GetScrollOffset().x);
        PrepareArea(yt, true);
    }
    record.waveButtons = buttons(panes[kx::kPaneSlotYt], L"Button_Wave");
    drawers.Yt().Init(window);
    panes[kx::kPaneSlotXy] = make(kPaneSections[kx::kPaneSlotXy]);
    if (CWindowEx* xy = panes[kx::kPaneSlotXy]) {
        xy->SetInnerMargins(16, 48, 48, 16);
        xy->SetScrollOffsetX(0);
        PrepareArea(xy, false);
    }
    record.xyButtons = buttons(panes[kx::kPaneSlotXy], L"Button_XYWave");
    drawers.Xy().Init(window);
    panes[kx::kPaneSlotFft] = make(kPaneSections[kx::kPaneSlotFft]);
    if (CWindowEx* fft = panes[kx::kPaneSlotFft]) {
        fft->SetInnerMargins(65, 20, 8, 16);
        fft->SetScrollOffsetX(0);
        PrepareArea(fft, false);
    }
    record.fftProgressButtons = buttons(panes[kx::kPaneSlotFft], L"Button_FFT_Progress");
    if (record.fftProgressButtons && record.fftProgressButtons->GetCount() > 0) {
        record.fftProgressButtons->SetScrollRange(0, 59);
        record.fftProgressButtons->SetButtonPercent(0, 0);
    }
    drawers.Fft().Init(window);
    panes[kx::kPaneSlotTimeLine] = make(kPaneSections[kx::kPaneSlotTimeLine]);
    PrepareArea(panes[kx::kPaneSlotTimeLine], true);
    panes[kx::kPaneSlotChList] = make(kPaneSections[kx::kPaneSlotChList]);
    record.chListButtons = buttons(panes[kx::kPaneSlotChList], L"Button_ChList");
    // The side panes come with their sections in the layout file (camera, information, alarm).
    for (int slot : {kx::kPaneSlotCamera, kx::kPaneSlotChInfo, kx::kPaneSlotRecInfo, kx::kPaneSlotAlarm})
        panes[static_cast<size_t>(slot)] = make(kPaneSections[static_cast<size_t>(slot)], false);
    record.cameraButtons = buttons(panes[kx::kPaneSlotCamera], L"Button_Camera");
    HideAreaZoomButtons(panes);
    LayoutWindow(0, window);
    // The areas follow their laid-out size: the ring twice as wide, the layers as large.
    PrepareArea(panes[kx::kPaneSlotYt], true);
    PrepareArea(panes[kx::kPaneSlotTimeLine], true);
    drawers.Yt().Init(window);
    drawers.Xy().Init(window);
    drawers.Fft().Init(window);
    // The Y-T pane decides whether the window counts as created. Without it the record is not
    // marked, and SetDisplayMode tries to build the layout again the next time it shows this
    // window.
    if (panes[kx::kPaneSlotYt] != nullptr) {
        record.created = 1;
        record.entryMarker = window;
        drawers.Scale().Init(window);
        // The channel list, status texts and cursors of the window (ViewChannelList.cpp, ViewCursors.cpp),
        // its texts and the stretch lines of its X-Y area (ViewInfoDisplay.cpp, ViewScreenLayout.cpp).
        CreateWindowCursors(window);
        CreateWindowTexts(window);
        record.stretchLines = nullptr;
        BindStretchLines(window);
        ListParts().List().SetWindowListValue(1, window, 1);
        kx::CViewListParts::SetUpRecInfoPanel(panes[kx::kPaneSlotRecInfo]);
        ListParts().Status().SetupWindow(window, record.tabButtons);
    }
    // A logger connected from the connection screen gets its window there: the screen stays until the
    // user goes to the measurement screen.
    if (m_nDisplayMode.load() == 2) {
        SetShown(record.mainWindow, false);
        for (CWindowEx* pane : panes) SetShown(pane, false);
    }
    return 1;
}

// Takes the window apart from the users inwards: cursors, stretch lines, pending reads and drawer
// layers go before the panes, and the main window goes last. A record with a main window that was
// never marked created is cleaned up too, but the result is then 0. DelWindow hands this result to
// its own caller.
int CTessaviewView::DestroyWindowLayout(int window) {
    if (window < 0 || window > 3) return 0;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    if (record.created != 1 && record.mainWindow == nullptr) return 0;
    const bool wasCreated = record.created == 1;
    record.created = 0;
    record.entryMarker = -1;
    DestroyWindowCursors(window);  // they point into the panes
    DropStretchLines(window);
    if (m_drawers) CancelScreenReads(GetTab(window, -1));
    if (m_drawers) {
        m_drawers->Yt().ClearWindowLayers(window);
        m_drawers->Xy().ResizeLayers(window);
        m_drawers->Fft().DeleteLayers(window);
    }
    // The button sets were obtained from the panes and the main window, so these pointers are
    // cleared before their owners are deleted.
    record.waveButtons = record.tabButtons = record.chListButtons = nullptr;
    record.fftProgressButtons = record.xyButtons = record.cameraButtons = nullptr;
    record.texts = {};
    if (m_pWindowExCtrl) {
        for (int slot : kDeleteOrder) {
            m_pWindowExCtrl->DeleteWindow(record.panes[static_cast<size_t>(slot)]);
            record.panes[static_cast<size_t>(slot)] = nullptr;
        }
        m_pWindowExCtrl->DeleteWindow(record.mainWindow);
    }
    // Clears the slots also when there is no window controller and the loop above did not run.
    record.panes = {};
    record.mainWindow = nullptr;
    return wasCreated ? 1 : 0;
}

// Mode 0 applies the current mode again, which is how the window-set methods refresh the screen
// after a change. In mode 3, a call with (3, 0) returns at once, while (0, 0) goes through all
// four windows. A non-zero force repeats a mode that is already set.
int CTessaviewView::SetDisplayMode(int mode, int force) {
    if (mode < 0 || mode > 3) return 0;
    if (force == 0 && mode == m_nDisplayMode.load()) return 1;
    // The new mode must be stored before the branches below: CreateWindowLayout reads it and would
    // hide the fresh window if it still found 2.
    if (mode == 0)
        mode = m_nDisplayMode.load();
    else
        m_nDisplayMode = mode;
    if (mode == 2) {
        for (WindowRecord& record : m_WindowRecord) {
            SetShown(record.mainWindow, false);
            for (CWindowEx* pane : record.panes) SetShown(pane, false);
        }
        SetShown(m_pWindowConnect, true);
        m_redraws.Raise(4);
    } else if (mode == 3) {
        SetShown(m_pWindowConnect, false);
        for (int w = 0; w < 4; ++w) {
            // A window without a placement is only hidden here; its layout objects stay until
            // DestroyWindowLayout.
            const bool shown = GetWindowPlacement(w) != 0;
            WindowRecord& record = m_WindowRecord[static_cast<size_t>(w)];
            // A window the tab bar shows gets its layout the first time the screen shows it.
            if (shown && record.created != 1 && GetTabWindows()) CreateWindowLayout(w);
            if (record.mainWindow == nullptr) continue;
            SetShown(record.mainWindow, shown);
            // The X-Y, FFT and Y-T areas exclude each other: a shown window in run mode kWaveFft
            // shows its FFT area and hides the other two, and run modes other than X-Y and FFT
            // show Y-T. The remaining panes follow the window itself at first.
            const int runMode = GetWindowRunMode(w);
            for (int slot = 0; slot < kx::kPaneSlotCount; ++slot) {
                CWindowEx* pane = record.panes[static_cast<size_t>(slot)];
                bool on = shown;
                if (slot == kx::kPaneSlotXy) on = shown && runMode == kx::kWaveXy;
                if (slot == kx::kPaneSlotFft) on = shown && runMode == kx::kWaveFft;
                if (slot == kx::kPaneSlotYt) on = shown && runMode != kx::kWaveXy && runMode != kx::kWaveFft;
                SetShown(pane, on);
            }
            // The panes that fit the window's size (ViewPanes.cpp), then its layout.
            WindowAutoOnOffSwitch(w);
            if (shown) LayoutWindow(0, w);
        }
    }
    UpdateTabButtons();  // the frames' widths changed
    m_redraws.RaiseIfIdle(1);
    RequestWindowRedraw(1, -1);
    return 1;
}

// Returns the index of the new window, or -1 without tab windows or when the layout cannot be
// built; a negative answer from SplitWindow is passed on. The drawing thread is paused while the
// records change, and failures after the pause still run on to the resume.
int CTessaviewView::AddWindow(int side) {
    if (m_pDataEx) m_pDataEx->DebugLogAt(L"AddWindow", 0);
    if (!GetTabWindows()) return -1;
    PauseWaveDrawThread();
    int result = GetTabWindows()->SplitWindow(side, 0);
    if (result >= 0 && CreateWindowLayout(result) != 1) result = -1;
    if (result >= 0) {
        // The screen is applied again before the new window becomes the active one, so its panes
        // are already shown and laid out by then in mode 3.
        SetDisplayMode(0, 0);
        GetTabWindows()->SetActiveWindow(result);
        UpdateTabStatus(result);
    }
    ResumeWaveDrawThread();
    RequestWindowRedraw(1, -1);
    GetWindowLayoutKind();
    return result;
}

// The active role moves away before the window is released. The lowest-numbered other window that
// is shown takes it: deleting window 0 with 1 and 3 shown activates 1.
int CTessaviewView::DelWindow(int window) {
    if (m_pDataEx) m_pDataEx->DebugLogAt(L"DelWindow", window);
    if (window < 0 || window > 3 || !GetTabWindows()) return 0;
    PauseWaveDrawThread();
    ClearPanelSurface();
    if (GetTabWindows()->GetActiveWindow() == window) {
        int other = -1;
        for (int w = 0; w < 4 && other < 0; ++w)
            if (w != window && GetTabWindows()->GetWindow(w)->IsShown() != 0) other = w;
        if (other >= 0) {
            GetTabWindows()->SetActiveWindow(other);
            UpdateTabStatus(other);
        }
    }
    int result = GetTabWindows()->ReleaseWindowPosition(window);
    // The layout is destroyed only after the tab windows have given up the position; any other
    // answer leaves it in place and becomes the result.
    if (result == 1) result = DestroyWindowLayout(window);
    // Still true when no other window was shown to take over, so no window is active afterwards.
    if (GetTabWindows()->GetActiveWindow() == window) GetTabWindows()->SetActiveWindow(-1);
    SetDisplayMode(0, 0);
    RequestWindowRedraw(1, -1);
    ResumeWaveDrawThread();
    GetWindowLayoutKind();
    return result;
}

// Removes the windows that have a layout but no tab any more. The result is 1 whether or not one
// was removed, and 0 only without tab windows.
int CTessaviewView::AdjustWindow() {
    if (m_pDataEx) m_pDataEx->DebugLog(1, L"AdjustWindow");
    if (!GetTabWindows()) return 0;
    PauseWaveDrawThread();
    for (int w = 0; w < 4; ++w) {
        if (m_WindowRecord[static_cast<size_t>(w)].created == 1 && GetTab(w, -1) == nullptr) {
            GetTabWindows()->ReleaseWindowPosition(w);
            DestroyWindowLayout(w);
        }
    }
    // Unlike DelWindow, this does not choose a successor; the active window is reset only when
    // none is left visible.
    if (GetTabWindows()->CountVisibleWindows() == 0) GetTabWindows()->SetActiveWindow(-1);
    SetDisplayMode(0, 0);
    RequestWindowRedraw(1, -1);
    ResumeWaveDrawThread();
    return 1;
}

// Message form of AdjustWindow: the arguments are ignored and its result is dropped, so the sender
// gets 0 in either case.
intptr_t CTessaviewView::OnUserAdjustWindow(uint32_t, uintptr_t, intptr_t) {
    AdjustWindow();
    return 0;
}
