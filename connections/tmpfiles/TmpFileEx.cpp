/*
 * Keeps one level of a chain of record buffers: each level stores records in a ring or block of
 * slots and merges them into a running minimum and maximum, and when a point is complete it hands
 * that pair to the next level as one record. Records enter through AppendRecords, go through
 * StoreRecord and EndOfSlot or, on a plain ring, through AppendRun, and reach the data file as
 * full blocks by way of the controller's writer, or slot by slot in direct write. A level has to
 * be bound with Init before it takes records, and BeginRecording and FinishRecording bracket the
 * file output. The reading half loads records of a data file back into the same slots. Chain-wide
 * methods start at the level they are called on and follow m_next downwards.
 */
#include "connections/tmpfiles/TmpFileEx.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/hub/DataEx.h"
#include "core/records/DataColumn.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "settings/SettingParam.h"

namespace kx {

// The special values stand at the edges of the 16-bit and 32-bit ranges. 0x80000000 is not among
// them, which the start value of the maxima relies on.
bool IsRangeMarker(int32_t v) {
    switch (v) {
        case 32764:
        case 32765:
        case 32766:
        case 32767:
        case -32767:
        case 0x7FFFFFFC:
        case 0x7FFFFFFD:
        case 0x7FFFFFFE:
        case 0x7FFFFFFF:
        case static_cast<int32_t>(0x80000001):
            return true;
        default:
            return false;
    }
}

// The rows must end with a kColEnd row, which is not counted; without it the loop would run past
// the array.
int32_t CountColumns(const stDataColumn* rows) {
    if (!rows) return 0;
    int32_t n = 0;
    while (rows[n].kind != kColEnd) ++n;
    return n;
}

// A null order gives -1, while an order holding just its end row gives 0, so the two cases can be
// told apart.
int32_t GetRecordByteSize(const stDataColumn* rows) {
    if (!rows) return -1;
    int32_t bytes = 0;
    for (int i = 0; rows[i].kind != kColEnd; ++i) bytes += rows[i].width;
    return bytes;
}

// The code is an index into the six characters of the table; a negative code or one from 6 up
// gives the fallback.
wchar_t SeparatorOfCode(int32_t code, wchar_t fallback) {
    static constexpr wchar_t kTable[] = L"N.,;\tM";
    return code >= 0 && code < 6 ? kTable[code] : fallback;
}

bool IsSpreadsheetTemplate(const std::wstring& name) {
    // The last four characters are enough for both ".xlt" and ".xltx": "Report.XLTX" leaves
    // "XLTX", which becomes "xltx" and contains "xlt". Names of four characters or fewer are
    // compared whole.
    std::wstring tail = name.size() > 4 ? name.substr(name.size() - 4) : name;
    for (wchar_t& c : tail)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return tail.find(L"xlt") != std::wstring::npos;
}

}  // namespace kx

using namespace kx;

namespace {

// The minimum starts at a value that counts as a marker, so the first plain value replaces it. The
// maximum starts at one that does not, and there std::max lets the first value win.
constexpr int32_t kMinStart = 0x7FFFFFFF;
constexpr int32_t kMaxStart = static_cast<int32_t>(0x80000000);

// Most values lie between the markers' two ranges: one comparison answers them.
bool IsMarker(int32_t v) {
    // Adding 32766 moves the plain range -32766 to 32763 onto 0 to 65529. A value below it wraps
    // to a huge unsigned number: -32767 gives 0xFFFFFFFF and goes on to the exact list. A value
    // such as 40000 also goes on, but is not in the list and stays an ordinary number.
    return static_cast<uint32_t>(v) + 32766u >= 65530u && IsRangeMarker(v);
}

// Measured values, minima and maxima that are all plain numbers (no marker, no start value) merge
// in one pass; false, with nothing changed, for any other run (the rules column by column).
bool MergePlain(const int32_t* __restrict record, int32_t* __restrict minimum, int32_t* __restrict maximum,
                int count) {
    // The check covers the running minimum and maximum too, so the first record after a reset is
    // refused here, as the start values lie outside the plain range. The result is gathered
    // without a branch and nothing is written before the whole run has passed.
    uint32_t odd = 0;
    for (int c = 0; c < count; ++c)
        odd |= static_cast<uint32_t>(static_cast<uint32_t>(record[c]) + 32766u >= 65530u) |
               static_cast<uint32_t>(static_cast<uint32_t>(minimum[c]) + 32766u >= 65530u) |
               static_cast<uint32_t>(static_cast<uint32_t>(maximum[c]) + 32766u >= 65530u);
    if (odd) return false;
    for (int c = 0; c < count; ++c) {
        minimum[c] = std::min(minimum[c], record[c]);
        maximum[c] = std::max(maximum[c], record[c]);
    }
    return true;
}

// A measured column's rule over k rows in order (stride between rows), the first value of a point
// included: the minimum and maximum with their markers.
void MergeMeasuredColumn(const int32_t* v, size_t stride, int k, int32_t& mn, int32_t& mx) {
    // A marker replaces both results, and the next plain value replaces the marker in turn. For
    // the rows 5, 32766, 7 the pair goes from 5/5 to 32766/32766 and ends at 7/7, so the order of
    // the rows matters as soon as a marker is among them.
    int32_t lo = mn, hi = mx;
    for (int r = 0; r < k; ++r, v += stride) {
        const int32_t x = *v;
        if (IsMarker(x)) {
            lo = hi = x;
        } else {
            hi = IsMarker(hi) ? x : std::max(hi, x);
            lo = IsMarker(lo) ? x : std::min(lo, x);
        }
    }
    mn = lo;
    mx = hi;
}

// A logic column (changed bits) or another column (bits) over k rows in order. Rows of plain
// numbers fold in at once: the bits of the rows (a logic column's changes between rows), which no
// start value can appear in; any other rows take the rule row by row.
void MergeBitsColumn(bool logic, const int32_t* v, size_t stride, int k, int32_t& mn, int32_t& mx) {
    // Plain numbers lie in [-32766, 32763]: shifted by 32766 they lie below 65530 unsigned.
    uint32_t far = 0, bits = 0, changes = 0;
    // Reads the first row before the loop, so k must be at least 1; MergeRows returns early for
    // less. Starting from the row itself makes the first change zero.
    int32_t previous = *v;
    const int32_t* p = v;
    for (int r = 0; r < k; ++r, p += stride) {
        const int32_t x = *p;
        far = std::max(far, static_cast<uint32_t>(x) + 32766u);
        bits |= static_cast<uint32_t>(x);
        changes |= static_cast<uint32_t>(x ^ previous);
        previous = x;
    }
    if (k > 0 && far < 65530u) {
        // The step from the value kept in mn to the first row counts as a change unless mn still
        // holds the start value. For rows 1, 3, 2 after a start, the changes are 2 and 1: mx
        // becomes 3 and mn the last value, 2.
        if (logic) {
            const uint32_t first = mn == kMinStart ? 0u : static_cast<uint32_t>(mx | (*v ^ mn));
            mx = static_cast<int32_t>(first | changes);
            mn = previous;
            return;
        }
        const uint32_t all = static_cast<uint32_t>(mn == kMinStart ? 0 : mn) | bits;
        // A value made of the start value's bits is taken as a start again: row by row.
        if ((all & 0x7FFFFFFFu) != 0x7FFFFFFFu) {
            mx = static_cast<int32_t>(static_cast<uint32_t>(mx == kMaxStart ? 0 : mx) | bits);
            mn = static_cast<int32_t>(all);
            return;
        }
    }
    // The row-by-row rule: a special value overwrites both results, and a start value is replaced
    // instead of being combined with the bits.
    int32_t a = mn, b = mx;
    for (int r = 0; r < k; ++r, v += stride) {
        const int32_t x = *v;
        const bool special = x == 32766 || x == kx::kNoValue;
        if (logic) {
            b = special ? x : a == kMinStart ? 0 : (b | (x ^ a));
            a = x;
        } else {
            b = special || b == kMaxStart ? x : (b | x);
            a = special || a == kMinStart ? x : (a | x);
        }
    }
    mn = a;
    mx = b;
}

// W measured columns of k rows: their minimum and maximum over the rows (kept in registers), folded
// in once when no value is a marker: a value outside the plain range shows in the rows' minimum or
// maximum, and the order of plain values does not change the result. A column with a marker takes
// the rule row by row.
template <int W>
void MergeMeasuredGroup(const int32_t* rows, size_t stride, int k, int32_t* minimum, int32_t* maximum) {
    // The local pair starts at the extremes so that the first row sets it. It is kept apart from
    // minimum and maximum until the rows are known to be plain, because those must still be
    // untouched when a column falls back to MergeMeasuredColumn.
    int32_t lo[W], hi[W];
    for (int c = 0; c < W; ++c) {
        lo[c] = INT32_MAX;
        hi[c] = INT32_MIN;
    }
    const int32_t* row = rows;
    for (int r = 0; r < k; ++r, row += stride) {
        for (int c = 0; c < W; ++c) {
            lo[c] = std::min(lo[c], row[c]);
            hi[c] = std::max(hi[c], row[c]);
        }
    }
    for (int c = 0; c < W; ++c) {
        int32_t& mn = minimum[c];
        int32_t& mx = maximum[c];
        // Numbers outside the plain range that are no markers take the slower path as well;
        // MergeMeasuredColumn then treats them as ordinary numbers.
        if (lo[c] < -32766 || hi[c] > 32763) {
            MergeMeasuredColumn(rows + c, stride, k, mn, mx);
            continue;
        }
        // What an earlier run left in the result may still be a marker or the start value, and it
        // gives way to the plain extremes found here.
        mx = IsMarker(mx) ? hi[c] : std::max(mx, hi[c]);
        mn = IsMarker(mn) ? lo[c] : std::min(mn, lo[c]);
    }
}

#if defined(__SSE2__)
// Eight columns as 16-bit lanes: the saturating pack keeps every plain value and turns any other
// into one outside the plain range, which the fold then sends row by row.
void MergeMeasuredEight(const int32_t* rows, size_t stride, int k, int32_t* minimum, int32_t* maximum) {
    // The caller must have eight columns left in the row, since two unaligned loads of four values
    // each are made per row.
    __m128i lo = _mm_set1_epi16(INT16_MAX), hi = _mm_set1_epi16(INT16_MIN);
    const int32_t* row = rows;
    for (int r = 0; r < k; ++r, row += stride) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4));
        // The pack saturates to 16 bits: 40000 and 0x7FFFFFFF both become 32767, above 32763, and
        // a large negative number becomes -32768, below -32766. The lane therefore reveals that a
        // special case is there but not which one, and the fallback reads the original 32-bit rows
        // again.
        const __m128i v = _mm_packs_epi32(a, b);
        lo = _mm_min_epi16(lo, v);
        hi = _mm_max_epi16(hi, v);
    }
    alignas(16) int16_t low[8], high[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(low), lo);
    _mm_store_si128(reinterpret_cast<__m128i*>(high), hi);
    for (int c = 0; c < 8; ++c) {
        int32_t& mn = minimum[c];
        int32_t& mx = maximum[c];
        if (low[c] < -32766 || high[c] > 32763) {
            MergeMeasuredColumn(rows + c, stride, k, mn, mx);
            continue;
        }
        mx = IsMarker(mx) ? high[c] : std::max<int32_t>(mx, high[c]);
        mn = IsMarker(mn) ? low[c] : std::min<int32_t>(mn, low[c]);
    }
}
#endif

