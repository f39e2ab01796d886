// A tab's creation (its drawing objects and the parts later layers make), the display defaults,
// colours, captions and labels a channel receives when it is added, the link-event logs, and the
// queries of the tab's units (device time, longest data, special units, cursor scrolling).
#include <algorithm>
#include <cstdio>

#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/hub/DataEx.h"
#include "core/records/DataColumn.h"
#include "core/records/RecordAccess.h"
#include "settings/SettingParam.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"

using namespace kx;

namespace {

// The text must fit 64 wide characters with its terminator. The longest format here, with two
// handles of up to 11 characters each, needs 47 plus the terminator. Formats with one %d ignore
// the extra argument b, as the printf rules allow.
std::wstring Printf(const wchar_t* format, int a, int b = 0) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, a, b);
    return buffer;
}

uint32_t Colour(const stRgb& c) {
    return Rgb24(c.red, c.green, c.blue);
}

// Models whose labels are the settings' own names.
bool NamedModel(int model) {
    return model == kModelBortz || model == kModelErmak || model == kModelLumsar || model == kModelCimra ||
           model == kModelFenzu;
}

// Colours of a logic channel's list by model id.
int LogicColourCount(int model) {
    // The single ids are tested before the range, so their counts win even if their values lie
    // inside it. A count of 0 makes TakeLogicChannelColour read no colours and keep the channel's
    // present one.
    if (model == kModelKelmar) return 16;
    if (model == kx::kModelMax) return 0;
    if (model >= kx::kModelArvex && model <= kx::kModelFenzu) return 4;
    return 16;
}

}  // namespace

// ---------------------------------------------------------------- creation

int CTabEx::Create(int tabIndex, int window, CMasterTable* masterTable, CTabDeviceManager* manager,
                   uint64_t id) {
    this->tabIndex = tabIndex;
    windowIndex = window;
    m_masterTable = masterTable;
    m_manager = manager;
    // An id of 0 asks the manager for the next one; without a manager the tab id stays 0.
    tabId = id != 0 ? id : (manager ? manager->NextTabId() : 0);
    tabPens = {stPen{0x000000, 1, kTabPenSolid},
               stPen{0xFFFFFF, 1, kTabPenSolid},
               stPen{kGreyColour, 1, kTabPenSolid},
               stPen{0xFFFFFF, 2, kTabPenSolid}};
    tabBrushes = {0x000000, 0xFFFFFF, kGreyColour};
    // The reset comes before the parts maker is called, so the maker is handed a tab already at
    // its defaults and nothing it sets is wiped afterwards.
    ResetTab(1);
    int result = 1;
    ITabPartsMaker* maker = manager ? manager->GetTabPartsMaker() : nullptr;
    // A missing maker isn't a failure: the tab then simply has no parts, and the methods that
    // forward to them return null or 0. A maker that reports failure makes Create return 0.
    if (maker && !maker->MakeTabParts(*this, window)) {
        DestroyDrawingObjects();
        result = 0;
    }
    // The link-event logs, only with the link debug-log option.
    CDataEx* hub = masterTable ? masterTable->GetDataHub() : nullptr;
    // The maker is needed here too, because it also creates the logs. Without it, without a hub or
    // with the option off, both log pointers stay as they were and LogReconnect and LogRetry do
    // nothing.
    if (maker && hub && hub->GetIniFile()->DebugLogOn == 1) {
        const std::wstring place = Printf(L"WindowHandle=%d, TabHandle=%d", window, tabIndex);
        m_reconnectLog = maker->MakeLinkLog(*this, 0, L"ReConnect " + place);
        m_retryLog = maker->MakeLinkLog(*this, 1, L"ReTry " + place);
    }
    return result;
}

// The parts go before the reset, so the StopConvertReadLoop call inside ResetTab finds none and
// returns 0. ResetTab(0) clears just the channels in use and leaves the wider display state that a
// full reset would restore.
void CTabEx::DestroyDrawingObjects() {
    parts.reset();
    ResetTab(0);
    timeScale.reset();
}

// ---------------------------------------------------------------- channel defaults

