// The channel list's drawing pass: each listed channel's information (value texts at the cursors,
// alarm bits, statistics), the unit buttons, the list's extent, and the entries of the compact,
// table, grid and X-Y kinds. An entry is drawn again only when what it shows or where it stands
// changed since the window's last pass (or a full pass was asked for).
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string_view>
#include <type_traits>

#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/hub/DataEx.h"
#include "core/records/DataColumn.h"
#include "core/records/RecordAccess.h"
#include "core/values/NumberFormat.h"
#include "core/values/Value.h"
#include "core/values/ValueFac.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "vocabulary/Codes.h"

using namespace kx;

namespace {

// Background of an entry whose channel is marked; kPlainBack is used for the others. Compact
// entries, X-Y entries and table rows pick between the two from the channel's marked flag.
constexpr uint32_t kMarkedBack = Rgb(74, 154, 74);
constexpr uint32_t kPlainBack = Rgb(32, 32, 32);
constexpr uint32_t kAlarmField = Rgb(255, 0, 0);
// Stands in the difference column of logic channels on file tabs, where two bit patterns have no
// numeric difference.
constexpr wchar_t kLogicDifference[] = L"---- ---- ---- ----";

// Returns exactly width characters: longer text is cut, shorter text is padded with blanks.
// Fit(L"12.5", 8) gives the four characters and four blanks.
std::wstring Fit(const std::wstring& text, size_t width) {
    std::wstring out = text.substr(0, std::min(text.size(), width));
    out.resize(width, L' ');
    return out;
}

// Like Fit but without the padding, so a short text stays short and an empty one stays empty.
std::wstring Cut(const std::wstring& text, size_t width) {
    return text.substr(0, std::min(text.size(), width));
}

// Most texts of an entry are the same frame after frame: a text is written only when it differs.
void SetText(std::wstring& text, std::wstring_view value) {
    // The comparison avoids a write to memory that is mostly unchanged, and assign reuses the
    // string's storage when the new value fits.
    if (text != value) text.assign(value);
}

// A view of the constant, so that SetText can compare and assign it without building a temporary
// string.
constexpr std::wstring_view kNoValueView = kNoValueText;

// The pass over a thousand entries waits on memory more than it computes: the lines an entry a step
// or two ahead will read are asked for while this one is filled (a hint: nothing is read by it).
inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    // A prefetch does not fault on an invalid address, which is what allows callers to pass
    // addresses remembered from an earlier pass.
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// Steps through the span in 64-byte strides from begin, so a span of 200 bytes gives four
// requests, at offsets 0, 64, 128 and 192. An empty span, or one whose end lies before its begin,
// gives none.
void PrefetchSpan(const void* begin, const void* end) {
    for (const char* p = static_cast<const char*>(begin); p < static_cast<const char*>(end); p += 64)
        Prefetch(p);
}

// The fields of a channel's record that filling its entry reads and writes.
void PrefetchRecord(const CTabChannel& c) {
    // Both spans run from one member to just past another, so they depend on the order in which
    // CTabChannel and stChannelInfo declare their members. Reordering those changes only what is
    // fetched early, never a result.
    PrefetchSpan(&c, &c.colourList + 1);
    PrefetchSpan(&c.texts[0], &c.info.bitColours + 1);
}

// The characters of the entry's texts (their records must be at hand: asked for a step earlier).
void PrefetchTexts(const CTabChannel& c) {
    // Taking data() of a string reads the string object inside the channel's record. Doing this
    // too early would itself wait on memory, hence the one-step distance from PrefetchRecord in
    // FillChannelInfo.
    const stChannelInfo& i = c.info;
    for (const std::wstring* t : {&c.texts[0],
                                  &i.title,
                                  &i.valueText,
                                  &i.annotation,
                                  &i.unitText,
                                  &i.aText,
                                  &i.bText,
                                  &i.differenceText,
                                  &i.maximumText,
                                  &i.minimumText,
                                  &i.averageText,
                                  &i.peakToPeakText,
                                  &i.rmsText})
        Prefetch(t->data());
}

std::wstring Printf2(const wchar_t* format, int a, wchar_t c) {
    wchar_t buffer[48];
    std::swprintf(buffer, 48, format, a, c);
    return buffer;
}

// The unit-button family of a model id (Kelmar's when the slot has no unit).
int FamilyOf(int model) {
    // Models of one family share the button labels and the enable pattern of UpdateUnitButtons. A
    // model not listed here gets 0, which that method treats like family 1: ten numbered buttons.
    switch (model) {
        case kx::kModelKelmar:
            return 1;
        case kx::kModelArvex:
        case kx::kModelDulvo:
        case kx::kModelHovra:
            return 2;
        case kx::kModelBortz:
            return 4;
        case kx::kModelErmak:
            return 3;
        case kx::kModelIstel:
            return 5;
        case kx::kModelJorvan:
            return 6;
        case kx::kModelLumsar:
            return 7;
        case kx::kModelCimra:
            return 8;
        case kx::kModelFenzu:
            return 9;
        default:
            return 0;
    }
}

}  // namespace

// ---------------------------------------------------------------- values

bool CChListEx::FormatValue(const CSettingParam& settings, const CTabChannel& channel, int32_t raw,
                            std::wstring& value, std::wstring* unit, bool byFactor, const ChannelView* view) {
    // The const is cast away for the one call of FormatValueWithOption below; the other calls go
    // through the const reference or a pointer to it.
    CSettingParam& s = const_cast<CSettingParam&>(settings);
    // Cleared before the switch, because the logic and default branches never write a unit text.
    if (unit) unit->clear();
    switch (channel.dataOrderKind) {
        case kDataAnalog: {
            const int flat = channel.channelNumber;
            stValue converter(&settings);
            // A caller that formats several texts of one channel passes the view it already took.
            // Without one it is taken here, so the result does not depend on which way was used.
            const ChannelView v = view ? *view : converter.View(flat);
            if (unit) converter.GetInputUnitText(flat, v, *unit);
            // The two branches make different texts: byFactor is the form used for the cursor
            // values and statistics, the other one is the shown value's range number. Both report
            // success as 1.
            if (byFactor) return s.FormatValueWithOption(flat, v, raw, value, 0) == 1;
            return FormatChannelValueText(&settings, flat, v, raw, value) == 1;
        }
        case kDataPulse: {
            // The flat pulse number is split into a unit and a channel within it, because the
            // pulse look-ups are addressed by that pair.
            const stChannelPos pos = settings.ToPulseUnitChannel(channel.channelNumber);
            if (unit) settings.GetPulseUnitTextAt(pos.unit, pos.channel, *unit);
            return settings.FormatPulseValue(pos.unit, pos.channel, raw, value, 0, 0) == 1;
        }
        case kDataLogic: {
            // A layout entry of -1 means not set, and the channel's own logicBits or itemPosition
            // is used instead. With a count of 4, a shift of 4 and a raw value of 0xB0 the bits
            // are 1011, and the text reads "HHLH": the lowest bit comes first.
            const int count = channel.layout[2] != -1 ? channel.layout[2] : std::max(channel.logicBits, 1);
            const int shift = channel.layout[3] != -1 ? channel.layout[3] : std::max(channel.itemPosition, 0);
            // The unsigned cast makes zeros move in from the top for negative values, and the
            // clamp keeps the shift within 0 to 31, since shifting a 32-bit value by 32 or more is
            // undefined.
            const uint32_t bits = static_cast<uint32_t>(raw) >> std::clamp(shift, 0, 31);
            value.clear();
            for (int b = 0; b < std::clamp(count, 0, 32); ++b) value += (bits >> b) & 1u ? L'H' : L'L';
            return true;
        }
        default:
            value = kNoValueText;
            return false;
    }
}

// Takes the decimal mark and the range-check switch once, so that the texts of one entry are made
// and remembered under the same pair. Both belong to the memo keys of FactorText and ShownText.
CChListEx::TextContext CChListEx::ContextOf(const CSettingParam& settings) {
    return {GetDecimalMark(), settings.GetRangeCheckOff() != 0};
}

