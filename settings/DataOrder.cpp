// The data order: the column layout of one sample record in logger streams,
// data files and CSV lines, the alarm column look-ups and the record sizes.
#include <algorithm>

#include "settings/SettingParamModels.h"
#include "settings/SettingsEnvironment.h"
#include "settings/UnitTypeTraits.h"

using namespace kx;

namespace {

// One slot is kept back so that EndDataOrder can write its end marker even when the layout is
// full.
constexpr int kMaxColumns = kDataOrderSize - 1;

// Truncating division and a remainder with the sign of the dividend.
int Div(int a, int b) {
    return a / b;
}
int Mod(int a, int b) {
    return a % b;
}

}  // namespace

// ---- list bookkeeping ----

stDataColumn* CSettingParam::OrderWriter::Add(int32_t kind, int32_t number, int32_t unit, int32_t channel,
                                              int32_t width) {
    if (count >= kMaxColumns) return nullptr;  // the rest of the layout is dropped
    stDataColumn& c = rec.dataOrder[static_cast<size_t>(count)];
    c = stDataColumn{};
    c.kind = kind;
    c.number = number;
    c.unit = unit;
    c.channel = channel;
    c.column = count;
    c.width = width;
    bytes += width;
    ++count;
    return &c;
}

// Wipes the old layout and hands out a writer bound to the record. The record must exist: the
// builders test m_record before calling.
CSettingParam::OrderWriter CSettingParam::BeginDataOrder() {
    ClearDataOrderEntry(-1);
    return OrderWriter{*m_record};
}

// Closes the layout: writes the end marker after the last column, stores the record size and
// refreshes the two counters the look-ups use. A fixedBytes of 0 or more replaces the summed
// widths.
void CSettingParam::EndDataOrder(OrderWriter& w, int fixedBytes) {
    stDataColumn& end = m_record->dataOrder[static_cast<size_t>(w.count)];
    end = stDataColumn{};
    end.kind = kDataEnd;
    end.column = w.count;
    end.width = 0;
    m_record->recordBytes = fixedBytes >= 0 ? fixedBytes : w.bytes;
    CountDataOrderItems();
}

// -1 clears the whole table, and numbers outside the table do nothing. Only kind and the
// sub-columns are reset; the other fields keep their old values until a builder overwrites the
// entry.
void CSettingParam::ClearDataOrderEntry(int n) {
    if (!m_record) return;
    if (n == -1) {
        for (stDataColumn& c : m_record->dataOrder) {
            c.kind = 0;
            c.subColumns.items.clear();
        }
        return;
    }
    if (n < 0 || n >= kDataOrderSize) return;
    m_record->dataOrder[static_cast<size_t>(n)].kind = 0;
    m_record->dataOrder[static_cast<size_t>(n)].subColumns.items.clear();
}

// Derives dataOrderEnd, the index of the end marker, and dataOrderCount, the number of counted
// kinds before it. The two differ when the layout holds uncounted kinds. Without a marker
// dataOrderEnd is the table size.
void CSettingParam::CountDataOrderItems() {
    if (!m_record) return;
    int count = 0, end = kDataOrderSize;
    for (int i = 0; i < kDataOrderSize; ++i) {
        const int32_t k = m_record->dataOrder[static_cast<size_t>(i)].kind;
        if (k == kDataEnd) {
            end = i;
            break;
        }
        if (IsCountedDataKind(k)) ++count;
    }
    m_record->dataOrderEnd = end;
    m_record->dataOrderCount = count;
}

// Returns the n-th counted column, skipping uncounted kinds, so n matches the positions
// FindDataOrderKind and FindDataOrderItem return. In a finished layout an n past the last column,
// or a negative one, gives the end marker.
const stDataColumn& CSettingParam::GetDataOrderEntry(int n) const {
    static const stDataColumn kNone = [] {
        stDataColumn c;
        c.kind = kDataEnd;
        return c;
    }();
    if (!m_record) return kNone;
    // Stops at the last slot at most, because the return below reads entry i after the loop.
    const int end = std::min(m_record->dataOrderEnd, kDataOrderSize - 1);
    int pos = 0, i = 0;
    for (; i < end; ++i) {
        const stDataColumn& c = m_record->dataOrder[static_cast<size_t>(i)];
        if (!IsCountedDataKind(c.kind)) continue;
        if (pos == n) return c;
        ++pos;
    }
    return m_record->dataOrder[static_cast<size_t>(i)];
}

// Position of the first column of this kind among the counted ones, or -1. It is not the table
// index: with an uncounted entry at index 0, the column at index 1 has position 0.
int CSettingParam::FindDataOrderKind(int32_t kind) const {
    if (!m_record || m_record->dataOrderCount == 0) return -1;
    int pos = 0;
    for (int i = 0; i < m_record->dataOrderEnd && i < kDataOrderSize; ++i) {
        const stDataColumn& c = m_record->dataOrder[static_cast<size_t>(i)];
        if (!IsCountedDataKind(c.kind)) continue;
        if (c.kind == kind) return pos;
        ++pos;
    }
    return -1;
}

