/*
 * Shows a channel's zero-point offset and lets the user execute or reset auto zero; variants for
 * two models take a typed offset or run a burnout check instead. RunAutoZeroPage picks the variant
 * from the model and input type and runs it modally. Each variant's OnInitDialog starts with
 * Prepare, which binds the unit and works out m_nFlat, the channel number the later commands send;
 * a negative value stands for no single channel. After a command the offset is read back into
 * m_zeroPoint and shown from there, so the page follows the logger's answer, not the request.
 */
#include "pages/AutoZeroPage.h"

#include <cstdio>
#include <memory>

#include "commands/SlaveCommand.h"
#include "core/records/FunctionParam.h"
#include "core/values/NumberText.h"
#include "pages/ids/BridgePageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using ZK = PageControlKind;

const stPageControl kZeroControls[] = {
    {kPageIdUnitHead, ZK::Static, 259},
    {IDC_AZERO_UNIT, ZK::Edit, 9},
    {kPageIdChannelHead, ZK::Static, 260},
    {IDC_AZERO_CHANNEL, ZK::Edit, 9},
    {IDC_AZERO_INPUT_LABEL, ZK::Static, 9},
    {IDC_AZERO_INPUT, ZK::Edit, 9},
    {IDC_AZERO_EXECUTE_LABEL, ZK::Static, 285},
    {IDC_AZERO_EXECUTE, ZK::Button, 9},
    {IDC_AZERO_RESET_LABEL, ZK::Static, 286},
    {IDC_AZERO_RESET, ZK::Button, 9},
    {IDC_AZERO_VALUE_LABEL, ZK::Static, 288},
    {IDC_AZERO_OFFSET, ZK::Edit, 9},
    {IDC_AZERO_LIMITS, ZK::Static, 9},
    {IDC_AZERO_OFFSET_SHOWN, ZK::Edit, 9},
    {IDC_AZERO_RANGE, ZK::ComboBox, 9},
    {IDC_AZERO_RANGE_LABEL, ZK::Static, 9},
    {IDC_AZERO_MESSAGE, ZK::Static, 9},
    {IDC_AZERO_SENSITIVITY_LIMITS, ZK::Static, 9},
    {IDC_AZERO_AUX1_LABEL, ZK::Static, 9},
    {IDC_AZERO_VOLTAGE, ZK::Edit, 9},
    {IDC_AZERO_VOLTAGE_LIMITS, ZK::Edit, 9},
    {IDC_AZERO_AUX3_LABEL, ZK::Static, 9},
    {IDC_AZERO_FACTOR, ZK::Edit, 9},
    {IDC_AZERO_FACTOR_LIMITS, ZK::Edit, 9},
    {IDC_AZERO_CURRENT, ZK::ComboBox, 9},
    {IDC_AZERO_AUX2_LABEL, ZK::Static, 9},
    {IDC_AZERO_SENSOR, ZK::Button, 9},
    {kPageIdOk, ZK::Button, 583},
};

// Pairs of control id and language text id; the {0, 0} row closes the list and must stay last.
constexpr stControlText kZeroTexts[] = {{kPageIdChannelHead, 260},
                                        {kPageIdUnitHead, 259},
                                        {IDC_AZERO_EXECUTE_LABEL, 285},
                                        {IDC_AZERO_RESET_LABEL, 286},
                                        {IDC_AZERO_VALUE_LABEL, 288},
                                        {kPageIdOk, 583},
                                        {0, 0}};
// The same controls as kZeroTexts, with other texts for the execute, reset and value labels;
// OnInitDialog of the Istel page chooses between the two lists by input type.
constexpr stControlText kZeroRmsTexts[] = {{kPageIdChannelHead, 260},
                                           {kPageIdUnitHead, 259},
                                           {IDC_AZERO_EXECUTE_LABEL, 1804},
                                           {IDC_AZERO_RESET_LABEL, 1805},
                                           {IDC_AZERO_VALUE_LABEL, 1806},
                                           {kPageIdOk, 583},
                                           {0, 0}};
constexpr stControlText kBurnoutTexts[] = {{kPageIdChannelHead, 260},
                                           {kPageIdUnitHead, 259},
                                           {IDC_AZERO_EXECUTE_LABEL, 1807},
                                           {kPageIdOk, 583},
                                           {0, 0}};

// Input code that selects the RMS texts, shows the limits text and unlocks the typed offset.
constexpr int kZeroRmsInput = 4;
// Input code for which RunAutoZeroPage opens the burnout check instead of an auto zero page.
constexpr int kZeroTempInput = 9;

