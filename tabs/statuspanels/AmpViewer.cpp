/*
 * Turns the stored settings of one connected unit into rows of text, then sorts them, hands them
 * to a window and exports them as CSV. OpenDialog drives the flow: the dialog first checks that
 * settings exist, the window runs it modally, and the number the window returns picks the settings
 * page to open. FillList walks units and channels and asks FillRow for a row, whose texts mostly
 * come from finding a table row by code and asking the hub for its text. Settings are looked up
 * again on each access, so a refill shows current values. FillList must run before sorting or
 * exporting, because both work on the rows it leaves.
 */
#include "tabs/statuspanels/AmpViewer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>

#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/records/RecordAccess.h"
#include "core/util/FileIo.h"
#include "core/values/Value.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

// Unit types with their own branches below; other types take the general path. The numbers are
// compared with the type stored in the settings record, so they must match it.
constexpr int32_t kUnitLpType = 4, kUnitDcoType = 5, kUnitChaType = 7, kUnitDcbType = 8;
// Input codes as stored in a channel's inputType; kInputRevo is compared with pulseFunction
// instead. GetSensorText relies on their numeric order when it tests the range 18 to 21.
constexpr int32_t kInputNc = 0, kInputOff = 1, kInputAc = 2, kInputAcRms = 5, kInputTempCode = 9,
                  kInputRh = 10, kInputStrainG = 15, kInputStrainS = 16, kInputIepe = 18, kInputIepeRms = 20,
                  kInputCharRms = 21, kInputMic = 22, kInputRevo = 24, kInputDew = 27, kInputATemp = 28;

// These inputs keep their range and span in tempRange and tempSpan, so GetRangeIndex and GetSpan
// must ask here before using the general values.
bool IsTempInputCode(int32_t input) {
    return input == kInputTempCode || input == kInputDew || input == kInputATemp;
}

// An out-of-range value becomes 0, not the nearest bound: with limits 0 and 39, 40 gives 0 and 39
// stays 39. Table lookups then fall back to code 0.
int32_t Clamped(int32_t value, int32_t low, int32_t high) {
    return value < low || value > high ? 0 : value;
}

// The format must consume exactly one double, and the result has to fit 63 characters plus the
// terminator.
std::wstring Printf(const wchar_t* format, double value) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, value);
    return buffer;
}

}  // namespace

// ================================================================ rows

std::array<std::wstring, kAmpColumns> stAmpViewerRow::Cells() const {
    // Eight ideographic spaces and the colour's number: the list paints the cell in that colour.
    const std::wstring patch = std::wstring(8, L'\u3000') + std::to_wstring(colour);
    // The order must match kAmpColumnTitles, since sorting and export address cells by column
    // number. ExportLines also counts on the colour being at index 2.
    return {label,
            moduleType,
            colourText.empty() ? patch : colourText,
            comment,
            input,
            range,
            filter,
            unitText,
            spanLow,
            spanHigh,
            scaling,
            sensor};
}

// ================================================================ CAmpViewerParam

CSettingParam* CAmpViewerParam::GetSettings() const {
    // The slot is checked before the table is asked, and a slot without a slave table yields null
    // even if settings could be had. Callers test for null and fall back to zero or empty text.
    if (!m_masterTable || m_slot < 0 || m_slot > 49 || !m_masterTable->GetSlaveTable(m_slot)) return nullptr;
    return m_masterTable->GetSettingParam(m_slot);
}

std::wstring CAmpViewerParam::Text(int id) const {
    return m_hub ? m_hub->GetText(id) : std::wstring();
}

// Falls back to the default channel when settings, record or indexes are missing, so callers can
// read fields without a null test. Only negative indexes are caught here; upper bounds are left to
// GetChannelSetting.
const stChannelSetting& CAmpViewerParam::Channel(int u, int c) const {
    const CSettingParam* s = GetSettings();
    if (!s || !s->GetRecord() || u < 0 || c < 0) return DefaultChannelSetting();
    return GetChannelSetting(*s->GetRecord(), u, c);
}

// A negative index gives 0, the same as kInputNc, so the text methods treat it as an unused
// channel.
int32_t CAmpViewerParam::Input(int u, int c) const {
    return u < 0 || c < 0 ? 0 : Channel(u, c).inputType;
}