// Keeps the divisor and exponent of one channel and works them out again only when unit type,
// input type or range differ. One form serves A, B, the difference and the five statistics of an
// entry, as they share the same view.
const stRangeForm& CChListEx::FactorForm(const ChannelView& view, stRangeForm& form) {
    if (form.known && form.unitType == view.unitType && form.inputType == view.inputType &&
        form.range == view.range)
        return form;
    stValueFac::RawValueForm(view, form.divisor, form.exponent);
    form.unitType = view.unitType;
    form.inputType = view.inputType;
    form.range = view.range;
    form.known = true;
    return form;
}

// Makes a text by factor, or leaves it alone when the memo shows that it was already made from the
// same inputs. This relies on text being untouched since the last call: code that writes the same
// string another way must clear memo.valid, as FillChannelInfo and FormatStatistic do. Returns the
// formatter's result, which the callers compare with 1.
int CChListEx::FactorText(const TextContext& context, const ChannelView& view, const stRangeForm& form,
                          int32_t raw, int option, stFactorText& memo, std::wstring& text) {
    const int32_t mark = context.mark;
    const bool checkOff = context.rangeCheckOff;
    if (memo.valid && memo.raw == raw && memo.unitType == view.unitType && memo.inputType == view.inputType &&
        memo.range == view.range && memo.option == option && memo.decimalMark == mark &&
        memo.rangeCheckOff == checkOff)
        return memo.result;  // the text is still the one made from these
    // FormatValueWithOption's text (the option changes no text) from its formatter's form (the
    // view's: the caller's form is of its unit type, input type and range), made in the entry's own
    // text (every path writes one).
    const int32_t result = FormatRangeNumber(
        raw, form.divisor, form.exponent, stValueFac::kRawLimit, -stValueFac::kRawLimit, checkOff, text);
    // The fields stored from here on are the ones compared at the top. An input that newly
    // influences the text has to be added in both places, or a stale text would be taken for a
    // current one.
    memo.result = static_cast<int8_t>(result);
    memo.raw = raw;
    memo.unitType = view.unitType;
    memo.inputType = view.inputType;
    memo.range = view.range;
    memo.option = static_cast<int8_t>(option);
    memo.decimalMark = static_cast<int8_t>(mark);
    memo.rangeCheckOff = checkOff;
    memo.noValue = false;
    // The mark switched while the text was made: the text may be of either, so it is not kept. Keys
    // too wide for the memo's fields never match it again.
    memo.valid = GetDecimalMark() == mark && memo.option == option && memo.decimalMark == mark;
    return result;
}

// Makes the shown value and its unit text with three levels of work. Nothing is done when all
// inputs match; only the number is formatted when the form still holds but the value, mark or
// range check changed; form and unit text are renewed when unit type, input type, range or scaling
// function changed. False means there is no range form for the channel, and the caller formats the
// value itself.
bool CChListEx::ShownText(const CSettingParam& settings, const TextContext& context, int flat,
                          const ChannelView& view, int32_t raw, stShownText& memo, std::wstring& value,
                          std::wstring& unit) {
    stFactorText& m = memo.value;
    const int32_t mark = context.mark;
    const bool checkOff = context.rangeCheckOff;
    // The scaling function is part of the key because a change of it can alter form and unit text
    // while unit type, input type and range stay the same.
    const int32_t scaling = view.channel ? view.channel->scalingFunction : 0;
    const bool sameForm = m.valid && m.unitType == view.unitType && m.inputType == view.inputType &&
                          m.range == view.range && memo.scalingFunction == scaling;
    if (sameForm && m.raw == raw && m.decimalMark == mark && m.rangeCheckOff == checkOff)
        return true;  // both texts are still the ones made from these
    if (!sameForm) {
        // The form and unit text of these (a kept form is theirs while the memo is valid).
        stValue converter(&settings);
        // On failure value and unit have not been touched yet, and the cleared flag makes the next
        // call ask for the form again.
        if (!view.channel || !converter.RangeNumberForm(view, memo.divisor, memo.exponent)) {
            m.valid = false;
            return false;
        }
        unit.clear();
        converter.GetInputUnitText(flat, view, unit);
    }
    // The return value is true whatever the formatter reports, since it only tells the caller that
    // both texts belong to this value; the formatter's own result stays in the memo.
    m.result = static_cast<int8_t>(FormatRangeNumber(raw,
                                                     memo.divisor,
                                                     memo.exponent,
                                                     stValue::kRangeNumberLimit,
                                                     -stValue::kRangeNumberLimit,
                                                     checkOff,
                                                     value));
    m.raw = raw;
    m.unitType = view.unitType;
    m.inputType = view.inputType;
    m.range = view.range;
    m.decimalMark = static_cast<int8_t>(mark);
    m.rangeCheckOff = checkOff;
    memo.scalingFunction = scaling;
    // Compared with the mark read again after formatting: if it switched meanwhile, the memo stays
    // invalid and the next call renews number, form and unit text.
    m.valid = GetDecimalMark() == mark && m.decimalMark == mark;
    return true;
}

// The statistics object of the records a channel of the tab reads: its unit's main controller's,
// or on group tabs its group member's (looked up once a frame for each unit and member: a member's
// look-up takes the unit's group lock).
IChannelStatistics* CChListEx::StatisticsOf(CTabEx& tab, const CTabChannel& channel, CSlaveTable* unit) {
    if (!unit) return nullptr;
    // As the values are read: a group tab's channel without a member reads the unit's own records.
    const int member = IsGroupTabType(tab.GetTabType()) && channel.groupKey >= 0 ? channel.groupKey : -1;
    // The look-up is wrapped so that it runs only where no remembered result exists. The
    // dynamic_cast gives null for a missing controller as well as for one of another type, and
    // both end as "no statistics".
    auto lookUp = [&]() -> IChannelStatistics* {
        ITmpFileCtrl* c = member >= 0 ? unit->GetTmpFileCtrlExGroup(member) : unit->GetTmpFileCtrl(0);
        auto* controller = dynamic_cast<CTmpFileCtrlEx*>(c);
        return controller ? controller->GetCalculation() : nullptr;
    };
    const int slot = channel.deviceSlot;
    // The frame's memory is used only when the frame holds this very unit for the slot. Outside a
    // frame, with a slot beyond 0 to 49 or with another unit object, the look-up is made afresh
    // and not kept.
    if (!m_frame || slot < 0 || slot >= 50 || m_frame->units[static_cast<size_t>(slot)] != unit)
        return lookUp();
    Frame::Statistics& first = m_frame->statistics[static_cast<size_t>(slot)];
    // Each slot has one place of its own for the first member asked for, and further members of
    // the slot go into the moreStatistics list. If slot 3 is read for member 0 and then member 1,
    // member 0 sits in statistics[3] and member 1 in the list. Null results are kept too, so a
    // unit without statistics is looked up once.
    if (first.slot == slot && first.member == member) return first.statistics;
    if (first.slot != slot) {
        first = {slot, member, lookUp()};
        return first.statistics;
    }
    for (const Frame::Statistics& k : m_frame->moreStatistics)
        if (k.slot == slot && k.member == member) return k.statistics;
    m_frame->moreStatistics.push_back({slot, member, lookUp()});
    return m_frame->moreStatistics.back().statistics;
}

