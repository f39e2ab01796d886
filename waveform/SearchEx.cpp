/*
 * Searches recorded data for the first position that meets a tab's conditions. Each active
 * condition becomes a mode that joins a column or a computed time, a threshold, a detector and a
 * data source; a combination then merges the modes' results. Search sets this up, then walks from
 * the start position in blocks, forward or backward. For a block, a mode with data appends one
 * entry per tested position, the position itself or -1, in scan order, and the combination relies
 * on that order. Detectors keep their state between blocks, so one set of modes serves one search
 * in one direction.
 */
#include "waveform/SearchEx.h"

#include <algorithm>
#include <cwchar>

#include "connections/ConnectionServices.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/values/IntervalMath.h"
#include "core/values/TimeText.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabColumns.h"
#include "vocabulary/Codes.h"
#include "waveform/WaveInternal.h"
#include "waveform/WaveView.h"

using namespace kx;

namespace {

constexpr int64_t kNoValueMark = 0x7FFFFFFE;
constexpr int64_t kOverMark = 0x7FFFFFFC;
constexpr int64_t kUnderMark = -2147483647;
constexpr int64_t kBurnoutMark = 0x7FFFFFFD;

// A threshold text names a number only when it holds a digit (the converters read any other text
// as 0).
bool HoldsNumber(const std::wstring& text) {
    return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// The burnout mark is not in this list: edge detectors compare it as a very large value, so a jump
// to burnout can count as a rise, while the level detectors rule it out themselves.
bool IsUnmatchable(int64_t v) {
    return v == kNoValueMark || v == kOverMark || v == kUnderMark;
}

// ---- detectors ----

class CDetectHiEdge : public CSearchDetect {
public:
    // A rise needs a value below the threshold first; a value equal to it neither arms nor fires.
    // With threshold 100 the values 90, 100, 105 hit at 105. Backward the comparisons swap, so a
    // rise is met from its high side and the hit is the nearest value below. The state is not
    // cleared after a hit, so later values beyond the threshold hit as well, which matters when
    // conditions are combined.
    bool Test(int64_t v, int64_t t, int forward) override {
        if (IsUnmatchable(v)) return false;
        const bool arms = forward ? v < t : v > t;
        const bool fires = forward ? v > t : v < t;
        if (m_state) return fires;
        if (arms) m_state = 1;
        return false;
    }
};

// The mirror of CDetectHiEdge: going forward, a value above the threshold arms it and a later one
// below fires.
class CDetectLoEdge : public CSearchDetect {
public:
    bool Test(int64_t v, int64_t t, int forward) override {
        if (IsUnmatchable(v)) return false;
        const bool arms = forward ? v > t : v < t;
        const bool fires = forward ? v < t : v > t;
        if (m_state) return fires;
        if (arms) m_state = 1;
        return false;
    }
};

// Tests a value by itself, without state or direction, so the very first position can hit. A value
// equal to the threshold does not.
class CDetectHiLevel : public CSearchDetect {
public:
    bool Test(int64_t v, int64_t t, int) override { return !IsUnmatchable(v) && v != kBurnoutMark && v > t; }
};

class CDetectLoLevel : public CSearchDetect {
public:
    bool Test(int64_t v, int64_t t, int) override { return !IsUnmatchable(v) && v != kBurnoutMark && v < t; }
};

// Finds a bit's change from 0 to 1. Backward the bit is inverted, so a 1 arms and a 0 fires: for
// bits 0, 0, 1 at positions 10 to 12 the forward hit is 12 and the backward hit 11. The inversion
// needs v to be 0 or 1, which the modes' GetValue ensures.
class CDetectHigh : public CSearchDetect {
public:
    bool Test(int64_t v, int64_t, int forward) override {
        const int64_t b = forward ? v : 1 - v;
        if (m_state) return b != 0;
        if (b == 0) m_state = 1;
        return false;
    }
};

class CDetectLow : public CSearchDetect {
public:
    bool Test(int64_t v, int64_t, int forward) override {
        const int64_t b = forward ? v : 1 - v;
        if (m_state) return b == 0;
        if (b != 0) m_state = 1;
        return false;
    }
};

class CDetectBoth : public CSearchDetect {
public:
    bool Test(int64_t v, int64_t, int forward) override {
        const int32_t b = static_cast<int32_t>(forward ? v : 1 - v);
        // Here m_state holds the previous bit, not an armed flag. The first value has nothing to
        // be compared with, so it is just stored.
        if (!m_seen) {
            m_seen = true;
            m_state = b;
            return false;
        }
        const bool changed = b != m_state;
        m_state = b;
        return changed;
    }

private:
    bool m_seen = false;
};

class CDetectNext : public CSearchDetect {
public:
    bool Test(int64_t v, int64_t t, int) override { return v >= t; }
};

class CDetectPrev : public CSearchDetect {
public:
    bool Test(int64_t v, int64_t t, int) override { return v <= t; }
};

class CDetectMatch : public CSearchDetect {
public:
    bool Test(int64_t v, int64_t, int) override { return v != 0; }
};

// Returned for an unknown choice. In an And search its list of -1 entries rules out a hit, unlike
// a condition that takes no part and leaves its list empty.
class CDetectNull : public CSearchDetect {
public:
    bool Test(int64_t, int64_t, int) override { return false; }
};

// ---- combinations ----

class CSearchCombiOr : public CSearchCombi {
public:
    // Index 0 is the position tested first, so going index by index across the lists gives the hit
    // nearest the start in either direction. For {-1, -1, 7} and {-1, 6} the result is 6.
    int64_t Combine() override {
        size_t n = 0;
        for (const auto& list : results) n = std::max(n, list.size());
        for (size_t i = 0; i < n; ++i)
            for (const auto& list : results)
                if (i < list.size() && list[i] != -1) return found = list[i];
        return -1;
    }
};

class CSearchCombiAnd : public CSearchCombi {
public:
    // Empty lists belong to conditions that take no part and are skipped; n is the shortest of the
    // others, so list[i] below stays in range. A hit needs the same position at the same index in
    // each of them: {-1, 5, 6} and {-1, -1, 6} give 6.
    int64_t Combine() override {
        size_t n = 0;
        bool any = false;
        for (const auto& list : results)
            if (!list.empty()) {
                n = any ? std::min(n, list.size()) : list.size();
                any = true;
            }
        if (!any) return -1;
        for (size_t i = 0; i < n; ++i) {
            int64_t position = -1;
            bool all = true;
            for (const auto& list : results) {
                if (list.empty()) continue;
                if (list[i] == -1 || (position != -1 && list[i] != position)) {
                    all = false;
                    break;
                }
                position = list[i];
            }
            if (all && position != -1) return found = position;
        }
        return -1;
    }
};

class CSearchCombiNull : public CSearchCombi {
public:
    int64_t Combine() override { return -1; }
};

// ---- modes ----

class CSearchModeOff : public CSearchMode {
public:
    // No data source is made, so SearchBlock returns true without adding results, and the
    // condition counts neither for nor against a hit.
    bool ParseThreshold() override { return true; }
    bool CreateDetector() override { return true; }
    bool CreateDataSource() override { return true; }
};

class CSearchModeLevel : public CSearchMode {
protected:
    bool SetupColumns() override {
        m_column = m_channel->tmpFileItem;
        // A logic channel is one bit of its column: item position 8 and sub item 3 give bit 11. A
        // negative item position counts as 0.
        if (m_kind == kKindLogic)
            m_bit = (m_channel->itemPosition >= 0 ? m_channel->itemPosition : 0) + m_condition.subItem;
        return true;
    }

public:
    bool ParseThreshold() override {
        if (m_kind == kKindLogic) return true;
        if (m_kind == kKindPulse) {
            // end stays at the start of the text when no number was read, and that fails the
            // setup. Text after the number is ignored, so 12abc gives 12.
            wchar_t* end = nullptr;
            const long long v = std::wcstoll(m_condition.text.c_str(), &end, 10);
            if (end == m_condition.text.c_str()) return false;
            m_threshold = v;
            return true;
        }
        if (!HoldsNumber(m_condition.text)) return false;
        stValue converter(m_settings);
        std::wstring text = m_condition.text;
        int32_t raw = 0;
        if (!converter.TextToRaw(m_channel->channelNumber, text, raw, 1)) return false;
        m_threshold = raw;
        return true;
    }
    bool CreateDetector() override {
        m_detector = CreateSearchDetect(m_kind == kKindLogic ? 1 : 0, m_condition.detector);
        if (m_kind == kKindAnalog) {
            const int32_t unit = m_settings->GetUnitTypeOfChannel(m_channel->channelNumber);
            const int32_t input = m_settings->GetInputType(m_channel->channelNumber);
            m_plain = !(unit == kUnitDcb && (input == kInpStrainG || input == kInpStrainS)) &&
                      !(unit == kUnitCha && input >= kInpIepe && input <= kInpMic);
        }
        return m_detector != nullptr;
    }
    int64_t GetValue(int64_t position, int index) override {
        const int32_t raw = CSearchMode::GetValue(position, index) & 0xFFFFFFFF;
        if (m_kind == kKindLogic) return raw != 0 ? 1 : 0;
        if (m_kind == kKindPulse) {
            // Reserved values are returned unscaled, since scaling would turn them into ordinary
            // numbers that the detectors could not tell apart.
            if (IsReserved32(raw)) return raw;
            return m_settings->ComputePulseValue(m_channel->channelNumber, raw);
        }
        if (m_plain) return raw;
        stValue converter(m_settings);
        return converter.AdjustStrainValue(1, m_channel->channelNumber, raw);
    }

private:
    // Whether the strain adjustment leaves the values as they are (decided once per search).
    bool m_plain = false;
};

class CSearchModeBits : public CSearchMode {
public:
    bool ParseThreshold() override { return true; }
    bool CreateDetector() override {
        m_detector = CreateSearchDetect(1, m_condition.detector);
        return m_detector != nullptr;
    }
    int64_t GetValue(int64_t position, int index) override {
        // The base returns the bit masked in place, such as 2048 for bit 11, while the bit
        // detectors need 0 or 1.
        return CSearchMode::GetValue(position, index) != 0 ? 1 : 0;
    }
};

class CSearchModeChAlarm : public CSearchModeBits {
protected:
    bool SetupColumns() override {
        m_column = m_channel->alarmItem;
        if (m_kind == kKindLogic)
            m_bit = std::max(m_channel->alarmBit, 0) + m_condition.subItem;
        else if (m_channel->alarmBit >= 0)
            m_bit = m_channel->alarmBit;
        else
            m_bit = m_condition.subItem;
        return true;
    }
};

class CSearchModeAlarm : public CSearchModeBits {
protected:
    bool SetupColumns() override {
        // The logger's alarm column, from the tab's first channel of the same logger.
        m_column = -1;
        // If no channel of the logger is found the column stays -1. GetValue then gives a constant
        // 0, which a detector waiting for a change does not hit.
        for (int i = 0; i < m_context.tab->GetChannelCount(); ++i) {
            const CTabChannel* c = m_context.tab->GetChannel(i);
            if (c && c->deviceSlot == m_slot) {
                m_column = c->alarmItem;
                break;
            }
        }
        m_bit = m_condition.subItem;
        return true;
    }
};

class CSearchModeMark : public CSearchModeBits {
protected:
    bool SetupColumns() override {
        m_column = m_settings ? FirstColumnOfKind(*m_settings, kDataMark) : -1;
        m_bit = m_condition.mark;
        return true;
    }

public:
    bool CreateDetector() override {
        m_detector = CreateSearchDetect(3, m_condition.detector);
        return m_detector != nullptr;
    }
};

// Date, time and point: computed from the position; no data read.
class CSearchModePosition : public CSearchMode {
public:
    explicit CSearchModePosition(int32_t mode) : m_modeKind(mode) {}
    bool ParseThreshold() override {
        // Mode 4 compares absolute microseconds, mode 5 elapsed microseconds and mode 6 plain
        // positions. The division by 10 brings 100 ns units to microseconds, and GetValue must
        // return the same unit as the threshold.
        if (m_modeKind == 4) {
            std::wstring text = m_condition.text;
            const stFileTime ft = ParseDateTimeByFormat(text);
            if (ft.value == 0) return false;
            m_threshold = static_cast<int64_t>(ft.value / 10);
            return true;
        }
        if (m_modeKind == 5) {
            int64_t micros = 0;
            if (!ParseElapsedText(m_condition.text, micros)) return false;
            m_threshold = micros;
            return true;
        }
        wchar_t* end = nullptr;
        const long long v = std::wcstoll(m_condition.text.c_str(), &end, 10);
        if (end == m_condition.text.c_str()) return false;
        m_threshold = v;
        return true;
    }
    bool CreateDetector() override {
        m_detector = CreateSearchDetect(2, m_condition.detector);
        return m_detector != nullptr;
    }
    bool CreateDataSource() override {
        m_data = std::make_unique<CSearchDataNull>();
        return true;
    }
    int64_t GetValue(int64_t position, int) override {
        if (m_modeKind == 6) return position;
        const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
        // The sampling row decides the time between two positions: external sampling comes first,
        // then dual sampling, then the normal index. With an interval of 1000, position 250 is
        // 250000 microseconds after the start.
        const int32_t row = !r                         ? 0
                            : r->externalSampling == 2 ? 36
                            : r->dualSampling == 2     ? r->dualSamplingIndex
                                                       : r->samplingIndex;
        const int64_t elapsed = position * IntervalTime(row);
        if (m_modeKind == 5) return elapsed;
        const int64_t start = r ? static_cast<int64_t>(r->startTime) / 10 : 0;
        return start + elapsed;
    }

private:
    int32_t m_modeKind;
};

}  // namespace

// ---------------------------------------------------------------- factories

std::unique_ptr<CSearchDetect> CreateSearchDetect(int family, int choice) {
    // Family 0 compares with a threshold, 1 watches a bit, 2 orders positions and the rest test
    // for non-zero. An unknown choice still yields an object, so the callers' null checks do not
    // drop the condition.
    switch (family) {
        case 0:
            switch (choice) {
                case 0:
                    return std::make_unique<CDetectHiEdge>();
                case 1:
                    return std::make_unique<CDetectLoEdge>();
                case 2:
                    return std::make_unique<CDetectHiLevel>();
                case 3:
                    return std::make_unique<CDetectLoLevel>();
                default:
                    return std::make_unique<CDetectNull>();
            }
        case 1:
            switch (choice) {
                case 0:
                    return std::make_unique<CDetectHigh>();
                case 1:
                    return std::make_unique<CDetectLow>();
                case 2:
                    return std::make_unique<CDetectBoth>();
                default:
                    return std::make_unique<CDetectNull>();
            }
        case 2:
            return choice == 0   ? std::unique_ptr<CSearchDetect>(std::make_unique<CDetectNext>())
                   : choice == 1 ? std::unique_ptr<CSearchDetect>(std::make_unique<CDetectPrev>())
                                 : std::unique_ptr<CSearchDetect>(std::make_unique<CDetectNull>());
        default:
            return choice == 0 ? std::unique_ptr<CSearchDetect>(std::make_unique<CDetectMatch>())
                               : std::unique_ptr<CSearchDetect>(std::make_unique<CDetectNull>());
    }
}

std::unique_ptr<CSearchCombi> CreateSearchCombi(int32_t word) {
    if (word == 0) return std::make_unique<CSearchCombiOr>();
    if (word == 1) return std::make_unique<CSearchCombiAnd>();
    return std::make_unique<CSearchCombiNull>();
}

std::unique_ptr<CSearchMode> CreateSearchMode(int32_t mode) {
    switch (mode) {
        case 1:
            return std::make_unique<CSearchModeLevel>();
        case 2:
            return std::make_unique<CSearchModeChAlarm>();
        case 3:
            return std::make_unique<CSearchModeAlarm>();
        case 4:
        case 5:
        case 6:
            return std::make_unique<CSearchModePosition>(mode);
        case 7:
            return std::make_unique<CSearchModeMark>();
        default:
            return std::make_unique<CSearchModeOff>();
    }
}

// ---------------------------------------------------------------- data sources

const int32_t* CSearchData::LoadBlockBackward(int64_t position, int& count) {
    // position is the exclusive end of the block, and count shrinks at the start of the data:
    // position 100 with count 400 reads 0 to 99 and sets count to 100.
    const int64_t first = std::max<int64_t>(position - count, 0);
    count = static_cast<int>(position - first);
    return LoadBlock(first, count);
}

int32_t CSearchData::GetValue(int row, int column, int bit) const {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) return 0;
    const int32_t v =
        m_buffer[static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(m_columns)];
    if (bit < 0) return v;
    // The bit is masked, not shifted down: bit 3 of 10 gives 8. Shifting a 32-bit value by 32 or
    // more is undefined in C++, hence the range check.
    return bit < 32 ? static_cast<int32_t>(static_cast<uint32_t>(v) & (1u << bit)) : 0;
}