void MergeMeasuredRows(const int32_t* rows, size_t stride, int k, int count, int32_t* minimum,
                       int32_t* maximum) {
    // Columns are taken in groups of eight, then at most one group of four, then singly: 14
    // columns go as 8, 4 and 2. With SSE2 the plain loop for eight finds nothing left to do. All
    // the paths give the same result and differ in speed alone.
    int c = 0;
#if defined(__SSE2__)
    for (; c + 8 <= count; c += 8) MergeMeasuredEight(rows + c, stride, k, minimum + c, maximum + c);
#endif
    for (; c + 8 <= count; c += 8) MergeMeasuredGroup<8>(rows + c, stride, k, minimum + c, maximum + c);
    if (c + 4 <= count) {
        MergeMeasuredGroup<4>(rows + c, stride, k, minimum + c, maximum + c);
        c += 4;
    }
    for (; c < count; ++c) MergeMeasuredColumn(rows + c, stride, k, minimum[c], maximum[c]);
}

bool IsMeasured(int32_t kind) {
    return kind == kColMeasured1 || kind == kColMeasured2;
}

// Returns null when no record file factory is set, so callers have to test the result.
std::unique_ptr<IRecordFileHeader> MakeHeader(CSettingParam* settings) {
    IRecordFileFactory* factory = GetRecordFileFactory();
    return factory ? factory->CreateHeaderForModel(settings) : nullptr;
}

int FirstColumnOfKind(const stDataColumn* order, int columns, int32_t kind) {
    if (!order) return -1;
    for (int c = 0; c < columns; ++c)
        if (order[c].kind == kind) return c;
    return -1;
}

}  // namespace

// The settings copy made in Init comes from FactoryCopy, so the pointer is given the matching
// DeleteFactory as its deleter.
CTmpFileEx::CTmpFileEx() : m_settings(nullptr, &CSettingParam::DeleteFactory) {}

// Close does nothing on a level that has been closed already, so an explicit Close before
// destruction does no harm.
CTmpFileEx::~CTmpFileEx() {
    Close();
}

const stDataColumn& CTmpFileEx::Row(int column) const {
    return m_order[column];
}

// Binds the level to its place in the chain and works out everything that depends on the data
// order. The order of the last steps matters: PlanColumns needs m_columns, SizeBuffers needs the
// block size and the paired flag, and ClearReadBuffers fills what these two have set up.
void CTmpFileEx::Init(CTmpFileCtrlEx* controller, int level, int blockSize, CTmpFileEx* previous, bool paired,
                      int chainKind, const stTimeBase& timeBase) {
    m_controller = controller;
    m_level = level;
    m_blockSize = blockSize;
    m_previous = previous;
    m_paired = paired ? 1 : 0;
    m_chainKind = chainKind;
    m_timeBase = timeBase;
    m_valid = 1;
    m_path.clear();
    m_active = 1;
    m_firstRecordPending = 1;
    m_phase = 0;
    m_writeIndex = 0;
    RestartStored();
    m_pointCount = 0;
    m_reservedIndex = -1;
    m_settings.reset(controller && controller->GetSettings()
                         ? CSettingParam::FactoryCopy(controller->GetSettings())
                         : nullptr);
    // m_order is a bare pointer into the shared vector; m_orderHold keeps that vector alive for as
    // long as the level uses it, even when the controller takes a new data order.
    m_orderHold = controller ? controller->GetDataOrderShared() : nullptr;
    m_order = m_orderHold && !m_orderHold->empty() ? m_orderHold->data() : nullptr;
    // The layout always follows the data-order rows the level was bound with.
    m_columns = CountColumns(m_order);
    m_recordBytes = GetRecordByteSize(m_order);
    // Links the chain through plain pointers, so the levels must keep their addresses while they
    // are linked. m_next of this level is left as it is, which is why a rebind of an upper level
    // also clears the levels below it.
    if (m_previous) m_previous->m_next = this;
    m_recordedCount = 0;
    PlanColumns();
    SizeBuffers();
    ClearReadBuffers();
    if (level == 0) {
        m_readRecord.clear();
        m_readPair.clear();
        m_readRecord.reserve(static_cast<size_t>(m_columns));
        m_readPair.reserve(static_cast<size_t>(m_columns));
    }
}