// A language text with one "%s" filled.
std::wstring ZeroFillText(const std::wstring& format, const std::wstring& value) {
    // Only the first "%s" is replaced: "a %s b" with "CH1" gives "a CH1 b". A text without the
    // mark gets the value appended after a space, so the value is shown even then.
    const size_t at = format.find(L"%s");
    return at == std::wstring::npos ? format + L" " + value
                                    : format.substr(0, at) + value + format.substr(at + 2);
}

}  // namespace

// Built on the first call and kept for the life of the program, so callers may hold the reference
// or its address, as Template() does.
const PageTemplate& AutoZeroPageTemplate() {
    static const PageTemplate page{IDD_AUTO_ZERO_MENU,
                                   kZeroControls,
                                   static_cast<int>(sizeof(kZeroControls) / sizeof(kZeroControls[0]))};
    return page;
}

CDlgAutoZeroMenu::CDlgAutoZeroMenu(IPageHost* view, int allChannels, const stChannelPos& pos,
                                   IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_AUTO_ZERO_MENU, view, controls, hub), m_pos(pos), m_bAllChannels(allChannels) {}

// For derived pages with a template of their own; apart from the template id it sets up the same
// state as the public constructor.
CDlgAutoZeroMenu::CDlgAutoZeroMenu(int templateId, IPageHost* view, int allChannels, const stChannelPos& pos,
                                   IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(templateId, view, controls, hub), m_pos(pos), m_bAllChannels(allChannels) {}

// Common start of the pages. A nonzero watch goes through InitPage, zero only binds the selected
// unit; either must come before the command and settings are asked for. The caption is set before
// the checks, so a page without a logger still has its title. On false the caller must stop, as
// m_nFlat has not been worked out.
bool CDlgAutoZeroMenu::Prepare(int watch) {
    if (watch)
        InitPage(1);
    else
        BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(228, L"AUTO ZERO"));
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s || !s->GetRecord()) return false;
    HideUnusedControls();
    // A position of unit -1, channel -1 and family 0 names no channel and becomes -1, which the
    // later methods test for; any other position is converted to the flat number.
    m_nFlat = m_pos.unit == -1 && m_pos.channel == -1 && m_pos.family == 0
                  ? -1
                  : s->ToFlatChannel(m_pos.unit, m_pos.channel);
    return true;
}

// Returns 1 on each path, also when Prepare fails, so the page opens without values instead of
// failing.
int CDlgAutoZeroMenu::OnInitDialog() {
    if (!Prepare(1)) return 1;
    SetControlTexts(kZeroTexts);
    ShowChannelHeader();
    // With all channels chosen there is no single zero point to read, so the fields are disabled
    // and the read is left out.
    if (m_bAllChannels) {
        DisableForAllChannels();
        return 1;
    }
    ReadAutoZeroPoint();
    ShowOffsetValue();
    return 1;
}

void CDlgAutoZeroMenu::HideUnusedControls() {
    for (int id : kAutoZeroInputFields) m_pControls->Show(id, false);
}

// Fills the unit, channel and input fields. A negative unit looks up type 0, and without a flat
// channel the input field is left empty.
void CDlgAutoZeroMenu::ShowChannelHeader() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    const int type = m_pos.unit >= 0 ? GetUnitSetting(*s->GetRecord(), m_pos.unit).type : 0;
    m_pControls->SetText(IDC_AZERO_UNIT, AsciiToPageText(FindTableRowById(type, UnitTypeTable).token));
    m_pControls->SetText(IDC_AZERO_CHANNEL,
                         m_bAllChannels ? std::wstring(L"All") : s->GetUnitChannelLabelAt(m_pos));
    const VocabularyRow& input =
        FindTableRowById(m_nFlat >= 0 ? s->GetInputType(m_nFlat) : 0, InputTypeTable);
    m_pControls->SetText(IDC_AZERO_INPUT, m_nFlat >= 0 ? GetRowText(input) : std::wstring());
}

void CDlgAutoZeroMenu::DisableForAllChannels() {
    for (int id : {1626, IDC_AZERO_EXECUTE, 1627, IDC_AZERO_RESET, 1628, IDC_AZERO_OFFSET, IDC_AZERO_LIMITS})
        m_pControls->Enable(id, false);
}

