// The balloon text of a channel: its place among the active channels and its main settings, one
// label per line padded to nine characters.
#include <cstdio>

#include "core/hub/DataEx.h"
#include "core/records/DataColumn.h"
#include "core/records/RecordAccess.h"
#include "settings/SettingParam.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/TabEx.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

// Builds one line of the balloon text. The pad to nine is a minimum width, not a cut: "CH: " gains
// five spaces, while a longer label such as "Annot L1: " (ten characters) stays whole and pushes
// its value one column to the right.
std::wstring Line(const wchar_t* label, const std::wstring& value) {
    wchar_t head[32];
    std::swprintf(head, 32, L"%-9ls", label);
    return head + value + L"\n";
}

// The quotes keep an empty annotation visible as a pair of marks instead of a blank value.
std::wstring Quoted(const std::wstring& text) {
    return L"\"" + text + L"\"";
}

// Models whose pulse and logic texts carry annotations (a table of model id and flag).
bool HasLpAnnotation(int model) {
    static constexpr struct {
        int model;
        int flag;
    } kTable[12] = {
        {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}, {8, 1}, {9, 0}, {10, 0}, {11, 0}};
    // Only ids 7 and 8 carry the flag; an id that has no row counts as having no annotations.
    for (const auto& row : kTable)
        if (row.model == model) return row.flag == 1;
    return false;
}

}  // namespace

// A channel of -1 stands for the tab's current channel. The text is "None" when the tab has no
// such channel or its device slot has no settings object, so the formatters below can take both by
// reference.
std::wstring CChListEx::FormatBalloonInfo(CTabEx& tab, int channel) {
    const int index = channel == -1 ? tab.GetCurrentChannel() : channel;
    const CTabChannel* c = tab.GetChannel(index);
    CSettingParam* settings = c ? SettingsOf(c->deviceSlot) : nullptr;
    if (!c || !settings) return L"None";
    // n is zero-based. With -1 nothing is counted and the place is 0, so the heading then reads 1
    // of m.
    const int n = channel == -1 ? 0 : tab.CountShownChannelsBefore(index);
    const int m = tab.CountActiveChannels();
    wchar_t head[64];
    // An X-Y tab counts its channels in pairs, so both numbers are halved: n = 4 and m = 6 give "3
    // / 3". It names the two channels only and returns before the settings texts.
    if (tab.GetWaveKind() == kWaveXy) {
        std::swprintf(head, 64, L"XY Index:   %d / %d\n", n / 2 + 1, m / 2);
        const CTabChannel* x = tab.GetChannel(n);
        const CTabChannel* y = tab.GetChannel(n + 1);
        return head + std::wstring(L"XCh:   ") + (x ? x->texts[0] : L"") + L"\n" + L"YCh:   " +
               (y ? y->texts[0] : L"") + L"\n";
    }
    std::swprintf(head, 64, L"Index:   %d / %d\n", n + 1, m);
    return head + FormatKindInfo(*settings, *c);
}

std::wstring CChListEx::FormatKindInfo(const CSettingParam& settings, const CTabChannel& channel) {
    switch (channel.dataOrderKind) {
        case kDataAnalog:
            return FormatAnalogInfo(settings, channel.channelNumber);
        case kDataPulse:
            return FormatPulseInfo(settings, channel.channelNumber);
        case kDataLogic:
            // A logic channel takes its flat number from layout[0] when that is set; -1 there
            // falls back to the channel number.
            return FormatLogicInfo(settings,
                                   channel.layout[0] != -1 ? channel.layout[0] : channel.channelNumber);
        default:
            return L"None";
    }
}

namespace {

// Turns a setting's code into words through its table. With a hub the row's text id is looked up
// there; without one the row's own text serves, and a null text becomes empty.
std::wstring Display(CDataEx* hub, int32_t code, const VocabularyTable& table) {
    const VocabularyRow& row = FindTableRowById(code, table);
    return hub ? hub->GetText(row.textId) : std::wstring(row.text ? row.text : L"");
}

}  // namespace

