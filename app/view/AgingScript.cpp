// The aging script: an endurance test that repeats a fixed list of screen operations, one every
// third tick of timer 0 (100 ms), started by shortcut action 54 or, in aging mode, by a connection
// pass that ends well. With RebootFlag on, every cycle ends with a restart "/reaging".
#include <ctime>

#include "app/view/TessaviewView.h"
#include "app/view/ViewTimers.h"
#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"

using kx::view::kAgingTimer;
using kx::view::kAgingTimerMs;

namespace {

// Commands of the script.
enum AgingCommand {
    kAgingStop = 0,
    kAgingReviewDemo = 1,
    kAgingDropList = 2,    // channel drop, target 9
    kAgingDropWindow = 3,  // target: to window + 5
    kAgingDrop11 = 4,
    kAgingDrop12 = 5,
    kAgingDrop10 = 6,
    kAgingCopyRight = 7,
    kAgingCopyBelow = 8,
    kAgingMoveTab = 9,
    kAgingDeleteTab = 10,
    kAgingRefresh = 11,
    kAgingNextCycle = 12,
    kAgingZoomIn = 13,
    kAgingZoomOut = 14,
    kAgingZoomInLine = 15,
    kAgingZoomOutLine = 16,
    kAgingControlPanel = 17,
    kAgingRestart = 18,
};

// clang-format off
constexpr std::array<AgingScriptStep, kAgingStepCount> kScript = {{
    {7, 0, 0, 0, 0}, {8, 1, 0, 0, 0}, {11, 0, 0, 0, 0}, {8, 0, 0, 0, 0},
    {9, 3, 0, 0, 0}, {9, 2, 0, 0, 0}, {9, 1, 0, 0, 0},
    {10, 0, -1, 0, 0}, {10, 0, -1, 0, 0}, {10, 0, -1, 0, 0},
    {2, 0, 0, 0, -1},
    {3, 0, -1, 0, -1}, {3, 0, -1, 0, -1}, {3, 0, -1, 0, -1}, {3, 0, -1, 0, -1}, {3, 0, -1, 0, -1},
    {3, 0, -1, 0, -1}, {3, 0, -1, 0, -1}, {3, 0, -1, 0, -1}, {3, 0, -1, 0, -1},
    {11, 0, 0, 0, 0}, {11, 0, -1, 0, 0}, {11, 0, 0, 0, 0}, {11, 0, -1, 0, 0},
    {11, 0, 0, 0, 0}, {11, 0, -1, 0, 0}, {11, 0, 0, 0, 0}, {11, 0, -1, 0, 0},
    {6, 0, -1, 0, -1}, {6, 0, -1, 0, -1}, {6, 0, -1, 0, -1}, {6, 0, -1, 0, -1}, {6, 0, -1, 0, -1},
    {6, 0, -1, 0, -1}, {6, 0, -1, 0, -1}, {6, 0, -1, 0, -1}, {6, 0, -1, 0, -1}, {6, 0, -1, 0, -1},
    {13, 0, 0, 0, 0}, {13, 0, 0, 0, 0}, {13, 0, 0, 0, 0}, {13, 0, 0, 0, 0},
    {13, 0, 0, 0, 0}, {13, 0, 0, 0, 0}, {13, 0, 0, 0, 0}, {13, 0, 0, 0, 0},
    {14, 0, 0, 0, 0}, {14, 0, 0, 0, 0}, {14, 0, 0, 0, 0}, {14, 0, 0, 0, 0},
    {14, 0, 0, 0, 0}, {14, 0, 0, 0, 0}, {14, 0, 0, 0, 0}, {14, 0, 0, 0, 0},
    {15, 0, 0, 0, 0}, {15, 0, 0, 0, 0}, {15, 0, 0, 0, 0}, {15, 0, 0, 0, 0},
    {15, 0, 0, 0, 0}, {15, 0, 0, 0, 0}, {15, 0, 0, 0, 0}, {15, 0, 0, 0, 0},
    {16, 0, 0, 0, 0}, {16, 0, 0, 0, 0}, {16, 0, 0, 0, 0}, {16, 0, 0, 0, 0},
    {16, 0, 0, 0, 0}, {16, 0, 0, 0, 0}, {16, 0, 0, 0, 0}, {16, 0, 0, 0, 0},
    {12, 0, 0, 0, 0},
}};
// clang-format on

std::wstring LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    wchar_t text[32] = {};
    std::wcsftime(text, 32, L"%Y/%m/%d %H:%M:%S", &local);
    return text;
}

}  // namespace

