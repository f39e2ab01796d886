#include "pages/AmpPage.h"

#include "pages/AutoZeroPage.h"
#include "pages/BridgeBalancePage.h"
#include "pages/BridgeSettingsPage.h"
#include "pages/OtherChaPages.h"

#include <algorithm>
#include <iterator>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/records/FunctionParam.h"
#include "core/util/TextUtil.h"
#include "core/values/Value.h"
#include "pages/BridgeInputPage.h"
#include "pages/CalPage.h"
#include "pages/FilterPage.h"
#include "pages/ScalingChaPage.h"
#include "pages/ScalingPage.h"
#include "pages/SpanPage.h"
#include "pages/ids/AmpPageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

constexpr int kLabelIds[CDlgAmpMenu::kRows] = {1061, 1064, 1067, 1068, 1069, 1070, 1071, 1072, 1073, 1074};
constexpr int kSensorIds[CDlgAmpMenu::kRows] = {1185, 1188, 1191, 1193, 1195, 1197, 1199, 1201, 1203, 1205};

constexpr stControlText kAmpTexts[] = {{IDC_AMP_TITLE_ALL, 262}, {0, 0}};

using K = PageControlKind;

// The rows of a template: every column's ten controls after the titles and the header row.
std::vector<stPageControl> MakeAmpControls(bool sensor) {
    std::vector<stPageControl> c = {
        {1509, K::Static, 260}, {1511, K::Static, 261}, {1513, K::Static, 262},  {1516, K::Static, 263},
        {1518, K::Static, 264}, {1521, K::Static, 266}, {1523, K::Static, 267},  {1526, K::Static, 268},
        {1530, K::Static, 269}, {1532, K::Static, 270}, {1089, K::ComboBox, 9},  {1100, K::ComboBox, 9},
        {1111, K::ComboBox, 9}, {2009, K::Button, 9},   {1138, K::Button, 9},    {1152, K::CheckBox, 9},
        {1163, K::Button, 9},   {1186, K::Button, 9},   {1638, K::ScrollBar, 9},
    };
    for (int r = 0; r < CDlgAmpMenu::kRows; ++r) {
        c.push_back({kLabelIds[r], K::Static, 9});
        c.push_back({1311 + r, K::Button, 9});
        c.push_back({1075 + r, K::Edit, 9});
        c.push_back({1090 + r, K::ComboBox, 9});
        c.push_back({1101 + r, K::ComboBox, 9});
        c.push_back({1112 + r, K::ComboBox, 9});
        c.push_back({2010 + r, K::Button, 9});
        c.push_back({1123 + r, K::Edit, 9});
        c.push_back({1139 + r, K::Button, 9});
        c.push_back({1153 + r, K::CheckBox, 9});
        c.push_back({1164 + r, K::Button, 9});
        c.push_back({1174 + r, K::Button, 9});
        if (sensor) c.push_back({kSensorIds[r], K::Button, 9});
    }
    if (sensor) c.push_back({1520, K::Static, 265});
    return c;
}

const std::vector<stPageControl>& PlainControls() {
    static const std::vector<stPageControl> c = MakeAmpControls(false);
    return c;
}
const std::vector<stPageControl>& BridgeControls() {
    static const std::vector<stPageControl> c = MakeAmpControls(true);
    return c;
}

}  // namespace

const PageTemplate& AmpPageTemplate(int templateId) {
    static const PageTemplate plain{
        IDD_AMP_MENU, PlainControls().data(), static_cast<int>(PlainControls().size())};
    static const PageTemplate istel{
        IDD_AMP_MENU_ISTEL, PlainControls().data(), static_cast<int>(PlainControls().size())};
    static const PageTemplate bridge{
        IDD_AMP_MENU_BRIDGE, BridgeControls().data(), static_cast<int>(BridgeControls().size())};
    if (templateId == IDD_AMP_MENU_BRIDGE) return bridge;
    if (templateId == IDD_AMP_MENU_ISTEL) return istel;
    return plain;
}

// ---------------------------------------------------------------- construction and rows