CSearchDataPc::CSearchDataPc(std::unique_ptr<IRecordDataFile> file, int columns) : m_file(std::move(file)) {
    m_columns = columns;
}

CSearchDataPc::~CSearchDataPc() {
    // This object owns the file, so the file closes when the data source is destroyed with its
    // mode.
    if (m_file) m_file->Close();
}

const int32_t* CSearchDataPc::LoadBlock(int64_t position, int& count) {
    // Cleared first so that after a failed read GetValue sees no rows instead of those of the
    // block before.
    m_rows = 0;
    if (!m_file || m_columns <= 0 || count <= 0) return nullptr;
    m_buffer.resize(static_cast<size_t>(count) * static_cast<size_t>(m_columns));
    int32_t n = count;
    if (!m_file->Read(position, n, m_buffer.data(), nullptr)) return nullptr;
    count = n;
    m_rows = n;
    return m_buffer.data();
}

CSearchDataDevice::CSearchDataDevice(CSlaveTable* window) : m_window(window) {}

const int32_t* CSearchDataDevice::LoadBlock(int64_t position, int& count) {
    m_rows = 0;
    if (!m_window || count <= 0) return nullptr;
    ISlaveCommandLayer* layer = m_window->GetSlaveCommand();
    // The free run pauses through the program-wide counter while the memory is read.
    const bool paused = layer && layer->PauseFreeRun() != 0;
    int n = count;
    const int ok = m_window->ReadLoggerFileValues(position, m_values, n);
    if (paused) layer->RestartFreeRun();
    if (!ok || n <= 0) return nullptr;
    // The column count follows from the data: 1200 values for 100 rows make 12 columns. The check
    // above keeps n from being zero here.
    m_columns = static_cast<int>(m_values.size() / static_cast<size_t>(n));
    m_buffer.swap(m_values);
    count = n;
    m_rows = n;
    return m_buffer.data();
}

