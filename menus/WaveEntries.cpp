// The waveform-area entries: one table per family and each class's Execute.
#include "menus/WaveEntries.h"

#include <array>
#include <cstring>

#include "platform/AppMessages.h"

namespace kx {
namespace {

// Holds the look of the waveform-area menu entries as constant rows and carries out what an entry
// does once it is chosen. ApplyWaveRow copies a row, which FindWaveRow looks up by name, onto an
// entry; a container's BuildChildren then adds the entries below it. Choosing an entry runs its
// Execute, which as a rule checks the window through WaveTarget, takes a new snapshot of its facts
// and passes the change on to the menu host. Execute returns 1 whether it acted or found nothing
// to act on, so the result does not tell the two apart. The start/stop entries also keep the state
// read in Reset, and their Execute acts on that kept state. In a row, kNone marks a column that is
// not set.
constexpr int kNone = -1;

// A list entry with an icon (icon flag 1, label offset 30).
constexpr WaveRowData List(const char* n, int text, int x, int y, int close, int level) {
    // The values are positional and must follow the field order of WaveRowData: name, text, icon x
    // and y, close flag, level, label offset, sub-menu flag, heading flag, fixed id, row height,
    // row offset, face x and y, enabled. A value put one place off would still compile, because
    // nearly all columns are integers.
    return {n, text, x, y, close, level, 30, 0, 0, kNone, 24, 0, kNone, kNone, kNone};
}
// A list entry with no icon.
constexpr WaveRowData Plain(const char* n, int text, int close, int level) {
    // The label offset stays 30 although there is no icon, so the text lines up with that of the
    // rows that have one.
    return {n, text, kNone, kNone, close, level, 30, 0, 0, kNone, 24, 0, kNone, kNone, kNone};
}
// A channel entry: its icon cell on the entry-icon strip.
constexpr WaveRowData Cell(const char* n, int text, int dx, int dy) {
    // The offsets count from the origin of the strip, so CAllChSelect with 128, 64 lies at
    // kEntryIconOriginX + 128, kEntryIconOriginY + 64. Close flag 1 and level 2 are fixed here, so
    // a channel entry that must stay open or sit deeper cannot use this helper.
    return List(n, text, kEntryIconOriginX + dx, kEntryIconOriginY + dy, 1, 2);
}
// A container or a stepper panel (sub-menu flag 1, icon flag 0).
constexpr WaveRowData Menu(const char* n, int text, int level, int offset) {
    // Close flag 0 keeps the menu open when the container is chosen, which its children need in
    // order to appear. The offset is either a plain number such as 30 or one of the kOffset
    // markers that ApplyWaveRow replaces.
    return {n, text, kNone, kNone, 0, level, offset, 1, 0, kNone, 24, 0, kNone, kNone, kNone};
}
// A panel caption (heading flag 1); height 24 unless given.
constexpr WaveRowData Caption(const char* n, int text, int level, int height = 24) {
    // The heading flag makes CPopupMenuRun::Choose return before it runs anything, so a caption
    // needs no command of its own.
    return {n, text, kNone, kNone, 0, level, 0, 0, 1, kNone, height, 0, kNone, kNone, kNone};
}
// A panel's picture cell: inert, fixed id 76..79.
constexpr WaveRowData Picture(const char* n, int id, int level) {
    // The last value, 0, is the enabled column, and this is the one helper that sets it; rows from
    // the other helpers leave the entry's enabled state as it was. The 30 before the two empty
    // face columns is the row offset.
    return {n, 9, kNone, kNone, 0, level, 0, 1, 0, id, 24, 30, kNone, kNone, 0};
}
// A panel's arrow: fixed id 70..75, its face, the panel stays open.
constexpr WaveRowData Arrow(const char* n, int id, int height, int fx, int fy, int level) {
    // The face point goes into its own columns and the icon columns stay kNone, so ApplyWaveRow
    // clears the icon flag and sets the face image instead. With close flag 0 an arrow can be
    // pressed again and again without opening the panel anew.
    return {n, 9, kNone, kNone, 0, level, 0, 0, 0, id, height, 0, fx, fy, kNone};
}
// A panel's command row with an icon.
constexpr WaveRowData Command(const char* n, int text, int x, int y, int level) {
    // Gives the same row as List with close flag 0; the separate name only shows that the row
    // belongs to a panel.
    return {n, text, x, y, 0, level, 30, 0, 0, kNone, 24, 0, kNone, kNone, kNone};
}

// clang-format off
// Time axis, span and stretch panels, sort, wave type, Y-T start/stop.
constexpr WaveRowData kStepperRows[] = {
    List("CTimeDivDown",            82, 1936, 336, 0, 2),
    List("CTimeDivUp",              81, 1952, 336, 0, 2),
    List("CTimeDivAll",             56, 1968, 336, 0, 2),
    List("CTimeDivDownTimeLine",    85, 1936, 336, 0, 2),
    List("CTimeDivUpTimeLine",      84, 1952, 336, 0, 2),
    List("CTimeDivAllTimeLine",     86, 1968, 336, 0, 2),
    List("CYTWaveStartStop",      1609, 1824, 352, 1, 2),
    Menu("CSpanControl",           226, 2, 30),
    Menu("CWaveDataControl",       101, 2, 30),
    Menu("CWaveSort",              105, 2, 30),
    Menu("CWaveChange",             48, 2, kOffsetFftReplay),
    List("CWaveSortAll",          1606, 1776, 352, 0, 3),
    List("CWaveSortScreenAve",    1607, 1792, 352, 0, 3),
    List("CWaveSortFullAve",      1608, 1808, 352, 0, 3),
    List("CWaveChangeYT",           57, 1840, 352, 1, 3),
    List("CWaveChangeXY",           58, 1856, 352, 1, 3),
    List("CWaveChangeFFT",          59, 1872, 352, 1, 3),
    Caption("CSpanText",          1709, 3),
    Picture("CSpanIcon",            76, 3),
    Arrow("CSpanDown",              71, 13, 1872, 432, 3),
    Arrow("CSpanUp",                70, 13, 1776, 432, 3),
    Caption("CPositionText",       185, 3),
    Picture("CPosIcon",             77, 3),
    Arrow("CSpanMoveDown",          75, 13,  816, 512, 3),
    Arrow("CSpanMoveUp",            74, 13,  720, 512, 3),
    Command("CSpanAdjust",         106, 1984, 336, 3),
    Command("CSpanReset",          107, 2000, 336, 3),
    Caption("CStretchText",       1710, 3),
    Picture("CStretchIcon",         78, 3),
    Arrow("CStretchDown",           71, 13, 1872, 432, 3),
    Arrow("CStretchUp",             70, 13, 1776, 432, 3),
    Caption("CStretchPosText",    1711, 3),
    Picture("CStretchPosIcon",      79, 3),
    Arrow("CStrechPosUp",           74, 13,  720, 512, 3),
    Arrow("CStrechPosdown",         75, 13,  816, 512, 3),
};
// X-Y.
constexpr WaveRowData kXyRows[] = {
    Menu("CXYRangeSpan",          1852, 2, 30),
    Menu("CXYWavePosition",        185, 2, kOffsetFftReplay),
    List("CXYVernie",             1853, 1920, 400, 1, 2),
    Menu("CXYPen",                1854, 2, 30),
    Menu("COrigAdjust",           1860, 2, 30),
    List("CXYPenUp",              1856, 1936, 400, 0, 2),
    List("CXYPenDown",            1855, 1936, 400, 0, 2),
    List("CAutoZeroLeft",         1693, 1904, 352, 1, 3),
    List("CAutoZeroCenter",       1694, 1888, 352, 1, 3),
    Caption("CRangeSpanText",     1852, 3),
    Arrow("CXRangeSpanUp",          72, 9, 2032, 432, 3),
    Arrow("CXRangeSpanDown",        73, 9, 1968, 432, 3),
    Arrow("CYRangeSpanUp",          70, 9, 1776, 432, 3),
    Arrow("CYRangeSpanDown",        71, 9, 1872, 432, 3),
    Caption("CXRangeText",           9, 3),
    Caption("CYRangeText",           9, 3),
    Arrow("CXPositionUp",           72, 9,  976, 512, 3),
    Arrow("CXPositionDown",         73, 9,  912, 512, 3),
    Arrow("CYPositionUp",           70, 9,  720, 512, 3),
    Arrow("CYPositionDown",         71, 9,  816, 512, 3),
    Command("CXYPositionReset",   1864, 2000, 336, 3),
};
// FFT.
constexpr WaveRowData kFftRows[] = {
    List("CFFTReset",              183, 2000, 336, 1, 2),
    List("CBetweenCursorsUp",     1611, 1920, 352, 1, 2),
    List("CBetweenCursorsDown",   1612, 1936, 352, 1, 2),
    List("CFFTWaveStartStop",     1609, 1824, 352, 1, 2),
    Caption("CFFTPeakText",       1708, 2, 100),
    Menu("CFFTSpan",               226, 2, kOffsetFftReplay),
    Menu("CFFTPosition",           185, 2, kOffsetFftReplay),
    Menu("CFFTPeakFiletr",        1708, 2, kOffsetFftReplay),
    Arrow("CFFTYSpanUp",            70, 9, 1776, 432, 2),
    Arrow("CFFTYSpanDown",          71, 9, 1872, 432, 2),
    Arrow("CFFTXSpanUp",            72, 9, 2032, 432, 2),
    Arrow("CFFTXSpanDown",          73, 9, 1968, 432, 2),
    Arrow("CFFTYPosUp",             70, 9,  720, 512, 2),
    Arrow("CFFTYPosDown",           71, 9,  816, 512, 2),
    Arrow("CFFTXPosLeft",           73, 9,  912, 512, 2),
    Arrow("CFFTXPosRight",          72, 9,  976, 512, 2),
};
// Cursors, events and moves.
constexpr WaveRowData kCursorRows[] = {
    List("CEventNext",            1929, 2000, 400, 0, 3),
    List("CEventBack",            1930, 1984, 400, 0, 3),
    List("CCallA",                 117, 1952, 352, 1, 2),
    List("CCallB",                 118, 1968, 352, 1, 2),
    List("CCallAB",               2033, 2016, 368, 1, 2),
    List("CMoveA",                 119, 1984, 352, 1, 3),
    List("CMoveB",                 120, 2000, 352, 1, 3),
    List("CMoveTrigger",           121, 1776, 368, 1, 3),
    List("CMoveCenter",            122, 1792, 368, 1, 3),
    List("CMoveStart",             123, 1808, 368, 1, 3),
    List("CMoveEnd",               124, 1824, 368, 1, 3),
    List("CMoveMax",               125, 1840, 368, 1, 3),
    List("CMoveMin",               126, 1856, 368, 1, 3),
    List("CCursorSync",           1867, 1872, 368, 1, 2),
    List("CDataSearch",            129, 1888, 368, 1, 2),
    Menu("CMove",                 1756, 2, 30),
    Menu("CMoveRClick",           1756, 2, 30),
    Menu("CMoveRClickDs",         1756, 2, 30),
    Menu("CTabCursorLink",        1955, 2, 30),
    List("CTabCursorLinkOff",      390, 1936, 368, 1, 3),
    List("CTabCursorLinkBegin",   1933, 1936, 368, 1, 3),
    List("CTabCursorLinkPosition",1934, 1936, 368, 1, 3),
};
// Time-axis labels, counters and the alarm.
constexpr WaveRowData kStatusRows[] = {
    List("CTimeAbsolute",           20, 1776, 400, 1, 2),
    List("CTimeRelative",           21, 1792, 400, 1, 2),
    List("CPointScale",             22, 1808, 400, 1, 2),
    Menu("CChangeTimeScale",       102, 2, 30),
    Plain("CClearReConnectCount", 1701, 1, 2),
    Plain("CClearReTryCount",     1702, 1, 2),
    Plain("CClearBreakCount",     1703, 1, 2),
    List("CAlarmClear",             50, 1792, 384, 1, 2),
};
// Channels (icon cells on the entry-icon strip).
constexpr WaveRowData kChannelRows[] = {
    Cell("CAllChSelect",          1583, 128,  64),
    Cell("CEffectiveCh",          1585, 144,  64),
    Cell("CInvalidCh",            1586, 160,  64),
    Cell("CAlarm",                1587, 176,  64),
    Cell("CFilterReset",          1588, 192,  64),
    Cell("CDispDigital",          1848,  96,  96),
    Cell("CDispDigitalWave",      2051, 240,  80),
    Cell("CDispCalc",             1849, 112,  96),
    Cell("CDispForcusDigital",    1850, 128,  96),
    Cell("CLinesFive",               9,  32,  80),
    Cell("CLinesTen",                9,  32,  80),
    Cell("CChMainCopy",           1590, 208,  64),
    Cell("CChRLCopy",             1591, 224,  64),
    Cell("CChULCopy",             1592,   0,  80),
    Cell("CChDelete",             1593, 224,  80),
    Cell("CChCalc",               1847,  80,  96),
    Menu("CChSetting",            1690, 2, 30),
    Menu("CMonitorDispChange",      33, 2, kOffsetTabState2),
    Menu("CNumberOfLinesChange",  2035, 2, kOffsetTabState2),
    Menu("CCreateTab",            1774, 2, 30),
    Menu("CCreateTabR",           1774, 2, kOffsetGroupTab),
};
// clang-format on

constexpr std::array<std::span<const WaveRowData>, 6> kTables{
    {kStepperRows, kXyRows, kFftRows, kCursorRows, kStatusRows, kChannelRows}};

}  // namespace

// Searches the tables one after the other and returns the first row whose name matches exactly,
// case included. The name must not be null, since strcmp reads it. The pointer refers to constant
// static data, so it stays valid and must not be freed; an unknown name gives nullptr, which the
// caller has to check.
const WaveRowData* FindWaveRow(const char* name) {
    for (std::span<const WaveRowData> table : kTables)
        for (const WaveRowData& row : table)
            if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

// The span views the static table list and copies nothing, so it can be kept for as long as the
// program runs.
std::span<const std::span<const WaveRowData>> WaveRowTables() {
    return kTables;
}

// Copies each column of the row into the entry. Columns holding kNone are skipped, except that a
// missing icon clears the icon flag, so what the entry held before survives for the fixed id, the
// face and the enabled state.
void ApplyWaveRow(AbsContext& e, const WaveRowData& r) {
    e.SetMenuLevel(r.level);
    e.SetLabelById(r.textId);
    // CPopupMenuRun::Choose reads this flag before it runs the command: with 1 it hides the
    // pop-ups first and deletes the tree afterwards, with 0 the menu stays up.
    e.SetCloseFlag(r.closeFlag);
    e.SetSubMenu(r.subMenu);
    e.SetHeading(r.heading);
    // Only the x column is tested, so a row without an icon needs kNone there, and a row with one
    // must give both coordinates.
    if (r.iconX == kNone) {
        e.SetIconFlag(0);
    } else {
        e.SetIconFlag(1);
        e.SetIconImagePoint(r.iconX, r.iconY);
    }
    // The three kOffset values are markers, not distances. Each is exchanged for the result of the
    // entry's own check at the moment the row is applied, so the label position follows the state
    // at that time and not the state when the table was written.
    int offset = r.labelOffset;
    if (offset == kOffsetFftReplay) offset = e.CheckFftReplay();
    if (offset == kOffsetTabState2) offset = e.CheckTabState2();
    if (offset == kOffsetGroupTab) offset = e.CheckGroupTab();
    e.SetLabelOffset(offset);
    // Rows with a fixed id are the arrows and pictures, 70 to 79. Some of these ids occur in
    // several panels, for example 70 in CSpanUp, CStretchUp and CFFTYSpanUp, so such an id is
    // unique only within its own panel.
    if (r.fixedId != kNone) e.SetFixedId(r.fixedId);
    e.SetRowLayout(r.rowHeight, r.rowOffset);
    if (r.faceX != kNone) e.SetFaceImagePoint(r.faceX, r.faceY);
    if (r.enabled != kNone) e.SetEnabled(r.enabled);
}

}  // namespace kx

// ================================================================ the target of an entry

void ReportTargetGone() {
    // The message is posted to the view with the text id as its first parameter. Without a host
    // nothing is reported.
    if (kx::IMenuHost* host = kx::GetMenuEnvironment().host)
        host->PostViewMessage(
            kx::WM_APP_SHOW_TEXT_MESSAGE, static_cast<uintptr_t>(kx::kTextMenuTargetGone), 0);
}

// Decides whether a command may act on a window. A missing host or a window outside 0 to 3 fails
// silently, while a window in range whose facts say it does not exist, or that has no tab, also
// tells the user. True therefore means that the host is not null, out is filled in and out.tab is
// 0 or more; other fields such as memberSlot may still be negative and need their own test.
bool WaveTarget(const AbsContext&, int window, kx::WaveFacts& out) {
    kx::IMenuHost* host = kx::GetMenuEnvironment().host;
    if (host == nullptr || window < 0 || window > 3) return false;  // opened without a window
    // The facts are read when the command runs and not when the menu opened, because the window or
    // its tab can go away while the menu is on screen.
    out = host->GetWaveFacts(window);
    if (out.exists == 0 || out.tab < 0) {
        ReportTargetGone();
        return false;
    }
    return true;
}

namespace {
kx::IMenuHost* HostOf() {
    return kx::GetMenuEnvironment().host;
}
}  // namespace

// The entry's window and its facts, or return: nothing to act on.
#define KX_TARGET(value)                                    \
    kx::WaveFacts target;                                   \
    if (!WaveTarget(*this, Window(), target)) return value; \
    kx::IMenuHost& host = *HostOf()
// The host alone (entries that pass no window).
#define KX_HOST(value)                    \
    kx::IMenuHost* hostPtr = HostOf();    \
    if (hostPtr == nullptr) return value; \
    kx::IMenuHost& host = *hostPtr

// ================================================================ time axis and scales

int CTimeDivDown::Execute() {
    // Declares `target` and `host` for the rest of the body, or returns 1 when WaveTarget refuses.
    // The macro dereferences the host without a test of its own; it relies on WaveTarget having
    // returned false for a null one.
    KX_TARGET(1);
    // The third argument is the direction, 1 for the Down entries and 0 for the Up entries. The
    // first is 0 here and 1 in the two TimeLine variants, which otherwise make the same call.
    host.ChangeTimeDiv(0, 0, 1, target.window, -1);
    return 1;
}
int CTimeDivUp::Execute() {
    KX_TARGET(1);
    host.ChangeTimeDiv(0, 0, 0, target.window, -1);
    return 1;
}
int CTimeDivDownTimeLine::Execute() {
    KX_TARGET(1);
    host.ChangeTimeDiv(1, 0, 1, target.window, -1);
    return 1;
}
int CTimeDivUpTimeLine::Execute() {
    KX_TARGET(1);
    host.ChangeTimeDiv(1, 0, 0, target.window, -1);
    return 1;
}
namespace {
// Shared by the two "all" entries, which differ only in area (0 or 1). It needs a selected member
// and a known data end; a negative value in either leaves the scale as it is, without a message. A
// dataEnd of 0 still counts as known.
int TimeDivAll(kx::IMenuHost& host, const kx::WaveFacts& target, int area) {
    if (target.selectedMember < 0 || target.dataEnd < 0) return 1;
    host.SetTimeDivAll(area, 0, target.dataEnd, target.window);
    return 1;
}
}  // namespace
int CTimeDivAll::Execute() {
    KX_TARGET(1);
    return TimeDivAll(host, target, 0);
}
int CTimeDivAllTimeLine::Execute() {
    KX_TARGET(1);
    return TimeDivAll(host, target, 1);
}

namespace {
// The sort is set for one window and tab, but a redraw is requested for all four windows, 0 to 3.
// The modes passed in are 4, 5 and 6, in the order of the three entries below.
int WaveSort(kx::IMenuHost& host, const kx::WaveFacts& target, int mode) {
    host.SetWaveSort(mode, target.window, target.tab);
    for (int w = 0; w < 4; ++w) host.RequestWindowRedraw(1, w);
    return 1;
}
}  // namespace
int CWaveSortAll::Execute() {
    KX_TARGET(1);
    return WaveSort(host, target, 4);
}
int CWaveSortScreenAve::Execute() {
    KX_TARGET(1);
    return WaveSort(host, target, 5);
}
int CWaveSortFullAve::Execute() {
    KX_TARGET(1);
    return WaveSort(host, target, 6);
}
int CWaveChangeYT::Execute() {
    KX_TARGET(1);
    host.ChangeWaveType(1, 1, target.window, target.tab);
    return 1;
}
int CWaveChangeXY::Execute() {
    KX_TARGET(1);
    host.ChangeWaveType(2, 1, target.window, target.tab);
    return 1;
}
int CWaveChangeFFT::Execute() {
    KX_TARGET(1);
    host.ChangeWaveType(3, 1, target.window, target.tab);
    return 1;
}

namespace {
// The window a start/stop entry reads: its origin window, else the active window.
kx::WaveFacts ShownWindow(int origin, int active) {
    kx::IMenuHost* host = HostOf();
    if (host == nullptr) return {};
    // The origin wins when it lies in 0 to 3, otherwise the active window is tried. Origin -1 with
    // active 2 reads window 2; origin 5 with active 7 leaves neither, and -1 goes to the host.
    const int w = origin >= 0 && origin <= 3 ? origin : active;
    return host->GetWaveFacts(w >= 0 && w <= 3 ? w : -1);
}
}  // namespace

// The base Reset runs first and the label is replaced after it. When the window has no usable
// facts the method returns early, so the base label and the previous m_shown remain. Otherwise
// label 1610 stands for a state of 1 and label 1609 for the rest.
void CYTWaveStartStop::Reset() {
    CWaveListEntry::Reset();
    const kx::WaveFacts f = ShownWindow(GetOriginWindow(), Window());
    if (f.exists == 0 || f.tab < 0) return;
    m_shown = f.waveType == 1 ? f.ytHold : f.fftHold;
    SetLabelById(m_shown == 1 ? 1610 : 1609);
}
int CYTWaveStartStop::Execute() {
    KX_TARGET(1);
    // The new state is the opposite of m_shown, the state the label was made from, and not of the
    // current one. The command thus does what the user read on the entry, even if the hold changed
    // while the menu was open.
    host.SetYtHold(target.window, m_shown != 1 ? 1 : 0);
    return 1;
}

// Each new row is handed over as a unique_ptr and gets this panel as its parent. The pictures pass
// 0 where the other rows pass 1. Nothing here removes earlier children, so the method counts on
// being called while the panel has none; CPopupMenuRun::Choose checks that with HasNoChildren.
void CSpanControl::BuildChildren() {
    AppendChild(std::make_unique<CSpanText>(this, 1));
    AppendChild(std::make_unique<CSpanIcon>(this, 0));
    AppendChild(std::make_unique<CSpanDown>(this, 1));
    AppendChild(std::make_unique<CSpanUp>(this, 1));
    AppendChild(std::make_unique<CPositionText>(this, 1));
    AppendChild(std::make_unique<CPosIcon>(this, 0));
    AppendChild(std::make_unique<CSpanMoveDown>(this, 1));
    AppendChild(std::make_unique<CSpanMoveUp>(this, 1));
    AppendChild(std::make_unique<CSpanAdjust>(this, 1));
    AppendChild(std::make_unique<CSpanReset>(this, 1));
}
// Reuses the arrow ids 70, 71, 74 and 75 of CSpanControl, with 78 and 79 for its pictures. Within
// this panel they are all different, which a new arrow would have to keep so that FindById can
// tell the rows apart.
void CWaveDataControl::BuildChildren() {
    AppendChild(std::make_unique<CStretchText>(this, 1));
    AppendChild(std::make_unique<CStretchIcon>(this, 0));
    AppendChild(std::make_unique<CStretchDown>(this, 1));
    AppendChild(std::make_unique<CStretchUp>(this, 1));
    AppendChild(std::make_unique<CStretchPosText>(this, 1));
    AppendChild(std::make_unique<CStretchPosIcon>(this, 0));
    AppendChild(std::make_unique<CStrechPosUp>(this, 1));
    AppendChild(std::make_unique<CStrechPosdown>(this, 1));
}
void CWaveSort::BuildChildren() {
    AppendChild(std::make_unique<CWaveSortAll>(this, 1));
    AppendChild(std::make_unique<CWaveSortScreenAve>(this, 1));
    AppendChild(std::make_unique<CWaveSortFullAve>(this, 1));
}
void CWaveChange::BuildChildren() {
    AppendChild(std::make_unique<CWaveChangeYT>(this, 1));
    AppendChild(std::make_unique<CWaveChangeXY>(this, 1));
    AppendChild(std::make_unique<CWaveChangeFFT>(this, 1));
}

// Defines an Execute that makes one host call. Call is pasted behind `host.`, so its arguments may
// use the `target` that KX_TARGET has just filled: CSpanUp becomes host.StepSpan(target.window, 3,
// 0). The commas inside Call do no harm because they stand within its own parentheses. Calls
// without a window argument still require a valid target.
#define KX_SCALE_STEP(Name, Call) \
    int Name::Execute() {         \
        KX_TARGET(1);             \
        host.Call;                \
        return 1;                 \
    }
// The direction flag of StepSpan turns round with the second argument: with 3, Down passes 1 and
// Up passes 0; with 2, Down passes 0 and Up passes 1. StepStretch uses a signed step instead, 40
// for Down and -40 for Up in both of its modes.
KX_SCALE_STEP(CSpanDown, StepSpan(target.window, 3, 1))
KX_SCALE_STEP(CSpanUp, StepSpan(target.window, 3, 0))
KX_SCALE_STEP(CSpanMoveDown, StepSpan(target.window, 2, 0))
KX_SCALE_STEP(CSpanMoveUp, StepSpan(target.window, 2, 1))
KX_SCALE_STEP(CStretchDown, StepStretch(target.window, 3, 40))
KX_SCALE_STEP(CStretchUp, StepStretch(target.window, 3, -40))
KX_SCALE_STEP(CStrechPosUp, StepStretch(target.window, 2, -40))
KX_SCALE_STEP(CStrechPosdown, StepStretch(target.window, 2, 40))
KX_SCALE_STEP(CSpanAdjust, SpanAdjust())
KX_SCALE_STEP(CSpanReset, ResetSpan())

// ================================================================ X-Y

std::wstring CContextButton::FormatRangeText(int axis) {
    // Builds a line such as "X : a / DIV (b / DIV )", where a comes from FormatDivisionValue and b
    // from FormatScaleValue. Axis 1 takes the X channel and kind, any other value those of Y.
    // Without a host, a slot, commands or a window with a tab the text is empty.
    kx::IMenuHost* host = HostOf();
    if (host == nullptr) return std::wstring();
    const kx::MenuFacts m = host->GetMenuFacts();
    const kx::WaveFacts f = host->GetWaveFacts(-1);
    if (m.slot < 0 || m.hasCommands == 0 || f.exists == 0 || f.tab < 0) return std::wstring();
    const int channel = axis == 1 ? f.xChannel : f.yChannel;
    const int kind = axis == 1 ? f.xKind : f.yKind;
    return std::wstring(axis == 1 ? L"X : " : L"Y : ") + host->FormatDivisionValue(channel, kind) +
           L" / DIV (" + host->FormatScaleValue(channel, kind) + L" / DIV )";
}
// The text is set after the base Reset so that it is the label that remains. The table row holds
// no real caption for this entry, and when the values cannot be read the label is empty.
void CXRangeText::Reset() {
    CContextButton::Reset();
    SetLabel(FormatRangeText(1));
}
void CYRangeText::Reset() {
    CContextButton::Reset();
    SetLabel(FormatRangeText(0));
}

void CXYRangeSpan::BuildChildren() {
    AppendChild(std::make_unique<CRangeSpanText>(this, 1));
    AppendChild(std::make_unique<CSpanIcon>(this, 0));
    AppendChild(std::make_unique<CXRangeSpanUp>(this, 1));
    AppendChild(std::make_unique<CXRangeSpanDown>(this, 1));
    AppendChild(std::make_unique<CYRangeSpanUp>(this, 1));
    AppendChild(std::make_unique<CYRangeSpanDown>(this, 1));
    AppendChild(std::make_unique<CXRangeText>(this, 1));
    AppendChild(std::make_unique<CYRangeText>(this, 1));
}
// Called by the range arrows after a step. The children are refreshed before the panel is shown
// again, so the two text rows can take up the new scale first.
void CXYRangeSpan::Refresh() {
    for (const auto& child : Children()) child->Refresh();
    Show(1);
}
void CXYWavePosition::BuildChildren() {
    AppendChild(std::make_unique<CPositionText>(this, 1));
    AppendChild(std::make_unique<CPosIcon>(this, 0));
    AppendChild(std::make_unique<CXPositionUp>(this, 1));
    AppendChild(std::make_unique<CXPositionDown>(this, 1));
    AppendChild(std::make_unique<CYPositionUp>(this, 1));
    AppendChild(std::make_unique<CYPositionDown>(this, 1));
    AppendChild(std::make_unique<CXYPositionReset>(this, 1));
}

// Works like KX_SCALE_STEP but refreshes the parent panel after the step, because CXYRangeSpan has
// rows that quote the range. The refresh must follow the host call, or those rows would read the
// old value. The position arrows have no such rows and use the simpler macro.
#define KX_XY_RANGE(Name, Axis, Up)                            \
    int Name::Execute() {                                      \
        KX_TARGET(1);                                          \
        host.XyStepRangeSpan(Axis, Up, target.window);         \
        if (AbsContext* panel = GetParent()) panel->Refresh(); \
        return 1;                                              \
    }
KX_XY_RANGE(CXRangeSpanUp, 1, 1)
KX_XY_RANGE(CXRangeSpanDown, 1, 0)
KX_XY_RANGE(CYRangeSpanUp, 0, 1)
KX_XY_RANGE(CYRangeSpanDown, 0, 0)
KX_SCALE_STEP(CXPositionUp, XyStepPosition(1, 1, target.window))
KX_SCALE_STEP(CXPositionDown, XyStepPosition(1, 0, target.window))
KX_SCALE_STEP(CYPositionUp, XyStepPosition(0, 1, target.window))
KX_SCALE_STEP(CYPositionDown, XyStepPosition(0, 0, target.window))
int CXYPositionReset::Execute() {
    KX_TARGET(1);
    host.XySetAxisPosition(0, target.window, -1, -1);
    host.XySetAxisPosition(0, target.window, -1, 2147483647);
    return 1;
}
int CXYVernie::Execute() {
    // Needs only the host, so the command also works when the menu was opened without a window,
    // and it reports no missing target.
    KX_HOST(1);
    host.OpenVernier();
    return 1;
}
void CXYPen::BuildChildren() {
    AppendChild(std::make_unique<CXYPenUp>(this, 1));
    AppendChild(std::make_unique<CXYPenDown>(this, 1));
}
// Resets each child in place and puts its id back afterwards. CPopupMenuRun::Choose finds entries
// by id, so an id changed by Reset would make the open rows impossible to choose. The entry whose
// command is running is one of these children; it is reset and not replaced, so it is still there
// when control returns to it.
void CXYPen::RefreshChildren() {
    for (const auto& child : Children()) {
        const int id = child->GetId();
        child->Reset();
        child->SetId(id);
    }
    Show(1);
}
namespace {
int PenState() {
    // Gives -1 when there is no host, which the two Reset methods below treat like a raised pen.
    kx::IMenuHost* host = HostOf();
    return host ? host->GetWaveFacts(-1).penDown : -1;
}
}  // namespace
// The icon marks the current pen state, so it is taken off the entry that does not apply. State 1
// clears it here and leaves it on CXYPenDown; states 0 and -1 leave it here and clear it there.
void CXYPenUp::Reset() {
    CWaveListEntry::Reset();
    if (PenState() == 1) SetIconFlag(0);
}
void CXYPenDown::Reset() {
    CWaveListEntry::Reset();
    const int pen = PenState();
    if (pen == 0 || pen == -1) SetIconFlag(0);
}
namespace {
// The pen is only set when there is a slot with both commands and settings, but the rows are
// refreshed either way. The refresh comes after SetPenDown so that the icons show the new state,
// and it is needed because both pen entries have close flag 0 and stay on screen. An entry under
// some other parent fails the cast and refreshes nothing.
int SetPen(AbsContext& entry, int down) {
    kx::IMenuHost* host = HostOf();
    if (host == nullptr) return 1;
    const kx::MenuFacts m = host->GetMenuFacts();
    if (m.slot >= 0 && m.hasCommands != 0 && m.hasSettings != 0) host->SetPenDown(down);
    if (auto* pen = dynamic_cast<CXYPen*>(entry.GetParent())) pen->RefreshChildren();
    return 1;
}
}  // namespace
int CXYPenUp::Execute() {
    return SetPen(*this, 0);
}
int CXYPenDown::Execute() {
    return SetPen(*this, 1);
}
void COrigAdjust::BuildChildren() {
    AppendChild(std::make_unique<CAutoZeroLeft>(this, 1));
    AppendChild(std::make_unique<CAutoZeroCenter>(this, 1));
}
// The first argument picks the place of the origin, 0 for left and 1 for centre.
KX_SCALE_STEP(CAutoZeroLeft, XySetOrigin(0, target.window, target.tab))
KX_SCALE_STEP(CAutoZeroCenter, XySetOrigin(1, target.window, target.tab))

// ================================================================ FFT

int CFFTReset::Execute() {
    KX_TARGET(1);
    host.RestartFftAnalysis();
    return 1;
}
namespace {
// The window is the one PrepareTargetWindow returns for the origin, not target.window, and a
// result outside 0 to 3 ends the command. The zoom is switched off first in both directions. To
// switch it on, the window is drawn once without zoom and only then is the zoom set, so dropping
// or moving DrawWindow would start it from the earlier drawing.
int ZoomBetweenCursors(kx::IMenuHost& host, int origin, int on) {
    const int w = host.PrepareTargetWindow(origin, 2);
    if (w < 0 || w > 3) return 1;
    host.SetZoomBetweenCursors(w, 0);
    if (on == 0) return 1;
    host.DrawWindow(w);
    host.SetZoomBetweenCursors(w, 1);
    return 1;
}
}  // namespace
int CBetweenCursorsUp::Execute() {
    KX_TARGET(1);
    return ZoomBetweenCursors(host, GetOriginWindow(), 1);
}
int CBetweenCursorsDown::Execute() {
    KX_TARGET(1);
    return ZoomBetweenCursors(host, GetOriginWindow(), 0);
}
// Follows the pattern of CYTWaveStartStop: base Reset first, then the label from the state read,
// and no change when the window has no usable facts.
void CFFTWaveStartStop::Reset() {
    CWaveListEntry::Reset();
    const kx::WaveFacts f = ShownWindow(GetOriginWindow(), Window());
    if (f.exists == 0 || f.tab < 0) return;
    m_shown = f.fftHold == 1 ? 1 : 0;
    SetLabelById(m_shown == 1 ? 1610 : 1609);
}
int CFFTWaveStartStop::Execute() {
    KX_TARGET(1);
    // Bit 0 is the menu's; other holders' bits stay.
    const int word = m_shown == 1 ? (target.fftHold & ~1) : (target.fftHold | 1);
    // With m_shown 0 a word of 2 becomes 3, so the other bit is kept; with m_shown 1 a word of 1
    // becomes 0. The direction comes from the state seen in Reset, but the bits come from the new
    // target, so a change made by another holder in the meantime is not overwritten.
    host.SetFftHoldWord(target.window, word);
    return 1;
}
void CFFTSpan::BuildChildren() {
    AppendChild(std::make_unique<CSpanText>(this, 1));
    AppendChild(std::make_unique<CSpanIcon>(this, 0));
    AppendChild(std::make_unique<CFFTYSpanUp>(this, 1));
    AppendChild(std::make_unique<CFFTYSpanDown>(this, 1));
    AppendChild(std::make_unique<CFFTXSpanUp>(this, 1));
    AppendChild(std::make_unique<CFFTXSpanDown>(this, 1));
}
void CFFTPosition::BuildChildren() {
    AppendChild(std::make_unique<CPositionText>(this, 1));
    AppendChild(std::make_unique<CPosIcon>(this, 0));
    AppendChild(std::make_unique<CFFTYPosUp>(this, 1));
    AppendChild(std::make_unique<CFFTYPosDown>(this, 1));
    AppendChild(std::make_unique<CFFTXPosLeft>(this, 1));
    AppendChild(std::make_unique<CFFTXPosRight>(this, 1));
}
void CFFTPeakFiletr::BuildChildren() {
    AppendChild(std::make_unique<CFFTPeakText>(this, 1));
}
// Takes the pad away when the menu tree is deleted while it is still up. The host draws the pad,
// so it would otherwise outlive the entry. m_padShown keeps an entry that never opened the pad
// from hiding one.
CFFTPeakFiletr::~CFFTPeakFiletr() {
    if (!m_padShown) return;
    if (kx::IMenuHost* host = HostOf()) host->ShowPeakFilter(0, 0, 0);
}
// Shows the host's pad 35 to the right of and below the given point: a pop-up at (100, 200) puts
// it at (135, 235). CPopupMenuRun::Choose calls this after Execute, and only if the entry has a
// pop-up window.
void CFFTPeakFiletr::ShowAt(int x, int y) {
    kx::IMenuHost* host = HostOf();
    if (host == nullptr) return;
    host->ShowPeakFilter(x + 35, y + 35, 1);
    m_padShown = true;
}
// Hides the pad without looking at m_padShown, then clears the flag so that the destructor does
// not hide it a second time. The base class still has to close its own sub-menus.
void CFFTPeakFiletr::CloseSubMenus() {
    if (kx::IMenuHost* host = HostOf()) host->ShowPeakFilter(0, 0, 0);
    m_padShown = false;
    CWavePanel::CloseSubMenus();
}
// The last argument of FftStepSpan picks the axis, 2 for Y and 1 for X, and the first the
// direction, 1 for up. FftStepPosition takes signed steps, X before Y: up is +40 in Y, but left is
// +40 and right is -40 in X.
KX_SCALE_STEP(CFFTYSpanUp, FftStepSpan(1, 1, target.window, 2))
KX_SCALE_STEP(CFFTYSpanDown, FftStepSpan(0, 1, target.window, 2))
KX_SCALE_STEP(CFFTXSpanUp, FftStepSpan(1, 1, target.window, 1))
KX_SCALE_STEP(CFFTXSpanDown, FftStepSpan(0, 1, target.window, 1))
KX_SCALE_STEP(CFFTYPosUp, FftStepPosition(target.window, 0, 40))
KX_SCALE_STEP(CFFTYPosDown, FftStepPosition(target.window, 0, -40))
KX_SCALE_STEP(CFFTXPosLeft, FftStepPosition(target.window, 40, 0))
KX_SCALE_STEP(CFFTXPosRight, FftStepPosition(target.window, -40, 0))

// ================================================================ cursors, events, moves

KX_SCALE_STEP(CEventNext, JumpToEvent(1))
KX_SCALE_STEP(CEventBack, JumpToEvent(0))
KX_SCALE_STEP(CCallA, CallCursor(1, 0))
KX_SCALE_STEP(CCallB, CallCursor(0, 0))
int CCallAB::Execute() {
    KX_TARGET(1);
    // The first argument picks the cursor, 1 for A and 0 for B, as in the separate entries CCallA
    // and CCallB.
    host.CallCursor(1, 0);
    host.CallCursor(0, 0);
    return 1;
}
KX_SCALE_STEP(CMoveA, MoveCursorA(target.window))
KX_SCALE_STEP(CMoveB, MoveCursorB(target.window))
int CMoveTrigger::Execute() {
    KX_TARGET(1);
    // Puts the trigger in the middle of the window. Trigger 1000 with a width of 400 starts at
    // 800; trigger 100 with the same width would start at -100 and is held at 0. A negative
    // trigger sample also gives start 0, whatever the width.
    int64_t start = target.triggerSample - target.widthSamples / 2;
    if (target.triggerSample < 0 || start < 0) start = 0;
    host.MoveToTrigger(0, start, target.window);
    return 1;
}
// The codes do not follow the order of the entries: start is 0, centre 1 and end 2. For
// MoveToMaxMin, 1 is the maximum and 0 the minimum.
KX_SCALE_STEP(CMoveCenter, MoveToPosition(1))
KX_SCALE_STEP(CMoveStart, MoveToPosition(0))
KX_SCALE_STEP(CMoveEnd, MoveToPosition(2))
KX_SCALE_STEP(CMoveMax, MoveToMaxMin(1))
KX_SCALE_STEP(CMoveMin, MoveToMaxMin(0))
void CCursorSync::Reset() {
    CWaveListEntry::Reset();
    const kx::WaveFacts f = ShownWindow(GetOriginWindow(), Window());
    if (f.exists == 0 || f.tab < 0) return;
    SetLabelById(f.cursorSync == 1 ? 1868 : 1867);
}
int CCursorSync::Execute() {
    KX_TARGET(1);
    // Turns round the state just read, so 0 becomes 1 and any other value becomes 0. Unlike the
    // start/stop entries, this one keeps nothing from Reset. The cursors are redrawn after the
    // change so that they show it.
    host.SyncCursors(target.cursorSync == 0 ? 1 : 0);
    host.RedrawTabCursors();
    return 1;
}
int CDataSearch::Execute() {
    KX_HOST(1);
    host.OpenDataSearch();
    return 1;
}
void CMove::BuildChildren() {
    AppendChild(std::make_unique<CMoveTrigger>(this, 1));
    AppendChild(std::make_unique<CMoveCenter>(this, 1));
    AppendChild(std::make_unique<CMoveStart>(this, 1));
    AppendChild(std::make_unique<CMoveEnd>(this, 1));
    AppendChild(std::make_unique<CMoveMax>(this, 1));
    AppendChild(std::make_unique<CMoveMin>(this, 1));
}
namespace {
// Shared by both right-click menus: moving cursors A and B comes first, then the same six moves
// that CMove offers. The new entries must get `menu` as their parent, since the function itself is
// no entry.
void BuildMoveRClick(AbsContext& menu) {
    menu.AppendChild(std::make_unique<CMoveA>(&menu, 1));
    menu.AppendChild(std::make_unique<CMoveB>(&menu, 1));
    menu.AppendChild(std::make_unique<CMoveTrigger>(&menu, 1));
    menu.AppendChild(std::make_unique<CMoveCenter>(&menu, 1));
    menu.AppendChild(std::make_unique<CMoveStart>(&menu, 1));
    menu.AppendChild(std::make_unique<CMoveEnd>(&menu, 1));
    menu.AppendChild(std::make_unique<CMoveMax>(&menu, 1));
    menu.AppendChild(std::make_unique<CMoveMin>(&menu, 1));
}
// The radio mark of a link entry: the chosen picture when the unit's mode is the entry's.
void ApplyLink(AbsContext& entry, int mode) {
    kx::IMenuHost* host = HostOf();
    if (host == nullptr) return;
    const kx::WaveFacts f = host->GetWaveFacts(-1);
    // Without a member slot there is no link mode to show. The icon goes, and close flag 0 keeps
    // the menu open if the entry is chosen all the same.
    if (f.exists == 0 || f.memberSlot < 0) {
        entry.SetIconFlag(0);
        entry.SetCloseFlag(0);
        return;
    }
    // The two pictures lie side by side at y 368. With linkMode 1, CTabCursorLinkBegin gets x 1920
    // and the other two entries get 1936.
    entry.SetIconImagePoint(f.linkMode == mode ? 1920 : 1936, 368);
}
int ChooseLink(AbsContext& entry, int window, int mode) {
    kx::WaveFacts target;
    if (!WaveTarget(entry, window, target)) return 1;
    // The mode is stored before Reset, because Reset reads linkMode again to pick the picture.
    // Only the chosen entry is reset here; its siblings keep their pictures until they are reset
    // themselves.
    HostOf()->SetTabCursorLink(target.memberSlot, mode);
    entry.Reset();
    HostOf()->UpdateTabButtons();
    return 1;
}
}  // namespace
void CMoveRClick::BuildChildren() {
    BuildMoveRClick(*this);
}
void CMoveRClickDs::BuildChildren() {
    BuildMoveRClick(*this);
}
void CTabCursorLink::BuildChildren() {
    AppendChild(std::make_unique<CTabCursorLinkOff>(this, 1));
    AppendChild(std::make_unique<CTabCursorLinkBegin>(this, 1));
    AppendChild(std::make_unique<CTabCursorLinkPosition>(this, 1));
}
// Creates Reset and Execute from one Mode, so the mode an entry marks and the mode it sets cannot
// drift apart. ApplyLink has to follow the base Reset, since it overrides the icon and possibly
// the close flag.
#define KX_LINK(Name, Mode)                       \
    void Name::Reset() {                          \
        CWaveListEntry::Reset();                  \
        ApplyLink(*this, Mode);                   \
    }                                             \
    int Name::Execute() {                         \
        return ChooseLink(*this, Window(), Mode); \
    }
KX_LINK(CTabCursorLinkOff, 0)
KX_LINK(CTabCursorLinkBegin, 1)
KX_LINK(CTabCursorLinkPosition, 2)

// ================================================================ time axis, counters, alarm

KX_SCALE_STEP(CTimeAbsolute, SetTimeAxisMode(3, target.window, target.tab))
KX_SCALE_STEP(CTimeRelative, SetTimeAxisMode(4, target.window, target.tab))
KX_SCALE_STEP(CPointScale, SetTimeAxisMode(5, target.window, target.tab))
void CChangeTimeScale::BuildChildren() {
    // Offers modes 3 and 4 of SetTimeAxisMode; CPointScale, which passes mode 5, is not part of
    // this sub-menu.
    AppendChild(std::make_unique<CTimeAbsolute>(this, 1));
    AppendChild(std::make_unique<CTimeRelative>(this, 1));
}
KX_SCALE_STEP(CClearReConnectCount, ClearReconnectCount(target.window))
KX_SCALE_STEP(CClearReTryCount, ClearReconnectCount(target.window))
int CClearBreakCount::Execute() {
    KX_TARGET(1);
    // The count is only cleared when the window has recording information; otherwise the entry
    // does nothing and shows no message.
    if (target.hasRecInfo != 0) host.ClearBreakCount(target.window);
    return 1;
}
int CAlarmClear::Execute() {
    KX_TARGET(1);
    // WaveTarget does not check the member slot, so it is tested here before it is used to name
    // the alarm's owner.
    if (target.memberSlot < 0) return 1;
    host.CancelAlarm(target.memberSlot);
    return 1;
}

// ================================================================ channels

KX_SCALE_STEP(CAllChSelect, MarkAllChannels(target.window, target.tab))
KX_SCALE_STEP(CEffectiveCh, FilterChannels(0))
KX_SCALE_STEP(CInvalidCh, FilterChannels(1))
KX_SCALE_STEP(CAlarm, FilterChannels(2))
KX_SCALE_STEP(CFilterReset, FilterChannels(3))
KX_SCALE_STEP(CDispDigital, SetChannelDisplay(target.window, 0))
KX_SCALE_STEP(CDispDigitalWave, SetChannelDisplay(target.window, 0))
KX_SCALE_STEP(CDispCalc, SetChannelDisplay(target.window, 1))
KX_SCALE_STEP(CDispForcusDigital, SetChannelDisplay(target.window, 2))

void CLinesFive::Reset() {
    CWaveListEntry::Reset();
    SetLabel(Lines() == 5 ? L"5" : L"10");
    kx::IMenuHost* host = HostOf();
    const int lines = host ? host->GetWaveFacts(-1).listLines : 0;
    SetIconFlag(lines == Lines() ? 1 : 0);
}
int CLinesFive::Execute() {
    return SetListLines(Lines());
}
// Needs no target window, but a negative slot in the menu facts means there is nothing to store
// the value in, and the call is skipped.
int CLinesFive::SetListLines(int value) {
    KX_HOST(1);
    if (host.GetMenuFacts().slot < 0) return 1;
    host.SetListLines(value);
    return 1;
}

namespace {
// Does the work of the three copy entries, which differ only in how (0, 1 or 2). The tab comes
// from the facts read before PrepareTargetWindow runs, while the window passed on is the one that
// call returns.
int CopyChannels(AbsContext& entry, int window, int how) {
    kx::WaveFacts target;
    if (!WaveTarget(entry, window, target)) return 1;
    kx::IMenuHost& host = *HostOf();
    const int b = host.PrepareTargetWindow(entry.GetOriginWindow(), 2);
    host.CopyChannelsToTab(how, b, target.tab);
    return 1;
}
}  // namespace
int CChMainCopy::Execute() {
    return CopyChannels(*this, Window(), 0);
}
int CChRLCopy::Execute() {
    return CopyChannels(*this, Window(), 1);
}
int CChULCopy::Execute() {
    return CopyChannels(*this, Window(), 2);
}
int CChDelete::Execute() {
    KX_TARGET(1);
    const int b = host.PrepareTargetWindow(GetOriginWindow(), 2);
    // When no window could be prepared for the origin, the checked target window is used: with b
    // at -1 and target.window at 2, the marked channels of window 2 are deleted.
    host.DeleteMarkedChannels(b < 0 ? target.window : b, target.tab);
    return 1;
}
int CChCalc::Execute() {
    KX_TARGET(1);
    if (target.currentChannel < 0) {
        ReportTargetGone();  // the channel went since the menu opened
        return 1;
    }
    // Channel numbers from 1000 up are left alone without a message, unlike a negative number,
    // which is reported as gone. Channel 999 is the last one that reaches the editor.
    if (target.currentChannel >= 1000) return 1;
    // The slot is only passed when currentCalc is -1; for any other value the second argument is
    // -1.
    host.EditCalcChannel(target.currentChannel, target.currentCalc == -1 ? target.currentChannelSlot : -1);
    return 1;
}

void CChSetting::BuildChildren() {
    AppendChild(std::make_unique<CEffectiveCh>(this, 1));
    AppendChild(std::make_unique<CInvalidCh>(this, 1));
    AppendChild(std::make_unique<CAlarm>(this, 1));
    AppendChild(std::make_unique<CFilterReset>(this, 1));
}
void CMonitorDispChange::BuildChildren() {
    AppendChild(std::make_unique<CDispDigital>(this, 1));
    AppendChild(std::make_unique<CDispCalc>(this, 1));
    // The third display choice exists only for wave type 1. The type is read while the children
    // are built, so a menu already open does not gain or lose this row.
    if (GetSelectedWaveType() == 1) AppendChild(std::make_unique<CDispForcusDigital>(this, 1));
}
void CNumberOfLinesChange::BuildChildren() {
    AppendChild(std::make_unique<CLinesFive>(this, 1));
    AppendChild(std::make_unique<CLinesTen>(this, 1));
}
// Greys the entry out while the window is maximised and enables it otherwise. Its table row leaves
// the enabled column unset, so the state has to be set here at each Reset.
void CCreateTab::Reset() {
    CWaveListEntry::Reset();
    SetEnabled(Facts().windowMaximised != 0 ? 0 : 1);
}
void CCreateTab::BuildChildren() {
    AppendChild(std::make_unique<CChMainCopy>(this, 1));
    AppendChild(std::make_unique<CChRLCopy>(this, 1));
    AppendChild(std::make_unique<CChULCopy>(this, 1));
}