// Types outside 0 to 36 read as 0. FillList narrows this further, because its row table ends at
// type 26.
int CAmpViewerParam::GetUnitType(int u) {
    const CSettingParam* s = GetSettings();
    if (!s || !s->GetRecord()) return 0;
    return Clamped(GetUnitSetting(*s->GetRecord(), u).type, 0, 36);
}

// Has meaning only for kUnitLpType units: kind 3 selects the pulse fields of a channel and kind 2
// the logic fields, while 0 and 1 leave the channel unlisted.
int CAmpViewerParam::GetLpKind(int u) {
    const CSettingParam* s = GetSettings();
    if (!s || !s->GetRecord()) return 0;
    return Clamped(GetUnitSetting(*s->GetRecord(), u).lpKind, 0, 3);
}

int CAmpViewerParam::GetChannelCount(int u) {
    const CSettingParam* s = GetSettings();
    return s && s->GetRecord() ? GetUnitSetting(*s->GetRecord(), u).channelCount : 0;
}

int CAmpViewerParam::GetFirstAnalogNumber(int u) {
    const CSettingParam* s = GetSettings();
    return s ? s->CountChannelUnitsTimes10(u) : 0;
}

// For general units a channel is listed when its range index is not 0, so the clamping in
// GetRangeIndex also hides channels whose stored range is above 153.
int CAmpViewerParam::IsChannelListed(int u, int c) {
    const int type = GetUnitType(u);
    if (type == kUnitLpType) {
        const int kind = GetLpKind(u);
        return kind != 0 && kind != 1 ? 1 : 0;
    }
    // The row table gives this type 8 rows, but this test drops them all.
    if (type == kUnitDcoType) return 0;
    return GetRangeIndex(u, c) != 0 ? 1 : 0;
}

stScaleSpan CAmpViewerParam::GetScaling(int u, int c) {
    return Channel(u, c).scaling;
}

// Replaces the text rather than adding to it; inputs other than the two AC codes pass it through.
std::wstring CAmpViewerParam::ApplyAcMark(const std::wstring& text, int u, int c) {
    if (u < 0 || c < 0) return text;
    const int32_t input = Input(u, c);
    return input == kInputAc || input == kInputAcRms ? L"AC" : text;
}

// Replaces the text with "1Hz" for the two IEPE inputs when the applied-current flag is 0.
std::wstring CAmpViewerParam::ApplyIepeMark(const std::wstring& text, int u, int c) {
    const int32_t input = Input(u, c);
    if (input != kInputIepe && input != kInputIepeRms) return text;
    // The flag is read from the channel whose flat number is the channel index itself.
    const CSettingParam* s = GetSettings();
    const stChannelPos pos = s ? s->ToUnitChannel(c) : stChannelPos{};
    // A position with a negative unit counts as flag 1, which keeps the text as it came.
    const int32_t flag = pos.unit >= 0 ? Channel(pos.unit, pos.channel).appliedCurrent : 1;
    return flag == 0 ? L"1Hz" : text;
}

// Returns 0 for kUnitLpType units and without settings. For other units 0 also means "not listed"
// to IsChannelListed.
int CAmpViewerParam::GetRangeIndex(int u, int c) {
    if (GetUnitType(u) == kUnitLpType) return 0;
    const int32_t input = Input(u, c);
    const CSettingParam* s = GetSettings();
    if (!s) return 0;
    const int32_t range = IsTempInputCode(input) ? Channel(u, c).tempRange : s->GetRangeAt(u, c);
    return Clamped(range, 0, 153);
}

std::wstring CAmpViewerParam::GetRangeText(int u, int c) {
    const int32_t input = Input(u, c);
    if (input == kInputNc || input == kInputOff) return L"";
    // This input shows the text of range row 1 whatever range is stored, so the test must precede
    // the general lookup.
    if (input == kInputRh) return Text(FindTableRowById(1, RangeTable).textId);
    if (GetUnitType(u) != kUnitLpType) return Text(FindTableRowById(GetRangeIndex(u, c), RangeTable).textId);
    // Pulse channels have no range, so their edge setting takes the range cell.
    if (GetLpKind(u) == 3) return GetSlopeText(u, c);
    return L"";
}

