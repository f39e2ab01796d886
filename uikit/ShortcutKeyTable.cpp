/*
 * Loads sections of the shortcut file into two vectors of key combinations and turns a table
 * number plus an index into one call on the host. The index of an entry is also its action number:
 * Execute hands it unchanged to ExecuteAction, so an entry's position in m_entries decides what
 * the key does. Parsing is a token loop whose modifier values stay in force from one entry to the
 * next. Dispatch is split between a small switch for table 0 and ExecuteMulti for table 1, which
 * first runs the actions that need no display window and then demands an active one.
 */
#include "uikit/ShortcutKeyTable.h"

#include "core/hub/DataEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextReader.h"

namespace {

// Takes over whenever m_pHost is null, so the actions need no null check. Its inherited defaults
// do nothing, and its GetActiveWindow of -1 makes ExecuteMulti stop at the window test.
kx::IShortcutHost g_noHost;

}  // namespace

// Hub and host are kept as plain pointers and never deleted here, so both must outlive their use
// by this table. With load false both tables start empty.
ShortcutKeyTable::ShortcutKeyTable(CDataEx* hub, kx::IShortcutHost* host, bool load)
    : m_pData(hub), m_pHost(host) {
    if (!load) return;
    Parse(kx::GetShortcutFilePath(), L"CONNECT_WINDOW");
    Parse(kx::GetShortcutFilePath(), L"MULTI_WINDOW");
}

ShortcutKeyTable::~ShortcutKeyTable() = default;

// If the section can't be opened, the table keeps the entries it had.
void ShortcutKeyTable::Parse(const std::wstring& path, const std::wstring& section) {
    CTextReader reader;
    if (!reader.Open(path, section)) return;
    ParseFrom(reader, section);
}

void ShortcutKeyTable::ParseFrom(CTextReader& reader, const std::wstring& section) {
    // Any section name without MULTI_WINDOW in it fills table 0.
    const int table = section.find(L"MULTI_WINDOW") != std::wstring::npos ? 1 : 0;
    std::vector<ShortcutKeyEntry>& entries = m_entries[static_cast<std::size_t>(table)];
    // These values carry over between entries. After [Ctrl] 1, [KeyCode] 65, [KeyCodeID] 0, the
    // tokens [KeyCode] 66, [KeyCodeID] Next store {1, 0, 66} at index 1.
    int32_t ctrl = 0;
    int32_t shift = 0;
    int32_t key = 0;
    int64_t next = 0;
    for (;;) {
        std::wstring token = reader.ReadToken();
        if (token.find(L"[EMPTY]") != std::wstring::npos || token.find(L"[ERROR]") != std::wstring::npos)
            break;
        if (token.find(L"[Max]") != std::wstring::npos) {
            token = reader.ReadToken();
            int n = 0;
            // A bad count ends parsing before assign runs, so the earlier entries survive. A good
            // one replaces the whole table with undefined entries, which is why [Max] has to
            // precede the entries it makes room for.
            if (!kx::LayoutNumberWithin(token, kx::kMaxLayoutCount, n) || n < 0) break;
            entries.assign(static_cast<std::size_t>(n), ShortcutKeyEntry{});
        }
        if (token.find(L"[Ctrl]") != std::wstring::npos) {
            token = reader.ReadToken();
            ctrl = kx::LayoutNumber(token);
        }
        if (token.find(L"[Shift]") != std::wstring::npos) {
            token = reader.ReadToken();
            shift = kx::LayoutNumber(token);
        }
        // The closing bracket is part of the match, so [KeyCodeID] doesn't trigger this branch.
        if (token.find(L"[KeyCode]") != std::wstring::npos) {
            token = reader.ReadToken();
            key = kx::LayoutNumber(token);
        }
        if (token.find(L"[KeyCodeID]") != std::wstring::npos) {
            token = reader.ReadToken();
            // "Next" continues from the last number given, even if that one was out of range and
            // not stored. The counter is 64 bits wide so that adding one to the largest 32-bit
            // value can't overflow.
            const int64_t number = token == L"Next" ? next : kx::LayoutNumber(token);
            next = number + 1;
            // An index outside the table is dropped without ending the parse; a repeated index
            // overwrites the earlier entry.
            if (number >= 0 && number < static_cast<int64_t>(entries.size()))
                entries[static_cast<std::size_t>(number)] = {ctrl, shift, key};
        }
    }
    reader.Close();
}

const std::vector<ShortcutKeyEntry>& ShortcutKeyTable::GetEntries(int table) const {
    // Gives the function something to return by reference when the table number is neither 0 nor
    // 1.
    static const std::vector<ShortcutKeyEntry> kNone;
    return table == 0 || table == 1 ? m_entries[static_cast<std::size_t>(table)] : kNone;
}