CDlgAmpMenu::CDlgAmpMenu(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub, int templateId)
    : CModulePage(templateId, view, module, controls, hub) {
    // The columns in the order a row is refreshed; a header's change is its column's for all rows.
    auto byRow = [](int first, auto handler) { return [first, handler](int id) { handler(id - first); }; };
    BuildColumnRows({
        {IDC_AMP_LABEL_0, kLabelIds, [this](int row) { RefreshChannelLabel(row); }},
        {IDC_AMP_COLOUR_0,
         nullptr,
         [this](int row) { RefreshColourButton(row); },
         byRow(IDC_AMP_COLOUR_0, [this](int row) { EditRowColour(row); })},
        {IDC_AMP_ANNOTATION_0,
         nullptr,
         [this](int row) { RefreshAnnotation(row); },
         byRow(IDC_AMP_ANNOTATION_0, [this](int row) { OnAnnotationChanged(row); })},
        {IDC_AMP_INPUT_0,
         nullptr,
         [this](int row) { RefreshInputRow(row); },
         [this](int id) { id == IDC_AMP_INPUT_ALL ? OnInputHeader() : OnInputCombo(id - IDC_AMP_INPUT_0); },
         IDC_AMP_INPUT_ALL,
         [this] { FillInputHeader(IDC_AMP_INPUT_ALL); }},
        {IDC_AMP_RANGE_0,
         nullptr,
         [this](int row) { RefreshRangeRow(row); },
         [this](int id) { id == IDC_AMP_RANGE_ALL ? OnRangeHeader() : OnRangeCombo(id - IDC_AMP_RANGE_0); },
         IDC_AMP_RANGE_ALL,
         [this] { FillRangeHeader(IDC_AMP_RANGE_ALL); }},
        {IDC_AMP_FILTER_0,
         nullptr,
         [this](int row) { RefreshFilterRow(row); },
         [this](int id) {
             id == IDC_AMP_FILTER_ALL ? OnFilterHeader() : ApplyFilterRow(id - IDC_AMP_FILTER_0);
         },
         IDC_AMP_FILTER_ALL,
         [this] { FillFilterHeader(IDC_AMP_FILTER_ALL); }},
        {IDC_AMP_SPAN_0,
         nullptr,
         [this](int row) { RefreshSpanButton(row); },
         [this](int id) {
             id == IDC_AMP_SPAN_ALL ? ApplySpanToAll() : OpenSpanDialog(id - IDC_AMP_SPAN_0, 0);
         },
         IDC_AMP_SPAN_ALL},
        {IDC_AMP_SCALING_0,
         nullptr,
         [this](int row) { RefreshScalingRow(row); },
         [this](int id) {
             if (id == IDC_AMP_SCALING_ALL)
                 ApplyScalingToAll();
             else
                 OpenScalingDialog(id - IDC_AMP_SCALING_0, 0);
         },
         IDC_AMP_SCALING_ALL},
        {IDC_AMP_SCALCHECK_0,
         nullptr,
         {},
         [this](int id) {
             id == IDC_AMP_SCALCHECK_ALL ? ApplyScalingCheckToAll()
                                         : ApplyScalingCheck(id - IDC_AMP_SCALCHECK_0);
         },
         IDC_AMP_SCALCHECK_ALL},
        {IDC_AMP_OTHER_0,
         nullptr,
         [this](int row) { RefreshOtherButton(row); },
         [this](int id) {
             id == IDC_AMP_OTHER_ALL ? OnOtherHeader() : OpenOtherDialog(id - IDC_AMP_OTHER_0, 0);
         },
         IDC_AMP_OTHER_ALL},
        {IDC_AMP_UNIT_0, nullptr, [this](int row) { RefreshUnitText(row); }},
        {IDC_AMP_LPFHPF_0,
         nullptr,
         [this](int row) { RefreshLpfHpfButton(row, IDC_AMP_LPFHPF_0 + row); },
         byRow(IDC_AMP_LPFHPF_0, [this](int row) { OpenFilterPage(row); }),
         IDC_AMP_LPFHPF_ALL,
         [this] {
             if (m_nUnitType != kUnitCha) return;
             m_pControls->SetText(IDC_AMP_LPFHPF_ALL, L"LPF-HPF");
             ApplyEnableRule(IDC_AMP_LPFHPF_ALL);
         }},
        {kSensorIds[0],
         kSensorIds,
         [this](int row) { RefreshSensorButton(row); },
         [this](int id) {
             OpenSensorDialog(static_cast<int>(std::find(std::begin(kSensorIds), std::end(kSensorIds), id) -
                                               std::begin(kSensorIds)));
         }},
    });
}

bool CDlgAmpMenu::HasLogger() const {
    return GetUnitCommand() != nullptr && GetUnitSettings() != nullptr;
}

stChannelPos CDlgAmpMenu::PosOfRow(int row) const {
    const CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannelOfRow(row);
    if (!s || flat > kMaxFlat) return stChannelPos{-1, -1, 0};
    return s->ToUnitChannel(flat);
}

int CDlgAmpMenu::OnInitDialog() {
    BindSelectedUnit();
    SetControlTexts(ModuleColumnTitles());
    SetControlTexts(kAmpTexts);
    LoadModuleInfo();
    const bool cha = m_nUnitType == kUnitCha;
    // A charge module's filter column is its LPF-HPF buttons.
    for (int id = IDC_AMP_FILTER_ALL; id < IDC_AMP_FILTER_0 + kRows; ++id) m_pControls->Show(id, !cha);
    for (int id = IDC_AMP_LPFHPF_ALL; id < IDC_AMP_LPFHPF_0 + kRows; ++id) m_pControls->Show(id, cha);
    ResetScroll();
    RefreshRows();
    return 1;
}

void CDlgAmpMenu::ComputeVisibleRows() {
    const int rows = m_nModelId == kModelKelmar ? AmpChannelsPerUnitType(m_nUnitType) : m_nChannels;
    m_nVisibleRows = std::clamp(rows, 0, kRows);
}

void CDlgAmpMenu::RefreshRows() {
    CSelectionHold hold(*this);
    if (!Command() || !GetUnitSettings()) return;
    RefreshColumnRows();
    const bool other = m_nUnitType == kUnitDcb || m_nModelId == kModelIstel || m_nModelId == kModelJorvan;
    m_pControls->Show(IDC_AMP_OTHER_ALL, other);
    if (other) ApplyEnableRule(IDC_AMP_OTHER_ALL);
}

// The channel's number across the logger's units, as the display windows name it.
void CDlgAmpMenu::RefreshChannelLabel(int row) {
    ShowRowControl(kLabelIds[row], row);
    m_pControls->SetText(kLabelIds[row], std::to_wstring(FlatChannelOfRow(row) + 1));
}

// ---------------------------------------------------------------- input

CodeList CDlgAmpMenu::GetInputChoiceTable(int unitType) {
    return AmpInputChoices(m_nModelId, unitType, m_bKelmarPlus);
}

void CDlgAmpMenu::FillInputHeader(int comboId) {
    FillColumnHeader(comboId, InputTypeTable, GetInputChoiceTable(m_nUnitType));
}

void CDlgAmpMenu::FillInputRow(int, int current, int comboId) {
    FillColumnRow(comboId, InputTypeTable, GetInputChoiceTable(m_nUnitType), current);
}

int CDlgAmpMenu::GetInputChoice(int row) const {
    return m_items.SelectedCode(IDC_AMP_INPUT_0 + row, 0);
}

void CDlgAmpMenu::RefreshInputRow(int row) {
    const int id = IDC_AMP_INPUT_0 + row;
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_AMP_INPUT_ALL);
    ShowRowControl(id, row);
    FillInputRow(row, CachedInput(row), id);
}

void CDlgAmpMenu::OnInputCombo(int row) {
    if (!Command() || !IsVisibleRow(row)) return;
    ApplyInputRow(row);
    CheckSamplingAfterInput();
    RefreshInputRow(row);
    RefreshRangeRow(row);
    RefreshFilterRow(row);
    RefreshSpanButton(row);
    RefreshScalingRow(row);
    RefreshOtherButton(row);
    RefreshUnitText(row);
    ApplyChargeInput(row);
    OpenBridgeInputAfterInput(row);
    OpenChargePageAfterInput(row);
    RefreshLpfHpfButton(row, IDC_AMP_LPFHPF_0 + row);
    RefreshSensorButton(row);
}