// Only pulse channels have a slope; others, and stored values outside 0 to 4, give 0.
int CAmpViewerParam::GetSlopeIndex(int u, int c) {
    if (GetUnitType(u) != kUnitLpType || GetLpKind(u) != 3) return 0;
    return Clamped(Channel(u, c).pulseSlope, 0, 4);
}

std::wstring CAmpViewerParam::GetSlopeText(int u, int c) {
    return Text(FindTableRowById(GetSlopeIndex(u, c), HiLoEdgeTable).textId);
}

// For kUnitLpType the kind names the module, so logic and pulse units get different texts although
// their type is the same.
std::wstring CAmpViewerParam::GetUnitTypeText(int u) {
    if (GetUnitType(u) == kUnitLpType) return Text(FindTableRowById(GetLpKind(u), LogicPulseTable).textId);
    return Text(FindTableRowById(GetUnitType(u), UnitTypeTable).textId);
}

std::wstring CAmpViewerParam::GetRevolutionText(int u, int c) {
    const stChannelSetting& ch = Channel(u, c);
    wchar_t buffer[64];
    // A channel whose pulse function is not kInputRevo prints -1. GetSensorText tests the function
    // first, so its cells show the stored count.
    std::swprintf(
        buffer, 64, L"%ls=%d", Text(274).c_str(), ch.pulseFunction == kInputRevo ? ch.revolutionCount : -1);
    return buffer;
}

std::wstring CAmpViewerParam::GetUnitText(int u, int c) {
    const int32_t input = Input(u, c);
    if (input == kInputNc || input == kInputOff) return L"";
    const CSettingParam* s = GetSettings();
    if (!s) return L"";
    std::wstring text;
    if (GetUnitType(u) == kUnitLpType) {
        // Kinds other than pulse leave the text empty, so logic channels have no unit.
        if (GetLpKind(u) == 3) s->GetPulseUnitTextAt(u, c, text);
        return text;
    }
    stValue converter(s);
    // The converter expects a number running across units, not a channel index: if the unit's
    // first number is 20, channel index 3 is asked for as 23.
    converter.GetInputUnitText(GetFirstAnalogNumber(u) + c, text);
    return text;
}

std::wstring CAmpViewerParam::GetComment(int u, int c) {
    if (GetUnitType(u) == kUnitLpType) return L"";
    return Channel(u, c).annotation;
}

// Shows zero-based indexes from 1: unit 0, channel 4 becomes "1-05". OnModuleSettings reads the
// unit back from the digits before the dash, so overrides must keep that form.
std::wstring CAmpViewerParam::GetChannelLabel(int u, int c) {
    wchar_t buffer[32];
    std::swprintf(buffer, 32, L"%01d-%02d", u + 1, c + 1);
    return buffer;
}

// Pads the unit to two digits as well, so unit 0, channel 4 becomes "01-05"; reading it back in
// base 10 still gives 1.
std::wstring CAmpViewerParamKelmar::GetChannelLabel(int u, int c) {
    wchar_t buffer[32];
    std::swprintf(buffer, 32, L"%02d-%02d", u + 1, c + 1);
    return buffer;
}

uint32_t CAmpViewerParam::GetColour(int u, int c) {
    const stChannelSetting& ch = Channel(u, c);
    // Packs red into the lowest byte, then green, then blue: red 255, green 128, blue 0 gives 255
    // + 128 * 256 = 33023. Cells appends this number in decimal for the list to paint.
    auto colour = [](const stRgb& rgb) {
        return static_cast<uint32_t>(rgb.red) | (static_cast<uint32_t>(rgb.green) << 8) |
               (static_cast<uint32_t>(rgb.blue) << 16);
    };
    if (GetUnitType(u) == kUnitLpType) {
        const int kind = GetLpKind(u);
        if (kind == 3) return colour(ch.pulseColor);
        if (kind == 2) return colour(ch.logicColor);
        return 0;
    }
    return colour(ch.color);
}