std::wstring CChListEx::FormatAnalogInfo(const CSettingParam& settings, int flat) {
    CDataEx* hub = m_host ? m_host->GetDataHub() : nullptr;
    const stChannelPos pos = settings.ToUnitChannel(flat);
    const stDeviceSetting* r = settings.GetRecord();
    // Both parts must hold before the record is indexed by unit. Otherwise the default channel
    // settings and code 0 for the unit type stand in, so the balloon still gets all its lines.
    const bool known = r && pos.unit >= 0;
    const stChannelSetting& ch =
        known ? GetChannelSetting(*r, pos.unit, pos.channel) : DefaultChannelSetting();
    const int32_t unitType = known ? GetUnitSetting(*r, pos.unit).type : 0;
    const int32_t input = known ? ch.inputType : 0;
    // The three temperature-like inputs keep their range in a field of their own; for the others
    // the settings object is asked by flat number.
    const int32_t range = (input == kInpTemp || input == kInpDew || input == kInpATemp)
                              ? ch.tempRange
                              : settings.GetRange(flat);
    std::wstring text;
    text += Line(L"CH: ", settings.FormatPrefixedChannelText(L"CH", pos.unit, pos.channel, 0));
    text += Line(L"Annot: ", Quoted(settings.GetAnnotation(flat)));
    text += Line(L"Amp: ", Display(hub, unitType, UnitTypeTable));
    text += Line(L"Input: ", Display(hub, input, InputTypeTable));
    text += Line(L"Range: ", Display(hub, range, RangeTable));
    text += Line(L"Filter: ", Display(hub, known ? ch.filter : 0, FilterTable));
    text += Line(L"Scaling: ", Display(hub, settings.GetScalingFunction(flat), OffOnTable));
    return text;
}

std::wstring CChListEx::FormatPulseInfo(const CSettingParam& settings, int flat) {
    CDataEx* hub = m_host ? m_host->GetDataHub() : nullptr;
    // Pulse channels have their own flat numbering, so this conversion must not be swapped with
    // the analog or logic one. The result picks an ordinary channel record, of which only the
    // pulse fields are read.
    const stChannelPos pos = settings.ToPulseUnitChannel(flat);
    const stDeviceSetting* r = settings.GetRecord();
    const bool known = r && pos.unit >= 0;
    const stChannelSetting& ch =
        known ? GetChannelSetting(*r, pos.unit, pos.channel) : DefaultChannelSetting();
    std::wstring text = Line(L"CH:", settings.FormatPrefixedChannelText(L"Pulse", pos.unit, pos.channel, 1));
    if (HasLpAnnotation(settings.GetModelId()))
        text += Line(L"Annot: ", Quoted(settings.GetPulseAnnotation(flat)));
    text += Line(L"Amp: ", Display(hub, known ? GetUnitSetting(*r, pos.unit).type : 0, UnitTypeTable));
    text += Line(L"Input: ", Display(hub, ch.pulseFunction, InputTypeTable));
    text += Line(L"Slope: ", Display(hub, ch.pulseSlope, HiLoEdgeTable));
    text += Line(L"Filter: ", Display(hub, ch.pulseFilter, FilterTable));
    text += Line(L"Scaling: ", Display(hub, settings.GetPulseScalingFunction(flat), OffOnTable));
    return text;
}

std::wstring CChListEx::FormatLogicInfo(const CSettingParam& settings, int flat) {
    CDataEx* hub = m_host ? m_host->GetDataHub() : nullptr;
    const stChannelPos pos = settings.ToLogicUnitChannel(flat);
    const stDeviceSetting* r = settings.GetRecord();
    const bool known = r && pos.unit >= 0;
    const stChannelSetting& ch =
        known ? GetChannelSetting(*r, pos.unit, pos.channel) : DefaultChannelSetting();
    std::wstring text = Line(L"CH: ", settings.FormatPrefixedChannelText(L"Logic", pos.unit, pos.channel, 0));
    if (HasLpAnnotation(settings.GetModelId()) && r) {
        // The annotations listed are those of the whole device, not just of this channel. A
        // negative count gives none and a count of 20 stops at L16; labels start at 1 while the
        // annotation index starts at 0.
        const int count = std::max(0, r->logicChannelCount);
        for (int k = 1; k <= count && k <= 16; ++k) {
            wchar_t label[24];
            std::swprintf(label, 24, L"Annot L%d: ", k);
            text += Line(label, Quoted(settings.GetLogicAnnotation(k - 1)));
        }
    }
    text += Line(L"Amp: ", Display(hub, known ? GetUnitSetting(*r, pos.unit).type : 0, UnitTypeTable));
    text += Line(L"Filter: ", Display(hub, ch.logicFilter, FilterTable));
    return text;
}