void CTmpFileEx::InitFromPrevious(CTmpFileCtrlEx* controller, int level, CTmpFileEx* previous) {
    if (!previous || level < 0 || level >= kTmpLevels) return;
    stTimeBase tb = previous->m_timeBase;
    // Compared before Init overwrites m_previous and m_timeBase, and before the period of the copy
    // is replaced for a recording chain.
    const bool sameBinding = m_previous == previous && m_timeBase.period == tb.period;
    int blockSize = 0;
    if (previous->m_chainKind == 1) {
        // In a recording chain the period and the block size come from tables indexed by the
        // level; a display chain keeps the previous level's period and has two block sizes, the
        // second serving every deeper level.
        tb.period = kRelativeFactor[level];
        blockSize = kRecordingBlock[level];
    } else {
        blockSize = level < 2 ? kDisplayBlock[level] : kDisplayBlock[1];
    }
    const bool paired = sameBinding ? previous->m_paired != 0 : true;
    Init(controller, level, blockSize, previous, paired, previous->m_chainKind, tb);
}

// The data order stays bound, so the number must not exceed the rows of that order: PlanColumns
// reads the kind of each column up to it.
void CTmpFileEx::SetColumns(int columns) {
    if (columns == m_columns || columns < 0) return;
    m_columns = columns;
    PlanColumns();
    SizeBuffers();
    ClearReadBuffers();
}

// Sorts the columns into classes once, so that merging needs no lookup of kinds per value: 0
// measured, 1 logic, 2 everything else. Neighbours of one class form a run; measured, measured,
// logic, status gives the runs 0 to 1, 2 and 3. The position of the status and flags columns is
// kept too, or -1 when there is none.
void CTmpFileEx::PlanColumns() {
    m_minMaxAtStart = false;
    m_columnClass.clear();
    m_logicColumns.clear();
    m_classRuns.clear();
    m_statusColumn = FirstColumnOfKind(m_order, m_columns, kColStatus);
    m_flagColumn = FirstColumnOfKind(m_order, m_columns, kColFlags);
    if (!m_order) return;
    m_columnClass.resize(static_cast<size_t>(std::max(m_columns, 0)));
    for (int c = 0; c < m_columns; ++c) {
        const int32_t kind = m_order[c].kind;
        const uint8_t cls = IsMeasured(kind) ? 0 : kind == kColLogic ? 1 : 2;
        m_columnClass[static_cast<size_t>(c)] = cls;
        if (kind == kColLogic) m_logicColumns.push_back(c);
        if (!m_classRuns.empty() && m_classRuns.back().kind == cls)
            ++m_classRuns.back().count;
        else
            m_classRuns.push_back({c, 1, cls});
    }
}

// The buffers grow but do not shrink here, so their size may exceed what the current binding uses.
// Other code has to take its limits from m_blockSize and m_columns, not from size().
void CTmpFileEx::SizeBuffers() {
    const size_t block = static_cast<size_t>(std::max(m_blockSize, 0));
    const size_t cols = static_cast<size_t>(std::max(m_columns, 0));
    if (m_slotPoints.size() < block) m_slotPoints.resize(block, 0);
    if (m_bufferA.size() < block * cols) m_bufferA.resize(block * cols, 0);
    if (m_paired && m_bufferB.size() < block * cols) m_bufferB.resize(block * cols, 0);
    if (m_minimum.size() < cols) m_minimum.resize(cols, 0);
    if (m_maximum.size() < cols) m_maximum.resize(cols, 0);
    m_minMaxAtStart = false;
}

// Brings this level and those below it back to start values, with each slot standing for one
// point. The write positions are left alone; ResetReadPosition deals with those.
void CTmpFileEx::ClearReadBuffers() {
    for (CTmpFileEx* level = this; level; level = level->m_next) {
        std::fill(level->m_slotPoints.begin(), level->m_slotPoints.end(), 1);
        level->InitBlockBuffers();
        level->ResetMinMax();
    }
}

void CTmpFileEx::InitBlockBuffers() {
    InitSlots(m_blockSize);
}

void CTmpFileEx::InitSlots(int slots) {
    if (!m_order || m_columns <= 0) return;
    const size_t cols = static_cast<size_t>(m_columns);
    const size_t need = static_cast<size_t>(m_blockSize) * cols;
    const size_t fillTo = static_cast<size_t>(std::clamp(slots, 0, m_blockSize)) * cols;
    // The first slot takes the start values; the rest is filled by doubling copies.
    auto fill = [&](std::vector<int32_t>& buffer, int32_t measuredStart) {
        if (fillTo == 0 || buffer.size() < need) return;
        for (size_t c = 0; c < cols; ++c) buffer[c] = IsMeasured(m_order[c].kind) ? measuredStart : 0;
        // Each pass copies what is already filled: with 5 columns and 4 slots the filled part
        // grows from 5 to 10 to 20 values. The copy length is at most the filled length, so source
        // and target cannot overlap as memcpy requires.
        for (size_t done = cols; done < fillTo;) {
            const size_t n = std::min(done, fillTo - done);
            std::memcpy(buffer.data() + done, buffer.data(), n * sizeof(int32_t));
            done += n;
        }
    };
    // Buffer A holds the minima and B the maxima, hence the opposite start values in the measured
    // columns. The other columns start at 0 in both.
    fill(m_bufferA, kMinStart);
    if (m_paired) fill(m_bufferB, kMaxStart);
}

// Starts a new point. The measured columns go back to the start values and the other kinds to 0,
// with one exception for logic columns below.
void CTmpFileEx::ResetMinMax() {
    if (!m_order) return;
    const int cols = std::min<int>(m_columns, static_cast<int>(m_minimum.size()));
    for (int c = 0; c < cols; ++c) {
        const int32_t kind = Row(c).kind;
        if (IsMeasured(kind)) {
            m_minimum[static_cast<size_t>(c)] = kMinStart;
            m_maximum[static_cast<size_t>(c)] = kMaxStart;
        } else {
            // A logic minimum holds the last value seen and survives the reset, so that a change
            // between the last record of one point and the first record of the next still shows up
            // as a changed bit.
            if (kind != kColLogic) m_minimum[static_cast<size_t>(c)] = 0;
            m_maximum[static_cast<size_t>(c)] = 0;
        }
    }
    // Set only when every bound column has been reset and the column classes fit; MergeAndReset
    // may then skip the merge.
    m_minMaxAtStart = cols == m_columns && m_columnClass.size() == static_cast<size_t>(m_columns);
}

void CTmpFileEx::ResetReadPosition() {
    for (CTmpFileEx* level = this; level; level = level->m_next) {
        level->m_writeIndex = 0;
        level->RestartStored();
        level->m_pointCount = 0;
        level->m_reservedIndex = -1;
    }
}

void CTmpFileEx::ClearCounts() {
    for (CTmpFileEx* level = this; level; level = level->m_next) level->m_phase = 0;
}

void CTmpFileEx::ClearPointCounts() {
    for (CTmpFileEx* level = this; level; level = level->m_next) level->m_pointCount = 0;
}

int CTmpFileEx::Close() {
    if (!m_valid) return 0;
    // Cutting the link first makes a walk that arrives at this level end here. The upper level's
    // pointer to this one stays.
    m_next = nullptr;
    // From here on AppendRecords refuses records, so the buffers may be emptied.
    m_active = 0;
    m_slotPoints.clear();
    m_bufferA.clear();
    m_bufferB.clear();
    m_minimum.clear();
    m_maximum.clear();
    m_settings.reset();
    if (m_dataFile) m_dataFile->Close();
    m_dataFile.reset();
    m_dataFileOpen = 0;
    m_parked = false;
    // The worker is stopped before its object is destroyed.
    if (m_mail) m_mail->StopWorker();
    m_mail.reset();
    SetSpreadsheet(nullptr);
    m_readRecord.clear();
    m_readPair.clear();
    m_valid = 0;
    return 1;
}