// The filter is stored in a separate field for pulse, logic and other channels, so the kind
// decides which is read. Values outside 0 to 30 give 0.
int CAmpViewerParam::GetFilterIndex(int u, int c) {
    const stChannelSetting& ch = Channel(u, c);
    if (GetUnitType(u) == kUnitLpType) {
        const int kind = GetLpKind(u);
        return Clamped(kind == 3 ? ch.pulseFilter : kind == 2 ? ch.logicFilter : 0, 0, 30);
    }
    return Clamped(ch.filter, 0, 30);
}

// Returned as stored, without the range check the other index methods apply.
int CAmpViewerParam::GetHighPassIndex(int u, int c) {
    return Channel(u, c).hpf;
}

// Builds two filter texts joined by "-" for kUnitChaType and a single one for other types.
std::wstring CAmpViewerParam::GetFilterText(int u, int c) {
    const int type = GetUnitType(u);
    const int32_t input = Input(u, c);
    const bool unused = input == kInputNc || input == kInputOff;
    if (type == kUnitChaType) {
        if (unused) return L"";
        // At most one mark takes effect, because the AC and IEPE input codes do not overlap;
        // otherwise the high-pass text stays.
        const std::wstring high = ApplyIepeMark(
            ApplyAcMark(Text(FindTableRowById(GetHighPassIndex(u, c), FilterTable).textId), u, c), u, c);
        return Text(FindTableRowById(Channel(u, c).filter, FilterTable).textId) + L"-" + high;
    }
    // Logic channels are handled before the unused test, so they show their filter even when the
    // input code is 0 or 1.
    if (type == kUnitLpType && GetLpKind(u) == 2)
        return Text(FindTableRowById(GetFilterIndex(u, c), FilterTable).textId);
    if (unused) return L"";
    return Text(FindTableRowById(GetFilterIndex(u, c), FilterTable).textId);
}

// For pulse channels the pulse function stands in for the input code and is looked up in the same
// InputTypeTable.
int CAmpViewerParam::GetInputIndex(int u, int c) {
    if (GetUnitType(u) == kUnitLpType) {
        if (GetLpKind(u) == 3) return Clamped(Channel(u, c).pulseFunction, 0, 39);
        return 0;
    }
    return Clamped(Input(u, c), 0, 39);
}

std::wstring CAmpViewerParam::GetInputText(int u, int c) {
    const int index = GetInputIndex(u, c);
    // A logic channel has index 0 here, and without this test it would show the table's text for
    // code 0.
    if (index == 0 && GetUnitType(u) == kUnitLpType && GetLpKind(u) == 2) return L"";
    return Text(FindTableRowById(index, InputTypeTable).textId);
}

// The limits come from one of three places: pulseSpan for pulse channels, tempSpan for temperature
// inputs, and GetSpanAt for the rest. Logic channels and missing settings give 0 and 0.
std::pair<int32_t, int32_t> CAmpViewerParam::GetSpan(int u, int c) {
    const CSettingParam* s = GetSettings();
    if (!s) return {0, 0};
    const stChannelSetting& ch = Channel(u, c);
    if (GetUnitType(u) == kUnitLpType) {
        if (GetLpKind(u) == 3) return {ch.pulseSpan[0], ch.pulseSpan[1]};
        return {0, 0};
    }
    if (IsTempInputCode(Input(u, c))) return {ch.tempSpan[0], ch.tempSpan[1]};
    return s->GetSpanAt(u, c);
}

// Pulse channels and other channels are numbered separately, so each branch converts to its own
// flat number before formatting the raw integer.
std::wstring CAmpViewerParam::FormatSpanValue(int32_t value, int u, int c) {
    const CSettingParam* s = GetSettings();
    if (!s) return L"";
    std::wstring text;
    if (GetUnitType(u) == kUnitLpType) {
        stValue converter(s);
        converter.FormatCountText(s->ToFlatPulseNumber(u, c), value, text, 1, 1, 0);
        return text;
    }
    FormatChannelValueText(s, GetFirstAnalogNumber(u) + c, value, text);
    return text;
}