// Takes the new text only when the logger answered; on failure m_zeroPoint keeps its earlier
// value, which is empty on a page just opened.
void CDlgAutoZeroMenu::ReadAutoZeroPoint() {
    CSlaveCommand* command = GetUnitCommand();
    std::wstring text;
    if (command && m_nFlat >= 0 && command->GetAmpAutoZeroPoint(m_nFlat, text)) m_zeroPoint = text;
}

// Shows m_zeroPoint without asking the logger, so ReadAutoZeroPoint has to run first. The decimal
// comma is applied to a copy; the member keeps the text as it was read.
void CDlgAutoZeroMenu::ShowOffsetValue() {
    std::wstring text = m_zeroPoint;
    ApplyDecimalComma(text);
    m_pControls->SetText(IDC_AZERO_OFFSET, text);
    m_pControls->Show(IDC_AZERO_OFFSET_SHOWN, false);
    m_pControls->Show(IDC_AZERO_LIMITS, false);
    ApplyEnableRule(IDC_AZERO_EXECUTE);
    ApplyEnableRule(IDC_AZERO_RESET);
}

// The offset is read back after the command because the logger works out the new zero point
// itself; without the read the page would go on showing the old one.
void CDlgAutoZeroMenu::OnExecuteAutoZero() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || m_nFlat < 0) return;
    command->ExecAmpAutoZeroSet(m_nFlat);
    ReadAutoZeroPoint();
    ShowOffsetValue();
}

void CDlgAutoZeroMenu::OnResetAutoZero() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || m_nFlat < 0) return;
    command->ExecAmpAutoZeroReset(m_nFlat);
    ReadAutoZeroPoint();
    ShowOffsetValue();
}

// Execute and reset are ignored when the page stands for all channels, in addition to their
// buttons being disabled. WriteOffsetValue does nothing in the base class, so an offset event
// matters only where a subclass overrides it.
void CDlgAutoZeroMenu::OnCommand(int id) {
    if (id == kPageIdOk)
        OnOK();
    else if (id == IDC_AZERO_EXECUTE && !m_bAllChannels)
        OnExecuteAutoZero();
    else if (id == IDC_AZERO_RESET && !m_bAllChannels)
        OnResetAutoZero();
    else if (id == IDC_AZERO_OFFSET)
        WriteOffsetValue();
    else if (id == IDC_AZERO_RANGE)
        OnRangeSelChange();
}

// The range list of the secondary channel pages: its choice is taken when they close.
void CDlgAutoZeroMenu::OnRangeSelChange() {
    (void)m_pControls->GetComboSelection(IDC_AZERO_RANGE);
}

// ---------------------------------------------------------------- Istel and Jorvan

int CDlgAutoZeroMenuIstel::OnInitDialog() {
    // Prepare(0) binds the unit without the InitPage call that the base page makes.
    if (!Prepare(0)) return 1;
    CSettingParam* s = GetUnitSettings();
    // Must be set before the texts and the offset are shown, since both depend on whether the
    // input is RMS.
    m_nInputType = m_nFlat >= 0 ? s->GetInputType(m_nFlat) : 0;
    SetControlTexts(m_nInputType == kZeroRmsInput ? kZeroRmsTexts : kZeroTexts);
    ShowChannelHeader();
    if (m_bAllChannels) {
        DisableForAllChannels();
        return 1;
    }
    ReadAutoZeroPoint();
    ShowOffsetValue();
    ShowRangeLimitText();
    return 1;
}

void CDlgAutoZeroMenuIstel::ShowOffsetValue() {
    std::wstring text = m_zeroPoint;
    ApplyDecimalComma(text);
    m_pControls->Show(IDC_AZERO_LIMITS, m_nInputType == kZeroRmsInput);
    m_pControls->SetText(IDC_AZERO_OFFSET, text);
    m_pControls->Show(IDC_AZERO_OFFSET_SHOWN, false);
    // Only an RMS input takes a typed offset.
    m_pControls->Enable(IDC_AZERO_OFFSET, m_nInputType == kZeroRmsInput);
    // The enable rules come last, after the input type has set the offset field's own state.
    for (int id : {IDC_AZERO_EXECUTE, IDC_AZERO_RESET, IDC_AZERO_OFFSET}) ApplyEnableRule(id);
}

// Sends the typed offset for the channel. Nothing is sent without a logger, without a flat channel
// or for an input other than RMS, the same condition that enables the field in ShowOffsetValue.
void CDlgAutoZeroMenuIstel::WriteOffsetValue() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || m_nFlat < 0 || m_nInputType != kZeroRmsInput) return;
    stFunctionParam inp;
    stFunctionParam out;
    inp.form = 2;
    inp.channel = m_nFlat;
    // The call carries the channel in both forms, the flat number and the unit and channel
    // position.
    inp.pos = s->ToUnitChannel(m_nFlat);
    inp.str2 = m_pControls->GetText(IDC_AZERO_OFFSET);
    command->FunctionCall(kCmdAmpChxAzeroMan, &inp, &out, 0);
}