// Brings the channel's info up to date: annotation, values at the cursors, shown value, alarms,
// colours and statistics. The drawing methods then work from info, without reading values
// themselves. Returns 1 when the entry can be drawn and 0 when the channel is to be left out, in
// which case DrawList gives it no place in the list.
int CChListEx::FillChannelInfo(CTabChannel& channel, int entry, int window, int kind, int full) {
    (void)entry;
    (void)kind;
    (void)full;
    // What the view tells of the window, asked once a frame.
    Frame::Window* frameWindow = m_frame && window >= 0 && window < kDisplayWindows
                                     ? &m_frame->windows[static_cast<size_t>(window)]
                                     : nullptr;
    // The first entry of a window asks the host and stores the answers; the later ones of the same
    // frame reuse them, so the whole pass sees one run mode and one active cursor. Without a host
    // the mode is Y-t and the cursor is A.
    if (frameWindow && !frameWindow->known) {
        frameWindow->known = true;
        frameWindow->tab = TabOf(window);
        frameWindow->runMode = m_host ? m_host->GetTabRunMode(window) : kWaveYt;
        frameWindow->atA = !m_host || m_host->GetActiveCursor(window) == L"A";
    }
    CTabEx* tab = frameWindow ? frameWindow->tab : TabOf(window);
    if (!tab || tab->listSuppress == 1) return 0;
    // The index is derived from the channel's address, so the channel must be an element of this
    // tab's own channel array.
    const int index = static_cast<int>(&channel - tab->GetChannel(0));
    const int count = tab->GetChannelCount();
    if (index < 0 || index >= count) return 0;
    // Entries are filled in their order (a frame's pass).
    std::vector<SettingLines>* settingLines = nullptr;
    if (frameWindow) {
        // The record is requested two entries ahead and the texts one ahead, because the addresses
        // of the texts are stored in the record and can be taken cheaply only once it has arrived.
        if (index + 2 < count) PrefetchRecord(*tab->GetChannel(index + 2));
        if (index + 1 < count) PrefetchTexts(*tab->GetChannel(index + 1));
        settingLines = &m_settingLines[static_cast<size_t>(window)];
        // The remembered addresses are indexed like the tab's channels, so the list grows to the
        // channel count before any entry is addressed. It never shrinks here.
        if (settingLines->size() < static_cast<size_t>(count))
            settingLines->resize(static_cast<size_t>(count));
        if (index + 1 < count)
            for (const uintptr_t at : (*settingLines)[static_cast<size_t>(index) + 1].at)
                if (at) Prefetch(reinterpret_cast<const void*>(at));
    }
    if (!tab->IsChannelListed(index)) return 0;
    if (channel.deviceSlot < 0) return 0;
    CSlaveTable* slave = UnitOf(channel.deviceSlot);
    CSettingParam* settings = slave ? SettingsOf(channel.deviceSlot) : nullptr;
    if (!settings) return 0;
    stChannelInfo& info = channel.info;
    const int runMode = frameWindow ? frameWindow->runMode : m_host ? m_host->GetTabRunMode(window) : kWaveYt;
    // Two neighbouring channels form one pair: index 4 gives "[XY3-X] " and index 5 gives "[XY3-Y]
    // ", as 4 / 2 + 1 and 5 / 2 + 1 are both 3.
    if (runMode == kWaveXy)
        info.xyPrefix = Printf2(L"[XY%d-%c] ", index / 2 + 1, index % 2 == 0 ? L'X' : L'Y');
    else
        info.xyPrefix.clear();
    // In this mode none of the cursor values or statistics below are read; the FFT texts are all
    // the entry gets.
    if (runMode == kWaveFft) return FormatFftInfo(channel, *tab, window);
    // The converter's view of an analog channel, taken once for the entry's texts.
    stValue converter(settings);
    const bool analog = channel.dataOrderKind == kDataAnalog;
    const ChannelView view = analog ? converter.View(channel.channelNumber) : ChannelView{};
    if (settingLines) {
        SettingLines& lines = (*settingLines)[static_cast<size_t>(index)];
        // Remembered for the next pass over this window, where the entry before this one passes
        // them to Prefetch. They are kept as plain numbers and never read through, so they may
        // outlive the objects they came from. Zeros for the other kinds mean there is nothing to
        // request.
        lines.at =
            analog ? std::array<uintptr_t, 3>{reinterpret_cast<uintptr_t>(view.channel),
                                              reinterpret_cast<uintptr_t>(&view.channel->annotation),
                                              reinterpret_cast<uintptr_t>(view.channel->annotation.data())}
                   : std::array<uintptr_t, 3>{};
    }
    switch (channel.dataOrderKind) {
        case kDataAnalog:
            SetText(info.annotation, view.channel->annotation);  // GetAnnotation, into the text's own storage
            break;
        case kDataPulse:
            info.annotation = settings->GetPulseAnnotation(channel.channelNumber);
            break;
        case kDataLogic:
            info.annotation = settings->GetLogicAnnotation(channel.channelNumber);
            break;
        default:
            break;
    }
    // The values: the newest record on live tabs, the records at cursors A and B on the others. The
    // cells are read under one hold of the observer table's lock (the writer is a unit's command
    // context), the values converted and formatted after it.
    const int slot = channel.deviceSlot;
    const int column = channel.tmpFileItem;
    const bool live = IsLiveTabType(tab->GetTabType());
    const bool fileTab = tab->IsFileTab() != 0;
    const bool atA =
        live || (frameWindow ? frameWindow->atA : !m_host || m_host->GetActiveCursor(window) == L"A");
    // A channel without an alarm item or bit never shows an alarm, and its alarm word is not read
    // at all.
    const bool hasAlarm = channel.alarmItem >= 0 && channel.alarmBit >= 0;
    struct CellRead {
        // These defaults describe a cell that was not read: no value, not present, no alarm.
        int32_t value = kListNoValue;
        bool present = false;
        int32_t alarmWord = 0;
    };
    CellRead cellA, cellB, cellShown;
    // A calculated channel shows its value computed from each whole record (through the statistics
    // object of the records it reads: the unit's, or the group member's).
    IChannelStatistics* calc = channel.IsCalcActive(settings) ? StatisticsOf(*tab, channel, slave) : nullptr;
    // Whole records at A, at B and of the shown cell, in this order. They are filled only for a
    // calculated channel, which needs the other columns of its record as well.
    std::vector<int32_t> records[3];
    // One body for both sources, a frame's cells and a locked batch. The frame's Read returns
    // value and presence in one call, while the batch needs two.
    auto readCells = [&](auto& cells) {
        auto readCell = [&](int cell) {
            CellRead r;
            if constexpr (std::is_same_v<std::decay_t<decltype(cells)>, ChObserverTable::Frame>) {
                r.value = cells.Read(slot, cell, column, kListNoValue, r.present);
            } else {
                r.value = cells.GetValue(slot, cell, column, kListNoValue);
                r.present = cells.HasData(slot, cell);
            }
            // A channel without a column counts as having no value even if its unit has a record
            // in the cell.
            r.present = r.present && column >= 0;
            if (hasAlarm) r.alarmWord = cells.GetValue(slot, cell, channel.alarmItem, 0);
            return r;
        };
        // Cell 0 belongs to cursor A, cell 1 to cursor B and cell 2 to the shown record. On live
        // tabs the newest record takes the place of A, so cell 2 is read as A there.
        cellA = readCell(live ? 2 : 0);
        cellB = readCell(1);
        // The active cursor's cell is copied before cell 2 is read here and before its record is
        // copied below, so the shown value follows the cursor in the same pass.
        if (!live) cells.CopyCell(slot, atA ? 0 : 1, slot);
        cellShown = live ? cellA : readCell(2);
        if (calc) {
            cells.CopyRecord(slot, live ? 2 : 0, records[0]);
            cells.CopyRecord(slot, 1, records[1]);
            if (!live) cells.CopyRecord(slot, 2, records[2]);
        }
    };
    if (m_frame) {
        readCells(m_frame->cells);  // the frame's cells, taken once for all its entries
    } else {
        // The batch ends with this block, so the conversion and formatting that follow run without
        // it.
        ChObserverTable::Batch cells(m_observers);
        readCells(cells);
    }
    // Turns a cell into its value and whether there is one. For a calculated channel this is the
    // computed result, for an analog one the strain-adjusted value, otherwise the raw value.
    auto read = [&](const CellRead& r) -> std::pair<int32_t, bool> {
        if (calc) {
            // The record that goes with the cell is found by comparing addresses, so the lambda
            // has to be called with cellA, cellB or cellShown themselves; a copy of A or B would
            // select the third record.
            const std::vector<int32_t>& record = records[&r == &cellA ? 0 : &r == &cellB ? 1 : 2];
            int32_t value = kListNoValue;
            const bool computed = r.present && !record.empty() &&
                                  calc->ComputeCalcChannel(channel.calcIndex, record.data(), value);
            return {computed ? value : kListNoValue, computed};
        }
        return {analog ? converter.AdjustStrainValue(1, channel.channelNumber, view, r.value) : r.value,
                r.present};
    };
    // Always reports success, which lets calculated values pass through the same conditions as
    // formatted ones.
    auto calcText = [&](int32_t value, std::wstring& text, std::wstring* unit) {
        text = calc->FormatCalcValue(channel.calcIndex, value, false);
        if (unit) *unit = calc->CalcUnitText(channel.calcIndex);
        return true;
    };
    auto alarm = [&](const CellRead& r) -> int32_t {
        if (!hasAlarm) return 0;
        // Picks one bit of the alarm word: with 0x14 (binary 10100) alarm bit 2 gives 1 and bit 3
        // gives 0.
        return (static_cast<uint32_t>(r.alarmWord) >> std::clamp(channel.alarmBit, 0, 31)) & 1u;
    };
    std::pair<int32_t, bool> a = read(cellA);
    std::pair<int32_t, bool> b = read(cellB);
    // Keeps the value under the active cursor with the channel. Live tabs leave this field alone.
    if (!live) channel.referenceValues[4] = atA ? a.first : b.first;
    const std::pair<int32_t, bool> shown = live ? a : read(cellShown);
    // Colours of the entry.
    const bool effective = channel.effective == 1;
    // A channel that is switched off gets title colour 0. The colour is part of EntryKey, so the
    // switch normally causes the entry to be drawn again.
    info.titleColour = effective ? channel.GetChannelColour() : 0;
    if (CTextEx* set = window >= 0 && window < kDisplayWindows ? m_textSets[static_cast<size_t>(window)].get()
                                                               : nullptr) {
        const int32_t colour = static_cast<int32_t>(effective ? Rgb(255, 255, 255) : Rgb(128, 128, 128));
        // Every line has the colour once it was given in this frame (nothing else sets it meanwhile).
        if (!frameWindow || frameWindow->textColour != colour) {
            // Only lines with another colour are written. The colour is then noted for the window,
            // so later entries of the frame skip this walk unless they need the other of the two
            // colours.
            for (int line = 0; line < set->GetLineCount(); ++line) {
                const CTextExItem* item = set->GetLine(line);
                if (item && item->textColor != colour) set->SetTextColor(line, colour);
            }
            if (frameWindow) frameWindow->textColour = colour;
        }
    }
    info.bitColours = channel.colourList;
    SetText(info.title, channel.texts[0]);
    // The unit text straight into its own storage (a logic channel's formatter leaves it empty).
    const TextContext context = ContextOf(*settings);
    // An analog channel's range number through its memo; a text written otherwise is not the memo's.
    if (shown.second && calc) {
        // The text below does not come from ShownText. Left valid, the memo could later match by
        // chance and keep a calculated text as if it were its own.
        info.shownText.value.valid = false;
        calcText(shown.first, info.valueText, &info.unitText);
    } else if (shown.second) {
        // ShownText is tried for analog channels only. Pulse and logic channels, and analog ones
        // without a range form, fall through to FormatValue and lose their memo.
        if (!analog || !ShownText(*settings,
                                  context,
                                  channel.channelNumber,
                                  view,
                                  shown.first,
                                  info.shownText,
                                  info.valueText,
                                  info.unitText)) {
            info.shownText.value.valid = false;
            FormatValue(*settings, channel, shown.first, info.valueText, &info.unitText, false, &view);
        }
    } else {
        info.shownText.value.valid = false;
        SetText(info.valueText, kNoValueView);
        info.unitText.clear();
    }
    // An alarm bit counts only together with a value, so an entry that shows no value never gets
    // the red field.
    info.shownAlarm = shown.second ? alarm(cellShown) : 0;
    // A, B and their difference (an analog channel's through the memo of each text; a text written
    // otherwise is not the memo's any more).
    bool byMemo[stChannelInfo::kFactorStatistics] = {};
    // Collects which of the three texts show no value in this pass. It is written to the memos at
    // the end, because none() still needs the flags of the previous pass.
    bool noValue[stChannelInfo::kFactorStatistics] = {};
    // A set flag means the text already holds the no-value text, so even the comparison is
    // skipped.
    auto none = [&](std::wstring& text, size_t slot) {
        if (!info.factorTexts[slot].noValue) SetText(text, kNoValueView);
        noValue[slot] = true;
    };
    // Chooses the way a cursor text is made and records in byMemo whether it went through a memo.
    // The result tells whether a usable number came out, which the difference depends on.
    auto byFactor = [&](int32_t raw, std::wstring& text, size_t slot) {
        if (calc) return calcText(raw, text, nullptr);
        if (!analog) return FormatValue(*settings, channel, raw, text, nullptr, true, &view);
        byMemo[slot] = true;
        return FactorText(
                   context, view, FactorForm(view, info.factorForm), raw, 0, info.factorTexts[slot], text) ==
               1;
    };
    // The formatter runs only when the record is there. aDone therefore means both that A exists
    // and that it was formatted, and it stays false in either other case.
    const bool aDone = a.second && byFactor(a.first, info.aText, stChannelInfo::kFactorA);
    if (!a.second) none(info.aText, stChannelInfo::kFactorA);
    info.aAlarm = a.second ? alarm(cellA) : 0;
    bool bDone = false;
    // Cursor B is shown on file tabs only; on all others its text shows no value and its alarm is
    // cleared.
    if (fileTab) {
        bDone = b.second && byFactor(b.first, info.bText, stChannelInfo::kFactorB);
        if (!b.second) none(info.bText, stChannelInfo::kFactorB);
        info.bAlarm = b.second ? alarm(cellB) : 0;
    } else {
        none(info.bText, stChannelInfo::kFactorB);
        info.bAlarm = 0;
    }
    if (!fileTab) {
        none(info.differenceText, stChannelInfo::kFactorDifference);
    } else if (channel.dataOrderKind == kDataLogic) {
        SetText(info.differenceText, kLogicDifference);
    } else if (!aDone || !bDone) {
        // A difference needs two formatted ends; if either is missing or was refused by the
        // formatter, no value is shown.
        none(info.differenceText, stChannelInfo::kFactorDifference);
    } else if (calc) {
        // Subtracted in 64 bits, as two 32-bit values can lie further apart than an int32_t holds.
        // With B at 2,000,000,000 and A at -2,000,000,000 the result is 4,000,000,000, which the
        // clamp brings to 2,147,483,643.
        const int64_t difference = static_cast<int64_t>(b.first) - a.first;
        calcText(static_cast<int32_t>(std::clamp<int64_t>(difference, INT32_MIN + 2, INT32_MAX - 4)),
                 info.differenceText,
                 nullptr);
    } else if (channel.dataOrderKind == kDataAnalog) {
        const int64_t difference = static_cast<int64_t>(b.first) - a.first;
        // The difference has a memo of its own and is made with option 1, while A and B use option
        // 0, though all three share one factor form.
        byMemo[stChannelInfo::kFactorDifference] = true;
        if (FactorText(context,
                       view,
                       FactorForm(view, info.factorForm),
                       static_cast<int32_t>(difference),
                       1,
                       info.factorTexts[stChannelInfo::kFactorDifference],
                       info.differenceText) != 1 &&
            info.differenceText.empty())
            info.differenceText = kNoValueText;
    } else {
        const stChannelPos pos = settings->ToPulseUnitChannel(channel.channelNumber);
        // Both ends are scaled first and the scaled values are subtracted, so the text is the
        // difference of the scaled readings.
        const int32_t sa = settings->ApplyScaling(2, channel.channelNumber, a.first);
        const int32_t sb = settings->ApplyScaling(2, channel.channelNumber, b.first);
        settings->FormatPulseValue(pos.unit, pos.channel, sb - sa, info.differenceText, 0, 0);
    }
    // Settles the memos of A, B and the difference: a text made another way invalidates its memo,
    // and the no-value flags are handed on to the next pass. Leaving this out would let FactorText
    // keep a text it did not write.
    for (size_t k = 0; k < stChannelInfo::kFactorStatistics; ++k) {
        if (!byMemo[k]) info.factorTexts[k].valid = false;
        info.factorTexts[k].noValue = noValue[k];
    }
    // Analog channels hand on their view, which opens the memo path for the statistics; the other
    // kinds pass null and are formatted each time.
    FormatStatistic(*tab, channel, slave, analog ? &view : nullptr);
    channel.recompute = 0;
    return 1;
}

