// The aging script's steps and their run.
#include "app/view/AgingScript.h"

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
    // The numbers are the first field of the rows in kScript, which writes them as plain literals,
    // so renumbering a command here silently changes what those rows do. kAgingRestart has no row
    // of its own: Step puts it in place of kAgingNextCycle.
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
    // The two branches take their arguments in opposite order: localtime_s wants the destination
    // first, localtime_r the source.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    wchar_t text[32] = {};
    // The format gives 19 characters for a four-digit year, so with the terminator it fits the 32
    // of the buffer.
    std::wcsftime(text, 32, L"%Y/%m/%d %H:%M:%S", &local);
    return text;
}

}  // namespace

namespace kx {

// Takes its own copy of the constant table because Step may rewrite an entry while the script
// runs.
CViewAgingScript::CViewAgingScript(CTessaviewView& view)
    : m_view(view), m_steps(Script().begin(), Script().end()) {}

const std::array<AgingScriptStep, kAgingStepCount>& CViewAgingScript::Script() {
    return kScript;
}

// Begins at the first step of cycle 1, also when called in the middle of a run. m_steps is not
// copied afresh, so an entry that Step has rewritten stays rewritten.
void CViewAgingScript::Start() {
    m_position = 0;
    m_cycle = 1;
    m_ticks = 0;
    m_view.System().SetTimer(kAgingTimer, kAgingTimerMs);
}

// The position of -1 marks the script as stopped: a Step call that still arrives after the timer
// is gone returns at once.
void CViewAgingScript::Stop() {
    m_view.System().KillTimer(kAgingTimer);
    m_position = -1;
}

// Runs at most one script entry per call and does nothing while the position lies outside the
// table, before Start, after Stop or past the last entry.
void CViewAgingScript::Step() {
    if (m_position < 0 || m_position >= static_cast<int>(m_steps.size())) return;
    m_busy = 1;
    // Only every third call acts: the counter goes 1, 2, and at 3 it is reset and the entry runs.
    // Start clears it, so the first entry also waits for the third call.
    if (++m_ticks > 2) {
        m_ticks = 0;
        AgingScriptStep& entry = m_steps[static_cast<size_t>(m_position)];
        // Work on a copy: the -1 tabs must stay in the table, since the tab count they stand for
        // changes as the script copies, moves and deletes tabs.
        AgingScriptStep step = entry;
        // A tab of -1 is the last tab of its window (the active one for window -1).
        if (step.fromTab == -1) step.fromTab = m_view.GetTabCount(step.fromWindow) - 1;
        // With 3 tabs this gives index 2; a window without tabs leaves -1.
        if (step.toTab == -1) step.toTab = m_view.GetTabCount(step.toWindow) - 1;
        CDataEx* hub = m_view.Hub();
        // Logged after the tabs are resolved but before a restart replaces the command, so the
        // last entry shows as 12 even when 18 is run. Without a hub the step still runs, only
        // unlogged.
        if (hub)
            hub->DebugLog(5,
                          FormatW(L"Aging(%d:%ls) Com=%d,Fw=%d,Ft=%d, Tw=%d, Tt=%d\n",
                                  m_cycle,
                                  LocalTimeText().c_str(),
                                  step.command,
                                  step.fromWindow,
                                  step.fromTab,
                                  step.toWindow,
                                  step.toTab));
        // The flag is looked at only where a cycle would end, so a pass is completed before the
        // program restarts.
        if (step.command == kAgingNextCycle && hub && hub->GetIniFile()->RebootFlag != 0) {
            entry.command = kAgingRestart;  // for the rest of the run
            step.command = kAgingRestart;
        }
        // The zoom commands ignore the entry's windows and act on the window active at this
        // moment.
        const int active = m_view.GetActiveWindowIndex();
        switch (step.command) {
            case kAgingStop:
                Stop();
                break;
            case kAgingReviewDemo:
                m_view.ReviewFile(ResolveModulePath(L"Data\\Demo.QZV"), 0, 0);
                break;
            case kAgingDropList:
                m_view.DropMarkedChannels(9, step.fromWindow, step.fromTab);
                break;
            // A target window of 0 gives drop target 5.
            case kAgingDropWindow:
                m_view.DropMarkedChannels(step.toWindow + 5, step.fromWindow, step.fromTab);
                break;
            case kAgingDrop11:
                m_view.DropMarkedChannels(11, step.fromWindow, step.fromTab);
                break;
            case kAgingDrop12:
                m_view.DropMarkedChannels(12, step.fromWindow, step.fromTab);
                break;
            case kAgingDrop10:
                m_view.DropMarkedChannels(10, step.fromWindow, step.fromTab);
                break;
            // Both copy commands pass -1 as the tab, whatever tab the entry names.
            case kAgingCopyRight:
                m_view.CopyTabToRight(step.fromWindow, -1);
                break;
            case kAgingCopyBelow:
                m_view.CopyTabToLower(step.fromWindow, -1);
                break;
            case kAgingMoveTab:
                m_view.MoveTab(step.fromWindow, step.fromTab, step.toWindow, step.toTab);
                break;
            case kAgingDeleteTab:
                m_view.DeleteTabEntry(step.fromWindow, step.fromTab);
                break;
            // The display call takes the tab before the window, the reverse of the other calls
            // here.
            case kAgingRefresh:
                m_view.UpdateTabStatus(step.fromWindow);
                m_view.RefreshInfoDisplay(step.fromTab, step.fromWindow, 0);
                break;
            // Sets the position itself, so the next entry run is the first one again, with the
            // cycle number in the log one higher.
            case kAgingNextCycle:
                ++m_cycle;
                m_position = 0;
                break;
            case kAgingZoomIn:
                m_view.ZoomTimeIn(0, active);
                break;
            case kAgingZoomOut:
                m_view.ZoomTimeOut(0, active);
                break;
            case kAgingZoomInLine:
                m_view.ZoomTimeIn(1, active);
                break;
            case kAgingZoomOutLine:
                m_view.ZoomTimeOut(1, active);
                break;
            case kAgingControlPanel:
                m_view.ToggleControlPanel();
                break;
            case kAgingRestart:
                m_view.ExitForRestart(L"/reaging");
                break;
            default:
                break;
        }
        // Stop and next cycle have already set the position. Advancing it here would turn the
        // stopped -1 into 0, a valid entry, or make each new cycle skip its first entry. A restart
        // does advance, so it is requested once.
        if (step.command != kAgingStop && step.command != kAgingNextCycle) ++m_position;
    }
    m_busy = 0;
}

}  // namespace kx

// Message entry to the script: the arguments are ignored and the answer is 1 whether the call ran
// an entry or only counted. m_aging must exist by the time the message arrives.
intptr_t CTessaviewView::OnUserAgingStep(uint32_t, uintptr_t, intptr_t) {
    m_aging->Step();
    return 1;
}