void CTabEx::InitChannelDisplay(int index, const CSettingParam* settings, int keepSpan) {
    index = ResolveIndex(index);
    if (!IsInRange(index)) return;
    // Other kinds, such as status, get no defaults and keep the filterVisible and displayOn values
    // of 0 that FillChannelRecord gave them.
    switch (m_channels[static_cast<size_t>(index)].dataOrderKind) {
        case kDataAnalog:
            SetAnalogChannelDefaults(index, settings, keepSpan);
            break;
        case kDataLogic:
            SetLogicChannelDefaults(index, settings, keepSpan);
            break;
        case kDataPulse:
            SetPulseChannelDefaults(index, settings, keepSpan);
            break;
        default:
            break;
    }
}

// The settings argument supplies only the colour and the annotation, and may be null to use the
// unit's own. Span, prefix text and input type are read from the unit's own settings in either
// case.
void CTabEx::SetAnalogChannelDefaults(int index, const CSettingParam* settings, int keepSpan) {
    CSettingParam* own = m_masterTable ? m_masterTable->GetSettingParam(GetChannelDevice(index)) : nullptr;
    if (!own) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    TakeAnalogChannelColour(index, settings);
    FormatChannelAnnotation(index, settings);
    // A nonzero keepSpan leaves valueA and valueB alone, so an edited span survives a refresh of
    // the defaults. Otherwise a channel with a calcIndex of 0 or more takes the calculation span
    // and the others the measured span.
    if (!keepSpan) {
        const LimitPair span =
            c.calcIndex >= 0 ? own->GetCalcSpan(c.channelNumber) : own->GetSpan(c.channelNumber);
        c.valueA = span.first;
        c.valueB = span.second;
    }
    const stChannelPos pos = own->ToUnitChannel(c.channelNumber);
    c.texts[0] = own->FormatPrefixedChannelText(L"CH", pos.unit, pos.channel, 0);
    c.filterVisible = 1;
    // Input types 0 and 1 start with the channel switched off; from 2 upwards it starts switched
    // on.
    c.displayOn = own->GetInputType(c.channelNumber) > 1 ? 1 : 0;
}

void CTabEx::SetLogicChannelDefaults(int index, const CSettingParam* settings, int keepSpan) {
    (void)keepSpan;
    CSettingParam* own = m_masterTable ? m_masterTable->GetSettingParam(GetChannelDevice(index)) : nullptr;
    if (!own) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    // A layout[0] other than -1 replaces the channel number as the logic channel to read.
    // TakeLogicChannelColour and BuildChannelLabel apply the same rule, so the three must change
    // together.
    const int logic = c.layout[0] != -1 ? c.layout[0] : c.channelNumber;
    // The count has to be set before the colours are taken, because TakeLogicChannelColour copies
    // this list and loops over its count.
    c.colourList.count = LogicColourCount(c.modelId);
    TakeLogicChannelColour(index, settings);
    FormatLogicAnnotation(index, settings);
    // A logic channel has no span in the settings, so this fixed pair is set whatever keepSpan
    // says.
    c.valueA = 200;
    c.valueB = -1000;
    if (c.modelId == kModelKelmar)
        c.texts[0] = Printf(L"L%d", logic + 1);
    else if (NamedModel(c.modelId))
        c.texts[0] = own->GetLogicLabel(logic);
    else
        c.texts[0] = L"L";
    c.filterVisible = 1;
    const stChannelPos pos = own->ToLogicUnitChannel(logic);
    const stDeviceSetting* r = own->GetRecord();
    // The channel starts switched on only when its unit exists and is set to logic. A missing
    // record or a negative unit gives 0.
    c.displayOn = r && pos.unit >= 0 && GetUnitSetting(*r, pos.unit).lpKind == kLpLogic ? 1 : 0;
}