// number must match what the builder stored, and the builders differ: it may be a channel, the
// ordinal of a block or the first channel of a block.
int CSettingParam::FindDataOrderItem(int32_t kind, int32_t number) const {
    if (!m_record || m_record->dataOrderCount == 0) return -1;
    int pos = 0;
    for (int i = 0; i < m_record->dataOrderEnd && i < kDataOrderSize; ++i) {
        const stDataColumn& c = m_record->dataOrder[static_cast<size_t>(i)];
        if (!IsCountedDataKind(c.kind)) continue;
        if (c.kind == kind && c.number == number) return pos;
        ++pos;
    }
    return -1;
}

int CSettingParamArvex::FindAlarmLpColumn(int, int unit, int channel, int subIndex) const {
    if (!m_record) return -1;
    int pos = 0;
    for (int i = 0; i < m_record->dataOrderEnd && i < kDataOrderSize; ++i) {
        const stDataColumn& c = m_record->dataOrder[static_cast<size_t>(i)];
        if (!IsCountedDataKind(c.kind)) continue;
        if (c.kind == kDataAlarmLp && c.unit == unit && c.channel == channel && c.subIndex == subIndex)
            return pos;
        ++pos;
    }
    return -1;
}

// ---- builders ----

int CSettingParam::BuildDataOrder(const stCalcDeviceInfo* source) {
    if (!m_record) return 0;
    // The order is analog values, logic words, pulse counts, alarm words, mark and status. Column
    // positions follow from it, so a block added or moved here shifts those behind it.
    OrderWriter w = BeginDataOrder();
    const int n = UnitCount();
    const auto& units = m_record->units;
    // Runs on from one analog unit to the next: after a unit of ten channels the second one starts
    // at 10.
    int running = 0;
    for (int i = 0; i < n; ++i) {
        const stUnitSetting& u = units[static_cast<size_t>(i)];
        if (!CountsAsAnalogUnit(u.type, false)) continue;
        for (int c = 0; c < static_cast<int>(u.channels.size()); ++c) w.Add(kDataAnalog, running++, i, c, 2);
    }
    int logicNo = 0;
    for (int i = 0; i < n; ++i)
        if (units[static_cast<size_t>(i)].type == kUnitLp &&
            units[static_cast<size_t>(i)].lpKind == kLpLogic) {
            // One two-byte word serves the whole unit. Its number is the first logic channel of
            // the block, so successive units get 0, 16, 32.
            w.Add(kDataLogic, logicNo, i, 0, 2);
            logicNo += 16;
        }
    int pulseNo = 0;
    for (int i = 0; i < n; ++i) {
        const stUnitSetting& u = units[static_cast<size_t>(i)];
        if (u.type != kUnitLp || u.lpKind != kLpPulse) continue;
        for (int c = 0; c < static_cast<int>(u.channels.size()); ++c) w.Add(kDataPulse, pulseNo++, i, c, 4);
    }
    int alarmNo = 0;
    for (int i = 0; i < n; ++i)
        if (CountsAsAnalogUnit(units[static_cast<size_t>(i)].type, false))
            w.Add(kDataAlarmCh, alarmNo++, i, 0, 2);
    for (int k = 0; k < m_record->logicChannelCount; k += 16)
        w.Add(kDataAlarmL, k, ToLogicUnitChannel(k).unit, 0, 2);
    int pulseRefs = 0;
    if (source)
        for (const stCalcEntry& e : source->entries)
            if (e.unitType == kUnitLp && e.lpKind == kLpPulse) ++pulseRefs;
    int ordinal = 0;
    for (int k = 0; k < m_record->pulseChannelCount; k += 16, ++ordinal) {
        int32_t kind = kDataAlarmP;
        // Only a layout built with a source can change this. With two pulse entries in the source,
        // blocks 0 and 1 look up their logger, and a third block keeps kDataAlarmP.
        if (source && pulseRefs >= ordinal + 1) {
            // The logger kept for unit k decides (see the report on the calc build).
            ISettingsEnvironment* env = GetSettingsEnvironment();
            const int slot = ordinal < 100 ? source->sourceSlots[ordinal] : -1;
            CSettingParam* s = (env && slot >= 0) ? env->GetSlotSettings(slot) : nullptr;
            if (s && s->GetModelId() == kModelErmak) kind = kDataAlarmPErmak;
        }
        w.Add(kind, k, ToPulseUnitChannel(k).unit, 0, 2);
    }
    w.Add(kDataAlarmOut, 0, 0, 0, 2);
    w.Add(kDataMark, 0, 0, 0, 2);
    w.Add(kDataStatus, 0, 0, 0, 2);
    EndDataOrder(w);
    return 1;
}

int CSettingParamArvex::BuildDataOrder(const stCalcDeviceInfo*) {
    if (!m_record) return 0;
    OrderWriter w = BeginDataOrder();
    const stDeviceSetting& r = *m_record;
    // Analog columns belong to unit 0, pulse and logic columns to unit 1. Logic and alarm columns
    // are numbered by block here, not by first channel: 35 channels give alarm columns 0 to 3.
    for (int k = 0; k < r.channelCount; ++k) w.Add(kDataAnalog, k, 0, k, 2);
    for (int k = 0; k < r.pulseChannelCount; ++k) w.Add(kDataPulse, k, 1, k, 4);
    for (int b = 0; 16 * b < r.logicChannelCount; ++b) w.Add(kDataLogic, b, 1, b, 2);
    for (int c = 0; 10 * c < r.channelCount; ++c) w.Add(kDataAlarmCh, c, 0, c, 2);
    w.Add(kDataAlarmLp, 0, 1, 0, 2);
    w.Add(kDataAlarmOut, 0, 0, 0, 2);
    w.Add(kDataStatus, 0, 0, 0, 2);
    EndDataOrder(w);
    return 1;
}

