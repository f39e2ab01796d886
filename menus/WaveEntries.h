#pragma once
// The entries of the waveform-area menus: the time-axis and scale steppers with their panels, the
// X-Y and FFT entries, the cursor, event and move entries, the time-axis, counter and alarm
// entries, and the channel entries. Each class is its row of its family's table (label text id,
// icon point, close flag, level, label offset, sub-menu, heading, fixed id, panel row, arrow face)
// plus its Execute. Entries act on the display window the menu was opened for; when that window
// or its channel has gone since, they do nothing and say so.
#include <cstdint>
#include <span>
#include <string>

#include "menus/AbsContext.h"

namespace kx {

// Label offsets that follow the situation when the entry is built or reset.
inline constexpr int kOffsetFftReplay = -2;  // AbsContext::CheckFftReplay
inline constexpr int kOffsetTabState2 = -3;  // AbsContext::CheckTabState2
inline constexpr int kOffsetGroupTab = -4;   // AbsContext::CheckGroupTab
// The text shown when an entry's window or channel no longer exists.
inline constexpr int kTextMenuTargetGone = 2052;

struct WaveRowData {
    const char* name;
    int textId;  // 9 none
    int iconX;   // -1: no icon (icon flag 0)
    int iconY;
    int closeFlag;
    int level;
    int labelOffset;  // or kOffset…
    int subMenu;
    int heading;
    int fixedId;  // -1 none
    int rowHeight;
    int rowOffset;
    int faceX;  // an arrow's face, -1 none
    int faceY;
    int enabled;  // -1 the builder's
};

// The row of a class by name (every family's table); null for a name no table has.
const WaveRowData* FindWaveRow(const char* name);
// The families' tables, for the tests: time axis and scales, X-Y, FFT, cursors, status, channels.
std::span<const std::span<const WaveRowData>> WaveRowTables();
// Applies a row to an entry (its reset).
void ApplyWaveRow(AbsContext& entry, const WaveRowData& row);

}  // namespace kx

// An entry that is its row.
template <class Base>
class TWaveEntry : public Base {
public:
    TWaveEntry(AbsContext* parent, int enabled, const char* name) : m_row(kx::FindWaveRow(name)) {
        this->InitChild(parent, enabled);
        kx::ApplyWaveRow(*this, *m_row);
    }
    const char* ClassName() const override { return m_row->name; }
    void Reset() override { kx::ApplyWaveRow(*this, *m_row); }
    const kx::WaveRowData& Row() const { return *m_row; }
    int Window() const { return this->m_activeWindow; }

protected:
    const kx::WaveRowData* m_row;
};

// The facts of the window an entry is for: false (nothing to do) when the menu was opened without
// a window; false and a message when that window or its tab has gone since.
bool WaveTarget(const AbsContext& entry, int window, kx::WaveFacts& out);
// Says that the entry's window or channel no longer exists.
void ReportTargetGone();

using CWaveListEntry = TWaveEntry<AbsContextContext>;
using CWavePanel = TWaveEntry<AbsContextLRUD>;
// The panel members: text rows, picture cells, two- and four-way arrows.
class CContextButton : public TWaveEntry<AbsContextLRUD> {
public:
    using TWaveEntry::TWaveEntry;
    // "X : <division> / DIV (<scale> / DIV )" of the X-Y pen's axis (1 X, 0 Y); empty without one.
    static std::wstring FormatRangeText(int axis);
};
class CLRUDIcon : public TWaveEntry<AbsContextLRUD> {
public:
    using TWaveEntry::TWaveEntry;
};
class CLRUD2Button : public TWaveEntry<AbsContextLRUD> {
public:
    using TWaveEntry::TWaveEntry;
};
class CLRUD4Button : public TWaveEntry<AbsContextLRUD> {
public:
    using TWaveEntry::TWaveEntry;
};