// For callers without a unit or view at hand. Without the view the statistics are formatted afresh
// and their memos are invalidated.
void CChListEx::FormatStatistic(CTabEx& tab, CTabChannel& channel) {
    FormatStatistic(tab, channel, UnitOf(channel.deviceSlot), nullptr);
}

void CChListEx::FormatStatistic(CTabEx& tab, CTabChannel& channel, CSlaveTable* unit,
                                const ChannelView* view) {
    stChannelInfo& info = channel.info;
    // Inside a frame the settings come from the frame's look-up, provided the unit is the one it
    // holds for the slot; otherwise they are asked from the unit itself.
    CSettingParam* settings = unit && m_frame && unit == UnitOf(channel.deviceSlot)
                                  ? SettingsOf(channel.deviceSlot)
                              : unit ? unit->GetSettingParam()
                                     : nullptr;
    // The position in this list is also the number of the statistic asked from the statistics
    // object, so the order must not change: 3 is peak-to-peak and 4 is RMS.
    std::wstring* texts[5] = {
        &info.maximumText, &info.minimumText, &info.averageText, &info.peakToPeakText, &info.rmsText};
    // Texts not formatted below show no value (a text that showed none since is not written again);
    // a text not made through its memo is not the memo's.
    int formatted = 0;
    bool byMemo[5] = {};
    // Has to run on every way out, as it fills the texts that were not made and settles the memos.
    // Texts are made from the front, so formatted separates the two groups: with 4 made, only the
    // RMS text at index 4 gets the no-value text.
    auto rest = [&] {
        for (size_t k = 0; k < 5; ++k) {
            stFactorText& m = info.factorTexts[stChannelInfo::kFactorStatistics + k];
            const bool none = static_cast<int>(k) >= formatted;
            if (none && !m.noValue) SetText(*texts[k], kNoValueView);
            if (!byMemo[k]) m.valid = false;
            m.noValue = none;
        }
    };
    if (!unit || !settings) return rest();
    IChannelStatistics* statistics = StatisticsOf(tab, channel, unit);
    // RMS, index 4, is formatted on file tabs only, for calculated channels here as for the
    // ordinary ones below.
    if (statistics && channel.IsCalcActive(settings)) {
        // A calculated channel's own statistics, in its own decimals.
        for (int k = 0; k < 5 && (k < 4 || tab.IsFileTab()); ++k) {
            *texts[k] = statistics->FormatCalcValue(
                channel.calcIndex, statistics->GetCalcChannelResult(channel.calcIndex, k), false);
            formatted = k + 1;
        }
        return rest();
    }
    // Logic channels and channels without a column have no statistics, so all five texts show no
    // value.
    if (!statistics || channel.tmpFileItem < 0 || channel.dataOrderKind == kDataLogic) return rest();
    const bool memo = view && channel.dataOrderKind == kDataAnalog;
    const TextContext context = memo ? ContextOf(*settings) : TextContext{};
    for (int k = 0; k < 5; ++k) {
        if (k == 4 && !tab.IsFileTab()) break;
        int32_t result = statistics->GetChannelResult(channel.tmpFileItem, k);
        // Peak-to-peak of a pulse channel goes through the revolution scaling before it is
        // formatted; its other statistics are formatted as they come.
        if (channel.dataOrderKind == kDataPulse && k == 3) {
            stValue converter(settings);
            result = converter.ScaleRevolutionValue(channel.channelNumber, result, 1);
        }
        bool done;
        if (memo) {
            byMemo[k] = true;
            done = FactorText(context,
                              *view,
                              FactorForm(*view, info.factorForm),
                              result,
                              0,
                              info.factorTexts[stChannelInfo::kFactorStatistics + static_cast<size_t>(k)],
                              *texts[k]) == 1;
        } else {
            *texts[k] = kNoValueText;  // what a formatter that writes nothing leaves
            done = FormatValue(*settings, channel, result, *texts[k], nullptr, true, view);
        }
        // A formatter that fails may still leave a text of its own, which is kept. Only an empty
        // one is replaced, so the column is never blank.
        if (!done && texts[k]->empty()) *texts[k] = kNoValueText;
        formatted = k + 1;
    }
    rest();
}