// Logic channels and unused inputs have no span, so the cell stays empty instead of showing a
// formatted 0. GetSpanHighText keeps the same condition, so both cells are empty together.
std::wstring CAmpViewerParam::GetSpanLowText(int u, int c) {
    const int32_t input = Input(u, c);
    if (input == kInputNc || input == kInputOff || (GetUnitType(u) == kUnitLpType && GetLpKind(u) == 2))
        return L"";
    return FormatSpanValue(GetSpan(u, c).first, u, c);
}

std::wstring CAmpViewerParam::GetSpanHighText(int u, int c) {
    const int32_t input = Input(u, c);
    if (input == kInputNc || input == kInputOff || (GetUnitType(u) == kUnitLpType && GetLpKind(u) == 2))
        return L"";
    return FormatSpanValue(GetSpan(u, c).second, u, c);
}

// Pulse channels keep this choice in pulseScalingFunction. Logic channels and stored values
// outside 0 to 2 give 0.
int CAmpViewerParam::GetScalingIndex(int u, int c) {
    const stChannelSetting& ch = Channel(u, c);
    if (GetUnitType(u) == kUnitLpType) return GetLpKind(u) == 3 ? Clamped(ch.pulseScalingFunction, 0, 2) : 0;
    return Clamped(ch.scalingFunction, 0, 2);
}

std::wstring CAmpViewerParam::GetScalingText(int u, int c) {
    const int32_t input = Input(u, c);
    if (input == kInputNc || input == kInputOff) return L"";
    // This input shows row 0 of the table whatever scaling is stored.
    if (input == kInputRh) return Text(FindTableRowById(0, OffOnTable).textId);
    if (GetUnitType(u) == kUnitLpType && GetLpKind(u) != 3) return L"";
    return Text(FindTableRowById(GetScalingIndex(u, c), OffOnTable).textId);
}

// Builds one cell from several sensor settings, with a layout that depends on unit type and input.
// Combinations without a layout give an empty text.
std::wstring CAmpViewerParam::GetSensorText(int u, int c) {
    const int32_t input = Input(u, c);
    if (input == kInputNc || input == kInputOff) return L"";
    CSlaveTable* unit =
        m_masterTable && m_slot >= 0 && m_slot <= 49 ? m_masterTable->GetSlaveTable(m_slot) : nullptr;
    // Having settings is not enough here: the slave table must also hold a command object, or the
    // cell stays empty.
    if (!unit || !unit->GetSlaveCommand()) return L"";
    static const wchar_t kSeparators[] = L"N.,;\tM";
    // The code picks a character by position: 2 gives a comma, 3 a semicolon, 4 a tab. Without a
    // hub 2 is used, and the clamp keeps the index inside the string.
    const int code = std::clamp(m_hub ? m_hub->GetIniFile()->CsvDelimiter : 2, 0, 5);
    const std::wstring separator(1, kSeparators[code]);
    const int type = GetUnitType(u);
    const stChannelSetting& ch = Channel(u, c);
    if (type == kUnitLpType) {
        // For these units only a pulse channel counting revolutions has something to show.
        if (GetLpKind(u) == 3 && ch.pulseFunction == kInputRevo) return GetRevolutionText(u, c);
        return L"";
    }
    auto row = [&](int32_t code, const VocabularyTable& table) {
        return Text(FindTableRowById(code, table).textId);
    };
    // Values below 350 choose row 1 and the rest row 2, so 120 gives row 1 and exactly 350 gives
    // row 2.
    const std::wstring gauge = row(ch.sensor.gageResistance < 350.0 ? 1 : 2, GaugeResistanceTable);
    if (type == kUnitChaType && input >= kInputIepe && input <= kInputCharRms) {
        // The stored integer counts ten-thousandths: 12345 prints "1.2345". A stored 0 is taken as
        // 1 and prints "0.0001".
        const double sensitivity = (ch.sensitivity == 0 ? 1 : ch.sensitivity) / 10000.0;
        // Codes 18 and 20 get the voltage unit; 19 and 21, also let in by the range test, get the
        // charge unit.
        const wchar_t* unitText = input == kInputIepe || input == kInputIepeRms ? L"mV/(m/s2)" : L"pC/(m/s2)";
        return Text(503) + L"=" + Printf(L"%.4f", sensitivity) + L" " + unitText;
    }
    if (type == kUnitChaType && input == kInputMic) {
        // Both numbers are stored in hundredths, so 5012 prints "50.12". The separator inside the
        // cell makes CsvCell quote it when the export uses the same character.
        return Text(1953) + L"=" + Printf(L"%.2f", ch.mic.micSensitivity / 100.0) + L" " +
               row(ch.mic.micWord, MicUnitTable) + separator + Text(1954) + L"=" +
               Printf(L"%.2f", ch.mic.micCoefficient / 100.0) + L" dB";
    }
    if (type == kUnitDcbType && input == kInputStrainS) {
        return L" " + row(ch.sensor.wireCount, WireCountTable) + separator + gauge + separator +
               row(ch.sensor.bridgeVoltage, BridgeVoltageTable) + separator + Text(500) +
               row(ch.sensor.polarity, PolarityTable);
    }
    if (type == kUnitDcbType && input == kInputStrainG) {
        return L" " + row(ch.sensor.bridgeType, BridgeTypeTable) + separator +
               row(ch.sensor.wireCount, WireCountTable) + separator + gauge + separator +
               row(ch.sensor.bridgePower, VoltCurrentTable) + separator +
               row(ch.sensor.bridgeVoltage, BridgeVoltageTable) + separator + Text(500) +
               row(ch.sensor.polarity, PolarityTable);
    }
    return L"";
}