const int32_t* CSearchDataNull::LoadBlock(int64_t, int& count) {
    // SearchBlock takes a null pointer for a failed read, so a source without data must still
    // return a valid address.
    m_rows = count;
    static const int32_t kNothing = 0;
    return &kNothing;
}

int32_t CSearchDataNull::GetValue(int, int, int) const {
    return -1;
}

// ---------------------------------------------------------------- modes

CSearchMode::~CSearchMode() = default;

bool CSearchMode::Setup(const stSearchCondition& condition, const stSearchContext& context) {
    m_condition = condition;
    m_context = context;
    if (!context.tab || !context.table) return false;
    if (condition.mode == 0) return true;
    m_channel = context.tab->GetChannel(condition.channel);
    if (!m_channel || m_channel->deviceSlot < 0) return false;
    m_slot = m_channel->deviceSlot;
    m_kind = ChannelKindOf(*m_channel);
    m_window = context.table->GetSlaveTable(m_slot);
    m_settings = context.table->GetSettingParam(m_slot);
    if (!m_window || !m_settings) return false;
    if (!SetupColumns()) return false;
    // The order matters: threshold and detector use the kind and settings found above, and the
    // data source comes last so that no file is opened for a condition that fails earlier.
    return ParseThreshold() && CreateDetector() && CreateDataSource();
}