// Writes title, annotation and the FFT texts. The cursor and statistic texts and their memos stay
// as they were, so they still match when the tab leaves this mode.
int CChListEx::FormatFftInfo(CTabChannel& channel, CTabEx& tab, int window) {
    (void)window;
    stChannelInfo& info = channel.info;
    CSettingParam* settings = SettingsOf(channel.deviceSlot);
    if (!settings) return 0;
    const int n = std::clamp(tab.GetCurrentChannel(), 0, 3);
    const stChannelPos pos = settings->ToUnitChannel(channel.channelNumber);
    wchar_t title[48];
    // All numbers are shown counting from 1. With current channel 1 and a position of unit 0,
    // channel 4 the title is "FFT 2 CH1-5".
    std::swprintf(title, 48, L"FFT %d CH%d-%d", n + 1, pos.unit + 1, pos.channel + 1);
    info.title = title;
    info.xyPrefix.clear();
    // valueText and unitText are overwritten here, so the shown-value memo must not claim them in
    // a later pass.
    info.shownText.value.valid = false;
    info.unitText.clear();
    info.annotation = settings->GetAnnotation(channel.channelNumber);
    // The FFT engine's cursor and peak levels belong to the FFT screen; without them the channel is off.
    info.valueText = L"Off";
    info.overallText = L"Off";
    for (int k = 0; k < 10; ++k) {
        info.peakLevels[static_cast<size_t>(k)] = L"Off";
        info.peakFrequencies[static_cast<size_t>(k)].clear();
    }
    return 1;
}

// ---------------------------------------------------------------- unit buttons and extent

int CChListEx::UpdateUnitButtons(int window) {
    // Sets the unit buttons of the current channel's unit and returns 1 when the unit-state word
    // differs from the one of the last call. DrawList takes that as a reason to draw even if
    // nobody asked for it.
    const int w = Resolve(window);
    if (w < 0 || w >= kDisplayWindows) return 0;
    CTabEx* tab = TabOf(window);
    if (!tab || !tab->IsInRange(tab->GetCurrentChannel())) return 0;
    const int slot = tab->GetChannelDevice(-1);
    if (slot < 0) return 0;
    CMasterTable* table = m_host ? m_host->GetMasterTable() : nullptr;
    CSlaveTable* unit = table ? table->GetSlaveTable(slot) : nullptr;
    CSettingParam* settings = SettingsOf(slot);
    const int family = FamilyOf(unit ? unit->GetModelId() : 4);
    CButtonEx* buttons = m_host ? m_host->GetUnitButtons(window) : nullptr;
    const bool levelThree = settings && settings->IsFeatureEnabled(3) != 0;
    // Labels only when the family changes.
    if (buttons && tab->unitFamily != family) {
        // The family is remembered on the tab, so this block runs again only when the current
        // channel moves to a unit of another family.
        tab->unitFamily = family;
        // k counts from 1 as the labels do, while the buttons count from 0. Positions beyond the
        // button count are ignored, and state 3 stands for a shown button, 2 for one that is not.
        auto label = [&](int k, const std::wstring& text, bool shown) {
            if (k - 1 >= buttons->GetCount()) return;
            if (CTextEx* t = buttons->GetButtonTextObject(k - 1)) t->SetText(0, text);
            buttons->SetButtonState(k - 1, shown ? 3 : 2);
        };
        for (int k = 1; k <= 10; ++k) {
            bool shown = false;
            std::wstring text;
            // Families 0 and 1 number all ten buttons. The others number the first four; beyond
            // those, family 4 can have W1 on the sixth and family 3 has W1 to W5 on the sixth to
            // tenth, the fifth staying blank.
            if (family == 0 || family == 1) {
                shown = true;
                text = std::to_wstring(k);
            } else if (k <= 4) {
                shown = true;
                text = std::to_wstring(k);
            } else if (family == 4 && k == 6) {
                shown = settings && settings->GetRecord() && settings->GetRecord()->wlChannelCount >= 10;
                text = L"W1";
            } else if (family == 3 && k >= 6) {
                shown = true;
                text = L"W" + std::to_wstring(k - 5);
                // With feature 3 enabled, a W button is shown only if the unit has an indicator
                // image for it; a first value of -1 means it has none.
                if (levelThree && unit) {
                    const std::pair<int, int> cell = unit->GetIndicatorImage(k - 5);
                    const stLinkStatus status = unit->GetLinkStatus();
                    (void)status;
                    shown = cell.first != -1;
                }
            }
            label(k, shown ? text : L"", shown);
        }
    }
    // The unit-state word of the shown record.
    const int32_t word = m_observers.GetValue(slot, 2, tab->GetChannel(-1)->statusItem, 0);
    int& cached = m_unitButtonWords[static_cast<size_t>(w)];
    const bool changed = cached != word;
    // Stored per window on every call, so a change is reported once and the next call with the
    // same word returns 0.
    cached = word;
    if (buttons) {
        // How many bits of the state word are used for the family, one for each button that can be
        // labelled.
        const int enabled = family == 0 || family == 1 || family == 6 ? 10
                            : family == 4                             ? 5
                            : family == 3                             ? 9
                                                                      : 4;
        for (int k = 0; k < enabled && k < buttons->GetCount(); ++k) {
            // The bits are consecutive but the labelled buttons are not, as the fifth button is
            // blank in families 3 and 4. In family 4 bit 4 goes to button index 5 (W1); in family
            // 3 bits 4 to 8 go to indexes 5 to 9 (W1 to W5).
            const int button = family == 4 && k == 4 ? 5 : family == 3 && k >= 4 ? k + 1 : k;
            if (button < buttons->GetCount()) buttons->SetButtonEnable(button, (word >> k) & 1);
        }
    }
    return changed ? 1 : 0;
}