// Fills the whole row even for a channel that is not listed; the return value tells the caller
// whether to keep it. The reset at the start stops texts of an earlier channel from surviving in a
// reused row.
bool CAmpViewerParam::FillRow(int u, int c, stAmpViewerRow& row) {
    row = stAmpViewerRow{};
    row.unitType = GetUnitType(u);
    if (row.unitType == kUnitLpType) row.lpKind = GetLpKind(u);
    row.label = GetChannelLabel(u, c);
    row.moduleType = GetUnitTypeText(u);
    row.colour = GetColour(u, c);
    row.comment = GetComment(u, c);
    row.input = GetInputText(u, c);
    row.inputIndex = GetInputIndex(u, c);
    row.range = GetRangeText(u, c);
    row.rangeIndex = GetRangeIndex(u, c);
    row.filter = GetFilterText(u, c);
    row.filterIndex = GetFilterIndex(u, c);
    row.unitText = GetUnitText(u, c);
    row.spanLow = GetSpanLowText(u, c);
    row.spanHigh = GetSpanHighText(u, c);
    row.scaling = GetScalingText(u, c);
    row.sensor = GetSensorText(u, c);
    return IsChannelListed(u, c) != 0;
}

// ================================================================ CAmpViewer

CAmpViewer::CAmpViewer(CMasterTable* masterTable, CDataEx* hub, IAmpViewerWindow* window, int slot)
    : m_hub(hub), m_window(window) {
    // The model is read once, here. Without settings the general labels are chosen, and they stay
    // for the life of this object even if a unit connects later.
    CSettingParam* settings =
        masterTable && slot >= 0 && slot <= 49 ? masterTable->GetSettingParam(slot) : nullptr;
    if (settings && settings->GetModelId() == kModelKelmar)
        m_param = std::make_unique<CAmpViewerParamKelmar>(slot, masterTable, hub);
    else
        m_param = std::make_unique<CAmpViewerParam>(slot, masterTable, hub);
}

int CAmpViewer::OpenDialog() {
    if (!m_window) return 1;
    CDlgAmpViewer dialog(*m_param, m_window, m_hub);
    if (!dialog.OnCreate()) return 1;
    // The window's return value replaces any selection the dialog stored while it ran, so RunModal
    // must return that selection itself.
    dialog.SetPageSelection(m_window->RunModal(dialog));
    const int s = dialog.GetPageSelection();
    int shown = -1;
    // The selection is a position in kAmpPageChoices, not a page code: selection 10 means code 11
    // and command 5. A selection outside the table, or no open page window, ends without opening
    // anything.
    if (s >= 0 && s < static_cast<int>(kAmpPageChoices.size()) && m_window->GetOpenSettingsPage(shown)) {
        const stAmpPageChoice& choice = kAmpPageChoices[static_cast<size_t>(s)];
        // Positions 3 and 4 both lead to page code 3, so comparing codes avoids reopening the page
        // already shown.
        if (shown != choice.code) m_window->OpenSettingMenu(choice.command);
    }
    return 1;
}