// Builds the limits text from the range's own name: a range shown as "1 V" gives "(-1 V to +1 V)".
// It is written for other inputs as well, but ShowOffsetValue leaves the field visible only for
// RMS.
void CDlgAutoZeroMenuIstel::ShowRangeLimitText() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || m_nFlat < 0) return;
    int range = 0;
    command->GetAmpRange(m_nFlat, range, m_nInputType, 0);
    const std::wstring text = GetRowText(FindTableRowById(range, RangeTable));
    m_pControls->SetText(IDC_AZERO_LIMITS, L"(-" + text + L" to +" + text + L")");
}

// ---------------------------------------------------------------- burnout check

int CDlgTempMenuIstel::OnInitDialog() {
    if (!Prepare(0)) return 1;
    SetControlTexts(kBurnoutTexts);
    ShowChannelHeader();
    for (int id : {IDC_AZERO_EXECUTE, IDC_AZERO_RESET, IDC_AZERO_OFFSET}) ApplyEnableRule(id);
    return 1;
}

// Replaces the base list: the reset, offset, limits, range and input fields all go, which leaves
// the page with the execute button as its one action.
void CDlgTempMenuIstel::HideUnusedControls() {
    for (int id : {1627,
                   IDC_AZERO_RESET,
                   1628,
                   IDC_AZERO_OFFSET,
                   IDC_AZERO_LIMITS,
                   IDC_AZERO_RANGE,
                   IDC_AZERO_RANGE_LABEL,
                   IDC_AZERO_MESSAGE,
                   IDC_AZERO_SENSITIVITY_LIMITS,
                   IDC_AZERO_INPUT,
                   IDC_AZERO_INPUT_LABEL})
        m_pControls->Show(id, false);
}

// Asks for the burnout state and reports it in a message box; nothing on the page itself changes.
void CDlgTempMenuIstel::OnBurnoutCheck() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return;
    if (m_bAllChannels) {
        int answer = 0;
        command->GetBurnoutAll(answer);
        std::wstring list;
        // The answer has one bit per channel, lowest bit first: 5 has bits 0 and 2 set and lists
        // "CH1 CH3 ". With no bit set the list is empty and the plain text 1810 is shown.
        for (int bit = 0; bit < 8; ++bit)
            if (answer >> bit & 1) list += L"CH" + std::to_wstring(bit + 1) + L" ";
        ShowMessageBox(list.empty() ? GetTextById(1810) : ZeroFillText(GetTextById(1809), list));
        return;
    }
    int answer = 0;
    command->GetAmpBurnout(m_nFlat, answer, 1);
    // An answer of 2 selects text 1811, other answers 1812. Flat numbers count from 0 and the
    // labels from 1, so flat 2 is named CH3.
    ShowMessageBox(
        ZeroFillText(GetTextById(answer == 2 ? 1811 : 1812), L"CH" + std::to_wstring(m_nFlat + 1)));
}

void CDlgTempMenuIstel::OnCommand(int id) {
    if (id == IDC_AZERO_EXECUTE)
        OnBurnoutCheck();
    else if (id == kPageIdOk)
        OnOK();
}

// The input type matters only for Istel and Jorvan; other models get the base page whatever the
// input. The page lives until the modal run ends, and the runner's result is passed on.
int RunAutoZeroPage(IPageHost* view, CDataEx* hub, int modelId, int allChannels, const stChannelPos& pos,
                    int inputType) {
    IPageRunner* runner = GetPageRunner();
    if (!runner) return -1;
    std::unique_ptr<CDlgAutoZeroMenu> page;
    if ((modelId == kModelIstel || modelId == kModelJorvan) && inputType == kZeroTempInput)
        page = std::make_unique<CDlgTempMenuIstel>(view, allChannels, pos, nullptr, hub);
    else if (modelId == kModelIstel || modelId == kModelJorvan)
        page = std::make_unique<CDlgAutoZeroMenuIstel>(view, allChannels, pos, nullptr, hub);
    else
        page = std::make_unique<CDlgAutoZeroMenu>(view, allChannels, pos, nullptr, hub);
    page->NotifyModalStart();
    return runner->RunModal(*page);
}

}  // namespace kx