void CDlgAmpMenu::OpenBridgeInputAfterInput(int row) {
    if (m_nUnitType != kUnitDcb || !IsVisibleRow(row)) return;
    const int input = CachedInput(row);
    if (input == kInpDc || input == kInpStrainG || input == kInpStrainS || input == kInpResi)
        OpenSubPage(AmpSubPage::BridgeInput, row, 0);
}

void CDlgAmpMenu::OpenChargePageAfterInput(int row) {
    if (m_nUnitType == kUnitCha && IsVisibleRow(row)) OpenSubPage(AmpSubPage::ChargeInput, row, 0);
}

void CDlgAmpMenu::ApplyInputRow(int row) {
    CSlaveCommand* command = Command();
    if (!command || !IsVisibleRow(row)) return;
    const int flat = FlatChannelOfRow(row);
    if (flat > kMaxFlat) return;
    CFreeRunPause pause(command);
    command->PutAmpInput(flat, GetInputChoice(row));
    RereadAfterInput(flat);
}

stChannelSetting* CDlgAmpMenu::ChannelRecord(int flat) const {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord() || flat < 0 || flat > kMaxFlat) return nullptr;
    const stChannelPos pos = s->ToUnitChannel(flat);
    auto& units = s->GetRecord()->units;
    if (pos.unit < 0 || pos.channel < 0 || pos.unit >= static_cast<int>(units.size())) return nullptr;
    auto& channels = units[static_cast<size_t>(pos.unit)].channels;
    return pos.channel < static_cast<int>(channels.size()) ? &channels[static_cast<size_t>(pos.channel)]
                                                           : nullptr;
}

// A setting of the channel asked of the logger (a query for the flat channel at its position);
// false when it did not answer, and then nothing is stored.
bool CDlgAmpMenu::QueryChannel(int commandId, int flat, stFunctionParam& answer) {
    CSlaveCommand* command = Command();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || flat < 0 || flat > kMaxFlat) return false;
    stFunctionParam inp;
    inp.form = 3;
    inp.channel = flat;
    inp.pos = s->ToUnitChannel(flat);
    answer = stFunctionParam();
    return command->FunctionCall(commandId, &inp, &answer, 0) != 0;
}

void CDlgAmpMenu::RereadAfterInput(int flat) {
    CSlaveCommand* command = Command();
    int value = 0;
    LimitPair span;
    stTrigCondition trig;
    stAlarmCondition alarm;
    command->GetScalingFunction(flat, value, 1);
    command->RefreshScaling(flat);
    command->GetAmpRange(flat, value, 0, 1);
    command->GetAmpFilter(flat, value, 0, 1);
    command->GetSpan(flat, span, 1);
    command->GetTrigChannelCondition(0, flat, trig, 1);
    command->GetTrigChannelCondition(1, flat, trig, 1);
    command->GetAlarmChannelCondition(flat, alarm, 1);
    if (m_nUnitType == kUnitDcb) {
        stChannelSetting* channel = ChannelRecord(flat);
        stSensorSetting* sensor = channel ? &channel->sensor : nullptr;
        stFunctionParam answer;
        if (QueryChannel(kCmdAmpChxBtype, flat, answer) && sensor) sensor->bridgeType = answer.code;
        if (QueryChannel(kCmdAmpChxWire, flat, answer) && sensor) sensor->wireCount = answer.code;
        if (QueryChannel(kCmdAmpChxAbal, flat, answer) && sensor)
            sensor->autoBalance = answer.str1 == L"ON" ? 1 : 0;
        double resistance = 0.0;
        command->GetAmpShuntCal(flat);
        command->GetAmpGageResistance(flat, resistance);
        command->GetAmpTeds(flat);
        if (QueryChannel(kCmdAmpChxBpow, flat, answer) && sensor) sensor->bridgePower = answer.code;
        command->GetAmpBridgeVoltage(flat);
        stBridgeCalcInput calc;
        command->GetAmpCal(flat, calc, 1);
        if (QueryChannel(kCmdAmpChxPola, flat, answer) && sensor) sensor->polarity = answer.code;
    } else if (m_nUnitType == kUnitCha) {
        command->ReadAmpHpf(flat);
        command->GetAmpSensitivity(flat);
        command->GetAmpMicSensitivity(flat, value, 1);
        command->GetAmpMicLoss(flat, value, 1);
    }
}

void CDlgAmpMenu::ApplyChargeInput(int row) {
    const int input = CachedInput(row);
    if (m_nUnitType != kUnitCha || input < 18 || input > 22 || !IsVisibleRow(row)) return;
    CSlaveCommand* command = Command();
    const int flat = FlatChannelOfRow(row);
    stFunctionParam answer;
    if (input == kInpMic && QueryChannel(kCmdAmpChxAppcurr, flat, answer))
        if (stChannelSetting* channel = ChannelRecord(flat)) channel->appliedCurrent = answer.code;
    command->GetAmpTeds(flat);
    command->RefreshScaling(flat);
    RereadAfterScaling(row);
    RefreshUnitText(row);
}

// The sampling the channels now need, written when it is slower than the logger's.
void CDlgAmpMenu::CheckSamplingAfterInput() {
    CSlaveCommand* command = Command();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return;
    const stDeviceSetting& r = *s->GetRecord();
    const int needed = s->GetSamplingIndex();
    const int present =
        r.externalSampling == 2 ? 36 : (r.dualSampling == 2 ? r.dualSamplingIndex : r.samplingIndex);
    if (needed <= present) return;
    command->PutSampling(needed);
    ShowSamplingChanged(present, needed);
}

void CDlgAmpMenu::ShowSamplingChanged(int oldIndex, int newIndex) {
    auto text = [&](int code) {
        for (const VocabularyRow& row : SamplingIntervalTable)
            if (row.code == code) return GetRowText(row);
        return GetRowText(SamplingIntervalTable[0]);
    };
    ShowMessageBox(GetTextById(1162) + L"\n" + text(oldIndex) + L" -> " + text(newIndex));
}

