#include "pages/AlarmLevelPage.h"

#include <algorithm>
#include <vector>

#include "commands/SlaveCommand.h"
#include "core/values/Value.h"
#include "pages/AmpChoiceTables.h"
#include "pages/TrigLevelPage.h"
#include "pages/ids/BridgePageIds.h"
#include "pages/ids/LevelRowIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using ALK = PageControlKind;

constexpr int kLevelOutputIds[] = {1360, 1421, 1422, 1423, 1424, 1425, 1426, 1427, 1428, 1429};
constexpr int kLevelColour0 = 1311, kLevelAnnotation0 = 1075, kLevelFunction0 = 1487, kLevelUpper0 = 1467,
              kLevelUnit0 = 1123, kLevelSetting0 = 1477;

constexpr stControlText kLevelTexts[] = {{kPageIdChannelHead, 260},
                                         {IDC_ALEVEL_TITLE_ANNOTATION, 261},
                                         {IDC_ALEVEL_TITLE_INPUT, 272},
                                         {IDC_ALEVEL_TITLE_OUTPUT, 278},
                                         {IDC_ALEVEL_TITLE_UPPER, 275},
                                         {IDC_ALEVEL_TITLE_LOWER, 276},
                                         {IDC_ALEVEL_TITLE_UNIT, 267},
                                         {IDC_ALEVEL_TITLE_SETTING, 277},
                                         {0, 0}};

constexpr int kLevelAnalogFunctions[] = {1, 2, 3, 4, 5};
constexpr int kLevelLogicFunctions[] = {1, 2, 3};
constexpr int kLevelTempInputs[] = {9, 27, 28};

std::vector<stPageControl> MakeAlarmLevelControls() {
    std::vector<stPageControl> c;
    for (int id : {1509, 1511, 1516, 1535, 1537, 1523, 1540, 1590}) c.push_back({id, ALK::Static, 9});
    for (int n = 0; n < CDlgAlarmLevelMenu::kRows; ++n) {
        c.push_back({kLevelLabelIds[n], ALK::Static, 9});
        c.push_back({kLevelColour0 + n, ALK::Button, 9});
        c.push_back({kLevelAnnotation0 + n, ALK::Edit, 9});
        c.push_back({kLevelFunction0 + n, ALK::ComboBox, 9});
        c.push_back({kLevelUpper0 + n, ALK::Edit, 9});
        c.push_back({kLevelLowerIds[n], ALK::Edit, 9});
        c.push_back({kLevelUnit0 + n, ALK::Edit, 9});
        c.push_back({kLevelSetting0 + n, ALK::Button, 9});
        c.push_back({kLevelOutputIds[n], ALK::ComboBox, 9});
    }
    c.push_back({IDC_ALEVEL_SCROLL, ALK::ScrollBar, 9});
    return c;
}

int LevelRowOfId(const int* ids, int id) {
    for (int n = 0; n < CDlgAlarmLevelMenu::kRows; ++n)
        if (ids[n] == id) return n;
    return -1;
}

// The alarm outputs a model offers, each with the unit family it needs (-1: none).
std::vector<int> LevelOutputCodes(int model, const CSettingParam& s) {
    auto family = [](int code) { return code <= 10 ? 0 : code - 9; };  // KX, WL1..WL5, RT1..RT5
    std::vector<int> wanted;
    bool conditional = true;
    switch (model) {
        case kModelKelmar:
            for (int c = 1; c <= 10; ++c) wanted.push_back(c);
            conditional = false;
            break;
        case kModelBortz:
            wanted = {1, 2, 3, 4, 11};
            break;
        case kModelCimra:
        case kModelFenzu:
        case kModelLumsar:
            wanted = {1, 2, 3, 4};
            break;
        case kModelErmak:
            wanted = {1, 2, 3, 4};
            for (int c = 11; c <= 20; ++c) wanted.push_back(c);
            break;
        case kModelArvex:
        case kModelDulvo:
        case kModelHovra:
        case kModelIstel:
        case kModelJorvan:
            wanted = {1, 2, 3, 4};
            conditional = false;
            break;
        default:
            return {};
    }
    std::vector<int> codes;
    for (int c : wanted)
        if (!conditional || s.HasUnitOfFamily(family(c))) codes.push_back(c);
    return codes;
}

}  // namespace