bool CSearchMode::CreateDataSource() {
    const int type = m_context.tab->GetTabType();
    if (type == kTabTypeFile) {
        auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(m_window->GetTmpFileCtrl(0));
        CTmpFileEx* level0 = ctrl ? ctrl->GetFileInfo(0) : nullptr;
        IRecordFileFactory* factory = GetRecordFileFactory();
        const std::wstring path = level0 ? level0->GetPath() : std::wstring();
        if (!factory || path.empty()) return false;
        std::unique_ptr<IRecordDataFile> file = factory->CreateDataFile(path, 0);
        if (!file || !file->Open(path, 1, m_settings)) return false;
        const int columns =
            ctrl->GetColumns() > 0 ? ctrl->GetColumns() : m_settings->GetRecord()->dataOrderCount;
        m_data = std::make_unique<CSearchDataPc>(std::move(file), columns);
        return true;
    }
    if (type == kTabTypeMemory) {
        m_data = std::make_unique<CSearchDataDevice>(m_window);
        return true;
    }
    m_data = std::make_unique<CSearchDataNull>();
    return true;
}

bool CSearchMode::SearchBlock(int64_t position, int count, std::vector<int64_t>& results) {
    if (m_condition.mode == 0 || !m_data) return true;
    // The sign of count is the direction, and detectors swap their comparisons by it, so it is set
    // before the scan. A negative count covers the positions just before position, which itself is
    // not tested.
    if (count < 0) m_direction = 0;
    int n = count < 0 ? -count : count;
    const int32_t* block =
        count < 0 ? m_data->LoadBlockBackward(position, n) : m_data->LoadBlock(position, n);
    if (!block) {
        // A read that failed is an error of the search, never data to search.
        if (m_context.error) *m_context.error = SearchError::ReadFailed;
        return false;
    }
    if (count < 0) {
        m_blockStart = position - n;
        ScanBackward(position, n, results);
    } else {
        m_blockStart = position;
        ScanForward(position, n, results);
    }
    return true;
}