// Makes sure the surface can hold the whole list before anything is drawn on it. The sizes have to
// follow the steps used by the drawing methods, so a change of a row height there needs a change
// here.
void CChListEx::UpdateListExtent(int window) {
    CTabEx* tab = TabOf(window);
    ISurface* surface = m_host ? m_host->GetListSurface(Resolve(window)) : nullptr;
    if (!tab || !surface) return;
    const int shown = tab->CountShownChannels();
    const int kind = GetCurrentTabType(window);
    int width = surface->GetWidth();
    int height = surface->GetHeight();
    if (kind == kListGrid) {
        const int n = std::max(1, m_host->GetGridCellsPerRow(Resolve(window)));
        const int u = std::max(8, (surface->GetWidth() - 16) / n / 16);
        width = n * u * 16 + 100;
        height = std::max(1000, ((shown + 4) / n) * (u / 2) * 16 + 100);
    } else if (kind == kListTable) {
        width = m_host->GetTabRunMode(Resolve(window)) == kWaveFft ? 1700 : 1000;
        // Rows are pitch + 2 high. The two extra rows cover the header and one spare: with a pitch
        // of 16 and 10 channels the height is 18 * 12 + 16 = 232.
        height = (2 + m_pitch) * (shown + 2) + 16;
    } else {
        // The current entry of the compact kind can take three lines instead of one, which the two
        // extra rows allow for.
        height = (shown + 2) * (m_pitch + 2) + 2;
    }
    // The surface grows, never shrinks, here.
    if (width > surface->GetWidth() || height > surface->GetHeight()) surface->CreateBitmap(width, height, 0);
}

void CChListEx::DrawBackground(int window) {
    // No window (none active): nothing to draw and no list entries to index.
    const int w = Resolve(window);
    if (w < 0 || w >= kDisplayWindows) return;
    ISurface* surface = m_host ? m_host->GetListSurface(w) : nullptr;
    if (!surface) return;
    const int64_t colour = m_host->GetWindowColour(w);
    surface->FillRect(colour == -1 ? -1 : colour, 0, 0, 0, 0);
    // The surface no longer shows any entry, so the keys must go with it. If they stayed,
    // EntryChanged would find unchanged entries and leave them blank.
    m_drawnKeys[static_cast<size_t>(w)].clear();
    m_headerDrawn[static_cast<size_t>(w)] = false;
}

// ---------------------------------------------------------------- the pass

int CChListEx::GetDrawnEntries(int window) const {
    // Counts the entries actually redrawn in the window's last pass, not the ones listed. A window
    // number out of range gives 0.
    return window >= 0 && window < kDisplayWindows ? m_drawnEntries[static_cast<size_t>(window)] : 0;
}

// Builds a text of what the entry shows and where it stands; two equal keys mean that the entry
// need not be drawn again. Anything newly drawn for an entry has to be added here, or its change
// stays invisible until the next full pass. That a channel is switched off enters through
// titleColour.
std::wstring CChListEx::EntryKey(const CTabChannel& c, int y, int lines, bool current) const {
    const stChannelInfo& i = c.info;
    std::wstring key;
    key.reserve(160);
    key += std::to_wstring(y);
    key += L'|';
    key += static_cast<wchar_t>(L'0' + lines);
    key += current ? L'C' : L'c';
    key += c.marked ? L'M' : L'm';
    // The offset of 0x100 puts the alarm characters outside the digits, letters and separators
    // used elsewhere in the key.
    key += static_cast<wchar_t>(0x100 + (i.shownAlarm & 0xFF));
    key += static_cast<wchar_t>(0x100 + (i.aAlarm & 0xFF));
    key += static_cast<wchar_t>(0x100 + (i.bAlarm & 0xFF));
    key += std::to_wstring(i.titleColour);
    for (const std::wstring* t : {&i.title,
                                  &i.valueText,
                                  &i.unitText,
                                  &i.annotation,
                                  &i.xyPrefix,
                                  &i.aText,
                                  &i.bText,
                                  &i.differenceText,
                                  &i.maximumText,
                                  &i.minimumText,
                                  &i.averageText,
                                  &i.peakToPeakText,
                                  &i.rmsText}) {
        // The separator keeps neighbouring texts apart: without it "1" and "23" would give the
        // same key as "12" and "3".
        key += L'\x1F';
        key += *t;
    }
    return key;
}

// Also stores the new key and counts the entry, so it may be asked once per entry and pass, and
// the caller must draw after true. A second call with the same key would return false.
bool CChListEx::EntryChanged(int window, int entry, const std::wstring& key) {
    std::vector<std::wstring>& keys = m_drawnKeys[static_cast<size_t>(window)];
    // New places hold empty keys, which no EntryKey equals, so an entry appearing for the first
    // time is always drawn.
    if (static_cast<size_t>(entry) >= keys.size()) keys.resize(static_cast<size_t>(entry) + 1);
    if (keys[static_cast<size_t>(entry)] == key) return false;
    keys[static_cast<size_t>(entry)] = key;
    ++m_drawnEntries[static_cast<size_t>(window)];
    return true;
}