void CDlgAmpMenu::OnInputHeader() {
    const int chosen = m_pControls->GetComboSelection(IDC_AMP_INPUT_ALL);
    if (chosen <= 0 || !Command()) return;
    CFreeRunPause pause(Command());
    for (int row = 0; row < m_nVisibleRows; ++row) {
        m_pControls->SetComboSelection(IDC_AMP_INPUT_0 + row, chosen - 1);
        ApplyInputRow(row);
        RefreshInputRow(row);
        RefreshRangeRow(row);
        ApplyRangeRow(row, 0);
        RefreshFilterRow(row);
        RefreshSpanButton(row);
        RefreshScalingRow(row);
        RefreshOtherButton(row);
        RefreshUnitText(row);
        RefreshSensorButton(row);
        ApplyChargeInput(row);
        RefreshLpfHpfButton(row, IDC_AMP_LPFHPF_0 + row);
    }
    CheckSamplingAfterInput();
}

// ---------------------------------------------------------------- range

CodeList CDlgAmpMenu::GetRangeHeaderTable(int unitType) {
    return AmpRangeHeaderChoices(m_nModelId, unitType, m_bKelmarPlus);
}

bool CDlgAmpMenu::FillBridgeRangeHeader(int comboId) {
    CSettingParam* s = GetUnitSettings();
    if (m_nModelId != kModelKelmar || m_nUnitType != kUnitDcb || !s || !s->GetRecord()) return false;
    FillColumnHeader(comboId, RangeTable, AmpBridgeRangeHeader(s->GetRecord()->strainUnit));
    return true;
}

void CDlgAmpMenu::FillRangeHeader(int comboId) {
    if (FillBridgeRangeHeader(comboId)) return;
    std::vector<int> codes;
    for (int code : GetRangeHeaderTable(m_nUnitType))
        if (code != 1) codes.push_back(code);
    FillColumnHeader(comboId, RangeTable, CodeList{codes.data(), static_cast<int>(codes.size())});
}

// The list up to its end mark, selecting the value, else the cached range, else the last item.
void CDlgAmpMenu::FillRangeList(int comboId, const std::vector<int>& all, int value, int cached) {
    const std::vector<int> codes(all.begin(), std::find(all.begin(), all.end(), 154));
    const auto has = [&](int code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); };
    const int shown = has(value) ? value : has(cached) ? cached : codes.empty() ? value : codes.back();
    FillColumnRow(comboId, RangeTable, CodeList{codes.data(), static_cast<int>(codes.size())}, shown);
}

bool CDlgAmpMenu::FillBridgeRangeRow(int row, int input, int value, int comboId) {
    CSettingParam* s = GetUnitSettings();
    if (m_nModelId != kModelKelmar || m_nUnitType != kUnitDcb || !s || !s->GetRecord()) return false;
    const int flat = FlatChannelOfRow(row);
    const stSensorSetting* sensor = s->GetSensorRecord(flat);
    const int subKind = (input == kInpStrainG || input == kInpStrainS) && sensor ? sensor->bridgeVoltage : 0;
    FillRangeList(
        comboId, GetRangeLabelTable(input, subKind, s->GetRecord()->strainUnit), value, s->GetRange(flat));
    return true;
}

double CDlgAmpMenu::GetChargeRangeValue(int flat, int) {
    CSettingParam* s = GetUnitSettings();
    const int32_t* block = s ? s->GetChannelInputBlock(flat) : nullptr;
    return block ? block[1] / 10000.0 : 0.0;
}

bool CDlgAmpMenu::FillChargeRangeRow(int row, int input, int value, int comboId) {
    CSettingParam* s = GetUnitSettings();
    if (m_nModelId != kModelKelmar || m_nUnitType != kUnitCha || !s) return false;
    const int flat = FlatChannelOfRow(row);
    FillRangeList(
        comboId, GetRangeLabelByValue(GetChargeRangeValue(flat, input), input), value, s->GetRange(flat));
    return true;
}

void CDlgAmpMenu::FillRangeRow(int row, int input, int value, int comboId) {
    if (FillBridgeRangeRow(row, input, value, comboId) || FillChargeRangeRow(row, input, value, comboId))
        return;
    FillColumnRow(comboId, RangeTable, AmpRangeChoices(m_nModelId, m_nUnitType, input), value);
}

int CDlgAmpMenu::GetRangeChoice(int row) const {
    return m_items.SelectedCode(IDC_AMP_RANGE_0 + row, 0);
}

void CDlgAmpMenu::RefreshRangeRow(int row) {
    CSlaveCommand* command = Command();
    const int id = IDC_AMP_RANGE_0 + row;
    const int flat = FlatChannelOfRow(row);
    const int input = GetInputChoice(row);
    m_pControls->Enable(id, input != kInpOff);
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_AMP_RANGE_ALL);
    ShowRowControl(id, row);
    if (!command || flat > kMaxFlat) return;
    int current = 0;
    if (input == CachedInput(row))
        command->GetAmpRange(flat, current, 0, 0);
    else
        command->GetAmpRange(flat, current, input, 1);
    if (input == kInpOff) current = 1;
    if (input == kInpRh) {
        current = 1;
        m_pControls->Enable(id, false);
    }
    if (input == kInpStrainG || input == kInpStrainS) command->GetAmpBridgeVoltage(flat);
    FillRangeRow(row, input, current, id);
}

void CDlgAmpMenu::OnRangeCombo(int row) {
    ApplyRangeRow(row, 1);
    RefreshUnitText(row);
}

void CDlgAmpMenu::ApplyRangeRow(int row, int fromRowCombo) {
    CSlaveCommand* command = Command();
    if (!command || !IsVisibleRow(row)) return;
    const int flat = FlatChannelOfRow(row);
    if (flat > kMaxFlat) return;
    const int input = GetInputChoice(row);
    const int range = GetRangeChoice(row);
    m_pControls->Enable(IDC_AMP_RANGE_0 + row, input != kInpOff);
    ConvertScalingForRange(flat, range, fromRowCombo);
    if (command->PutAmpRange(flat, range) == 0) {
        // What the logger kept, asked again: the cache may be behind it.
        int kept = 0;
        command->GetAmpRange(flat, kept, 0, 1);
        RefreshRangeRow(row);
    }
    LimitPair span;
    command->GetSpan(flat, span, 1);
}