void CSearchMode::ScanForward(int64_t position, int count, std::vector<int64_t>& results) {
    for (int i = 0; i < count; ++i) TestPosition(position + i, i, results);
}

void CSearchMode::ScanBackward(int64_t position, int count, std::vector<int64_t>& results) {
    // Position 100 with 4 rows tests 99 at row 3 first and 96 at row 0 last. Results thus start
    // with the nearest position, as the combinations expect.
    for (int i = 0; i < count; ++i) TestPosition(position - 1 - i, count - 1 - i, results);
}

bool CSearchMode::TestPosition(int64_t position, int index, std::vector<int64_t>& results) {
    const bool hit = Test(GetValue(position, index));
    // A miss is stored too, as -1, so that index i means the same position in the lists of the
    // other modes.
    results.push_back(hit ? position : -1);
    return hit;
}

int64_t CSearchMode::GetValue(int64_t, int index) {
    if (m_column < 0 || !m_data) return 0;
    return m_data->GetValue(index, m_column, m_bit);
}

bool CSearchMode::Test(int64_t value) {
    return m_detector && m_detector->Test(value, m_threshold, m_direction);
}

// ---------------------------------------------------------------- the search

bool CSearchExNew::Setup(CTabEx* tab, CMasterTable* table, SearchError* error) {
    m_tab = tab;
    if (!tab) return false;
    combination = tab->search.combination;
    conditions = tab->search.conditions;
    m_combi = CreateSearchCombi(combination);
    stSearchContext context{tab, table, error};
    // conditions, m_modes and the result lists share one index. A dropped mode leaves its list
    // empty, and Setup still returns true.
    for (size_t i = 0; i < conditions.size(); ++i) {
        auto mode = CreateSearchMode(conditions[i].mode);
        // A mode whose setup fails takes no part.
        if (mode && mode->Setup(conditions[i], context))
            m_modes[i] = std::move(mode);
        else
            m_modes[i].reset();
    }
    return true;
}