// One pass over a window: decide whether to draw, prepare surface, font and live values, then fill
// and draw each listed channel. The drawing methods advance y and the entry number is advanced
// here. With force 0 a pass happens only if a button state changed or a request is pending.
void CChListEx::DrawList(int window, int force, int full) {
    if (window < 0 || window >= kDisplayWindows || !m_host || !m_host->IsListShown(window)) return;
    // Called before the early return, because the button states have to be kept up to date even
    // when the list itself is not drawn.
    const int buttonsChanged = UpdateUnitButtons(window);
    if (!buttonsChanged && force == 0 && m_listRequest[static_cast<size_t>(window)] == 0) return;
    CTabEx* tab = TabOf(window);
    if (!tab || tab->listSuppress == 1) return;
    const int runMode = IsTableList(window) == 1 ? 0 : m_host->GetTabRunMode(window);
    if (CButtonEx* buttons = m_host->GetListButtons(window))
        for (int b = 0; b < 3 && b < buttons->GetCount(); ++b) buttons->SetButtonState(b, 2);
    CreateTextSets(window);
    const int kind = GetCurrentTabType(window);
    UpdateListExtent(window);
    tab->FixCurrentChannel();
    // In X-Y mode the current channel must be the X channel of a pair, so an odd index is moved
    // down by one: 5 becomes 4.
    if (runMode == kWaveXy && (tab->GetCurrentChannel() & 1))
        tab->SetCurrentChannel(tab->GetCurrentChannel() & ~1, 1);
    m_passCounter = 0;
    m_entryCounter = 0;
    m_drawnEntries[static_cast<size_t>(window)] = 0;
    // A full pass, another kind or another tab starts from a clean surface.
    if (full || kind != m_lastKind[static_cast<size_t>(window)]) DrawBackground(window);
    m_lastKind[static_cast<size_t>(window)] = kind;
    // Live units: the newest record of each unit once per pass.
    if (IsLiveTabType(tab->GetTabType())) {
        // Several channels share a unit, so the first channel met for a slot triggers the refresh
        // and the rest skip it. On group tabs the group key of that first channel is used.
        bool seen[50] = {};
        for (int i = 0; i < tab->GetChannelCount(); ++i) {
            const int slot = tab->GetChannelDevice(i);
            if (slot < 0 || slot >= 50 || seen[slot]) continue;
            seen[slot] = true;
            RefreshLiveValues(slot, IsGroupTabType(tab->GetTabType()) ? tab->GetChannelGroupKey(i) : -1);
        }
    }
    ISurface* surface = m_host->GetListSurface(window);
    // Created on the first pass that has graphics and kept for the following ones.
    if (!m_fontObject && GetGraphics()) {
        stLogFont description;
        description.height = m_font.Size(5);
        description.faceName = m_font.FaceName;
        m_fontObject = GetGraphics()->CreateFontObject(description);
    }
    CFontSelection font(surface, m_fontObject.get());
    const FrameScope frame(*this);  // after the live values above were stored
    int y = 0;
    if (kind == kListTable) y = m_pitch + 2;  // the header row
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        CTabChannel* c = tab->GetChannel(i);
        const int k = KindClass(c->dataOrderKind);
        if (k < 1 || k > 3) continue;
        if (runMode == kWaveXy && (i & 1)) continue;  // the partner goes with its X channel
        // A channel that is not filled takes no space: neither y nor the entry number moves, so
        // the next one closes up.
        if (!FillChannelInfo(*c, m_entryCounter, window, kind, full)) continue;
        if (runMode == kWaveXy && tab->GetChannel(i | 1))
            FillChannelInfo(*tab->GetChannel(i | 1), m_entryCounter, window, kind, full);
        // Without a surface the infos are still brought up to date, but no entry is counted. The
        // keys are then dropped below, and the first pass with a surface draws everything.
        if (!surface) continue;
        // The compact and table kinds stack entries and move y on by what they used. The grid
        // places a cell from its entry number alone, so it gets that instead.
        if (runMode == kWaveXy && kind == kListCompact)
            DrawXyEntry(window, *tab, i, y);
        else if (kind == kListCompact)
            DrawCompactEntry(window, *tab, i, y);
        else if (kind == kListTable)
            DrawTableRow(window, *tab, i, y);
        else
            DrawGridCell(window, *tab, i, m_entryCounter);
        ++m_entryCounter;
    }
    // Entries past the last one drawn are forgotten (a shorter list next time draws them again).
    std::vector<std::wstring>& keys = m_drawnKeys[static_cast<size_t>(window)];
    if (keys.size() > static_cast<size_t>(m_entryCounter)) {
        // Wipes the part below the last entry, where the longer list of the previous pass still
        // stands. If 12 entries were drawn before and 10 now, the last two disappear here.
        if (surface && kind != kListGrid)
            surface->FillRect(m_host->GetWindowColour(window),
                              0,
                              y,
                              surface->GetWidth(),
                              std::max(0, surface->GetHeight() - y));
        keys.resize(static_cast<size_t>(m_entryCounter));
    }
    if (kind == kListTable || kind == kListGrid) m_host->RaiseListDrawn();
    tab->listPending = 0;
    // Cleared only at the end of a completed pass. A pass that returned early, for a missing or
    // suppressed tab, leaves the request standing for the next call.
    m_listRequest[static_cast<size_t>(window)] = 0;
    m_selectionState[static_cast<size_t>(window)] = 0;
}

// ---------------------------------------------------------------- entries

void CChListEx::DrawCompactEntry(int window, CTabEx& tab, int index, int& y) {
    ISurface* surface = m_host->GetListSurface(window);
    CTabChannel& c = *tab.GetChannel(index);
    const stChannelInfo& info = c.info;
    const bool current = index == tab.GetCurrentChannel();
    CSettingParam* unitSettings = SettingsOf(c.deviceSlot);
    // The current entry is taller: a title line, a value line and, for a calculated channel, a
    // third line. With a pitch of 16 such an entry is 48 high and moves y on by 54.
    const int lines = current ? (c.IsCalcActive(unitSettings) ? 3 : 2) : 1;
    const int height = lines * m_pitch;
    const int top = y;
    // Moved on before the returns below, so the entries that follow keep their places when this
    // one is unchanged or lies outside the surface.
    y += lines * (m_pitch + 2);
    if (top > surface->GetHeight()) return;  // outside the visible range
    if (!EntryChanged(window, m_entryCounter, EntryKey(c, top, lines, current))) return;
    const int width = surface->GetWidth();
    const int charWidth = std::max(1, m_pitch / 2);
    surface->FillRect(c.marked ? kMarkedBack : kPlainBack, 0, top, width, height + 2);
    surface->FillRect(c.GetChannelColour(), 0, top, std::max(1, m_pitch / 2), height);
    surface->SetBackgroundMode(kBkTransparent);
    surface->SetTextColour(c.effective == 1 ? Rgb(255, 255, 255) : Rgb(128, 128, 128));
    const int x = m_pitch / 2 + 2;
    if (current) {
        std::wstring title = info.xyPrefix + info.title;
        if (!(c.dataOrderKind == kDataAnalog && m_host->GetTabRunMode(window) == kWaveFft))
            title += L" " + info.annotation;
        // The fields are filled before the text goes over them; the background mode is
        // transparent, so the text leaves the field's colour visible.
        surface->FillRect(info.titleColour, x, top, 14 * charWidth, m_pitch);
        surface->TextOutAt(x, top, Cut(title, 14));
        if (c.dataOrderKind == kDataLogic) {
            DrawLogicBits(*surface, c, info.valueText, info.shownAlarm, x, top + m_pitch);
        } else {
            if (info.shownAlarm != 0)
                surface->FillRect(kAlarmField, x, top + m_pitch, 15 * charWidth, m_pitch);
            surface->TextOutAt(x, top + m_pitch, Fit(info.valueText + L" " + info.unitText, 15));
        }
        if (CButtonEx* buttons = m_host->GetListButtons(window)) {
            const int fft = m_host->GetTabRunMode(window) == kWaveFft;
            if (c.marked) {
                // In the list's coordinates beside the entry; each shows the entry's switch, on or off.
                if (buttons->GetCount() > 0) {
                    buttons->SetButtonXY(0, width - 38, top + 2);
                    buttons->SetButtonEnable(0, c.effective == 1 ? 1 : 0);
                    buttons->SetButtonState(0, 1);
                }
                if (buttons->GetCount() > 1) {
                    buttons->SetButtonXY(1, width - 58, top + 2);
                    buttons->SetButtonEnable(1, c.secondSwitch ? 1 : 0);
                    buttons->SetButtonState(1, fft ? 2 : 1);
                }
            }
        }
        return;
    }
    surface->FillRect(info.titleColour, x, top, 7 * charWidth, m_pitch);
    surface->TextOutAt(x, top, Cut(info.title, 7));
    // Leaves room for the seven characters of the title and one blank. With a pitch of 16 the
    // title starts at 10 and the value at 10 + 8 * 8 = 74.
    const int valueX = x + 8 * charWidth;
    if (c.dataOrderKind == kDataLogic) {
        DrawLogicBits(*surface, c, info.valueText, info.shownAlarm, valueX, top);
        return;
    }
    if (info.shownAlarm != 0) surface->FillRect(kAlarmField, valueX, top, 8 * charWidth, m_pitch);
    surface->TextOutAt(valueX, top, Cut(info.valueText, 8));
}

// Draws a pair as one entry of three lines: titles, X value, Y value. The partner may be missing,
// so yc is tested before each use.
void CChListEx::DrawXyEntry(int window, CTabEx& tab, int index, int& y) {
    ISurface* surface = m_host->GetListSurface(window);
    // Clearing and setting the lowest bit finds both channels from either index: 4 and 5 both give
    // X at 4 and Y at 5.
    CTabChannel& xc = *tab.GetChannel(index & ~1);
    const CTabChannel* yc = tab.GetChannel(index | 1);
    const int top = y;
    y += 3 * (m_pitch + 2);
    std::wstring key = EntryKey(xc, top, 3, false);
    // Both keys are joined, so a change of either channel draws the pair again.
    if (yc) key += EntryKey(*yc, top, 3, false);
    if (!EntryChanged(window, m_entryCounter, key)) return;
    surface->FillRect(xc.marked ? kMarkedBack : kPlainBack, 0, top, surface->GetWidth(), 3 * m_pitch + 2);
    surface->SetBackgroundMode(kBkTransparent);
    surface->SetTextColour(Rgb(255, 255, 255));
    const std::wstring yTitle = yc && xc.dataOrderKind == kDataAnalog ? yc->info.title : L"";
    surface->TextOutAt(2, top, Cut(L"X:" + xc.info.title + L" Y:" + yTitle, 17));
    surface->TextOutAt(2, top + m_pitch, Fit(L"X:" + xc.info.valueText + L" " + xc.info.unitText, 15));
    if (yc)
        surface->TextOutAt(
            2, top + 2 * m_pitch, Fit(L"Y:" + yc->info.valueText + L" " + yc->info.unitText, 15));
}