// The record size is fixed at 40 bytes whatever the widths add up to, so a column added here does
// not change recordBytes.
int CSettingParamHovra::BuildDataOrder(const stCalcDeviceInfo*) {
    if (!m_record) return 0;
    OrderWriter w = BeginDataOrder();
    const stDeviceSetting& r = *m_record;
    const int analog = static_cast<int>(UnitAt(0).channels.size());
    for (int k = 0; k < analog; ++k) w.Add(kDataAnalog, k, 0, k, 2);
    for (int k = 0; k < r.pulseChannelCount; ++k) w.Add(kDataPulse, k, 1, k, 4);
    for (int k = 0; k < r.logicChannelCount; k += 16) w.Add(kDataLogic, 0, 1, 0, 2);
    for (int k = 0; k < r.channelCount; k += 10) w.Add(kDataAlarmCh, k, 0, k, 2);
    w.Add(kDataAlarmOut, 0, 0, 0, 2);
    w.Add(kDataStatus, 0, 0, 0, 2);
    EndDataOrder(w, 40);
    return 1;
}

// Needs all three conditions: external sampling not on, a sampling index below 12 and capture mode
// 2. The answer chooses the layout in BuildDataOrder.
bool CSettingParamIstel::IsPairedRecording() const {
    if (!m_record) return false;
    return (m_record->externalSampling != kSwitchOn && GetSamplingIndex() < 12 && m_record->captureMode == 2);
}

int CSettingParamIstel::BuildIstelOrder(int paired) {
    if (!m_record) return 0;
    OrderWriter w = BeginDataOrder();
    const stDeviceSetting& r = *m_record;
    // The record has eight analog places: a unit with more channels is cut to eight, and a smaller
    // one is filled up below.
    const int analog = std::min<int>(static_cast<int>(UnitAt(0).channels.size()), 8);
    auto add = [&](int32_t kind, int32_t number, int32_t unit, int32_t channel, int32_t width, bool pair) {
        if (stDataColumn* c = w.Add(kind, number, unit, channel, width)) c->pairFlag = pair ? 1 : 0;
    };
    for (int k = 0; k < analog; ++k) add(kDataAnalog, k, 0, k, 2, paired);
    // Fillers with number and channel -1 keep the later columns in their places; six channels get
    // two of them.
    for (int k = analog; k < 8; ++k) add(kDataAnalog, -1, 0, -1, 2, paired);
    for (int k = 0; k < 4; ++k) add(kDataPulse, k, 1, k, 4, paired);
    add(kDataLogic, 0, 1, 0, 2, paired);
    for (int k = 0; k < r.channelCount; k += 10) add(kDataAlarmCh, k, 0, 0, 2, false);
    add(kDataAlarmLp, 0, 0, 0, 2, false);
    add(kDataAlarmOut, 0, 0, 0, 2, false);
    add(kDataStatus, 0, 0, 0, 2, false);
    // Eight analog values, four pulses and the logic word take 16 + 16 + 2 = 34 bytes. With up to
    // ten channels there are four alarm and status words, 8 bytes. That makes 34 + 8 = 42, or 2 *
    // 34 + 8 = 76 when the columns with the pair flag come twice.
    EndDataOrder(w, paired ? 76 : 42);
    return 1;
}

int CSettingParamIstel::BuildDataOrder(const stCalcDeviceInfo*) {
    return IsPairedRecording() ? BuildPairedDataOrder() : BuildIstelOrder(0);
}

int CSettingParamIstel::BuildPairedDataOrder() {
    return BuildIstelOrder(1);
}