int64_t CSearchExNew::SearchBlock(int64_t position, int count) {
    if (!m_combi) return -1;
    bool failed = false;
    for (size_t i = 0; i < m_modes.size(); ++i)
        if (m_modes[i] && !m_modes[i]->SearchBlock(position, count, m_combi->results[i])) failed = true;
    // -2 marks a failed read and takes priority over a hit from another mode, while -1 means
    // nothing found.
    const int64_t result = failed ? -2 : m_combi->Combine();
    // The lists hold one block; the detectors are kept, so an edge that falls between two blocks
    // is still found.
    for (auto& list : m_combi->results) list.clear();
    return result;
}

CSearchEx::CSearchEx(IWaveView* view) {
    // Without a view m_new stays null and Search returns -1 at once.
    if (!view) return;
    m_tab = view->GetSelectedTab(view->GetActiveWindowIndex());
    m_table = view->GetMasterTable();
    m_new = std::make_unique<CSearchExNew>();
}

CSearchEx::CSearchEx(CTabEx* tab, CMasterTable* table)
    : m_tab(tab), m_table(table), m_new(std::make_unique<CSearchExNew>()) {}

CSearchEx::~CSearchEx() = default;

int64_t CSearchEx::Search(const std::atomic<int>* cancel, int64_t start, int forward,
                          ISearchProgress* progress) {
    m_error = SearchError::None;
    m_blocks.clear();
    if (!m_tab || !m_new) return -1;
    // Setting up for each search gives fresh detectors, with no armed state from the search
    // before.
    m_new->Setup(m_tab, m_table, &m_error);
    m_new->progress = progress;
    if (progress) {
        progress->SetRange(0, 100);
        progress->SetPos(0);
    }
    int64_t count =
        m_tab->dataCount[static_cast<size_t>(std::clamp(m_tab->GetCurrentChannel(), 0, kTabChannels - 1))];
    if (count <= 0 && m_table) {
        CSettingParam* s = m_table->GetSettingParam(m_tab->GetChannelDevice(-1));
        if (s && s->GetRecord()) count = s->GetRecord()->counts;
    }
    // start may equal count: a backward search then begins with the last position, count - 1,
    // while a forward one has nothing left and ends at the total check.
    if (start < 0 || start > count) return -1;
    m_new->total = static_cast<double>(forward ? count - start : start);
    m_new->done = 0;
    if (m_new->total <= 0) return -1;
    int64_t position = start;
    while (forward ? position < count : position > 0) {
        // Cancelling takes effect between blocks, so a block being read is finished first.
        if (cancel && cancel->load() == 1) return -1;
        const int n =
            static_cast<int>(std::min<int64_t>(kSearchBlock, forward ? count - position : position));
        m_blocks.emplace_back(position, forward ? n : -n);
        const int64_t found = m_new->SearchBlock(position, forward ? n : -n);
        // A failed read returns the same -1 as no hit; m_error, set by the mode, tells them apart.
        if (found == -2) return -1;
        if (found != -1) return found;
        m_new->done += n;
        // With 2000 of 8000 positions done this shows 25. The total was checked to be above 0, so
        // the division is valid.
        if (progress) progress->SetPos(static_cast<int>(m_new->done * 100 / m_new->total));
        position += forward ? n : -n;
    }
    return -1;
}