void CChListEx::DrawTableRow(int window, CTabEx& tab, int index, int& y) {
    ISurface* surface = m_host->GetListSurface(window);
    CTabChannel& c = *tab.GetChannel(index);
    const stChannelInfo& info = c.info;
    const bool current = index == tab.GetCurrentChannel();
    const int charWidth = std::max(1, m_pitch / 2);
    CDataEx* hub = m_host->GetDataHub();
    // The header row once per clean surface.
    if (!m_headerDrawn[static_cast<size_t>(window)]) {
        m_headerDrawn[static_cast<size_t>(window)] = true;
        surface->FillRect(kPlainBack, 0, 0, surface->GetWidth(), m_pitch + 2);
        surface->SetTextColour(Rgb(255, 255, 255));
        // The 34 characters are the sum of the row's own steps below, 9 for the title and 25 for
        // the annotation, so the headings start above the value columns.
        int x = (8 + 24 + 2) * charWidth;
        for (int id = 432; id <= 439; ++id) {
            // The blanks appended to the text make up the column width; without a hub the heading
            // is empty.
            surface->TextOutAt(x, 0, Fit(hub ? hub->GetText(id) + L"        " : L"", 8));
            x += 9 * charWidth;
        }
    }
    const int top = y;
    y += m_pitch + 2;
    if (top > surface->GetHeight()) return;
    if (!EntryChanged(window, m_entryCounter, EntryKey(c, top, 1, current))) return;
    surface->FillRect(c.marked ? kMarkedBack : kPlainBack, 0, top, surface->GetWidth(), m_pitch + 2);
    surface->FillRect(c.GetChannelColour(), 0, top, std::max(1, m_pitch / 2), m_pitch);
    surface->SetBackgroundMode(kBkTransparent);
    surface->SetTextColour(c.effective == 1 ? Rgb(255, 255, 255) : Rgb(128, 128, 128));
    int x = m_pitch / 2 + 2;
    surface->FillRect(info.titleColour, x, top, 8 * charWidth, m_pitch);
    // The current row shows its whole title with the X-Y prefix; the other rows are cut to the
    // eight characters of the field.
    surface->TextOutAt(x, top, current ? info.xyPrefix + info.title : Cut(info.title, 8));
    x += 9 * charWidth;
    surface->TextOutAt(x, top, Fit(info.annotation, 24));
    x += 25 * charWidth;
    if (c.dataOrderKind == kDataLogic) {
        // A logic row shows the bits at A and, on file tabs, those at B 300 pixels further right.
        // It ends there, without statistics or unit.
        DrawLogicBits(*surface, c, info.aText, info.aAlarm, x, top);
        if (tab.IsFileTab()) DrawLogicBits(*surface, c, info.bText, info.bAlarm, x + 300, top);
        return;
    }
    // cells[k] stands under the heading with text id 432 + k, so the two orders have to stay
    // together.
    const std::wstring* cells[8] = {&info.aText,
                                    &info.bText,
                                    &info.differenceText,
                                    &info.maximumText,
                                    &info.minimumText,
                                    &info.averageText,
                                    &info.peakToPeakText,
                                    &info.rmsText};
    for (int k = 0; k < 8; ++k) {
        // Only the first two columns, A and B, have alarms of their own; the difference and the
        // statistics never get the red field.
        if ((k == 0 && info.aAlarm) || (k == 1 && info.bAlarm))
            surface->FillRect(kAlarmField, x, top, 8 * charWidth, m_pitch);
        surface->TextOutAt(x, top, Fit(*cells[k], 8));
        x += 9 * charWidth;
    }
    surface->TextOutAt(x, top, Fit(info.unitText, 8));
}

void CChListEx::DrawGridCell(int window, CTabEx& tab, int index, int entry) {
    ISurface* surface = m_host->GetListSurface(window);
    CTabChannel& c = *tab.GetChannel(index);
    const int n = std::max(1, m_host->GetGridCellsPerRow(window));
    const int quotient = (surface->GetWidth() - 16) / n / 16;
    // Kept unclamped for DrawLogicBits, which chooses the size of the bit symbols by it.
    m_gridColumns = quotient;
    const int u = std::max(8, quotient);
    // Cells are 16u by 8u with a gap of 8. With a width of 1040 and 4 cells per row u is 1024 / 4
    // / 16 = 16, so entry 6 stands in column 2, row 1: x = 2 * 264 = 528 and top = 136.
    const int x = (entry % n) * (16 * u + 8);
    const int top = (entry / n) * (8 * u + 8);
    // The key takes one number for the place, so both coordinates are packed into it: top 136 and
    // x 528 give 136 * 4096 + 528 = 557584. The packing is unique as long as x stays below 4096.
    if (!EntryChanged(window, entry, EntryKey(c, top * 4096 + x, 1, false))) return;
    surface->FillRect(c.info.titleColour, x, top, 16 * u, 8 * u);
    surface->FillRect(c.GetChannelColour(), x, top, 8, 8 * u);
    surface->SetBackgroundMode(kBkTransparent);
    surface->SetTextColour(Rgb(255, 255, 255));
    surface->TextOutAt(x + 10, top, Fit(L" " + c.info.title + L" " + c.info.annotation, 19));
    if (c.dataOrderKind == kDataLogic)
        DrawLogicBits(*surface, c, c.info.valueText, c.info.shownAlarm, x + 10, top + 4 * u);
    else
        surface->TextOutAt(x + 10, top + 4 * u, Fit(c.info.valueText + L" " + c.info.unitText, 13));
    if (CButtonEx* buttons = m_host->GetListButtons(window))
        for (int b = 0; b < 3 && b < buttons->GetCount(); ++b) buttons->SetButtonState(b, 2);
}

// Draws one symbol per character of the text made by FormatValue, H for a high bit and L for a low
// one, at most 32 of them. An empty text draws nothing.
void CChListEx::DrawLogicBits(ISurface& surface, const CTabChannel& channel, const std::wstring& bits,
                              int32_t alarms, int x, int y) {
    const bool large = m_gridColumns > 13;
    const int w = large ? 10 : 6;
    const int h = large ? 14 : std::max(4, m_pitch - 2);
    for (size_t b = 0; b < bits.size() && b < 32; ++b) {
        // Eight bits to a row, with 4 extra pixels after the fourth. With large symbols bit 5
        // stands 5 * 12 + 4 = 64 pixels to the right, and bit 9 starts the second row at 12 pixels
        // right and 16 down.
        const int gx = x + static_cast<int>(b % 8) * (w + 2) + static_cast<int>((b % 8) / 4) * 4;
        const int gy = y + static_cast<int>(b / 8) * (h + 2);
        const bool high = bits[b] == L'H';
        // The channel's colours repeat after kLogicBitPens bits; a channel without a colour list
        // gets one grey for all.
        const uint32_t lit = channel.colourList.count > 0
                                 ? channel.colourList.entries[b % static_cast<size_t>(kLogicBitPens)]
                                 : Rgb(80, 80, 80);
        const bool alarmed = (static_cast<uint32_t>(alarms) >> (b % 32)) & 1u;
        const int half = h / 2;
        // High segment on top, low segment below; an alarm puts a red field behind the lit one.
        if (alarmed) surface.FillRect(kAlarmField, gx, high ? gy : gy + half, w, half);
        // The segment that is not lit is drawn dark, and each segment is one pixel short of its
        // half. With an alarm the lit one turns white, and the red field shows in the pixel row
        // left free.
        surface.FillRect(high ? (alarmed ? Rgb(255, 255, 255) : lit) : Rgb(16, 16, 16), gx, gy, w, half - 1);
        surface.FillRect(
            !high ? (alarmed ? Rgb(255, 255, 255) : lit) : Rgb(16, 16, 16), gx, gy + half, w, half - 1);
    }
}