void CDlgAmpMenu::ConvertScalingForRange(int flat, int range, int fromRowCombo) {
    CSettingParam* s = GetUnitSettings();
    if (!s || s->GetScalingFunction(flat) != 2) return;
    stValue value(s);
    if (value.CheckScalingForRange(flat, range) || !fromRowCombo) {
        stScaleSpan points;
        value.GetScalingPoints(points, flat, range);
        Command()->PutScaling(flat, points);
    } else {
        ShowMessageBox(GetTextById(1916));
    }
}

void CDlgAmpMenu::OnRangeHeader() {
    const int chosen = m_items.SelectedCode(IDC_AMP_RANGE_ALL, 0);
    if (chosen <= 0 || !Command()) return;
    const int rangeClass = AmpRangeClass(chosen);
    CFreeRunPause pause(Command());
    std::vector<int> notApplied;
    for (int row = 0; row < m_nVisibleRows; ++row) {
        const int input = GetInputChoice(row);
        if (AmpInputClass(input) != rangeClass) continue;
        FillRangeRow(row, input, chosen, IDC_AMP_RANGE_0 + row);
        ApplyRangeRow(row, 0);
        RefreshUnitText(row);
    }
    for (int row = 0; row < m_nVisibleRows; ++row) CollectRangeNotApplied(row, chosen, notApplied);
    ReportRangeNotApplied(notApplied);
}

void CDlgAmpMenu::CollectRangeNotApplied(int row, int range, std::vector<int>& rows) {
    if (GetRangeChoice(row) != range) rows.push_back(row);
}

void CDlgAmpMenu::ReportRangeNotApplied(const std::vector<int>& rows) {
    if (rows.empty() || (m_nUnitType != kUnitCha && m_nUnitType != kUnitDcb)) return;
    std::wstring list;
    for (int row : rows) list += L"CH" + std::to_wstring(FlatChannelOfRow(row) + 1) + L" ";
    std::wstring format = GetTextById(1977);
    const size_t at = format.find(L"%s");
    ShowMessageBox(at == std::wstring::npos ? format + L" " + list : format.replace(at, 2, list));
}

// ---------------------------------------------------------------- filter, low-pass/high-pass, unit

void CDlgAmpMenu::FillFilterHeader(int comboId) {
    FillColumnHeader(comboId, FilterTable, AmpFilterChoices(m_nModelId, m_nUnitType));
}

void CDlgAmpMenu::FillFilterRow(int, int value, int comboId) {
    FillColumnRow(comboId, FilterTable, AmpFilterChoices(m_nModelId, m_nUnitType), value);
}

void CDlgAmpMenu::EnableFilterByInput(int row, int controlId) {
    m_pControls->Enable(controlId, CachedInput(row) > 1);
}

void CDlgAmpMenu::RefreshFilterRow(int row) {
    if (m_nUnitType == kUnitCha) return;
    const int id = IDC_AMP_FILTER_0 + row;
    EnableFilterByInput(row, id);
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_AMP_FILTER_ALL);
    ShowRowControl(id, row);
    int filter = 0;
    if (FlatChannelOfRow(row) <= kMaxFlat) Command()->GetAmpFilter(FlatChannelOfRow(row), filter, 0, 0);
    FillFilterRow(row, filter, id);
}

void CDlgAmpMenu::ApplyFilterRow(int row) {
    CSlaveCommand* command = Command();
    if (!command || !IsVisibleRow(row) || FlatChannelOfRow(row) > kMaxFlat) return;
    command->PutAmpFilter(FlatChannelOfRow(row), m_items.SelectedCode(IDC_AMP_FILTER_0 + row, 0));
}

void CDlgAmpMenu::OnFilterHeader() {
    const int chosen = m_items.SelectedCode(IDC_AMP_FILTER_ALL, 0);
    if (chosen < 1 || chosen > 30 || !Command()) return;
    CFreeRunPause pause(Command());
    for (int row = 0; row < m_nVisibleRows; ++row) {
        FillFilterRow(row, chosen, IDC_AMP_FILTER_0 + row);
        ApplyFilterRow(row);
    }
}

std::wstring CDlgAmpMenu::AdjustHpfText(const std::wstring& text, int flat) {
    CSettingParam* s = GetUnitSettings();
    if (!s) return text;
    const int input = s->GetInputType(flat);
    if ((input == kInpIepe || input == kInpIepeRms) && s->ChannelFlagRef(flat) == 0) return L"1Hz";
    return text;
}

void CDlgAmpMenu::RefreshLpfHpfButton(int row, int controlId) {
    CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannelOfRow(row);
    if (m_nUnitType != kUnitCha || !s || flat > kMaxFlat) return;
    auto text = [&](int code) {
        for (const VocabularyRow& r : FilterTable)
            if (r.code == code) return GetRowText(r);
        return std::wstring();
    };
    int lowPass = 0;
    Command()->GetAmpFilter(flat, lowPass, 0, 0);
    const int32_t* block = s->GetChannelInputBlock(flat);
    const int input = s->GetInputType(flat);
    std::wstring high = (input == kInpAc || input == kInpAcRms) ? L"AC" : text(block ? block[0] : 0);
    m_pControls->SetText(controlId, text(lowPass) + L"-" + AdjustHpfText(high, flat));
    EnableFilterByInput(row, controlId);
    ApplyEnableRule(controlId);
    ShowRowControl(controlId, row);
}

void CDlgAmpMenu::OpenFilterPage(int row) {
    if (OpenSubPage(AmpSubPage::Filter, row, row < 0) < 0) return;
    for (int r = 0; r < kRows; ++r)
        if (row < 0 || r == row) RefreshLpfHpfButton(r, IDC_AMP_LPFHPF_0 + r);
}

void CDlgAmpMenu::RefreshUnitText(int row) {
    const int id = IDC_AMP_UNIT_0 + row;
    ApplyEnableRule(id);
    ShowRowControl(id, row);
    CSettingParam* s = GetUnitSettings();
    std::wstring text;
    if (s && FlatChannelOfRow(row) <= kMaxFlat) s->GetChannelUnitText(PosOfRow(row), text);
    m_pControls->SetText(id, text);
}

// ---------------------------------------------------------------- span, scaling, other, sensor

void CDlgAmpMenu::RefreshSpanButton(int row) {
    const int id = IDC_AMP_SPAN_0 + row;
    m_pControls->Enable(id, CachedInput(row) != 1);
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_AMP_SPAN_ALL);
    ShowRowControl(id, row);
}