// Shared by three models: calcAlarmColumns, the highest number of alarm words for calculated
// channels, is 0 for Bortz, 1 for Cimra and 2 for Fenzu. Inactive inputs and unused pulse channels
// get no column, so the record shrinks with the settings.
int CSettingParamBortz::BuildModularOrder(int calcAlarmColumns) {
    if (!m_record) return 0;
    OrderWriter w = BeginDataOrder();
    const int n = UnitCount();
    const auto& units = m_record->units;
    int running = 0;
    for (int i = 0; i < n; ++i) {
        const stUnitSetting& u = units[static_cast<size_t>(i)];
        if (!CountsAsAnalogUnit(u.type, true)) continue;
        // running also advances for inactive channels, so number stays the flat channel: with
        // channel 1 off, channels 0 and 2 keep the numbers 0 and 2.
        for (int c = 0; c < static_cast<int>(u.channels.size()); ++c, ++running) {
            const int32_t t = u.channels[static_cast<size_t>(c)].inputType;
            if (!IsActiveInput(t)) continue;
            const int width = IsSumInput(t) ? 4 : 2;
            w.Add(kDataAnalog, running, i, c, width);
        }
    }
    for (int i = 0; i < n; ++i) {
        const stUnitSetting& u = units[static_cast<size_t>(i)];
        if (u.type != kUnitLp || u.lpKind != kLpPulse) continue;
        for (int c = 0; c < static_cast<int>(u.channels.size()); ++c)
            if (u.channels[static_cast<size_t>(c)].pulseFunction > 1)
                w.Add(kDataPulse, ToFlatPulseNumber(i, c), i, c, 4);
    }
    // One packed column for every logic unit.
    COrderMultiple items;
    int logicUnit = -1, firstLogic = -1;
    bool wide = false;
    for (int i = 0; i < n; ++i) {
        const stUnitSetting& u = units[static_cast<size_t>(i)];
        if (u.type != kUnitLp || u.lpKind != kLpLogic) continue;
        const int start = 4 * IsFeatureEnabled(u.family);
        items.items.push_back({start, 4, start});
        if (firstLogic < 0) firstLogic = i;
        // Prefers the first logic unit after unit 0; unit 0 itself is used only when there is no
        // other.
        if (logicUnit < 0 && i > 0) logicUnit = i;
        if (u.family >= kFamilyWl3) wide = true;
    }
    if (firstLogic >= 0) {
        const int unit = logicUnit >= 0 ? logicUnit : 0;
        if (stDataColumn* c = w.Add(kDataLogic, ToFlatLogicNumber(unit, 0), unit, 0, wide ? 4 : 2))
            c->subColumns = items;
    }
    // With hardware variant 3 and no calculation alarms, dummy amplifiers get no alarm word and
    // alarmNo closes the gap. CSettingParamErmak::MapUnitForVariant has to leave them out in the
    // same way.
    const bool skipDummy = GetHardwareVariant() == 3 && calcAlarmColumns == 0;
    int alarmNo = 0;
    for (int i = 0; i < n; ++i) {
        const stUnitSetting& u = units[static_cast<size_t>(i)];
        if (!CountsAsAnalogUnit(u.type, true)) continue;
        if (u.type == kUnitDummyAmp && skipDummy) continue;
        w.Add(kDataAlarmCh, alarmNo++, i, 0, 2);
    }
    int lpCount = 0, lpFirst = -1, lpAny = -1;
    bool lpWide = false;
    for (int i = 0; i < n; ++i) {
        const stUnitSetting& u = units[static_cast<size_t>(i)];
        if (u.type != kUnitLp || u.lpKind <= kLpOff) continue;
        ++lpCount;
        if (lpAny < 0) lpAny = i;
        if (lpFirst < 0 && i > 0) lpFirst = i;
        if (u.family >= kFamilyWl3) lpWide = true;
    }
    // One alarm word serves the LP units together. It grows to four bytes for more than four units
    // or for a family from kFamilyWl3 on.
    if (lpCount > 0) w.Add(kDataAlarmLp, 0, lpFirst >= 0 ? lpFirst : 0, 0, (lpCount > 4 || lpWide) ? 4 : 2);
    if (calcAlarmColumns > 0) {
        const auto& list = m_record->calcList;
        // With one word, any entry whose function is 2 brings it in. With two, entries 0 to 9
        // belong to number 0 and later ones to number 1; if only entry 12 is on, just number 1 is
        // written.
        if (calcAlarmColumns == 1) {
            const bool any =
                std::any_of(list.begin(), list.end(), [](const stCalcSetting& c) { return c.function == 2; });
            if (any) w.Add(kDataAlarmCalc, 0, 0, 0, 2);
        } else {
            bool low = false, high = false;
            for (size_t k = 0; k < list.size(); ++k)
                if (list[k].function == 2) (k < 10 ? low : high) = true;
            if (low) w.Add(kDataAlarmCalc, 0, 0, 0, 2);
            if (high) w.Add(kDataAlarmCalc, 1, 0, 0, 2);
        }
    }
    w.Add(kDataAlarmOut, 0, 0, 0, 2);
    w.Add(kDataStatus, 0, 0, 0, 2);
    EndDataOrder(w);
    return 1;
}

int CSettingParamBortz::BuildDataOrder(const stCalcDeviceInfo*) {
    return BuildModularOrder(0);
}

int CSettingParamCimra::BuildDataOrder(const stCalcDeviceInfo*) {
    return BuildModularOrder(1);
}

int CSettingParamFenzu::BuildDataOrder(const stCalcDeviceInfo*) {
    return BuildModularOrder(2);
}

// ---- alarm look-ups ----

int CSettingParam::FindAlarmChannelColumn(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    const bool live = m_record && m_record->fastDisplay != 0;
    const stUnitSetting& u = UnitAt(unit);
    const int flat = u.firstChannel + channel;
    // With fast display the number is the unit, otherwise the block of ten: channel 3 of a unit
    // that starts at 20 is flat channel 23, so block 2.
    return FindDataOrderItem(kDataAlarmCh, live ? unit : Div(flat, 10));
}