// Counts the slots made by [Max], including undefined ones, so a caller looping up to this count
// must still check what GetEntry returns.
int ShortcutKeyTable::GetCount(int table) const {
    return static_cast<int>(GetEntries(table).size());
}

// The three outputs are written only when the result is true.
bool ShortcutKeyTable::GetEntry(int table, int index, int& ctrl, int& shift, int& key) const {
    const auto& entries = GetEntries(table);
    if (index < 0 || index >= static_cast<int>(entries.size())) return false;
    const ShortcutKeyEntry& e = entries[static_cast<std::size_t>(index)];
    if (e.keyCode == -1) return false;
    ctrl = e.ctrl;
    shift = e.shift;
    key = e.keyCode;
    return true;
}

// Returns 1 only if the panel really changed page; being on page 2 already counts as nothing done.
int ShortcutKeyTable::SelectDebugPage() {
    kx::IShortcutHost& host = m_pHost ? *m_pHost : g_noHost;
    if (host.GetPanelPageId() == 2 || !host.IsDebugPageEnabled()) return 0;
    return host.SelectPanelPage(2) ? 1 : 0;
}

int ShortcutKeyTable::ExecuteAction(int table, int action) {
    kx::IShortcutHost& host = m_pHost ? *m_pHost : g_noHost;
    if (table == 0) {
        switch (action) {
            case 0:
                return host.ToggleControlPanel();
            case 1:
                return host.ResetConnectWait();
            case 2:
                return host.OpenLanConnectDialog();
            case 3:
                return host.ShowInformation();
            case 4:
                return host.ReviewFile(std::wstring(), 0, 1);
            case 5:
                return SelectDebugPage();
            default:
                return 0;
        }
    }
    return table == 1 ? ExecuteMulti(action) : 0;
}