// Follows the analog defaults, with the pulse span and a P prefix, but displayOn depends on the
// unit being set to pulse and not on an input type.
void CTabEx::SetPulseChannelDefaults(int index, const CSettingParam* settings, int keepSpan) {
    CSettingParam* own = m_masterTable ? m_masterTable->GetSettingParam(GetChannelDevice(index)) : nullptr;
    if (!own) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    TakePulseChannelColour(index, settings);
    FormatPulseAnnotation(index, settings);
    if (!keepSpan) {
        const LimitPair span = own->GetPulseSpan(c.channelNumber);
        c.valueA = span.first;
        c.valueB = span.second;
    }
    const stChannelPos pos = own->ToPulseUnitChannel(c.channelNumber);
    c.texts[0] = own->FormatPrefixedChannelText(L"P", pos.unit, pos.channel, 1);
    c.filterVisible = 1;
    const stDeviceSetting* r = own->GetRecord();
    c.displayOn = r && pos.unit >= 0 && GetUnitSetting(*r, pos.unit).lpKind == kLpPulse ? 1 : 0;
}

// The colour is written back into the unit's own settings as well as the channel, so both agree
// after it was taken from another settings object. The last call also rebuilds the pens, which
// would otherwise keep the old colour.
void CTabEx::TakeAnalogChannelColour(int index, const CSettingParam* settings) {
    if (!IsInRange(index)) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    if (c.channelNumber == -1 || c.deviceSlot == -1 || !m_masterTable) return;
    CSettingParam* own = m_masterTable->GetSettingParam(c.deviceSlot);
    if (!own) return;
    const stRgb colour = (settings ? settings : own)->GetChannelColor(c.channelNumber);
    own->SetChannelColor(c.channelNumber, colour);
    SetChannelColour(Colour(colour), index);
}

void CTabEx::TakePulseChannelColour(int index, const CSettingParam* settings) {
    if (!IsInRange(index)) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    if (c.channelNumber == -1 || c.deviceSlot == -1 || !m_masterTable) return;
    CSettingParam* own = m_masterTable->GetSettingParam(c.deviceSlot);
    if (!own) return;
    const stRgb colour = (settings ? settings : own)->GetPulseColor(c.channelNumber);
    own->SetPulseColor(c.channelNumber, colour);
    SetChannelColour(Colour(colour), index);
}

// Fills the whole colour list, one entry for each logic channel from the first one on: with logic
// 16 and a count of 4 the entries come from channels 16 to 19. The work is done on a copy that is
// stored once at the end.
void CTabEx::TakeLogicChannelColour(int index, const CSettingParam* settings) {
    if (!IsInRange(index)) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    if (c.channelNumber == -1 || c.deviceSlot == -1 || !m_masterTable) return;
    CSettingParam* own = m_masterTable->GetSettingParam(c.deviceSlot);
    if (!own || !own->GetRecord()) return;
    const CSettingParam* source = settings ? settings : own;
    const int logic = c.layout[0] != -1 ? c.layout[0] : c.channelNumber;
    stColourList list = c.colourList;
    // The clamp bounds the index k, which is used below on entries.
    list.count = std::clamp(list.count, 0, kLogicBitPens);
    for (int k = 0; k < list.count; ++k) {
        const stChannelPos pos = source->ToLogicUnitChannel(logic + k);
        const stDeviceSetting* r = source->GetRecord();
        const stRgb colour =
            r && pos.unit >= 0 ? GetChannelSetting(*r, pos.unit, pos.channel).logicColor : stRgb{};
        // The write back is skipped when the colours came from the unit itself, since it would
        // store what is already there.
        if (source != own) own->SetLogicColor(logic + k, colour);
        list.entries[static_cast<size_t>(k)] = Colour(colour);
    }
    if (list.count > 0) list.colour = list.entries[0];
    SetChannelColourList(list, index);
    // With an empty list the channel's present colour is passed again, which still rebuilds the
    // pens.
    SetChannelColour(list.count > 0 ? list.colour : c.channelColour, index);
}

void CTabEx::FormatChannelAnnotation(int index, const CSettingParam* settings) {
    if (!IsInRange(index)) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    if (c.channelNumber == -1 || c.deviceSlot == -1 || !m_masterTable) return;
    CSettingParam* own = m_masterTable->GetSettingParam(c.deviceSlot);
    if (!own) return;
    // The text is first stored in the unit's own settings and then read back from there, so the
    // channel shows what the unit now holds. With null settings only the reading is done.
    if (settings) own->SetAnnotation(c.channelNumber, settings->GetAnnotation(c.channelNumber));
    c.annotation = own->GetAnnotation(c.channelNumber);
    // A label 1-2 and an annotation Oil give "1-2 [ Oil]", with a space after the opening bracket
    // only.
    c.texts[2] = own->GetUnitChannelLabel(c.channelNumber) + L" [ " + c.annotation + L"]";
}