const std::array<AgingScriptStep, kAgingStepCount>& CTessaviewView::AgingScript() {
    return kScript;
}

void CTessaviewView::StartAgingTimer() {
    m_nAgingPosition = 0;
    m_nAgingCycle = 1;
    m_nAgingTicks = 0;
    m_system.SetTimer(kAgingTimer, kAgingTimerMs);
}

void CTessaviewView::StopAgingTimer() {
    m_system.KillTimer(kAgingTimer);
    m_nAgingPosition = -1;
}

intptr_t CTessaviewView::OnUserAgingStep(uint32_t, uintptr_t, intptr_t) {
    AgingStep();
    return 1;
}

void CTessaviewView::AgingStep() {
    if (m_nAgingPosition < 0 || m_nAgingPosition >= static_cast<int>(m_agingSteps.size())) return;
    m_bAgingBusy = 1;
    if (++m_nAgingTicks > 2) {
        m_nAgingTicks = 0;
        AgingScriptStep& entry = m_agingSteps[static_cast<size_t>(m_nAgingPosition)];
        AgingScriptStep step = entry;
        // A tab of -1 is the last tab of its window (the active one for window -1).
        if (step.fromTab == -1) step.fromTab = GetTabCount(step.fromWindow) - 1;
        if (step.toTab == -1) step.toTab = GetTabCount(step.toWindow) - 1;
        if (m_pDataEx)
            m_pDataEx->DebugLog(5,
                                kx::FormatW(L"Aging(%d:%ls) Com=%d,Fw=%d,Ft=%d, Tw=%d, Tt=%d\n",
                                            m_nAgingCycle,
                                            LocalTimeText().c_str(),
                                            step.command,
                                            step.fromWindow,
                                            step.fromTab,
                                            step.toWindow,
                                            step.toTab));
        if (step.command == kAgingNextCycle && m_pDataEx && m_pDataEx->GetIniFile()->RebootFlag != 0) {
            entry.command = kAgingRestart;  // for the rest of the run
            step.command = kAgingRestart;
        }
        const int active = GetActiveWindowIndex();
        switch (step.command) {
            case kAgingStop:
                StopAgingTimer();
                break;
            case kAgingReviewDemo:
                ReviewFile(ResolveModulePath(L"Data\\Demo.QZV"), 0, 0);
                break;
            case kAgingDropList:
                DropMarkedChannels(9, step.fromWindow, step.fromTab);
                break;
            case kAgingDropWindow:
                DropMarkedChannels(step.toWindow + 5, step.fromWindow, step.fromTab);
                break;
            case kAgingDrop11:
                DropMarkedChannels(11, step.fromWindow, step.fromTab);
                break;
            case kAgingDrop12:
                DropMarkedChannels(12, step.fromWindow, step.fromTab);
                break;
            case kAgingDrop10:
                DropMarkedChannels(10, step.fromWindow, step.fromTab);
                break;
            case kAgingCopyRight:
                CopyTabToRight(step.fromWindow, -1);
                break;
            case kAgingCopyBelow:
                CopyTabToLower(step.fromWindow, -1);
                break;
            case kAgingMoveTab:
                MoveTab(step.fromWindow, step.fromTab, step.toWindow, step.toTab);
                break;
            case kAgingDeleteTab:
                DeleteTabEntry(step.fromWindow, step.fromTab);
                break;
            case kAgingRefresh:
                UpdateTabStatus(step.fromWindow);
                RefreshInfoDisplay(step.fromTab, step.fromWindow, 0);
                break;
            case kAgingNextCycle:
                ++m_nAgingCycle;
                m_nAgingPosition = 0;
                break;
            case kAgingZoomIn:
                ZoomTimeIn(0, active);
                break;
            case kAgingZoomOut:
                ZoomTimeOut(0, active);
                break;
            case kAgingZoomInLine:
                ZoomTimeIn(1, active);
                break;
            case kAgingZoomOutLine:
                ZoomTimeOut(1, active);
                break;
            case kAgingControlPanel:
                ToggleControlPanel();
                break;
            case kAgingRestart:
                ExitForRestart(L"/reaging");
                break;
            default:
                break;
        }
        if (step.command != kAgingStop && step.command != kAgingNextCycle) ++m_nAgingPosition;
    }
    m_bAgingBusy = 0;
}