int ShortcutKeyTable::ExecuteMulti(int action) {
    kx::IShortcutHost& host = m_pHost ? *m_pHost : g_noHost;
    // These actions work without an active window. A new action that uses window, wave or kind
    // belongs below the window test instead.
    switch (action) {
        case 0:
            return host.ToggleControlPanel();
        case 1:
            return host.ShowInformation();
        case 24:
            return host.ReviewFile(std::wstring(), 0, 1);
        case 26:
            return host.OpenPrintDialog(0);
        case 49:
            return host.ChMainCopy(-1, -1, -1, 1, 0);
        case 50:
            return SelectDebugPage();
        case 51:
            if (m_pData) m_pData->ShowDebugCommandDialog();
            return 1;
        case 54:
            if (!host.IsDebugSettingOn()) return 0;
            return host.IsKeyTimerRunning() ? host.StopKeyTimer() : host.StartKeyTimer();
        default:
            break;
    }
    const int window = host.GetActiveWindow();
    // Everything below may rely on a window in 0..3 that has a selected tab.
    if (window < 0 || window > 3 || !host.HasSelectedTab(window)) return 0;
    const int wave = host.GetTabRunMode(window);
    const int kind = host.GetTabKind(window);
    const int runMode = host.GetMemberRunMode(window);
    const bool groupTab = kind >= 7 && kind <= 10;
    if (action >= 2 && action <= 8) {
        const int k = action - 2;
        // Actions 2..8 map to values 0..6. The subtraction flips a 0/1 flag: 1 - 0 = 1 and 1 - 1 =
        // 0.
        host.SetStoredValue(window, k, 1 - host.GetStoredValue(window, k));
        host.RequestWindowRedraw(1, window);
        return 1;
    }
    if (action >= 9 && action <= 11) return host.SetChannelDisplay(window, action - 9);
    if (action >= 12 && action <= 15) {
        if (wave == 1) {
            // Actions 12 and 13 go back, 14 and 15 forward; 12 and 14 move by one sample, 13 and
            // 15 by 40. A step that converts to zero time becomes 2 so that the key still moves
            // the view.
            double step = host.SampleIndexToTime(window, action == 12 || action == 14 ? 1 : 40);
            if (step == 0) step = 2;
            double position = host.PositionToTime(window);
            position += action <= 13 ? -step : step;
            const double end = host.GetScrollPosition(window);
            if (position > end) position = end;
            return host.SetScrollPosition(0, position, -1, -1, 1);
        }
        if (wave == 2) return host.StepLinesX(action <= 13 ? 1 : 0);
        if (wave == 3) {
            static const int kDelta[] = {-1, -10, 1, 10};
            int delta = kDelta[action - 12];
            const int mode = host.GetFftDisplayMode(window);
            // Display modes 2 and 3 run the other way: action 13 moves by +10 there instead of
            // -10.
            if (mode == 2 || mode == 3) delta = -delta;
            const int result = host.MoveFftCursorPoint(window, delta);
            host.RequestTabScreensRedraw(window);
            return result;
        }
        return 0;
    }
    if (action >= 16 && action <= 19) {
        if (wave == 1) {
            CButtonEx* set = host.GetWindowButtonSet(window);
            // The knob position is read from record 6 below, so both the set and the record must
            // exist.
            if (set == nullptr || set->GetRecord(6) == nullptr) return 0;
            static const int kStep[] = {-1, -40, 1, 40};
            set->PlaceScrollKnob(6, set->GetRecord(6)->knobPos + kStep[action - 16], 1);
            return set->LayoutButton(6);
        }
        if (wave == 2) return host.StepLinesY(action <= 17 ? 1 : 0);
        return 0;
    }
    switch (action) {
        case 20:
            return host.SelectPrevChannel(window);
        case 21:
            return host.SelectNextChannel(window);
        case 22: {
            if (CButtonEx* set = host.GetViewRecordButtonSet(window))
                set->SetButtonEnable(0, set->GetButtonEnable(0) == 1 ? 0 : 1);
            return host.UpdateWindowList(-1);
        }
        case 23:
            if (!groupTab && (runMode == 2 || runMode == 7 || runMode == 9)) return host.OpenSettingMenu(1);
            return 0;
        case 25:
            if (kind >= 0 && kind <= 3 && runMode == 2) return host.OpenDeviceData(0, -1);
            return 0;
        case 27:
            return wave == 1 ? host.SetTimeDivAll(0, window) : 0;
        case 28:
            return wave == 1 ? host.ZoomTimeOut(0, window) : 0;
        case 29:
            return wave == 1 ? host.ZoomTimeIn(0, window) : 0;
        case 30:
            return host.SetTimeDivAll(1, window);
        case 31:
            return host.ZoomTimeOut(1, window);
        case 32:
            return host.ZoomTimeIn(1, window);
        case 33:
        case 34:
            return wave == 1 ? host.StepSpanZoom(action - 33) : 0;
        case 35:
        case 36:
            return wave == 1 ? host.StepSpanMove(action - 35) : 0;
        case 37:
            return wave == 1 ? host.StepStretch(window, 3, -40) : 0;
        case 38:
            return wave == 1 ? host.StepStretch(window, 3, 40) : 0;
        case 39:
            return wave == 1 ? host.StepStretch(window, 2, -40) : 0;
        case 40:
            return wave == 1 ? host.StepStretch(window, 2, 40) : 0;
        case 41:
            return host.CallCursor(1, wave == 1 ? 0 : 1);
        case 42:
            return host.CallCursor(0, wave == 1 ? 0 : 1);
        case 43: {
            // Any name other than B switches to B. The new cursor is set first because the calls
            // below work on the active one.
            host.SetActiveCursor(window, host.GetActiveCursor(window) == L"B" ? L"A" : L"B");
            if (wave == 3) {
                host.ToggleFftCursorKind(window);
                host.RequestTabScreensRedraw(window);
            }
            host.GetCursorIndex(0, window);
            host.RequestTabScreensRedraw(window);
            return host.SyncScreenToCursor(window);
        }
        case 44:
        case 45:
        case 46:
        case 47: {
            if (host.IsTextInputActive()) return 0;
            static const int kStep[] = {-1, -40, 1, 40};
            const int cursor = host.GetActiveCursor(window) == L"B" ? 0 : 1;
            int64_t position = host.GetCursorPosition(cursor, window) + kStep[action - 44];
            if (position < 0) position = 0;
            // For wave 3 the move is bracketed by SyncCursors(1) and SyncCursors(0); the result is
            // held in a variable so that the closing call runs before the return.
            if (wave == 3) host.SyncCursors(1);
            const int result = host.SetCursorPosition(position, cursor, window, 1);
            if (wave == 3) host.SyncCursors(0);
            return result;
        }
        case 48:
            if ((runMode == 7 || runMode == 8) && wave == 1) return host.OpenDataSearch();
            return 0;
        case 52:
            if (runMode == 2 && !groupTab && !host.IsPanelBusy()) return host.ClickPanelButton(7);
            return 0;
        case 53:
            if (runMode >= 3 && runMode <= 6 && !groupTab && !host.IsPanelBusy())
                return host.ClickPanelButton(7);
            return 0;
        case 55:
            return wave == 1 ? host.JumpToEvent(1) : 0;
        case 56:
            return wave == 1 ? host.JumpToEvent(0) : 0;
        case 57:
        case 58: {
            const int count = host.GetTabCount(window);
            if (count <= 0) return 0;
            int index = host.GetSelectedTabIndex(window);
            // Both directions wrap. With three tabs, action 57 goes from 2 to 0 and action 58 from
            // 0 to 2; with nothing selected (-1) they give 0 and 2.
            index =
                action == 57 ? (index + 1 >= count ? 0 : index + 1) : (index - 1 < 0 ? count - 1 : index - 1);
            return host.SelectTabMember(window, index);
        }
        default:
            return 0;
    }
}