// ================================================================ CDlgAmpViewer

namespace kx {
std::array<int, kAmpColumns>& AmpSortDirections() {
    // One array serves every dialog, so a column's direction outlives the dialog that set it. It
    // starts as zeros, which is why a first click sorts descending.
    static std::array<int, kAmpColumns> directions{};
    return directions;
}
}  // namespace kx

CDlgAmpViewer::CDlgAmpViewer(CAmpViewerParam& param, IAmpViewerWindow* window, CDataEx* hub)
    : m_param(param), m_window(window), m_hub(hub) {}

// Only checks that settings can be had; the rows stay empty until FillList is called.
bool CDlgAmpViewer::OnCreate() {
    return m_param.GetSettings() != nullptr;
}

// Rebuilds the rows in unit and channel order, which drops an earlier sort while its column and
// direction flags remain.
void CDlgAmpViewer::FillList() {
    m_rows.clear();
    const CSettingParam* s = m_param.GetSettings();
    if (!s || !s->GetRecord()) return;
    const int units = s->UnitCount();
    for (int u = 0; u < units; ++u) {
        const int type = m_param.GetUnitType(u);
        // GetUnitType lets types up to 36 through but the table has 27 entries, so types 27 to 36
        // are skipped here instead of being read past its end.
        if (type < 0 || type >= static_cast<int>(kAmpRowsPerUnitType.size())) continue;
        const int rows = kAmpRowsPerUnitType[static_cast<size_t>(type)];
        for (int c = 0; c < rows; ++c) {
            stAmpViewerRow row;
            if (m_param.FillRow(u, c, row)) m_rows.push_back(std::move(row));
        }
    }
}

int CDlgAmpViewer::CompareCells(const std::wstring& a, const std::wstring& b) {
    std::wstring x = a, y = b;
    // Padding makes whole numbers sort by value: "9" against "10" becomes "09" and comes first,
    // whereas plain text order would put "10" first.
    if (x.size() < y.size()) x.insert(0, y.size() - x.size(), L'0');
    if (y.size() < x.size()) y.insert(0, x.size() - y.size(), L'0');
    // Byte order of the texts in one code: their UTF-8 forms keep the order of the code points.
    const std::string bx = WideToUtf8(x), by = WideToUtf8(y);
    return bx < by ? -1 : bx > by ? 1 : 0;
}

void CDlgAmpViewer::SortByColumn(int column) {
    if (column < 0 || column >= kAmpColumns) return;
    m_sortColumn = column;
    int& direction = AmpSortDirections()[static_cast<size_t>(column)];
    // The direction is taken before it is toggled below, so this click uses the stored order and
    // the next one the opposite.
    const bool ascending = direction == 1;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const stAmpViewerRow& a, const stAmpViewerRow& b) {
        const int r =
            CompareCells(a.Cells()[static_cast<size_t>(column)], b.Cells()[static_cast<size_t>(column)]);
        // Equal cells give false both ways, as std::stable_sort requires, and those rows keep
        // their previous order. Sorting by one column and then another therefore leaves the first
        // order within ties.
        return ascending ? r < 0 : r > 0;
    });
    direction = direction == 1 ? 0 : 1;
}

void CDlgAmpViewer::OnModuleSettings(int selected) {
    if (selected >= 0 && selected < static_cast<int>(m_rows.size()) && m_window) {
        const std::wstring& label = m_rows[static_cast<size_t>(selected)].label;
        // Reverses GetChannelLabel: "2-05" is cut to "2" and becomes unit index 1. Reading the
        // label rather than the row position keeps this right after sorting.
        const int unit = std::wcstol(label.substr(0, label.find(L'-')).c_str(), nullptr, 10) - 1;
        m_window->OpenModulePage(unit);
    }
    // Runs even without a valid selection. It must come after the label is used, because it clears
    // the rows that hold it.
    FillList();
}