const PageTemplate& AlarmLevelPageTemplate() {
    static const std::vector<stPageControl> controls = MakeAlarmLevelControls();
    static const PageTemplate page{IDD_ALARM_LEVEL_MENU, controls.data(), static_cast<int>(controls.size())};
    return page;
}

CDlgAlarmLevelMenu::CDlgAlarmLevelMenu(IPageHost* view, int unit, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_ALARM_LEVEL_MENU, view, controls, hub), m_nUnit(unit), m_items(*this) {
    m_bShown = 1;  // a tab of the module window: no modal-state message
}

int CDlgAlarmLevelMenu::OnInitDialog() {
    BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(224));
    SetControlTexts(kLevelTexts);
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s || !s->GetRecord() || m_nUnit < 0) return 1;
    const stUnitSetting& u = GetUnitSetting(*s->GetRecord(), m_nUnit);
    m_nUnitType = u.type;
    m_nLpKind = u.lpKind;
    m_nUnitChannels = m_nModelId == kModelHovra && m_nUnit == 0 ? m_nChannelCount : u.channelCount;
    if (m_nUnitType == kUnitLp)
        m_kind = m_nLpKind == kLpOff ? Kind::Off : m_nLpKind == kLpLogic ? Kind::Logic : Kind::Pulse;
    m_nFirstNumber = m_kind == Kind::Logic   ? u.firstLogic
                     : m_kind == Kind::Pulse ? u.firstPulse
                                             : u.firstChannel;
    m_nEndNumber = m_nFirstNumber + m_nUnitChannels;
    const int rows = m_nModelId == kModelKelmar ? AmpChannelsPerUnitType(m_nUnitType) : m_nUnitChannels;
    m_nVisibleRows = m_kind == Kind::Off ? 0 : std::clamp(rows, 0, kRows);
    const bool levels = m_kind == Kind::Analog || m_kind == Kind::Pulse;
    for (int id : {1509, 1511, 1516, 1590}) m_pControls->Show(id, m_kind != Kind::Off);
    for (int id : {1535, 1537, 1523, 1540}) m_pControls->Show(id, levels);
    m_nScrollMax = std::max(m_nUnitChannels - kRows, 0);
    m_nScrollPos = 0;
    m_pControls->Enable(IDC_ALEVEL_SCROLL, m_nScrollMax > 0);
    RefreshRows();
    return 1;
}

void CDlgAlarmLevelMenu::EnableLevelRowControl(int row, int controlId) {
    CSettingParam* s = GetUnitSettings();
    if (!s) return;
    const int number = NumberOfRow(row);
    int value = 0;
    if (m_nUnitType == kUnitLp) {
        if (m_nLpKind != 3) return;
        value = s->GetPulseFunction(number);
    } else {
        value = s->ToUnitChannel(number).unit >= 0 ? s->GetInputType(number) : 0;
    }
    m_pControls->Enable(controlId, value > 1);
}

int CDlgAlarmLevelMenu::ShowLevelRowLabel(int row) {
    CSettingParam* s = GetUnitSettings();
    m_pControls->Show(kLevelLabelIds[row], row < m_nVisibleRows);
    if (s) {
        const int channel = m_nScrollPos + row;
        m_pControls->SetText(kLevelLabelIds[row],
                             m_nUnitType == kUnitLp
                                 ? std::to_wstring(m_nUnit + 1) + L"-" + std::to_wstring(channel + 1)
                                 : s->GetUnitChannelLabelAt({m_nUnit, channel, 0}));
    }
    return 1;
}

bool CDlgAlarmLevelMenu::ReadCondition(int row, stAlarmCondition& c, int read) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return false;
    const int number = NumberOfRow(row);
    if (m_kind == Kind::Logic) return command->GetAlarmLogicCondition(number, c, read) != 0;
    if (m_kind == Kind::Pulse) return command->GetAlarmPulseCondition(number, c, read) != 0;
    return command->GetAlarmChannelCondition(number, c, read) != 0;
}