void CTmpFileEx::SetMail(std::unique_ptr<IAlarmMail> mail) {
    m_mail = std::move(mail);
}

// ---- adding records ----

void CTmpFileEx::MergeMinMax(int columns, const stDataColumn* order, int32_t* minimum, int32_t* maximum,
                             const int32_t* record, bool isMaximum) {
    if (!minimum || !maximum || !record || !order) return;
    for (int c = 0; c < columns; ++c) {
        const int32_t v = record[c];
        int32_t& mn = minimum[c];
        int32_t& mx = maximum[c];
        // The two special values are handled ahead of the column kinds, because they overwrite the
        // pair in every kind of column.
        if (v == 32766 || v == kNoValue) {
            mn = mx = v;
            continue;
        }
        const int32_t kind = order[c].kind;
        if (IsMeasured(kind)) {
            if (IsRangeMarker(v)) {
                mn = mx = v;
            } else {
                // The same rule serves minima and maxima: merging 3 and then 9 after a reset gives
                // 3/3 and then 3/9.
                mx = IsRangeMarker(mx) ? v : std::max(mx, v);
                mn = IsRangeMarker(mn) ? v : std::min(mn, v);
            }
        } else if (kind == kColLogic) {
            // In the second pass a logic column carries changed bits and not values, so they are
            // added to mx and mn keeps the last value.
            if (isMaximum) {
                mx |= v;
            } else if (mn == kMinStart) {
                mx = 0;
                mn = v;
            } else {
                mx |= (v ^ mn);
                mn = v;
            }
        } else {
            mx = mx == kMaxStart ? v : (mx | v);
            mn = mn == kMinStart ? v : (mn | v);
        }
    }
}

// MergeMinMax with the kinds looked up once per binding.
void CTmpFileEx::MergeRecord(const int32_t* record, bool isMaximum) {
    // Must be dropped before anything is merged, as MergeAndReset would otherwise skip a merge
    // that has become necessary.
    m_minMaxAtStart = false;
    // Without classes for the current columns the slower form, which looks up each kind, does the
    // work.
    if (m_columnClass.size() != static_cast<size_t>(m_columns)) {
        MergeMinMax(m_columns, m_order, m_minimum.data(), m_maximum.data(), record, isMaximum);
        return;
    }
    int32_t* minimum = m_minimum.data();
    int32_t* maximum = m_maximum.data();
    for (const ClassRun& run : m_classRuns) {
        const int end = run.first + run.count;
        // A measured run made of plain numbers is finished in one pass. When MergePlain refuses,
        // it has changed nothing, and the loop below starts the run from the beginning.
        if (run.kind == 0 &&
            MergePlain(record + run.first, minimum + run.first, maximum + run.first, run.count))
            continue;
        for (int c = run.first; c < end; ++c) {
            const int32_t v = record[c];
            int32_t& mn = minimum[c];
            int32_t& mx = maximum[c];
            if (v == 32766 || v == kNoValue) {
                mn = mx = v;
                continue;
            }
            switch (run.kind) {
                case 0:
                    if (IsMarker(v)) {
                        mn = mx = v;
                    } else {
                        mx = IsMarker(mx) ? v : std::max(mx, v);
                        mn = IsMarker(mn) ? v : std::min(mn, v);
                    }
                    break;
                case 1:
                    if (isMaximum) {
                        mx |= v;
                    } else if (mn == kMinStart) {
                        mx = 0;
                        mn = v;
                    } else {
                        mx |= (v ^ mn);
                        mn = v;
                    }
                    break;
                default:
                    mx = mx == kMaxStart ? v : (mx | v);
                    mn = mn == kMinStart ? v : (mn | v);
                    break;
            }
        }
    }
}

// Gives the same minima and maxima as calling MergeRecord(row, false) for each of the k rows in
// order, but goes column by column. The class runs must match the bound columns, which TakesRuns
// checks.
void CTmpFileEx::MergeRows(const int32_t* rows, int k) {
    if (k <= 0) return;
    m_minMaxAtStart = false;
    const size_t stride = static_cast<size_t>(m_columns);
    int32_t* minimum = m_minimum.data();
    int32_t* maximum = m_maximum.data();
    for (const ClassRun& run : m_classRuns) {
        for (int c = run.first; c < run.first + run.count && run.kind != 0; ++c)
            MergeBitsColumn(run.kind == 1, rows + c, stride, k, minimum[c], maximum[c]);
        if (run.kind == 0)
            MergeMeasuredRows(
                rows + run.first, stride, k, run.count, minimum + run.first, maximum + run.first);
    }
}

void CTmpFileEx::MergeAndReset(const int32_t* first, const int32_t* second) {
    // Merging into start values and resetting again would change nothing but the logic minima, so
    // that part alone is done when the level is at its start. Otherwise the full merge and reset
    // run once and leave the level at its start for the next record.
    if (!m_minMaxAtStart) {
        MergeRecord(first, false);
        if (second) MergeRecord(second, true);
        ResetMinMax();
        return;
    }
    // What the merge leaves in a logic minimum: the record's value, or the second's special value.
    for (const int32_t c : m_logicColumns) {
        const int32_t v = second && (second[c] == 32766 || second[c] == kNoValue) ? second[c] : first[c];
        m_minimum[static_cast<size_t>(c)] = v;
    }
}

// Null values stand for count dummy records, and seconds carries the maxima that belong to values
// as minima. False means that the level is not ready; records that the trigger gate leaves out
// still give true.
bool CTmpFileEx::AppendRecords(int count, const int32_t* values, const int32_t* seconds,
                               const std::function<void()>* onFirst) {
    if (!m_active || !m_order || m_columns <= 0 || m_bufferA.empty() || m_minimum.empty()) return false;
    const int statusColumn = m_statusColumn;
    const int flagColumn = m_flagColumn;
    // A recording level stores records only while the trigger flag allows it; direct write
    // switches this gate off.
    const bool gated = m_chainKind == 1 && !m_directWrite;
    if (values && !seconds && !gated && TakesRuns()) {
        AppendRun(count, values);
        return true;
    }
    for (int i = 0; i < count; ++i) {
        const int32_t* v = values ? values + static_cast<ptrdiff_t>(i) * m_columns : nullptr;
        const int32_t* s = seconds ? seconds + static_cast<ptrdiff_t>(i) * m_columns : nullptr;
        const bool dummy = v == nullptr;
        int32_t rising = 0;
        if (!dummy && statusColumn >= 0) {
            const int32_t bits = v[statusColumn];
            // Changed is judged against the previous record, before it is replaced.
            const bool changed = bits != m_lastStatus;
            // Bits that are set now and were not set in the previous record: from 0101 to 0110 the
            // difference is 0011 and the rising part 0010.
            rising = bits & (bits ^ m_lastStatus);
            m_lastStatus = bits;
            if (changed) GetTmpFileHost().MarkAlarmRefresh();
        }
        if (gated) {
            if (!dummy) {
                // Bit 0 of the flags column opens the gate, and without such a column no real
                // record passes. Lower levels receive the flags of a point combined by OR, so one
                // recorded record in the point is enough for them.
                if (flagColumn >= 0 && (v[flagColumn] & 1)) {
                    SetTriggerState(1);
                    // Tested before the count goes up, so the callback comes ahead of storing the
                    // first record of the recording.
                    if (m_recordedCount == 0 && onFirst && *onFirst) (*onFirst)();
                } else {
                    SetTriggerState(0);
                    // The alarm numbering starts again with each stretch of recorded records.
                    m_alarmCount = 0;
                    continue;
                }
            } else {
                // Dummies are dropped until a trigger has been seen. Afterwards they fill a gap in
                // the recording, and from then on the state follows the flag in both directions.
                if (m_triggerState == 0) continue;
                m_triggerFollows = 1;
                if (m_triggerState != 1) continue;
            }
            ++m_recordedCount;
            ++m_alarmCount;
            // The number is zero-based within the current stretch. Dummies have no rising bits, so
            // v is not null here.
            if (rising) QueueAlarmMail(v, m_alarmCount - 1);
            if (!dummy && flagColumn >= 0 && (v[flagColumn] & 2)) m_stopSeen = 1;
        }
        // StoreRecord moves the write index on and EndOfSlot hands over or wraps a full block, so
        // the next record finds a free slot.
        StoreRecord(v, s, dummy);
        EndOfSlot();
    }
    return true;
}