void CTabEx::FormatLogicAnnotation(int index, const CSettingParam* settings) {
    if (!IsInRange(index)) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    if (c.channelNumber == -1 || c.deviceSlot == -1 || !m_masterTable) return;
    CSettingParam* own = m_masterTable->GetSettingParam(c.deviceSlot);
    if (!own) return;
    if (settings) own->SetLogicAnnotation(c.channelNumber, settings->GetLogicAnnotation(c.channelNumber));
    c.annotation = own->GetLogicAnnotation(c.channelNumber);
    // The caption is the annotation alone, without the channel label and brackets that an analog
    // channel gets.
    c.texts[2] = c.annotation;
}

void CTabEx::FormatPulseAnnotation(int index, const CSettingParam* settings) {
    if (!IsInRange(index)) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    if (c.channelNumber == -1 || c.deviceSlot == -1 || !m_masterTable) return;
    CSettingParam* own = m_masterTable->GetSettingParam(c.deviceSlot);
    if (!own) return;
    if (settings) own->SetPulseAnnotation(c.channelNumber, settings->GetPulseAnnotation(c.channelNumber));
    c.annotation = own->GetPulseAnnotation(c.channelNumber);
    c.texts[2] = c.annotation;
}

// ---------------------------------------------------------------- labels

void CTabEx::BuildChannelLabel(int index) {
    // Writes texts[1], while the defaults above write texts[0] and the annotation methods
    // texts[2], so each can be refreshed without disturbing the others. Kinds outside the switch
    // keep the text they had, for example the column name that AddUnitChannel stored.
    index = ResolveIndex(index);
    if (!IsInRange(index) || !m_masterTable) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    CSettingParam* own = m_masterTable->GetSettingParam(c.deviceSlot);
    if (!own) return;
    switch (c.dataOrderKind) {
        case kDataAnalog:
            BuildAnalogLabel(index);
            break;
        case kDataPulse: {
            const stChannelPos pos = own->ToPulseUnitChannel(c.channelNumber);
            // Named models count pulses within the unit and the others across the device. A
            // channel number of 12 that is channel 2 of its unit becomes P3 for a named model and
            // P13 otherwise.
            const int number = NamedModel(c.modelId) && pos.unit >= 0 ? pos.channel : c.channelNumber;
            c.texts[1] = Printf(L"P%d", number + 1);
            break;
        }
        case kDataLogic: {
            const int logic = c.layout[0] != -1 ? c.layout[0] : c.channelNumber;
            if (c.modelId == kModelKelmar)
                c.texts[1] = Printf(L"L%d", logic + 1);
            else if (NamedModel(c.modelId))
                c.texts[1] = own->GetLogicLabel(logic);
            else
                c.texts[1] = L"L";
            break;
        }
        default:
            break;
    }
}

void CTabEx::BuildAnalogLabel(int index) {
    index = ResolveIndex(index);
    if (!IsInRange(index) || !m_masterTable) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    CSettingParam* own = m_masterTable->GetSettingParam(c.deviceSlot);
    if (!own) return;
    // Three styles, counted from 1: unit 0 and channel 4 give "1-5" here, named models use the
    // settings' own label, and for the rest channel number 14 gives "15".
    if (c.modelId == kModelKelmar) {
        const stChannelPos pos = own->ToUnitChannel(c.channelNumber);
        c.texts[1] = Printf(L"%d-%d", pos.unit + 1, pos.channel + 1);
    } else if (NamedModel(c.modelId)) {
        c.texts[1] = own->GetUnitChannelLabel(c.channelNumber);
    } else {
        c.texts[1] = Printf(L"%d", c.channelNumber + 1);
    }
}

// ---------------------------------------------------------------- colours and pens