void CDlgAlarmLevelMenu::RefreshRows() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return;
    CFreeRunPause pause(command);
    for (int n = 0; n < kRows; ++n) {
        const bool visible = n < m_nVisibleRows;
        const int number = NumberOfRow(n);
        ShowLevelRowLabel(n);
        // Colour.
        stRgb rgb;
        if (m_kind == Kind::Analog)
            command->GetChannelColor(number, rgb, 0);
        else if (m_kind != Kind::Off)
            command->GetLogicPulseColor(number, rgb, m_kind == Kind::Logic ? 1 : 0, 0);
        m_colour[n] = static_cast<uint32_t>(rgb.red) | static_cast<uint32_t>(rgb.green) << 8 |
                      static_cast<uint32_t>(rgb.blue) << 16;
        m_pControls->Enable(kLevelColour0 + n, IsEditable());
        m_pControls->Show(kLevelColour0 + n, visible);
        // Annotation.
        if (m_nUnitType == kUnitLp) {
            m_pControls->Show(kLevelAnnotation0 + n, false);
            m_pControls->Show(IDC_ALEVEL_TITLE_ANNOTATION, false);
        } else {
            m_pControls->Show(kLevelAnnotation0 + n, visible);
            if (visible) RefreshAnnotationControl(*command, kLevelAnnotation0 + n, number);
            ApplyEnableRule(kLevelAnnotation0 + n);
        }
        // Lists.
        for (int id : {kLevelOutputIds[n], kLevelFunction0 + n}) {
            EnableLevelRowControl(n, id);
            ApplyEnableRule(id);
            m_pControls->Show(id, visible);
        }
        if (visible) FillLists(n);
        FillLevels(n);
        FillUnit(n);
        // Setting.
        const int setting = kLevelSetting0 + n;
        if (m_kind == Kind::Logic || m_kind == Kind::Off) {
            m_pControls->Show(setting, false);
            continue;
        }
        EnableLevelRowControl(n, setting);
        stAlarmCondition c;
        if (visible && ReadCondition(n, c, 0) && c.mode == 1) m_pControls->Enable(setting, false);
        ApplyEnableRule(setting);
        m_pControls->Show(setting, visible);
    }
}

void CDlgAlarmLevelMenu::FillLists(int row) {
    CSettingParam* s = GetUnitSettings();
    stAlarmCondition c;
    ReadCondition(row, c, 0);
    const int function = kLevelFunction0 + row;
    m_items.Clear(function);
    if (m_kind == Kind::Logic)
        m_items.AddCodes(function, TriggerModeTable, CodeList{kLevelLogicFunctions, 3});
    else
        m_items.AddCodes(function, TriggerModeTable, CodeList{kLevelAnalogFunctions, 5});
    m_items.SelectCode(function, c.mode);
    const int output = kLevelOutputIds[row];
    m_items.Clear(output);
    const std::vector<int> codes = s ? LevelOutputCodes(m_nModelId, *s) : std::vector<int>();
    if (codes.empty()) {
        m_pControls->Enable(output, false);
        return;
    }
    m_items.AddCodes(output, AlarmTargetTable, CodeList{codes.data(), static_cast<int>(codes.size())});
    m_items.SelectCode(output, c.output);
}

void CDlgAlarmLevelMenu::FillLevels(int row) {
    const int upper = kLevelUpper0 + row, lower = kLevelLowerIds[row];
    if (m_kind == Kind::Logic || m_kind == Kind::Off) {
        m_pControls->Show(upper, false);
        m_pControls->Show(lower, false);
        return;
    }
    ApplyEnableRule(upper);
    ApplyEnableRule(lower);
    const bool visible = row < m_nVisibleRows;
    m_pControls->Show(upper, visible);
    m_pControls->Show(lower, visible);
    if (!visible) return;
    CSettingParam* s = GetUnitSettings();
    stAlarmCondition c;
    ReadCondition(row, c, 0);
    const int number = NumberOfRow(row);
    const bool temp =
        m_kind == Kind::Analog && s &&
        std::find(std::begin(kLevelTempInputs), std::end(kLevelTempInputs), s->GetInputType(number)) !=
            std::end(kLevelTempInputs);
    const int level = temp ? c.level4 : c.level1;
    const int high = temp ? c.level5 : c.level2;
    const int low = temp ? c.level6 : c.level3;
    auto text = [&](int raw) {
        std::wstring t;
        stValue value(s);
        if (m_kind == Kind::Pulse)
            value.FormatCountText(number, raw, t, 1, 1, 1);
        else
            value.FormatChannelValue(number, raw, t, 1, 0);
        return t;
    };
    std::wstring up, down;
    if (c.mode == 2) up = text(level);
    if (c.mode == 3) down = text(level);
    if (c.mode == 4 || c.mode == 5) {
        up = text(high);
        down = text(low);
    }
    m_pControls->SetText(upper, up);
    m_pControls->SetText(lower, down);
}