int CSettingParam::FindAlarmLogicColumn(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    const bool live = m_record && m_record->fastDisplay != 0;
    const int flat = ToFlatLogicNumber(unit, channel);
    return FindDataOrderItem(kDataAlarmL, live ? Div(flat, 16) : flat);
}

int CSettingParam::FindAlarmPulseColumn(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    const bool live = m_record && m_record->fastDisplay != 0;
    const int flat = ToFlatPulseNumber(unit, channel);
    return FindDataOrderItem(kDataAlarmP, live ? unit : Div(flat, 16));
}

// The bit inside a block of ten: flat channel 23 is bit 3. It must keep the same block size as
// FindAlarmChannelColumn.
int CSettingParam::GetAlarmChannelBit(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    return Mod(UnitAt(unit).firstChannel + channel, 10);
}

int CSettingParam::GetAlarmLogicBit(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    return Mod(ToFlatLogicNumber(unit, channel), 16);
}

int CSettingParam::GetAlarmPulseBit(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    return Mod(ToFlatPulseNumber(unit, channel), 16);
}

// Fast display makes no difference here, unlike in the base: the number is the block of ten in
// both modes.
int TwoUnitSettings::FindAlarmChannelColumn(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    return FindDataOrderItem(kDataAlarmCh, Div(UnitAt(unit).firstChannel + channel, 10));
}

int CSettingParamArvex::FindAlarmLogicColumn(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    const bool live = m_record && m_record->fastDisplay != 0;
    return FindDataOrderItem(kDataAlarmLp, live ? unit : Div(ToFlatLogicNumber(unit, channel), 16));
}

int CSettingParamArvex::FindAlarmPulseColumn(int unit, int channel, int third) const {
    if (channel == -1) channel = 0;
    return FindAlarmLpColumn(0, unit, channel, third);
}

int CSettingParamArvex::GetAlarmLogicBit(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    const bool live = m_record && m_record->fastDisplay != 0;
    // Outside fast display bit 4 is used for all logic channels alike.
    return live ? Mod(ToFlatLogicNumber(unit, channel), 16) : 4;
}

// This model's layout has no alarm word for logic or pulses, so both are looked up in the channel
// alarm column.
int CSettingParamHovra::FindAlarmLogicColumn(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    return FindDataOrderItem(kDataAlarmCh, Div(ToFlatLogicNumber(unit, channel), 16));
}

int CSettingParamHovra::FindAlarmPulseColumn(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    return FindDataOrderItem(kDataAlarmCh, Div(ToFlatPulseNumber(unit, channel), 16));
}

int CSettingParamHovra::GetAlarmLogicBit(int, int, int) const {
    return 12;
}

int CSettingParamHovra::GetAlarmPulseBit(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    // Pulses use the shared word from bit 8 up: pulse 0 is bit 8 and pulse 3 is bit 11, just below
    // logic at bit 12.
    return ToFlatPulseNumber(unit, channel) + 8;
}

int CSettingParamIstel::GetAlarmPulseBit(int unit, int channel, int third) const {
    // The qualified call takes the base rule, flat pulse number modulo 16, and passes over any
    // override in between.
    return CSettingParam::GetAlarmPulseBit(unit, channel, third);
}

// Translates a unit number for a layout without dummy amplifiers, which only variant 3 needs. With
// the units amplifier, dummy, amplifier, unit 2 becomes 1 and the dummy gives -1. In this variant
// an unknown unit gives -1 too; other variants return the number unchanged.
int CSettingParamErmak::MapUnitForVariant(int unit) const {
    if (GetHardwareVariant() != 3) return unit;
    if (!UnitConstPtr(unit)) return -1;
    int ordinal = 0;
    for (int i = 0; i < unit; ++i)
        if (m_record->units[static_cast<size_t>(i)].type != kUnitDummyAmp) ++ordinal;
    return m_record->units[static_cast<size_t>(unit)].type == kUnitDummyAmp ? -1 : ordinal;
}

int CSettingParamErmak::FindAlarmChannelColumn(int unit, int channel, int) const {
    if (channel == -1) channel = 0;
    const bool live = m_record && m_record->fastDisplay != 0;
    const int number = live ? unit : Div(UnitAt(unit).firstChannel + channel, 10);
    return FindDataOrderItem(kDataAlarmCh, MapUnitForVariant(number));
}

int CSettingParamErmak::FindAlarmLogicColumn(int unit, int channel, int third) const {
    if (channel == -1) channel = 0;
    // third is tested as a family code first: for wireless and relay families the search uses the
    // unit before this one, mapped for the variant, with sub-index 0. Otherwise third is itself
    // the sub-index.
    if (IsWirelessFamily(third) || IsRelayFamily(third))
        return FindAlarmLpColumn(0, MapUnitForVariant(unit - 1), channel, 0);
    return FindAlarmLpColumn(0, unit, channel, third);
}

int CSettingParamErmak::FindAlarmPulseColumn(int unit, int channel, int third) const {
    return FindAlarmLogicColumn(unit, channel, third);
}

int CSettingParamFenzu::FindAlarmChannelColumn(int unit, int channel, int third) const {
    return CSettingParamBortz::FindAlarmChannelColumn(unit, channel, third);
}