int CTabEx::SetChannelColourList(const stColourList& list, int index) {
    // The index is checked against the capacity and not against m_count, so the list of a slot not
    // yet in use can also be set.
    index = ResolveIndex(index);
    if (index < 0 || index >= kTabChannels) return 0;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    c.colourList = list;
    // The stored count is limited again after the copy, so later loops over the list can rely on
    // it whatever the caller passed.
    c.colourList.count = std::clamp(list.count, 0, kLogicBitPens);
    return 1;
}

// The pointer names a slot, not a channel. After DeleteChannel moves the later channels down, it
// shows the list of whichever channel took that slot.
const stColourList* CTabEx::GetChannelColourList(int index) const {
    index = ResolveIndex(index);
    if (index < 0 || index >= kTabChannels) return nullptr;
    return &m_channels[static_cast<size_t>(index)].colourList;
}

void CTabEx::RefreshChannelScale(int kind, int index) {
    index = ResolveIndex(index);
    if (index < 0 || index >= kTabChannels) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    // The old pens are released before new ones are made from the stored channelColour. The kind
    // comes from the caller and decides between logic pens and ordinary ones.
    c.ReleasePens();
    if (kind == kDataLogic)
        c.SetPensLogic(1, c.channelColour);
    else
        c.SetPens(1, c.channelColour);
}

void CTabEx::RefreshAllChannelScales() {
    for (int i = 0; i < m_count; ++i)
        RefreshChannelScale(m_channels[static_cast<size_t>(i)].dataOrderKind, i);
}

// ---------------------------------------------------------------- link-event logs

void CTabEx::ClearReconnectCount() {
    // Does one of two jobs. Without a log window it clears the unit's reconnect count; with one it
    // leaves the count alone and switches the window between shown and hidden. A window that was
    // closed isn't opened again.
    if (!m_reconnectLog) {
        const int slot = GetChannelDevice(-1);
        // Unit slots run from 0 to 49, and GetChannelDevice returns -1 for a tab with no channel,
        // so both ends are checked before the table is asked.
        CSlaveTable* unit =
            m_masterTable && slot >= 0 && slot < 50 ? m_masterTable->GetSlaveTable(slot) : nullptr;
        if (unit) unit->ClearReconnectCount();
        return;
    }
    if (m_reconnectLog->IsShown())
        m_reconnectLog->Show(false);
    else if (!m_reconnectLog->IsClosed())
        m_reconnectLog->Show(true);
}

void CTabEx::LogReconnect(const std::wstring& text) {
    if (m_reconnectLog) m_reconnectLog->AddLine(text);
}

void CTabEx::LogRetry(const std::wstring& text) {
    if (m_retryLog) m_retryLog->AddLine(text);
}

// ---------------------------------------------------------------- background threads

CSettingParam* CTabEx::StartConvertReadLoop(const std::wstring& file) {
    // A tab without parts has no reading thread, so null is returned. The stop and state calls
    // below answer 0 in the same case, which lets ResetTab call the stop at any time.
    return parts ? parts->StartConvertReadLoop(file) : nullptr;
}

int CTabEx::StopConvertReadLoop() {
    return parts ? parts->StopConvertReadLoop() : 0;
}

int CTabEx::GetConvertReadState() const {
    return parts ? parts->GetConvertReadState() : 0;
}

void CTabEx::StartImageThread() {
    if (parts) parts->StartImageThread();
}

// ---------------------------------------------------------------- queries of the tab's units

int64_t CTabEx::GetLongestDataLength(int row) const {
    // Finds the longest data among the visible channels, counted in samples of the given row's
    // interval so that units with different rates compare. The result is -1 for row 0, an unknown
    // interval or no suitable channel.
    const int64_t rowInterval = SamplingIntervalMicros(row);
    if (row == 0 || rowInterval <= 0) return -1;
    int64_t longest = -1;
    for (int i = 0; i < m_count; ++i) {
        const CTabChannel& c = m_channels[static_cast<size_t>(i)];
        const int k = KindClassOf(i);
        if (!c.filterVisible || !c.displayOn || k < 1 || k > 3) continue;
        CSettingParam* s = m_masterTable ? m_masterTable->GetSettingParam(c.deviceSlot) : nullptr;
        if (!s) continue;
        const int64_t interval = SamplingIntervalMicros(s->GetSamplingIndex());
        if (interval <= 0 || c.highestPosition < 0) continue;
        // Multiplying before dividing keeps the fraction until the end. A highest position of 1000
        // at 100000 µs against a row of 500000 µs gives 200.
        longest = std::max(longest, c.highestPosition * interval / rowInterval);
    }
    return longest;
}