void CDlgAlarmLevelMenu::FillUnit(int row) {
    const int id = kLevelUnit0 + row;
    if (m_kind == Kind::Logic || m_kind == Kind::Off) {
        m_pControls->Show(id, false);
        return;
    }
    ApplyEnableRule(id);
    const bool visible = row < m_nVisibleRows;
    m_pControls->Show(id, visible);
    CSettingParam* s = GetUnitSettings();
    if (!visible || !s) return;
    std::wstring unit;
    stValue value(s);
    if (m_kind == Kind::Pulse)
        value.GetPulseUnitText(NumberOfRow(row), unit);
    else
        value.GetInputUnitText(NumberOfRow(row), unit);
    m_pControls->SetText(id, unit);
}

void CDlgAlarmLevelMenu::OnFunctionChange(int row) {
    CSlaveCommand* command = GetUnitCommand();
    if (row >= m_nVisibleRows || !command) return;
    const int code = m_items.SelectedCode(kLevelFunction0 + row);
    if (code < 1) return;
    stAlarmCondition c;
    if (!ReadCondition(row, c, 1)) return;
    c.mode = code;
    const int number = NumberOfRow(row);
    if (m_kind == Kind::Logic)
        command->PutAlarmLogicCondition(number, c);
    else if (m_kind == Kind::Pulse)
        command->PutAlarmPulseCondition(number, c);
    else
        command->PutAlarmChannelCondition(number, c);
    FillLevels(row);
}

void CDlgAlarmLevelMenu::OnOutputChange(int row) {
    CSlaveCommand* command = GetUnitCommand();
    if (row >= m_nVisibleRows || !command) return;
    const int code = m_items.SelectedCode(kLevelOutputIds[row]);
    if (code < 1) return;
    const int number = NumberOfRow(row);
    if (m_kind == Kind::Logic)
        command->PutAlarmLogicOutput(number, code);
    else if (m_kind == Kind::Pulse)
        command->PutAlarmPulseOutput(number, code);
    else
        command->PutAlarmChannelOutput(number, code);
}

void CDlgAlarmLevelMenu::OnLevelSetting(int row) {
    if (row < 0 || row >= m_nVisibleRows) return;
    if (m_editLevels) {
        if (m_editLevels(NumberOfRow(row))) FillLevels(row);
        return;
    }
    // ---- the level entry dialog in alarm mode
    IPageRunner* runner = GetPageRunner();
    if (!runner) return;
    CDlgTrigLevelSetMenu dialog(View(), m_nUnitType, 2, NumberOfRow(row), nullptr, Hub());
    dialog.NotifyModalStart();
    if (runner->RunModal(dialog) == kPageIdOk) FillLevels(row);
}

void CDlgAlarmLevelMenu::OnVScroll(int code, int thumb) {
    int position = m_nScrollPos;
    if (!ScrolledRowPosition(code, thumb, position)) return;
    m_nScrollPos = std::clamp(position, 0, m_nScrollMax);
    RefreshRows();
}

void CDlgAlarmLevelMenu::OnCommand(int id) {
    if (id == kPageIdOk) {
        OnOK();
        return;
    }
    if (id >= kLevelFunction0 && id < kLevelFunction0 + kRows)
        OnFunctionChange(id - kLevelFunction0);
    else if (id >= kLevelSetting0 && id < kLevelSetting0 + kRows)
        OnLevelSetting(id - kLevelSetting0);
    else if (LevelRowOfId(kLevelOutputIds, id) >= 0)
        OnOutputChange(LevelRowOfId(kLevelOutputIds, id));
}

}  // namespace kx