// The ring's records of a display point at a time: copied in one piece, merged column by column,
// counted and published once; the same slots, points and minima as record by record.
void CTmpFileEx::AppendRun(int count, const int32_t* values) {
    const size_t cols = static_cast<size_t>(m_columns);
    const int64_t step = m_timeBase.step;
    for (int i = 0; i < count;) {
        // A run ends at the last slot of the ring at the latest, so that the rows can be copied
        // and merged as one contiguous piece.
        int k = std::min(count - i, m_blockSize - m_writeIndex);
        if (k <= 0) {
            m_writeIndex = 0;
            continue;
        }
        // The record that completes the point ends the run.
        const int64_t need = m_timeBase.period - m_phase;
        // The number of records until the phase reaches the period, rounded up: period 10, step 3
        // and phase 0 need (10 + 2) / 3 = 4 records. With a step larger than the period the phase
        // can already be past it, and then each record completes a point.
        const int64_t toEnd = need <= 0 ? 1 : (need + step - 1) / step;
        const bool ends = toEnd <= k;
        if (ends) k = static_cast<int>(toEnd);
        const int32_t* v = values + static_cast<size_t>(i) * cols;
        if (m_statusColumn >= 0) {
            for (int r = 0; r < k; ++r) {
                const int32_t bits = v[static_cast<size_t>(r) * cols + static_cast<size_t>(m_statusColumn)];
                if (bits != m_lastStatus) GetTmpFileHost().MarkAlarmRefresh();
                m_lastStatus = bits;
            }
        }
        int32_t* slot = m_bufferA.data() + static_cast<size_t>(m_writeIndex) * cols;
        // Rows placed through PlaceRun already lie in the slot, and memcpy must not be given the
        // same memory as source and target.
        if (slot != v) std::memcpy(slot, v, static_cast<size_t>(k) * cols * sizeof(int32_t));
        // The mark goes on the first row before the merge, so it reaches the next level as well.
        if (m_statusMarkPending) {
            if (m_statusColumn >= 0) slot[m_statusColumn] |= 0x4000;
            m_statusMarkPending = 0;
        }
        MergeRows(slot, k);
        m_phase += step * k;
        if (ends) {
            if (m_next) m_next->AppendRecords(1, m_minimum.data(), m_maximum.data(), nullptr);
            ResetMinMax();
            // The remainder is carried over: four steps of 3 against a period of 10 leave a phase
            // of 2 for the next point.
            m_phase -= m_timeBase.period;
        }
        std::fill_n(m_slotPoints.begin() + m_writeIndex, k, 1);
        m_pointCount += k;
        m_writeIndex += k;
        m_firstRecordPending = 0;
        // Published last, when the rows, slot points and counts of the run are in place.
        PublishStored(k);
        if (m_writeIndex >= m_blockSize) m_writeIndex = 0;
        i += k;
    }
}

// The run path is for an unpaired level that is not recording. A recording level needs EndOfSlot
// after each record, and the positive step is needed as a divisor.
bool CTmpFileEx::TakesRuns() const {
    return !m_paired && !m_recording && m_timeBase.mode == 1 && m_timeBase.step > 0 &&
           m_columnClass.size() == static_cast<size_t>(m_columns);
}

// Repeats the checks that AppendRecords makes, because AppendPlaced goes straight to AppendRun. A
// pending status mark sends the caller to the ordinary path.
bool CTmpFileEx::AcceptsPlacedRuns() const {
    return m_active && m_order && m_columns > 0 && !m_bufferA.empty() && !m_minimum.empty() &&
           !(m_chainKind == 1 && !m_directWrite) && !m_statusMarkPending && TakesRuns();
}

// Lends the caller the ring's own memory for up to room rows. With 100 slots, write index 98 and
// count 5, room is 2; after AppendPlaced(2) the next call starts at slot 0 and offers 3.
int32_t* CTmpFileEx::PlaceRun(int count, int& room) {
    if (m_writeIndex >= m_blockSize) m_writeIndex = 0;
    room = std::max(1, std::min(count, m_blockSize - m_writeIndex));
    return m_bufferA.data() + static_cast<size_t>(m_writeIndex) * static_cast<size_t>(m_columns);
}

void CTmpFileEx::AppendPlaced(int count) {
    // Finds the rows at the current write index, so nothing else may be appended between PlaceRun
    // and this call, and count must not exceed the room given there.
    AppendRun(count, m_bufferA.data() + static_cast<size_t>(m_writeIndex) * static_cast<size_t>(m_columns));
}

// Fills the slot at the write index, merges it and advances the phase. The write index must lie
// inside the block on entry.
void CTmpFileEx::StoreRecord(const int32_t* v, const int32_t* s, bool dummy) {
    const size_t cols = static_cast<size_t>(m_columns);
    int32_t* slotA = m_bufferA.data() + static_cast<size_t>(m_writeIndex) * cols;
    if (!dummy) {
        std::memcpy(slotA, v, cols * sizeof(int32_t));
        if (m_statusMarkPending) {
            const int statusColumn = m_statusColumn;
            if (statusColumn >= 0) slotA[statusColumn] |= 0x4000;
            m_statusMarkPending = 0;
        }
    } else {
        for (int c = 0; c < m_columns; ++c) {
            switch (Row(c).kind) {
                case kColMeasured1:
                case kColMeasured2:
                    slotA[c] = kNoValue;
                    break;
                case kColStatus:
                    slotA[c] |= 0x8000;
                    break;
                case kColFlags:
                    // The flags of a dummy are made from the trigger state, so that bit 0 takes it
                    // through the gate of the next level while recording.
                    slotA[c] = m_triggerState;
                    if (m_triggerState != 0) m_triggerFollows = 1;
                    break;
                default:
                    slotA[c] = 0;
                    break;
            }
        }
    }
    const int32_t* second = s;
    if (m_paired) {
        int32_t* slotB = m_bufferB.data() + static_cast<size_t>(m_writeIndex) * cols;
        // A single record counts as its own minimum and maximum, so a paired level stores it in
        // both buffers.
        std::memcpy(slotB, s ? s : slotA, cols * sizeof(int32_t));
        second = slotB;
    }
    // In mode 1 several records make one point of the next level, so the merge is kept across
    // records. In the other modes each slot stands alone and itself covers a number of points.
    if (m_timeBase.mode == 1) {
        MergeRecord(slotA, false);
        if (second) MergeRecord(second, true);
    } else {
        MergeAndReset(slotA, second);
    }
    if (m_timeBase.mode == 1) {
        m_phase += m_timeBase.step;
        if (m_phase >= m_timeBase.period) {
            // The minima travel as values and the maxima as seconds. This has to come before
            // ResetMinMax, which overwrites both arrays.
            if (m_next) m_next->AppendRecords(1, m_minimum.data(), m_maximum.data(), nullptr);
            ResetMinMax();
            // Keeping the remainder holds the average exact: with step 3 and period 10 the points
            // take 4, 3 and 3 records, 30 units for three points.
            m_phase -= m_timeBase.period;
        }
        m_slotPoints[static_cast<size_t>(m_writeIndex)] = 1;
        ++m_pointCount;
    } else {
        int64_t n = 0;
        const int64_t step = m_timeBase.step;
        const int64_t period = m_timeBase.period;
        if (step <= 0 || period <= 0) {
            // Without a positive step and period the loop below might not end and the division
            // could fail, so the slot counts as one point.
            n = 1;
        } else if (period == m_spanPeriod && step == m_spanStep) {
            n = m_spanPoints;
            m_phase = 0;
        } else if (period % step == 0) {
            // Worked out once per time base: a division per record is a large part of the record.
            n = period / step;
            m_spanPeriod = period;
            m_spanStep = step;
            m_spanPoints = n;
            m_phase = 0;
        } else {
            // When the step does not divide the period the count varies from slot to slot: step 4
            // and period 10 give 3 points with a phase of 2 left over, then 2 points with none,
            // 2.5 on average.
            do {
                ++n;
                m_phase += step;
            } while (m_phase < period);
            m_phase -= period;
        }
        m_slotPoints[static_cast<size_t>(m_writeIndex)] = static_cast<int32_t>(n);
        m_pointCount += n;
    }
    ++m_writeIndex;
    m_firstRecordPending = 0;
    PublishStored(1);
}