namespace {

// A cell that holds the separator, a quote or a line break is quoted (quotes doubled), so that a
// comment such as "a, b" stays one cell.
std::wstring CsvCell(const std::wstring& text, wchar_t separator) {
    if (text.find_first_of(std::wstring(1, separator) + L"\"\r\n") == std::wstring::npos) return text;
    std::wstring quoted = L"\"";
    for (wchar_t c : text) {
        if (c == L'"') quoted += L'"';
        quoted += c;
    }
    return quoted + L"\"";
}

}  // namespace

std::vector<kx::stAmpPageItem> CDlgAmpViewer::PageSelectorItems() const {
    std::vector<kx::stAmpPageItem> items;
    for (const VocabularyRow& row : SettingsPageTable) {
        // Stops at the first code of 14 or more, which relies on the table being in ascending
        // order. The codes left, below 14, fit the 14 entries of kAmpPageChoices.
        if (row.code >= 14) break;
        items.push_back({m_hub ? m_hub->GetText(row.textId) : std::wstring(), row.code});
    }
    return items;
}

bool CDlgAmpViewer::OnPageSelected(const std::wstring& picked) {
    if (m_hub && picked == m_hub->GetText(1883)) return false;
    const int code = kx::SettingsPageFromText(
        picked, [this](int id) { return m_hub ? m_hub->GetText(id) : std::wstring(); });
    // An unknown name leaves the earlier selection in place, yet the method still returns true and
    // the dialog closes.
    if (code >= 0) m_pageSelection = code;
    return true;
}

std::vector<std::wstring> CDlgAmpViewer::ExportLines(const std::wstring& separator) const {
    std::vector<std::wstring> lines;
    // Only the first character decides about quoting, so with "; " a cell holding a semicolon is
    // quoted but one holding just a space is not. An empty separator uses a comma for this test,
    // though nothing is put between the cells.
    const wchar_t mark = separator.empty() ? L',' : separator[0];
    for (const stAmpViewerRow& row : m_rows) {
        const std::array<std::wstring, kAmpColumns> cells = row.Cells();
        std::wstring line = L"U" + CsvCell(cells[0], mark);
        for (int k = 1; k < kAmpColumns; ++k) {
            if (k == 2) continue;  // the colour patch
            line += separator + CsvCell(cells[static_cast<size_t>(k)], mark);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Writes the rows in their present order, so a sorted list is exported sorted. A missing window or
// a cancelled save dialog returns false without a message.
bool CDlgAmpViewer::ExportCsv() {
    if (!m_window) return false;
    static const wchar_t kSeparators[] = L"N.,;\tM";
    // Code 3 gives "; ". The clamp keeps a setting outside 0 to 5 from reading beyond the string.
    const std::wstring separator =
        std::wstring(1, kSeparators[std::clamp(m_window->GetCsvSeparator(), 0, 5)]) + L" ";
    std::wstring path;
    if (!m_window->AskSavePath(L"AmpList.CSV", path)) return false;
    const size_t cut = path.find_last_of(L"\\/");
    // A bare file name has no folder part, and a separator at position 0 means the root, so
    // neither asks for a folder.
    if (cut != std::wstring::npos && cut > 0) CreateFolders(path.substr(0, cut));
    // The UTF-8 byte order mark lets spreadsheet programs recognise the encoding of non-ASCII
    // texts.
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::wstring& line : ExportLines(separator)) bytes += WideToUtf8(line) + "\r\n";
    bool written = false;
    {
        // Binary mode keeps the "\r\n" added above as it is; text mode on Windows would turn it
        // into "\r\r\n". An existing file is replaced.
        std::ofstream out(ToFsPath(path), std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Closing before the state is read matters: buffered data may only reach the disk now,
            // and a failure then still makes the result false.
            out.close();
            written = static_cast<bool>(out);
        }
    }
    const std::wstring caption = m_hub ? m_hub->GetText(1128) : L"";
    // A file that could not be written is said so, never reported as exported.
    if (written)
        m_window->ShowMessageBox((m_hub ? m_hub->GetText(1884) : L"") + L"\n" + path, caption);
    else
        m_window->ShowMessageBox(L"AmpList.CSV: the file could not be written.\n" + path, caption);
    return written;
}