#define KX_WAVE_CTOR(Name, Base) \
    Name(AbsContext* parent, int enabled) : Base(parent, enabled, #Name) {}
// A leaf: its row and its Execute.
#define KX_WAVE_LEAF(Name, Base) \
    class Name : public Base {   \
    public:                      \
        KX_WAVE_CTOR(Name, Base) \
        int Execute() override;  \
    };
// A leaf whose reset reads the program's state.
#define KX_WAVE_LEAF_RESET(Name, Base)                                                    \
    class Name : public Base {                                                            \
    public:                                                                               \
        Name(AbsContext* parent, int enabled) : Base(parent, enabled, #Name) { Reset(); } \
        void Reset() override;                                                            \
        int Execute() override;                                                           \
    };
// A row that only shows (a caption or a picture cell).
#define KX_WAVE_ROW(Name, Base)              \
    class Name : public Base {               \
    public:                                  \
        KX_WAVE_CTOR(Name, Base)             \
        int Execute() override { return 1; } \
    };
// A container: its row and its children.
#define KX_WAVE_MENU(Name, Base)       \
    class Name : public Base {         \
    public:                            \
        KX_WAVE_CTOR(Name, Base)       \
        void BuildChildren() override; \
    };

// ---- time axis, span, stretch, sort, wave type, Y-T start/stop
KX_WAVE_LEAF(CTimeDivDown, CWaveListEntry)
KX_WAVE_LEAF(CTimeDivUp, CWaveListEntry)
KX_WAVE_LEAF(CTimeDivAll, CWaveListEntry)
KX_WAVE_LEAF(CTimeDivDownTimeLine, CWaveListEntry)
KX_WAVE_LEAF(CTimeDivUpTimeLine, CWaveListEntry)
KX_WAVE_LEAF(CTimeDivAllTimeLine, CWaveListEntry)
KX_WAVE_LEAF(CWaveSortAll, CWaveListEntry)
KX_WAVE_LEAF(CWaveSortScreenAve, CWaveListEntry)
KX_WAVE_LEAF(CWaveSortFullAve, CWaveListEntry)
KX_WAVE_LEAF(CWaveChangeYT, CWaveListEntry)
KX_WAVE_LEAF(CWaveChangeXY, CWaveListEntry)
KX_WAVE_LEAF(CWaveChangeFFT, CWaveListEntry)
class CYTWaveStartStop : public CWaveListEntry {
public:
    CYTWaveStartStop(AbsContext* parent, int enabled) : CWaveListEntry(parent, enabled, "CYTWaveStartStop") {
        CYTWaveStartStop::Reset();
    }
    void Reset() override;
    int Execute() override;
    int ShownState() const { return m_shown; }

private:
    int m_shown = 0;
};
KX_WAVE_MENU(CWaveSort, CWaveListEntry)
KX_WAVE_MENU(CWaveChange, CWaveListEntry)
KX_WAVE_MENU(CSpanControl, CWavePanel)
KX_WAVE_MENU(CWaveDataControl, CWavePanel)
KX_WAVE_ROW(CSpanText, CContextButton)
KX_WAVE_ROW(CPositionText, CContextButton)
KX_WAVE_ROW(CStretchText, CContextButton)
KX_WAVE_ROW(CStretchPosText, CContextButton)
KX_WAVE_LEAF(CSpanAdjust, CContextButton)
KX_WAVE_LEAF(CSpanReset, CContextButton)
KX_WAVE_ROW(CSpanIcon, CLRUDIcon)
KX_WAVE_ROW(CPosIcon, CLRUDIcon)
KX_WAVE_ROW(CStretchIcon, CLRUDIcon)
KX_WAVE_ROW(CStretchPosIcon, CLRUDIcon)
KX_WAVE_LEAF(CSpanUp, CLRUD2Button)
KX_WAVE_LEAF(CSpanDown, CLRUD2Button)
KX_WAVE_LEAF(CSpanMoveUp, CLRUD2Button)
KX_WAVE_LEAF(CSpanMoveDown, CLRUD2Button)
KX_WAVE_LEAF(CStretchUp, CLRUD2Button)
KX_WAVE_LEAF(CStretchDown, CLRUD2Button)
KX_WAVE_LEAF(CStrechPosUp, CLRUD2Button)
KX_WAVE_LEAF(CStrechPosdown, CLRUD2Button)

// ---- X-Y
class CXYRangeSpan : public CWavePanel {
public:
    KX_WAVE_CTOR(CXYRangeSpan, CWavePanel)
    void BuildChildren() override;
    void Refresh() override;
};
class CXYWavePosition : public CWavePanel {
public:
    KX_WAVE_CTOR(CXYWavePosition, CWavePanel)
    void BuildChildren() override;
};
KX_WAVE_ROW(CRangeSpanText, CContextButton)
class CXRangeText : public CContextButton {
public:
    CXRangeText(AbsContext* parent, int enabled) : CContextButton(parent, enabled, "CXRangeText") { Reset(); }
    void Reset() override;
    void Refresh() override { Reset(); }
    int Execute() override { return 1; }
};
class CYRangeText : public CContextButton {
public:
    CYRangeText(AbsContext* parent, int enabled) : CContextButton(parent, enabled, "CYRangeText") { Reset(); }
    void Reset() override;
    void Refresh() override { Reset(); }
    int Execute() override { return 1; }
};
KX_WAVE_LEAF(CXYPositionReset, CContextButton)
KX_WAVE_LEAF(CXRangeSpanUp, CLRUD4Button)
KX_WAVE_LEAF(CXRangeSpanDown, CLRUD4Button)
KX_WAVE_LEAF(CYRangeSpanUp, CLRUD4Button)
KX_WAVE_LEAF(CYRangeSpanDown, CLRUD4Button)
KX_WAVE_LEAF(CXPositionUp, CLRUD4Button)
KX_WAVE_LEAF(CXPositionDown, CLRUD4Button)
KX_WAVE_LEAF(CYPositionUp, CLRUD4Button)
KX_WAVE_LEAF(CYPositionDown, CLRUD4Button)
KX_WAVE_LEAF(CXYVernie, CWaveListEntry)
class CXYPen : public CWaveListEntry {
public:
    KX_WAVE_CTOR(CXYPen, CWaveListEntry)
    void BuildChildren() override;
    // The check mark follows the pen state while the list stays open.
    void RefreshChildren();
};
KX_WAVE_LEAF_RESET(CXYPenUp, CWaveListEntry)
KX_WAVE_LEAF_RESET(CXYPenDown, CWaveListEntry)
KX_WAVE_MENU(COrigAdjust, CWaveListEntry)
KX_WAVE_LEAF(CAutoZeroLeft, CWaveListEntry)
KX_WAVE_LEAF(CAutoZeroCenter, CWaveListEntry)

// ---- FFT
KX_WAVE_LEAF(CFFTReset, CWaveListEntry)
KX_WAVE_LEAF(CBetweenCursorsUp, CWaveListEntry)
KX_WAVE_LEAF(CBetweenCursorsDown, CWaveListEntry)
class CFFTWaveStartStop : public CWaveListEntry {
public:
    CFFTWaveStartStop(AbsContext* parent, int enabled)
        : CWaveListEntry(parent, enabled, "CFFTWaveStartStop") {
        CFFTWaveStartStop::Reset();
    }
    void Reset() override;
    int Execute() override;
    int ShownState() const { return m_shown; }

private:
    int m_shown = 0;
};
KX_WAVE_ROW(CFFTPeakText, CWaveListEntry)
KX_WAVE_MENU(CFFTSpan, CWavePanel)
KX_WAVE_MENU(CFFTPosition, CWavePanel)
class CFFTPeakFiletr : public CWavePanel {
public:
    KX_WAVE_CTOR(CFFTPeakFiletr, CWavePanel)
    // The pad outlives the menu: it is hidden when the menu closes too, not only when another
    // sub-menu opens.
    ~CFFTPeakFiletr() override;
    void BuildChildren() override;
    void ShowAt(int x, int y) override;
    void CloseSubMenus() override;

private:
    bool m_padShown = false;
};
KX_WAVE_LEAF(CFFTYSpanUp, CLRUD4Button)
KX_WAVE_LEAF(CFFTYSpanDown, CLRUD4Button)
KX_WAVE_LEAF(CFFTXSpanUp, CLRUD4Button)
KX_WAVE_LEAF(CFFTXSpanDown, CLRUD4Button)
KX_WAVE_LEAF(CFFTYPosUp, CLRUD4Button)
KX_WAVE_LEAF(CFFTYPosDown, CLRUD4Button)
KX_WAVE_LEAF(CFFTXPosLeft, CLRUD4Button)
KX_WAVE_LEAF(CFFTXPosRight, CLRUD4Button)

// ---- cursors, events, moves
KX_WAVE_LEAF(CEventNext, CWaveListEntry)
KX_WAVE_LEAF(CEventBack, CWaveListEntry)
KX_WAVE_LEAF(CCallA, CWaveListEntry)
KX_WAVE_LEAF(CCallB, CWaveListEntry)
KX_WAVE_LEAF(CCallAB, CWaveListEntry)
KX_WAVE_LEAF(CMoveA, CWaveListEntry)
KX_WAVE_LEAF(CMoveB, CWaveListEntry)
KX_WAVE_LEAF(CMoveTrigger, CWaveListEntry)
KX_WAVE_LEAF(CMoveCenter, CWaveListEntry)
KX_WAVE_LEAF(CMoveStart, CWaveListEntry)
KX_WAVE_LEAF(CMoveEnd, CWaveListEntry)
KX_WAVE_LEAF(CMoveMax, CWaveListEntry)
KX_WAVE_LEAF(CMoveMin, CWaveListEntry)
KX_WAVE_LEAF_RESET(CCursorSync, CWaveListEntry)
KX_WAVE_LEAF(CDataSearch, CWaveListEntry)
KX_WAVE_MENU(CMove, CWaveListEntry)
KX_WAVE_MENU(CMoveRClick, CWaveListEntry)
KX_WAVE_MENU(CMoveRClickDs, CWaveListEntry)
KX_WAVE_MENU(CTabCursorLink, CWaveListEntry)
KX_WAVE_LEAF_RESET(CTabCursorLinkOff, CWaveListEntry)
KX_WAVE_LEAF_RESET(CTabCursorLinkBegin, CWaveListEntry)
KX_WAVE_LEAF_RESET(CTabCursorLinkPosition, CWaveListEntry)

// ---- time axis labels, counters, alarm (the comment entry is CComment, MenuEntries.h)
KX_WAVE_LEAF(CTimeAbsolute, CWaveListEntry)
KX_WAVE_LEAF(CTimeRelative, CWaveListEntry)
KX_WAVE_LEAF(CPointScale, CWaveListEntry)
KX_WAVE_MENU(CChangeTimeScale, CWaveListEntry)
KX_WAVE_LEAF(CClearReConnectCount, CWaveListEntry)
KX_WAVE_LEAF(CClearReTryCount, CWaveListEntry)
KX_WAVE_LEAF(CClearBreakCount, CWaveListEntry)
KX_WAVE_LEAF(CAlarmClear, CWaveListEntry)

// ---- channels
KX_WAVE_LEAF(CAllChSelect, CWaveListEntry)
KX_WAVE_LEAF(CEffectiveCh, CWaveListEntry)
KX_WAVE_LEAF(CInvalidCh, CWaveListEntry)
KX_WAVE_LEAF(CAlarm, CWaveListEntry)
KX_WAVE_LEAF(CFilterReset, CWaveListEntry)
KX_WAVE_LEAF(CDispDigital, CWaveListEntry)
KX_WAVE_LEAF(CDispDigitalWave, CWaveListEntry)
KX_WAVE_LEAF(CDispCalc, CWaveListEntry)
KX_WAVE_LEAF(CDispForcusDigital, CWaveListEntry)
class CLinesFive : public CWaveListEntry {
public:
    CLinesFive(AbsContext* parent, int enabled) : CWaveListEntry(parent, enabled, "CLinesFive") { Reset(); }
    void Reset() override;
    int Execute() override;
    int SetListLines(int value);

protected:
    CLinesFive(AbsContext* parent, int enabled, const char* name) : CWaveListEntry(parent, enabled, name) {}
    virtual int Lines() const { return 5; }
};
class CLinesTen : public CLinesFive {
public:
    CLinesTen(AbsContext* parent, int enabled) : CLinesFive(parent, enabled, "CLinesTen") { Reset(); }

protected:
    int Lines() const override { return 10; }
};
KX_WAVE_LEAF(CChMainCopy, CWaveListEntry)
KX_WAVE_LEAF(CChRLCopy, CWaveListEntry)
KX_WAVE_LEAF(CChULCopy, CWaveListEntry)
KX_WAVE_LEAF(CChDelete, CWaveListEntry)
KX_WAVE_LEAF(CChCalc, CWaveListEntry)
KX_WAVE_MENU(CChSetting, CWaveListEntry)
KX_WAVE_MENU(CMonitorDispChange, CWaveListEntry)
KX_WAVE_MENU(CNumberOfLinesChange, CWaveListEntry)
class CCreateTab : public CWaveListEntry {
public:
    CCreateTab(AbsContext* parent, int enabled) : CWaveListEntry(parent, enabled, "CCreateTab") { Reset(); }
    void Reset() override;
    void BuildChildren() override;

protected:
    CCreateTab(AbsContext* parent, int enabled, const char* name) : CWaveListEntry(parent, enabled, name) {}
};
class CCreateTabR : public CCreateTab {
public:
    CCreateTabR(AbsContext* parent, int enabled) : CCreateTab(parent, enabled, "CCreateTabR") { Reset(); }
};

#undef KX_WAVE_LEAF
#undef KX_WAVE_LEAF_RESET
#undef KX_WAVE_ROW
#undef KX_WAVE_MENU
#undef KX_WAVE_CTOR