void CTmpFileEx::EndOfSlot() {
    if (m_recording) {
        if (m_directWrite) {
            int32_t written = 0;
            // In direct write the slot goes to the file in the calling thread, without the queue.
            // The index returns to 0 whether or not the write succeeded, so a failed record is
            // reported and not retried.
            if (WriteBlock(m_bufferA.data(), m_paired ? m_bufferB.data() : nullptr, m_writeIndex, written)) {
                AddRecordsWritten(written);
            } else if (m_controller) {
                m_controller->ReportWriteFailure(L"The data file could not be written: " + m_path);
            }
            m_writeIndex = 0;
            RestartStored();
            return;
        }
        // A threshold above the block (an interval of 0) still hands the block over when it is full.
        if (m_writeIndex >= GetFlushThreshold() || m_writeIndex >= m_blockSize) {
            if (m_controller && !m_controller->IsNoWrite()) m_controller->PushTmpWriteThread(this, false);
            // HandOverBlock takes its row count from the write index, so the reset must follow the
            // push. It also happens when nothing is to be written, which keeps the block from
            // overflowing.
            m_writeIndex = 0;
            RestartStored();
        }
    } else if (m_writeIndex >= m_blockSize) {
        // A level that does not record simply overwrites its oldest slots.
        m_writeIndex = 0;
    }
}

int64_t CTmpFileEx::AppendAndCount(int count, const int32_t* values, const int32_t* seconds) {
    AppendRecords(count, values, seconds);
    // In mode 1 a displayed point is one completed by this level and stored in the next, hence
    // that level's count; otherwise the level's own slots carry the points.
    if (m_timeBase.mode == 1) return m_next ? m_next->m_pointCount : 0;
    return m_pointCount;
}

void CTmpFileEx::SetTriggerState(int32_t flag) {
    // Until a dummy record has been met the state stays at 1 once it is set, and a falling flag is
    // ignored. For the flags 1, 0, a dummy, 0 it is 1, 1, 1 (the dummy is stored) and then 0.
    if (m_triggerFollows == 1) {
        if (flag != m_triggerState) {
            if (m_controller)
                m_controller->Log(L"CTmpFileEx (Track=" + std::to_wstring(m_level) +
                                  L") Received trigger flag from free run status\u3000Flag=" +
                                  std::to_wstring(flag));
            m_triggerState = flag;
        }
    } else if (flag == 1) {
        if (m_triggerState != 1 && m_controller)
            m_controller->Log(L"CTmpFileEx (Track=" + std::to_wstring(m_level) +
                              L") Received trigger flag from free run status\u3000Flag=1");
        m_triggerState = 1;
    }
}

bool CTmpFileEx::QueueAlarmMail(const int32_t* record, int64_t number) {
    if (!record || !m_mail) return false;
    std::wstring text = GetText(1121, 1) + L"\n";
    if (IRecordFileFactory* factory = GetRecordFileFactory())
        text += factory->FormatCsvRecord(number, record, m_settings.get());
    // The text is built with bare line feeds, and each one is given its carriage return here.
    std::wstring crlf;
    for (wchar_t ch : text) {
        if (ch == L'\n') crlf += L'\r';
        crlf += ch;
    }
    // The mail keeps its own bound of 100 texts and logs what it drops.
    if (m_mail->IsRunning() && !m_mail->IsStopping()) {
        m_mail->Queue(crlf);
        return true;
    }
    return false;
}

int64_t CTmpFileEx::GetFlushThreshold() const {
    int64_t interval = 0;
    if (const CSettingParam* settings = m_settings.get(); settings && settings->GetRecord()) {
        const stDeviceSetting& r = *settings->GetRecord();
        // External sampling takes precedence over dual sampling, and that over the normal sampling
        // row. Without settings the interval stays 0.
        const int row = r.externalSampling == 2 ? 36
                        : r.dualSampling == 2   ? r.dualSamplingIndex
                                                : r.samplingIndex;
        interval = SamplingIntervalMicros(row);
    }
    return FlushThreshold(interval, m_level);
}

// ---- data files ----

bool CTmpFileEx::MakeDataFile() {
    // The object is made once and kept, even when m_path changes later; the path to use is passed
    // to each Open.
    if (m_dataFile) return true;
    IRecordFileFactory* factory = GetRecordFileFactory();
    if (!factory) return false;
    m_dataFile = factory->CreateDataFile(m_path, m_level);
    return m_dataFile != nullptr;
}

bool CTmpFileEx::OpenDataFile(const std::wstring& path) {
    m_dataFileOpen = 0;
    m_parked = false;
    if (path.empty()) return false;
    if (!MakeDataFile()) return false;
    if (!m_dataFile->Open(path, 0, m_settings.get())) return false;
    m_dataFileOpen = 1;
    return true;
}

// The data file object itself is kept for the next Open.
void CTmpFileEx::CloseDataFile() {
    if (m_dataFile) m_dataFile->Close();
    m_dataFileOpen = 0;
    m_parked = false;
}

// Between two blocks the file is parked: marked as not open, but not closed, so the next block is
// spared an Open. Each call belongs with a later ParkAfterBlock; OpenDataFile and CloseDataFile
// end the parking.
bool CTmpFileEx::OpenForBlock() {
    if (m_parked && m_dataFile) {
        m_parked = false;
        m_dataFileOpen = 1;
        return true;
    }
    return OpenDataFile(m_path);
}

void CTmpFileEx::ParkAfterBlock() {
    m_dataFileOpen = 0;
    m_parked = m_dataFile != nullptr;
}

// Must run while m_writeIndex still holds the number of filled rows. The values are copied into
// the caller's vectors, whose capacity is reused, and the level can take new records at once.
void CTmpFileEx::HandOverBlock(std::vector<int32_t>& bufferA, std::vector<int32_t>& bufferB) {
    const auto values = static_cast<ptrdiff_t>(m_writeIndex) * m_columns;
    bufferA.assign(m_bufferA.begin(), m_bufferA.begin() + values);
    if (m_paired)
        bufferB.assign(m_bufferB.begin(), m_bufferB.begin() + values);
    else
        bufferB.clear();
    // Past the write index the block still holds its start values.
    InitSlots(m_writeIndex);
}

bool CTmpFileEx::WriteBlock(const int32_t* bufferA, const int32_t* bufferB, int count, int32_t& written) {
    written = 0;
    if (!m_dataFile) return false;
    // Write gets n by reference and may lower it. Success requires all the rows; after a short
    // write the result is false, but written still tells how many rows went in.
    int32_t n = count;
    const bool ok = m_dataFile->Write(bufferA, m_paired ? bufferB : nullptr, n, 1);
    written = ok ? n : 0;
    return ok && n == count;
}

void CTmpFileEx::AddRecordsWritten(int64_t count) {
    m_recordsWritten += count;
    if (m_settings && m_settings->GetRecord())
        m_settings->GetRecord()->dataPoints = static_cast<int32_t>(m_recordsWritten);
}