// A group tab answers from its own recording flag alone. Any other tab also counts as active while
// its unit's fast transfer state is 2, even with the flag off.
int CTabEx::IsCurrentDeviceActive() const {
    if (IsGroupTabType(m_type)) return m_recording;
    const int slot = GetChannelDevice(-1);
    CSlaveTable* unit =
        m_masterTable && slot >= 0 && slot < 50 ? m_masterTable->GetSlaveTable(slot) : nullptr;
    if (unit && unit->GetFastTransState() == 2) return 1;
    return m_recording;
}

// One unit with environment units is enough for 0. Channels whose settings are gone are skipped,
// so an empty tab answers 1.
int CTabEx::HasNoSpecialUnits() const {
    for (int i = 0; i < m_count; ++i) {
        CSettingParam* s = m_masterTable
                               ? m_masterTable->GetSettingParam(m_channels[static_cast<size_t>(i)].deviceSlot)
                               : nullptr;
        if (s && s->HasEnvironmentUnits()) return 0;
    }
    return 1;
}

// The second value tells the two kinds of time apart: 1 for a time that counts on with the
// recording, 0 for a stored time. It is also 0 with a time of 0 when there is no unit or record.
std::pair<int64_t, int> CTabEx::GetDeviceTime() const {
    const int slot = GetChannelDevice(-1);
    if (slot < 0 || slot >= 50 || !m_masterTable) return {0, 0};
    CSlaveTable* unit = m_masterTable->GetSlaveTable(slot);
    CSettingParam* s = m_masterTable->GetSettingParam(slot);
    if (!unit || !s || !s->GetRecord()) return {0, 0};
    const int kind = m_masterTable->GetSlot(slot).IF;
    const stDeviceSetting& r = *s->GetRecord();
    // Files keep the time their settings stored; a unit that streams counts on from its start.
    if (kind == kTabTypeFile || kind == kTabTypeMemory) return {r.startTime, 0};
    auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(unit->GetTmpFileCtrl(0));
    CTmpFileEx* file = ctrl ? ctrl->GetFileInfo(0) : nullptr;
    // A unit without temporary files yet counts 0 samples, so its start time is returned.
    const int64_t count = file ? file->GetRecordedCount() : 0;
    const int64_t interval = SamplingIntervalMicros(s->GetSamplingIndex());
    // The interval is in microseconds and the factor 10 turns it into steps of 100 ns, the scale
    // on which startTime is added. Fifty samples at 100000 µs add 50000000.
    return {r.startTime + count * interval * 10, 1};
}

// Scrolls just far enough to bring a cursor into view and returns 1 only if the window was moved.
// A value of 1 for which picks cursor A, any other value cursor B.
int CTabEx::ScrollToCursor(int which) {
    const int window = WindowOfTab();
    if (!m_host || window < 0) return 0;
    const int64_t cursor = which == 1 ? m_cursorA : m_cursorB;
    const int64_t start = GetScreenPosition(0);
    const int64_t width = m_host->PixelsToSamples(window, m_host->GetDrawingWidth(window));
    // Twenty pixels, converted to samples, keep the cursor from landing exactly on the window's
    // edge.
    const int64_t margin = m_host->PixelsToSamples(window, 20);
    if (cursor < 0 || width <= 0) return 0;
    int64_t moved = start;
    // With a start of 1000, a width of 500 and a margin of 20, a cursor at 900 moves the start to
    // 880 and one at 1800 moves it to 1320. A cursor from 1000 to 1500 is in view and moves
    // nothing.
    if (cursor < start)
        moved = cursor - margin;
    else if (cursor > start + width)
        moved = cursor - width + margin;
    // A cursor closer to the beginning than the margin would give a negative start, so the view
    // stops at 0.
    moved = std::max<int64_t>(moved, 0);
    if (moved == start) return 0;
    m_host->ScrollWindowTo(window, moved);
    return 1;
}