int CSettingParamFenzu::FindAlarmLogicColumn(int unit, int channel, int third) const {
    return CSettingParamArvex::FindAlarmLogicColumn(unit, channel, third);
}

int CSettingParamFenzu::FindAlarmPulseColumn(int unit, int channel, int third) const {
    return CSettingParamArvex::FindAlarmPulseColumn(unit, channel, third);
}

// ---- record sizes ----

int CSettingParam::GetMemoryRecordBytes() const {
    if (!m_record) return 0;
    const int s = GetSamplingIndex();
    // Capture drive 7 with a sampling index below 12, or below 15 in ring relay mode 3, uses the
    // padded SSD size. Both helpers return two-byte words in spite of their names, hence the
    // factor 2.
    const int limit = m_record->ringRelayMode == 3 ? 15 : 12;
    if (m_record->captureDrive == 7 && s < limit) return 2 * GetDataOrderRecordByteQzvSsd();
    return 2 * GetDataOrderRecordByteQzvDetail();
}

// Counts words, not bytes. A pulse unit takes one word plus two per active pulse, an analog unit
// one word plus one per active input, and two more close the record. A single unit with ten active
// inputs gives 1 + 10 + 2 = 13.
int CSettingParam::GetDataOrderRecordByteQzvDetail() const {
    int words = 0;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type == kUnitNc || u.type == kUnitDco) continue;
        if (u.type == kUnitLp) {
            if (u.lpKind == kLpLogic) {
                words += 2;
            } else if (u.lpKind == kLpPulse) {
                words += 1;
                for (const stChannelSetting& c : u.channels)
                    if (c.pulseFunction > 1) words += 2;
            } else {
                words += 1;
            }
            continue;
        }
        words += 1;
        for (const stChannelSetting& c : u.channels)
            if (IsActiveInput(c.inputType)) ++words;
    }
    words += 2;
    DebugLog(L"Normal version QZV record calculation GetDataOrderRecordByteQzvDetail() =" +
             std::to_wstring(words));
    return words;
}

// Also counts words, but reserves whole blocks: one active input is enough to charge a unit's full
// channel count plus one, and pulses are charged in groups of eight at 16 words.
int CSettingParam::GetDataOrderRecordByteQzvSsd(int) const {
    int sum = 0, g = 0, f = 0;
    const int s = GetSamplingIndex();
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type == kUnitNc) continue;
        if (u.type == kUnitLp) {
            if (u.lpKind == kLpLogic) {
                sum += 2;
            } else if (u.lpKind == kLpPulse) {
                int n = 0;
                for (const stChannelSetting& c : u.channels)
                    if (c.pulseFunction > 1) ++n;
                if (n == 0) continue;
                // g counts the pulses reserved so far. At sampling index 1 there is room for one
                // group: the first unit with active pulses adds 16 words and later ones add
                // nothing.
                if (s == 1) {
                    if (g < 8) {
                        sum += 16;
                        g += 8;
                    }
                } else if (s == 2) {
                    // At index 2 the limit is 16 pulses: two units with four active pulses each
                    // add 16 + 16 words, and a third adds nothing. A unit with more than eight
                    // that follows a group of eight still adds its full 32.
                    if (g < 16) {
                        if (n > 8) {
                            sum += 32;
                            g += 16;
                        } else {
                            sum += 16;
                            g += 8;
                        }
                    }
                } else {
                    sum += n > 8 ? 32 : 16;
                }
            }
            continue;
        }
        bool active = false;
        for (const stChannelSetting& c : u.channels) active = active || IsActiveInput(c.inputType);
        if (!active) continue;
        f = 1;
        sum += 1 + TraitsOfUnitType(u.type).channelsPerUnit;
    }
    // Gives the next multiple of 8 above sum + f, never sum + f itself. Sum 11 with f 1 gives 20 /
    // 8 * 8 = 16; sum 15 with f 1 gives 24, not 16. f is 1 once an analog unit has an active
    // input.
    const int words = (sum + 8 + f) / 8 * 8;
    DebugLog(L"SSD version QZV record calculation GetDataOrderRecordByteQzvSsd() =" + std::to_wstring(words));
    return words;
}

// Length of one CSV line: fixed parts of 38 and 24 plus a share per unit. One analog unit with ten
// active inputs and no calculation gives 38 + 11 + 80 + 24 = 153. An LP unit in neither logic nor
// pulse mode adds nothing.
int CSettingParam::GetDataOrderRecordByteCsv() const {
    int len = 38;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type == kUnitNc || u.type == kUnitDco) continue;
        if (u.type == kUnitLp) {
            if (u.lpKind == kLpLogic) {
                len += 34;
            } else if (u.lpKind == kLpPulse) {
                len += 17;
                for (const stChannelSetting& c : u.channels)
                    if (c.pulseFunction > 1) len += 10;
            }
            continue;
        }
        len += 11;
        const int limit = std::min<int>(u.channelCount, TraitsOfUnitType(u.type).channelsPerUnit);
        for (int c = 0; c < limit && c < static_cast<int>(u.channels.size()); ++c) {
            if (!IsActiveInput(u.channels[static_cast<size_t>(c)].inputType)) continue;
            len += 8;
            if (GetCalcSettingAt(i, c).function == 2) len += 8;
        }
    }
    len += 24;
    DebugLog(L"Normal version CSV record calculation GetDataOrderRecordByteCsv() =" + std::to_wstring(len));
    return len;
}