void CDlgAmpMenu::OpenSpanDialog(int row, int all) {
    OpenSubPage(AmpSubPage::Span, row, all);
}

void CDlgAmpMenu::ApplySpanToAll() {
    CSlaveCommand* command = Command();
    if (!command) return;
    OpenSpanDialog(0, 1);
    const int input0 = GetInputChoice(0);
    const int range0 = GetRangeChoice(0);
    LimitPair span;
    command->GetSpan(FlatChannelOfRow(0), span, 0);
    CFreeRunPause pause(command);
    for (int row = 0; row < m_nVisibleRows; ++row) {
        const int input = GetInputChoice(row);
        if ((input0 == kInpTemp && input == kInpTemp) || (input == input0 && GetRangeChoice(row) == range0))
            command->PutSpan(FlatChannelOfRow(row), span.first, span.second, 0);
    }
}

void CDlgAmpMenu::RefreshScalingRow(int row) {
    CSettingParam* s = GetUnitSettings();
    const int input = CachedInput(row);
    const int check = IDC_AMP_SCALCHECK_0 + row;
    const bool enabled = input != kInpNc && input != kInpOff && input != kInpRh && input != kInpStrainS;
    const int flat = FlatChannelOfRow(row);
    const bool teds = s && flat <= kMaxFlat && s->ChannelFlagRef(flat) != 0;
    m_pControls->Enable(check, enabled);
    m_pControls->Enable(IDC_AMP_SCALING_0 + row, enabled || teds);
    ApplyEnableRule(check);
    ApplyEnableRule(IDC_AMP_SCALCHECK_ALL);
    ApplyEnableRule(IDC_AMP_SCALING_ALL);
    ShowRowControl(check, row);
    ShowRowControl(IDC_AMP_SCALING_0 + row, row);
    int function = 0;
    if (flat <= kMaxFlat) Command()->GetScalingFunction(flat, function, 0);
    m_pControls->SetChecked(check, function == 2);
}

bool CDlgAmpMenu::AllowsScalingCopy(int input) {
    return input != kInpRh;
}

void CDlgAmpMenu::ApplyScalingCheck(int row) {
    CSlaveCommand* command = Command();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !IsVisibleRow(row) || FlatChannelOfRow(row) > kMaxFlat) return;
    const int flat = FlatChannelOfRow(row);
    const int function = m_pControls->IsChecked(IDC_AMP_SCALCHECK_0 + row) ? 2 : 1;
    if (IsBoundLoggerReplaying()) {
        const stChannelPos pos = PosOfRow(row);
        s->SetScalingFunction(pos.unit, pos.channel, function);
    } else {
        const int input = CachedInput(row);
        if (m_nUnitType == kUnitCha && input >= 18 && input <= 21) {
            const stScaleSpan* block = s->GetScalingBlock(flat);
            command->PutScalingInteg(flat, block ? block->flag : 0);
        }
        command->PutScalingFunction(flat, function);
        RereadAfterScaling(row);
    }
    RefreshUnitText(row);
}

void CDlgAmpMenu::RereadAfterScaling(int row) {
    CSlaveCommand* command = Command();
    const int flat = FlatChannelOfRow(row);
    CFreeRunPause pause(command);
    LimitPair span;
    stTrigCondition trig;
    command->RefreshScaling(flat);
    command->ResendSpan(flat);
    command->GetSpan(flat, span, 1);
    command->GetTrigChannelCondition(0, flat, trig, 1);
    command->GetTrigChannelCondition(1, flat, trig, 1);
    command->RefreshAlarmChannelCondition(flat);
}

void CDlgAmpMenu::ApplyScalingCheckToAll() {
    if (!Command()) return;
    const int input0 = GetInputChoice(0);
    const int range0 = GetRangeChoice(0);
    const bool checked = m_pControls->IsChecked(IDC_AMP_SCALCHECK_ALL);
    CFreeRunPause pause(Command());
    for (int row = 0; row < m_nVisibleRows; ++row) {
        const int input = GetInputChoice(row);
        if (!AllowsScalingCopy(input) || input != input0 || GetRangeChoice(row) != range0) continue;
        m_pControls->SetChecked(IDC_AMP_SCALCHECK_0 + row, checked);
        ApplyScalingCheck(row);
    }
}

int CDlgAmpMenu::OpenScalingDialog(int row, int all) {
    const int result = OpenSubPage(AmpSubPage::Scaling, row, all);
    if (result == kPageIdOk && !all) RefreshUnitText(row);
    return result == kPageIdOk ? 1 : 0;
}

void CDlgAmpMenu::ApplyScalingToAll() {
    CSlaveCommand* command = Command();
    if (!command) return;
    const int result = OpenScalingDialog(0, 1);
    const int input0 = GetInputChoice(0);
    const int range0 = GetRangeChoice(0);
    stScaleSpan scaling;
    command->GetScaling(FlatChannelOfRow(0), scaling, 0);
    CFreeRunPause pause(command);
    if (result == 0) return;
    for (int row = 0; row < m_nVisibleRows; ++row) {
        if (GetInputChoice(row) != input0 || GetRangeChoice(row) != range0) continue;
        command->PutScaling(FlatChannelOfRow(row), scaling);
        RereadAfterScaling(row);
        RefreshUnitText(row);
    }
}

void CDlgAmpMenu::RefreshOtherButton(int row) {
    const int input = CachedInput(row);
    m_pControls->Enable(IDC_AMP_OTHER_0 + row, input != kInpNc && input != kInpOff && input != kInpTemp);
    ShowRowControl(IDC_AMP_OTHER_0 + row, row);
}

void CDlgAmpMenu::OpenOtherDialog(int row, int all) {
    // A strain channel's bridge settings: the strain unit it may change decides the rows shown again.
    if (m_nUnitType == kUnitDcb && IsVisibleRow(row)) {
        const int input = CachedInput(row);
        if (input != kInpDc && input != kInpResi) {
            int strainUnitChanged = 0;
            if (RunBridgeSettingsPage(View(), Hub(), m_nModule, m_nScrollPos + row, &strainUnitChanged) == 0)
                return;
            FillRangeHeader(IDC_AMP_RANGE_ALL);
            if (strainUnitChanged == 1)
                RefreshRows();
            else
                RefreshRangeRow(row);
            RefreshScalingRow(row);
            RefreshUnitText(row);
            RefreshSensorButton(row);
            return;
        }
    }
    if (OpenSubPage(AmpSubPage::Other, row, all) < 0) return;
    RefreshRows();
}