bool CTmpFileEx::ReopenLevelFiles() {
    bool result = true;
    for (CTmpFileEx* level = this; level; level = level->m_next)
        if (level->m_level != 0) result = level->OpenDataFile(level->m_path);
    return result;
}

bool CTmpFileEx::BeginRecording(const std::wstring& path, bool noWrite, bool datExtension, bool noHeader,
                                bool keepClosed) {
    if (m_recording) return false;
    if (m_dataFile) m_dataFile->ResetRecordCounter();
    m_spreadsheetRecords.store(0);
    // With the last status at 0, the bits already set in the first record count as rising and can
    // send an alarm mail.
    m_triggerState = m_triggerFollows = m_stopSeen = m_lastStatus = 0;
    m_recordedCount = 0;
    m_alarmCount = 0;
    m_path = path;
    if (!noWrite) {
        // A paired level writes to a file name derived from the given path and its level, so
        // m_path differs from path from here on.
        if (m_paired) {
            // The compressed copies of a recorded file are made in the Comp folder: the file's own
            // split files beside it (open while it replays, perhaps in a folder of the program's
            // that is not ours to write) stay as they are.
            if (!MakeTempQzwName(m_path, m_level, datExtension ? 1 : 0, 0)) return false;
            if (!datExtension) DeleteOneFile(m_path);
        }
    }
    // Without writing, the levels still run as in a recording, with the same gate and counts, but
    // no file is opened.
    if (noWrite) {
        ClearReadBuffers();
        m_recordsWritten = 0;
        m_recording = 1;
        // The next level gets the original path, not m_path, because it derives its own name from
        // it. noHeader holds for this level alone.
        return m_next ? m_next->BeginRecording(path, noWrite, datExtension, false, keepClosed) : true;
    }
    if (datExtension) {
        ExtensionForKind2(m_path, 5);
        DeleteOneFile(m_path);
    }
    // This first open shows that the file can be written; it is closed again below because
    // WriteHeader works on the file by its path.
    if (!OpenDataFile(m_path)) return false;
    ClearReadBuffers();
    m_writeIndex = 0;
    RestartStored();
    m_recordsWritten = 0;
    m_recording = 1;
    CloseDataFile();
    // A new serial makes PatchDataCounts discard the header object kept from the previous
    // recording.
    ++m_recordingSerial;
    if (!noHeader) {
        std::unique_ptr<IRecordFileHeader> header = MakeHeader(m_settings.get());
        if (!header || !header->WriteHeader(m_path, m_settings.get())) {
            m_recording = 0;
            if (m_controller)
                m_controller->ReportWriteFailure(L"The header of the data file could not be written: " +
                                                 m_path);
            return false;
        }
    }
    // With keepClosed the file stays closed and OpenForBlock opens it when a block is due.
    if (!keepClosed && !OpenDataFile(m_path)) {
        m_recording = 0;
        return false;
    }
    // If a lower level fails, the result is false while this level stays in recording;
    // FinishRecording ends the levels that have begun.
    return m_next ? m_next->BeginRecording(path, noWrite, datExtension, false, keepClosed) : true;
}

void CTmpFileEx::FinishRecording() {
    // Stops at the first level that is not recording. The tail of the header takes
    // m_recordsWritten as it stands, so queued blocks must have reached the disk before this is
    // called.
    for (CTmpFileEx* level = this; level && level->m_recording; level = level->m_next) {
        if (!(level->m_controller && level->m_controller->IsNoWrite())) {
            level->CloseDataFile();
            CSettingParam* settings = level->m_controller ? level->m_controller->GetSettings() : nullptr;
            if (std::unique_ptr<IRecordFileHeader> header = MakeHeader(settings)) {
                header->UpdateHeaderTail(level->m_path, settings, level->m_recordsWritten);
                if (level->m_level == 0) header->WriteUserMarks(level->m_path, settings);
            }
        }
        if (level->m_mail) level->m_mail->StopWorker();
        level->m_mail.reset();
        level->m_recording = 0;
    }
}

// Queues the partly filled block of each recording level at the end of a recording. One failed
// push makes the result false, but the remaining levels are still flushed and every one of them
// starts its block anew.
bool CTmpFileEx::FlushToWriter() {
    bool all = true;
    for (CTmpFileEx* level = this; level; level = level->m_next) {
        if (!level->m_recording || !level->m_controller || level->m_controller->IsNoWrite()) continue;
        // Waits for room like any other block: a queued block is never overwritten.
        if (!level->m_controller->PushTmpWriteThread(level, false)) all = false;
        level->m_writeIndex = 0;
        level->RestartStored();
    }
    return all;
}

bool CTmpFileEx::PatchDataCounts() {
    if (m_directWrite) return true;
    CSettingParam* settings = m_controller ? m_controller->GetSettings() : nullptr;
    const uint32_t serial = m_recordingSerial.load();
    // The header object is kept between blocks, and is made anew when the recording or the
    // settings object has changed.
    if (!m_countHeader || serial != m_countHeaderSerial || settings != m_countHeaderSettings) {
        m_countHeader = MakeHeader(settings);
        m_countHeaderSerial = serial;
        m_countHeaderSettings = settings;
        m_triggersPatched = false;
    }
    IRecordFileHeader* header = m_countHeader.get();
    if (!header || m_path.empty()) return false;
    int64_t triggerCount = 0, triggerTime = 0;
    if (settings && settings->GetRecord()) {
        triggerCount = settings->GetRecord()->triggerPosition;
        triggerTime = settings->GetRecord()->timeValue;
    }
    switch (GetDataFileKind(m_path)) {
        case 1: {
            // The count follows every block; the trigger lines only when their values changed
            // (each line patched is a read and a write of the header).
            std::vector<std::pair<int32_t, int64_t>> keys{{47, m_recordsWritten}};
            if (!m_triggersPatched || triggerCount != m_patchedTriggerCount)
                keys.emplace_back(48, triggerCount);
            if (!m_triggersPatched || triggerTime != m_patchedTriggerTime) keys.emplace_back(54, triggerTime);
            if (!header->PatchHeaderKeys(m_path, keys)) {
                // After a failure the next call writes the trigger lines again, even if their
                // values are unchanged.
                m_triggersPatched = false;
                return false;
            }
            m_triggersPatched = true;
            m_patchedTriggerCount = triggerCount;
            m_patchedTriggerTime = triggerTime;
            return true;
        }
        case 3:
            return header->PatchHeaderKeys(m_path, {{47, m_recordsWritten}});
        case 2:
            // The patches stop at the first one that fails.
            return header->PatchCsvHeaderKey(m_path, 20, m_recordsWritten) &&
                   header->PatchCsvHeaderKey(m_path, 21, triggerCount) &&
                   header->PatchCsvHeaderKey(m_path, 24, triggerTime);
        default:
            return false;
    }
}

bool CTmpFileEx::WriteExcelRows(int count, const int32_t* records) {
    ISpreadsheet* sheet = m_spreadsheet.get();
    if (!sheet || !sheet->IsOpen()) return false;
    stExcelSetting excel;
    if (m_settings && m_settings->GetRecord()) excel = m_settings->GetRecord()->excel;
    // A last row before the first still takes one row a sheet rather than none.
    const int32_t lastRow = std::max(excel.Limit, excel.Row);
    IRecordFileFactory* factory = GetRecordFileFactory();
    const auto lineOf = [&](const int32_t* record) {
        // The numbering runs on across calls and sheets; BeginRecording sets it back to 0.
        const int64_t number = m_spreadsheetRecords.fetch_add(1);
        return factory ? factory->FormatSpreadsheetRecord(number, record, m_settings.get()) : std::wstring();
    };
    int done = 0;
    while (records && done < count && m_columns > 0) {
        // A full sheet is followed by a new one, made from the template when the setting names
        // one, and writing goes on at the first row.
        if (sheet->GetRow() > lastRow) {
            sheet->SetRow(excel.Row);
            if (IsSpreadsheetTemplate(excel.Template))
                sheet->NewSheetFromTemplate();
            else
                sheet->AddSheet();
        }
        // Both ends count: at row 98 with a last row of 100, three rows are left.
        const int64_t left = static_cast<int64_t>(lastRow) - sheet->GetRow() + 1;
        const int run = static_cast<int>(std::min<int64_t>(left, count - done));
        if (run <= 0) break;  // a spreadsheet that keeps no row takes nothing
        for (int r = 0; r < run; ++r) {
            const std::wstring line =
                lineOf(records + static_cast<size_t>(done + r) * static_cast<size_t>(m_columns));
            if (r == 0) sheet->WriteSeparatedLine(run, line);
            sheet->FormatCellValue(r, line);
        }
        sheet->WriteCells();
        done += run;
        // A spreadsheet that failed (and released itself) takes no further runs.
        if (!sheet->IsOpen()) break;
    }
    // True says that the spreadsheet was open at the start, not that all records went in: the loop
    // may have ended early.
    return true;
}