namespace {
// Active analog channels of the two-unit loggers, with those whose
// calculation is on.
void CountTwoUnit(const CSettingParam& p, int& active, int& calcOn) {
    active = calcOn = 0;
    const stDeviceSetting* r = p.GetRecord();
    for (int f = 0; f < r->channelCount; ++f) {
        const stChannelPos pos = p.ToUnitChannel(f);
        if (pos.unit < 0) continue;
        const stChannelSetting& c = p.ChannelAt(pos.unit, pos.channel);
        if (!IsActiveInput(c.inputType)) continue;
        ++active;
        if (c.calc.function == 2) ++calcOn;
    }
}

int ActivePulses(const stUnitSetting& lp) {
    int n = 0;
    for (const stChannelSetting& c : lp.channels)
        if (c.pulseFunction > 1) ++n;
    return n;
}
}  // namespace

// Adds one word per active input, one for logic or two per active pulse, one alarm word per ten
// channels begun and one for LP alarms. With 20 channels, all active, and four pulses that is 20 +
// 8 + 2 + 1 = 31 words, and 2 * 31 + 2 = 64 bytes.
int CSettingParamArvex::GetMemoryRecordBytes() const {
    int active, calcOn;
    CountTwoUnit(*this, active, calcOn);
    const stUnitSetting& lp = UnitAt(1);
    int words = active;
    if (lp.lpKind == kLpLogic) words += 1;
    if (lp.lpKind == kLpPulse) words += 2 * ActivePulses(lp);
    words += (m_record->channelCount + 9) / 10;
    if (lp.lpKind != kLpOff) words += 1;
    return 2 * words + 2;
}

int CSettingParamArvex::GetDataOrderRecordByteCsv() const {
    int active, calcOn;
    CountTwoUnit(*this, active, calcOn);
    const stUnitSetting& lp = UnitAt(1);
    int len = 31 + 7 * active + 7 * calcOn;
    if (lp.lpKind == kLpLogic) len += 5;
    if (lp.lpKind == kLpPulse) len += 8 * ActivePulses(lp);
    len += 11 * ((m_record->channelCount + 9) / 10);
    if (lp.lpKind != kLpOff) len += 5;
    return len + 7;
}

int CSettingParamHovra::GetMemoryRecordBytes() const {
    return 64;
}

// Counts the channels whether active or not. Ten of them give 31 + 80 = 111; logic then adds 32,
// four pulses add 26 + 32 = 58, and an LP unit in neither mode adds 26.
int CSettingParamHovra::GetDataOrderRecordByteCsv() const {
    const int channels = m_record->channelCount;
    const int b = channels > 0 ? 31 + 8 * channels : 31;
    const stUnitSetting& lp = UnitAt(1);
    if (lp.lpKind == kLpLogic) return b + 32;
    if (lp.lpKind == kLpPulse && m_record->pulseChannelCount > 0)
        return b + 26 + 8 * m_record->pulseChannelCount;
    return b + 26;
}

// Follows the active channels, so it can differ from the fixed recordBytes of BuildIstelOrder.
// Eight active inputs take 16 bytes; four active pulses add 16 + 6, which makes 38.
int CSettingParamIstel::GetMemoryRecordBytes() const {
    int active, calcOn;
    CountTwoUnit(*this, active, calcOn);
    const stUnitSetting& lp = UnitAt(1);
    int bytes = 2 * active;
    if (lp.lpKind == kLpLogic) return bytes + 8;
    if (lp.lpKind == kLpPulse) return bytes + 4 * ActivePulses(lp) + 6;
    return bytes + 4;
}

int CSettingParamIstel::GetDataOrderRecordByteCsv() const {
    int active, calcOn;
    CountTwoUnit(*this, active, calcOn);
    const stUnitSetting& lp = UnitAt(1);
    const int len = 37 + 8 * active;
    if (lp.lpKind == kLpLogic) return len + 25;
    if (lp.lpKind == kLpPulse) return len + 10 * ActivePulses(lp) + 20;
    return len + 15;
}

// Sums the layout already built, so BuildDataOrder has to run after a settings change and before
// this. The column's own width is added, because one kind can take two or four bytes.
int CSettingParamBortz::GetMemoryRecordBytes() const {
    int bytes = 0;
    for (int i = 0; i < m_record->dataOrderEnd && i < kDataOrderSize; ++i) {
        const stDataColumn& c = m_record->dataOrder[static_cast<size_t>(i)];
        if (DataKindWidth(c.kind) != 0) bytes += c.width;
    }
    return bytes;
}