void CDlgAmpMenu::OnOtherHeader() {
    if (m_nModelId == kModelIstel || m_nModelId == kModelJorvan)
        OpenOtherDialog(0, 1);
    else
        OpenSubPage(AmpSubPage::BridgeBalance, -1, 1);
}

void CDlgAmpMenu::RefreshSensorButton(int row) {
    const int id = kSensorIds[row];
    if (!m_pControls->HasControl(id)) return;
    if (m_nUnitType != kUnitDcb) {
        m_pControls->Show(id, false);
        m_pControls->Show(IDC_AMP_TITLE_SENSOR, false);
        return;
    }
    CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannelOfRow(row);
    m_pControls->Show(IDC_AMP_TITLE_SENSOR, true);
    m_pControls->Enable(id, CachedInput(row) == 16 && s && flat <= kMaxFlat && s->ChannelFlagRef(flat) != 1);
    ShowRowControl(id, row);
}

void CDlgAmpMenu::OpenSensorDialog(int row) {
    if (OpenSubPage(AmpSubPage::Sensor, row, 0) < 0) return;
    RefreshRangeRow(row);
    RefreshScalingRow(row);
    RefreshUnitText(row);
}

int CDlgAmpMenu::OpenSubPage(AmpSubPage kind, int row, int all) {
    // The filter page.
    if (kind == AmpSubPage::Filter) return RunFilterPage(*this, row, all);
    // ---- the strain-bridge pages: the balance of all units (the Other header) and a strain
    // channel's bridge settings (its Other button)
    if (kind == AmpSubPage::BridgeBalance) return RunBridgeBalancePage(View(), Hub()) != 0 ? 1 : -1;
    if (kind == AmpSubPage::Other && m_nUnitType == kUnitDcb && row >= 0) {
        const int input = CachedInput(row);
        if (input != kInpDc && input != kInpResi)
            return RunBridgeSettingsPage(View(), Hub(), m_nModule, m_nScrollPos + row, nullptr) != 0 ? 1 : -1;
    }
    // ---- a strain channel in DC or resistance input: its auto zero with the bridge input button
    if (kind == AmpSubPage::Other && m_nUnitType == kUnitDcb && row >= 0) {
        CDlgOtherDcbResiMenu resi(View(), stChannelPos{m_nModule, m_nScrollPos + row, 0}, nullptr, Hub());
        IPageRunner* resiRunner = GetPageRunner();
        if (!resiRunner) return -1;
        resi.NotifyModalStart();
        resiRunner->RunModal(resi);
        return 1;
    }
    // ---- a charge/voltage amplifier channel's page by its input (caption 1 after an input change)
    if ((kind == AmpSubPage::Other || kind == AmpSubPage::ChargeInput) && m_nUnitType == kUnitCha &&
        row >= 0) {
        auto other = CreateOtherChaMenu(CachedInput(row),
                                        View(),
                                        stChannelPos{m_nModule, m_nScrollPos + row, 0},
                                        kind == AmpSubPage::ChargeInput ? 1 : 0,
                                        Hub());
        IPageRunner* otherRunner = GetPageRunner();
        if (!other || !otherRunner) return -1;
        other->NotifyModalStart();
        otherRunner->RunModal(*other);
        if (kind == AmpSubPage::ChargeInput) {
            RefreshRangeRow(row);
            RefreshScalingRow(row);
            RefreshUnitText(row);
        }
        return 1;
    }
    // ---- the auto zero page (the Istel and Jorvan variants, their burnout check)
    if (kind == AmpSubPage::Other && m_nUnitType != kUnitDcb && m_nUnitType != kUnitCha && row >= 0)
        return RunAutoZeroPage(View(),
                               Hub(),
                               m_nModelId,
                               all,
                               stChannelPos{m_nModule, m_nScrollPos + row, 0},
                               CachedInput(row)) != -1
                   ? 1
                   : -1;
    // The bridge input page after a strain row's input changed to DC, gauge, sensor or resistor;
    // the channel is read again afterwards, whatever the page changed.
    if (kind == AmpSubPage::BridgeInput && row >= 0) {
        if (RunDcbInputPage(View(), Hub(), m_nModule, m_nScrollPos + row) == 0) return -1;
        if (CSlaveCommand* command = Command()) {
            const int flat = FlatChannelOfRow(row);
            int value = 0;
            command->GetScalingFunction(flat, value, 1);
            command->RefreshScaling(flat);
            command->GetAmpRange(flat, value, CachedInput(row), 1);
            command->GetAmpFilter(flat, value, 0, 1);
            LimitPair span;
            command->GetSpan(flat, span, 1);
            stTrigCondition trig;
            command->GetTrigChannelCondition(0, flat, trig, 1);
            command->GetTrigChannelCondition(1, flat, trig, 1);
            stAlarmCondition alarm;
            command->GetAlarmChannelCondition(flat, alarm, 1);
        }
        RefreshRangeRow(row);
        RefreshScalingRow(row);
        RefreshUnitText(row);
        return 1;
    }
    // The calibration page of a strain row (the Sensor button).
    if (kind == AmpSubPage::Sensor && row >= 0)
        return RunCalPage(View(), Hub(), PosOfRow(row), m_nUnitType) == -1 ? -1 : 1;
    // The span and scaling pages of an analog row.
    if (row < 0 || FlatChannelOfRow(row) > kMaxFlat) return -1;
    if (kind == AmpSubPage::Scaling) {
        // Charge channels and strain channels scaled by their TEDS sensor have forms of their own.
        CSettingParam* s = GetUnitSettings();
        const int flat = FlatChannelOfRow(row);
        std::unique_ptr<CDlgScalingMenu> scaling;
        if (m_nUnitType == kUnitCha)
            scaling = std::make_unique<CDlgScalingChaMenu>(m_pView, all, PosOfRow(row), nullptr, Hub());
        else if (m_nUnitType == kUnitDcb && CachedInput(row) == 16 && s && s->ChannelFlagRef(flat) == 1)
            scaling = std::make_unique<CDlgScalingTedsMenu>(m_pView, all, PosOfRow(row), nullptr, Hub());
        else
            scaling = CreateScalingMenu(all, PosOfRow(row), m_nUnitType, m_pView, nullptr, Hub());
        IPageRunner* scalingRunner = GetPageRunner();
        if (!scaling || !scalingRunner) return -1;
        scaling->NotifyModalStart();
        const int result = scalingRunner->RunModal(*scaling);
        if (m_nUnitType != kUnitCha) return result;
        // The integration is written while the page is open, whatever button closes it.
        if (CSlaveCommand* command = Command()) {
            LimitPair span;
            command->GetSpan(flat, span, 1);
            stTrigCondition trig;
            command->GetTrigChannelCondition(0, flat, trig, 1);
            command->GetTrigChannelCondition(1, flat, trig, 1);
            command->RefreshAlarmChannelCondition(flat);
        }
        RefreshScalingRow(row);
        RefreshUnitText(row);
        return kPageIdOk;
    }
    if (kind != AmpSubPage::Span) return -1;
    int32_t span[2] = {0, 0};
    auto page =
        CreateSpanMenu(all, FlatChannelOfRow(row), m_nUnitType, span, m_nModelId, m_pView, nullptr, Hub());
    IPageRunner* runner = GetPageRunner();
    if (!page || !runner) return -1;
    page->NotifyModalStart();
    return runner->RunModal(*page);
}