void CTmpFileEx::SetSpreadsheet(std::unique_ptr<ISpreadsheet> spreadsheet) {
    // The old spreadsheet is released before it is destroyed; passing null just drops it.
    if (m_spreadsheet) m_spreadsheet->Release();
    m_spreadsheet = std::move(spreadsheet);
}

// ---- reading back ----

void CTmpFileEx::FillNoValue(int slot, int count) {
    // The rows must not run past the end of the block, since there is no wrap here; ReadRecords
    // has split the range beforehand.
    for (int r = 0; r < count; ++r) {
        const size_t at = static_cast<size_t>(slot + r) * static_cast<size_t>(m_columns);
        for (int c = 0; c < m_columns; ++c) {
            const int32_t v = IsMeasured(Row(c).kind) ? kNoValue : 0;
            m_bufferA[at + static_cast<size_t>(c)] = v;
            if (m_paired) m_bufferB[at + static_cast<size_t>(c)] = v;
        }
    }
}

// Loads count records of the data file into the slots from the write index on and returns how
// many, or -1 when a read fails. With restart the load begins at slot 0.
int CTmpFileEx::ReadRecords(int64_t first, int count, bool restart) {
    if (restart) {
        m_writeIndex = 0;
        RestartStored();
    }
    if (count <= 0) return 0;
    if (m_writeIndex + count > m_blockSize) {
        // A range that crosses the end of the ring is read in two parts: with 100 slots, write
        // index 90 and 25 records, 10 go to the end and 15 to the start. The second part must not
        // restart, or it would lose the position the first has reached.
        const int head = m_blockSize - m_writeIndex;
        const int a = ReadRecords(first, head, restart);
        if (a < 0) return -1;
        // A failing second half is a failed read, not a whole one.
        const int b = ReadRecords(first + head, count - head, false);
        if (b < 0) return -1;
        return a + b;
    }
    if (!m_dataFile) return -1;
    const size_t at = static_cast<size_t>(m_writeIndex) * static_cast<size_t>(m_columns);
    int32_t n = count;
    if (!m_dataFile->Read(first, n, m_bufferA.data() + at, m_paired ? m_bufferB.data() + at : nullptr))
        return -1;
    // A read that succeeds but finds no records, such as past the end of the data, fills the slots
    // with "no value" and counts them as read.
    if (n <= 0) {
        FillNoValue(m_writeIndex, count);
        n = count;
    }
    m_writeIndex += n;
    if (m_writeIndex >= m_blockSize) m_writeIndex -= m_blockSize;
    PublishStored(n);
    return n;
}

int CTmpFileEx::ReadValuesInto(int64_t record, std::vector<int32_t>& values) {
    // An empty vector selects the level's own m_readRecord as the target and stays empty itself;
    // ReadValues and ReadValueAt pass a sized vector so that this record is left alone.
    std::vector<int32_t>& target = values.empty() ? m_readRecord : values;
    target.assign(static_cast<size_t>(m_columns), 0);
    if (!m_dataFile) return -1;
    int32_t n = 1;
    std::vector<int32_t>* pair = nullptr;
    // For a paired level the read is given room for the maxima too, though the caller receives the
    // minima alone. They land in the shared m_readPair, so two threads must not read through one
    // level at the same time.
    if (m_paired) {
        m_readPair.assign(static_cast<size_t>(m_columns), 0);
        pair = &m_readPair;
    }
    if (!m_dataFile->Read(record, n, target.data(), pair ? pair->data() : nullptr) || n != 1) return -1;
    return 1;
}

int CTmpFileEx::ReadValues(int64_t record) {
    std::vector<int32_t> scratch(static_cast<size_t>(std::max(m_columns, 1)));
    return ReadValuesInto(record, scratch);
}

int32_t CTmpFileEx::ReadValueAt(int64_t record, int column) {
    std::vector<int32_t> scratch(static_cast<size_t>(std::max(m_columns, 1)));
    // A failed read and a column out of range both give kNoValue, so the caller cannot tell them
    // from a stored "no value".
    if (ReadValuesInto(record, scratch) != 1 || column < 0 || column >= m_columns) return kNoValue;
    return scratch[static_cast<size_t>(column)];
}

bool CTmpFileEx::OpenForReview(const std::wstring& path, bool reopen) {
    m_dataFileOpen = 0;
    m_parked = false;
    if (path.empty()) return false;
    // Without reopen a paired level stays closed and ends the walk with success, so the levels
    // below it are not opened either.
    if (m_paired && !reopen) return true;
    m_path = path;
    if (m_paired) {
        std::wstring temp = path, final = path, withExt = path;
        MakeTempQzwName(temp, m_level, 0, 0);
        MakeTempQzwName(final, m_level, 1, 0);
        MakeTempQzwName(withExt, m_level, 0, 1);
        // The candidates are tried in a fixed order, and the first that exists becomes the path of
        // this level.
        if (Exists(temp))
            m_path = temp;
        else if (Exists(final))
            m_path = final;
        else if (Exists(withExt))
            m_path = withExt;
        else
            // Not built yet (a file copied or fetched from a logger; the background worker builds
            // them, and they are taken up then): this level stays closed, the file replays from
            // the levels there are.
            return m_next ? m_next->OpenForReview(path, reopen) : true;
    }
    std::unique_ptr<IRecordFileHeader> header = MakeHeader(m_settings.get());
    // The header is read into the level's own copy of the settings, which the data file then gets
    // to interpret its records.
    if (!header || !m_settings || !header->ReadSettings(m_path, m_settings.get())) return false;
    if (m_level == 0) {
        // A file without data: neither the header's record count ("Counts") nor the data points
        // the controller's settings carry (a recorded data file's header has no point count).
        const stDeviceSetting& read = *m_settings->GetRecord();
        if (read.dataPoints == 0 && read.counts <= 0) {
            GetTmpFileHost().ReportError(L"Error: Data Point 0.");
            return false;
        }
        // The layout the level was bound with decides the record size, whatever the header gave.
        if (m_settings->GetRecord()->recordBytes != m_recordBytes)
            m_settings->GetRecord()->recordBytes = m_recordBytes;
    }
    // The second argument is 1 for reading back; the recording path opens with 0.
    if (!MakeDataFile() || !m_dataFile->Open(m_path, 1, m_settings.get())) return false;
    m_dataFileOpen = 1;
    return m_next ? m_next->OpenForReview(path, reopen) : true;
}

void CloseChainDataFiles(CTmpFileEx* first) {
    for (CTmpFileEx* level = first; level; level = level->GetNext()) level->CloseDataFile();
}

void SetChainAbortFlag(CTmpFileEx* file) {
    // Puts each level into direct write: EndOfSlot then writes slot by slot without the queue, the
    // trigger gate is off, and PatchDataCounts leaves the header alone.
    for (CTmpFileEx* level = file; level; level = level->GetNext()) level->SetDirectWrite(true);
}