int CSettingParamBortz::GetDataOrderRecordByteCsv() const {
    const stDeviceSetting& r = *m_record;
    int active = 0, calcOn = 0;
    for (int f = 0; f < r.channelCount; ++f) {
        const stChannelPos p = ToUnitChannel(f);
        if (p.unit < 0) continue;
        const stChannelSetting& c = ChannelAt(p.unit, p.channel);
        if (!IsActiveInput(c.inputType)) continue;
        ++active;
        if (c.calc.function == 2) ++calcOn;
    }
    int pulses = 0;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = r.units[static_cast<size_t>(i)];
        if (u.type == kUnitLp && u.lpKind == kLpPulse) pulses += ActivePulses(u);
    }
    // With 20 channels, all active, and no calculation, pulse, logic or wireless channels, this is
    // 35 + 160; two alarm blocks add 22 and the last step 6, which makes 223.
    int len = 35 + 8 * active + 8 * calcOn + 10 * pulses;
    if (r.logicChannelCount > 0) len += r.logicChannelCount + 1;
    len += 11 * ((r.channelCount + 9) / 10);
    const int m = std::max(r.pulseChannelCount, r.logicChannelCount);
    if (m > 0) len += m + 1;
    len += r.wlChannelCount / 10;
    return len + 6;
}

// ---- calculation settings objects ----

int CSettingParam::BindCalcDataOrder(const stCalcDeviceInfo& source) {
    // Builds this object's own layout first, then replaces positions in it by positions in the
    // source loggers' layouts. From then on column refers to the source, and -1 means that no
    // source column was found.
    ClearDataOrderEntry(-1);
    if (!BuildDataOrder(&source)) return 0;
    ISettingsEnvironment* env = GetSettingsEnvironment();
    for (int i = 0; i < m_record->dataOrderCount && i < kDataOrderSize; ++i) {
        stDataColumn& col = m_record->dataOrder[static_cast<size_t>(i)];
        const stChannelSetting& ch = ChannelAt(col.unit, col.channel);
        col.sourcePos[0] = ch.calcSourcePos[0];
        col.sourcePos[1] = ch.calcSourcePos[1];
        col.sourceSub = ch.calcSourceSub;
        col.sourceBit = 0;
        const int slot = ch.calcSourceSlot;
        // Only slots 0 to 49 are looked up; any other number leaves the column at -1.
        const bool slotOk = slot >= 0 && slot <= 49;
        CSettingParam* src = (env && slotOk) ? env->GetSlotSettings(slot) : nullptr;
        const int su = col.sourcePos[0], sc = col.sourcePos[1], ss = col.sourceSub;
        switch (col.kind) {
            case kDataAlarmCh:
            case kDataAlarmCalc:
                col.column = src ? src->FindAlarmChannelColumn(su, sc, ss) : -1;
                break;
            case kDataAlarmL:
                col.column = src ? src->FindAlarmLogicColumn(su, sc, ss) : -1;
                col.sourceBit = src ? src->GetAlarmLogicBit(su, sc, ss) : 0;
                break;
            case kDataAlarmP:
            case kDataAlarmPErmak:
                col.column = src ? src->FindAlarmPulseColumn(su, sc, ss) : -1;
                col.sourceBit = src ? src->GetAlarmPulseBit(su, sc, ss) : 0;
                break;
            default: {
                // Other kinds are searched in the column list of the slot's temporary file. Kind,
                // unit, channel and sub-index must all agree, and the first match wins.
                col.column = -1;
                std::vector<stDataColumn> cols;
                if (env && slotOk && env->GetTempFileColumns(slot, cols))
                    for (size_t k = 0; k < cols.size(); ++k)
                        if (cols[k].kind == col.kind && cols[k].unit == su && cols[k].channel == sc &&
                            cols[k].subIndex == ss) {
                            col.column = static_cast<int32_t>(k);
                            break;
                        }
                break;
            }
        }
        if (col.column == -1) col.sourceBit = 0;
    }
    return 1;
}

// Remembers for the source slots where their first alarm-output and mark columns are, or -1 if
// none is found. Call it after BindCalcDataOrder, which rebuilds the layout and would undo the
// zeros set below.
void CSettingParam::MapCalcSourceUnits(const int32_t (&sourceSlots)[100]) {
    if (!m_record) return;
    ISettingsEnvironment* env = GetSettingsEnvironment();
    for (int32_t slot : sourceSlots) {
        if (slot < 0) continue;
        int alarmOut = -1, mark = -1;
        std::vector<stDataColumn> cols;
        if (env && env->GetTempFileColumns(slot, cols)) {
            for (size_t k = 0; k < cols.size(); ++k) {
                if (alarmOut < 0 && cols[k].kind == kDataAlarmOut) alarmOut = static_cast<int>(k);
                if (mark < 0 && cols[k].kind == kDataMark) mark = static_cast<int>(k);
            }
        }
        m_record->sourceMaps[0].emplace(slot, alarmOut);  // an earlier entry stays
        m_record->sourceMaps[1].emplace(slot, mark);
    }
    // One alarm-output and one mark column serve several sources here, so column is set to 0 and
    // the position per source is kept in sourceMaps.
    bool outDone = false, markDone = false;
    for (int i = 0; i < m_record->dataOrderEnd && i < kDataOrderSize; ++i) {
        stDataColumn& c = m_record->dataOrder[static_cast<size_t>(i)];
        if (!outDone && c.kind == kDataAlarmOut) {
            c.column = 0;
            outDone = true;
        }
        if (!markDone && c.kind == kDataMark) {
            c.column = 0;
            markDone = true;
        }
    }
}