void CDlgAmpMenu::OnCommand(int id) {
    CSelectionHold hold(*this);
    if (id == kPageIdOk)
        OnOK();
    else
        RunColumnCommand(id);
}

// ---------------------------------------------------------------- variants

CDlgAmpMenuArvex::CDlgAmpMenuArvex(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub)
    : CDlgAmpMenu(view, module, controls, hub) {}

void CDlgAmpMenuArvex::ComputeVisibleRows() {
    m_nVisibleRows = std::clamp(m_nChannels, 0, kRows);
}

void CDlgAmpMenuArvex::RefreshSensorButton(int row) {
    if (!m_pControls->HasControl(kSensorIds[row])) return;
    m_pControls->Show(kSensorIds[row], false);
    m_pControls->Show(IDC_AMP_TITLE_SENSOR, false);
}

CDlgAmpMenuHovra::CDlgAmpMenuHovra(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub)
    : CDlgAmpMenuArvex(view, module, controls, hub) {}

void CDlgAmpMenuHovra::LoadModuleInfo() {
    CDlgAmpMenu::LoadModuleInfo();
    CSettingParam* s = GetUnitSettings();
    if (m_nModule != 0 || !s || !s->GetRecord()) return;
    m_nChannels = s->GetRecord()->channelCount;
    ComputeVisibleRows();
}

void CDlgAmpMenuHovra::RefreshScalingRow(int row) {
    CDlgAmpMenu::RefreshScalingRow(row);
    const int input = CachedInput(row);
    const bool enabled = input != kInpNc && input != kInpOff && input != kInpTemp && input != kInpRh;
    m_pControls->Enable(IDC_AMP_SCALCHECK_0 + row, enabled);
    m_pControls->Enable(IDC_AMP_SCALING_0 + row, enabled);
    ApplyEnableRule(IDC_AMP_SCALCHECK_0 + row);
}

CDlgAmpMenuKelmarPlus::CDlgAmpMenuKelmarPlus(IPageHost* view, int module, IDialogControls* controls,
                                             CDataEx* hub, int templateId)
    : CDlgAmpMenu(view, module, controls, hub, templateId) {
    m_bKelmarPlus = true;
}

CDlgAmpMenuIstel::CDlgAmpMenuIstel(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub)
    : CDlgAmpMenu(view, module, controls, hub, IDD_AMP_MENU_ISTEL) {}

void CDlgAmpMenuIstel::RefreshOtherButton(int row) {
    const int input = CachedInput(row);
    m_pControls->Enable(IDC_AMP_OTHER_0 + row, input != kInpNc && input != kInpOff);
    ShowRowControl(IDC_AMP_OTHER_0 + row, row);
}

void CDlgAmpMenuIstel::RefreshSensorButton(int row) {
    if (m_pControls->HasControl(kSensorIds[row])) m_pControls->Show(kSensorIds[row], false);
}

// ---------------------------------------------------------------- factory

int AmpPageTemplateFor(int modelId, int version, int unitType) {
    if (modelId == kModelIstel || modelId == kModelJorvan) return IDD_AMP_MENU_ISTEL;
    if (modelId == kModelKelmar && version >= 170 && unitType == kUnitDcb) return IDD_AMP_MENU_BRIDGE;
    return IDD_AMP_MENU;
}

std::unique_ptr<CDlgAmpMenu> CreateAmpPage(int modelId, IPageHost* view, int module,
                                           IDialogControls* controls, CDataEx* hub) {
    CSlaveTable* session = view ? view->GetSlaveTable(-1) : nullptr;
    CSettingParam* s = session ? session->GetSettingParam() : nullptr;
    if (!s || !s->GetRecord()) return nullptr;
    const int version = s->GetMainVersionNumber();
    const int unitType = GetUnitSetting(*s->GetRecord(), module).type;
    switch (modelId) {
        case kModelArvex:
        case kModelDulvo:
            return std::make_unique<CDlgAmpMenuArvex>(view, module, controls, hub);
        case kModelHovra:
            return std::make_unique<CDlgAmpMenuHovra>(view, module, controls, hub);
        case kModelIstel:
            return std::make_unique<CDlgAmpMenuIstel>(view, module, controls, hub);
        case kModelJorvan:
            return std::make_unique<CDlgAmpMenuJorvan>(view, module, controls, hub);
        default:
            break;
    }
    if (modelId == kModelKelmar && version >= 170)
        return std::make_unique<CDlgAmpMenuKelmarPlus>(
            view, module, controls, hub, AmpPageTemplateFor(modelId, version, unitType));
    return std::make_unique<CDlgAmpMenu>(view, module, controls, hub);
}

}  // namespace kx
