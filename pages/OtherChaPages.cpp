/*
 * Lets the user set sensitivity, range, applied current and sensor data of one input channel, in
 * variants that override which controls appear and how the sensitivity is read. Changes to
 * sensitivity and range wait in the controls until Close: CommitOnClose refuses marked edits,
 * rebuilds the range list for the typed sensitivity and writes the sensitivity before the range,
 * provided the chosen range is still offered. The microphone page adds a unit and a loss, so its
 * range list depends on the effective sensitivity of both. The settings record is shared by
 * display and write code, while m_nFlat addresses the channel in commands to the logger.
 * CreateOtherChaMenu picks the variant by input type, and the bridge page at the end only reuses
 * the auto zero layout.
 */
#include "pages/OtherChaPages.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "commands/SlaveCommand.h"
#include "core/records/ChannelRecords.h"
#include "core/records/RecordAccess.h"
#include "core/values/NumberText.h"
#include "core/values/ScalingCalc.h"
#include "pages/BridgeInputPage.h"
#include "pages/TedsPage.h"
#include "pages/ids/BridgePageIds.h"
#include "settings/SettingParam.h"
#include "settings/ValueTexts.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using OK_ = PageControlKind;

// A stop mark in the code lists from GetRangeLabelByValue: this code and whatever follows it are
// not offered.
constexpr int kOtherRangeEnd = 154;
constexpr int kSensitivityLow = 50;         // 0.0050 x 10000
constexpr int kSensitivityHigh = 10000000;  // 1000.0000 x 10000
// Hundredths of a dB relative to 1 V/Pa, so -73.98 to -20.00. The mV/Pa limits below describe the
// same span: 0.2 mV/Pa is 0.0002 V/Pa, and 20 x log10(0.0002) is -73.98.
constexpr int kMicDbLow = -7398, kMicDbHigh = -2000;
// Ten-thousandths of a mV/Pa: 0.2000 to 100.0000. CheckValues also holds the effective sensitivity
// against this pair, whichever unit is chosen.
constexpr int kMicMvLow = 2000, kMicMvHigh = 1000000;
// Hundredths of a dB, used for both signs: -5.00 to 5.00.
constexpr int kMicLossLimit = 500;

constexpr stControlText kOtherChaTexts[] = {{IDC_AZERO_AUX1_LABEL, 485},
                                            {IDC_AZERO_AUX2_LABEL, 489},
                                            {IDC_AZERO_AUX3_LABEL, 503},
                                            {IDC_AZERO_INPUT_LABEL, 263},
                                            {IDC_AZERO_RANGE_LABEL, 264},
                                            {0, 0}};
constexpr stControlText kMicTexts[] = {{kPageIdChannelHead, 260},
                                       {kPageIdUnitHead, 259},
                                       {kPageIdOk, 583},
                                       {IDC_AZERO_AUX1_LABEL, 485},
                                       {IDC_AZERO_AUX2_LABEL, 489},
                                       {IDC_AZERO_AUX3_LABEL, 1953},
                                       {IDC_AZERO_INPUT_LABEL, 263},
                                       {IDC_AZERO_RANGE_LABEL, 264},
                                       {IDC_MIC_UNIT_LABEL, 267},
                                       {IDC_MIC_LOSS_LABEL, 1954},
                                       {0, 0}};

// The applied-current choices by model (Kelmar: 4 mA and 8 mA).
constexpr int kKelmarCurrents[] = {6, 8};
struct OtherChaCurrents {
    int model;
    CodeList codes;
};
// A model without an entry gets an empty current list. The count beside the array has to match its
// length.
constexpr OtherChaCurrents kAppliedCurrents[] = {{4, {kKelmarCurrents, 2}}};

const stPageControl kMicControls[] = {
    {kPageIdUnitHead, OK_::Static, 259},          {IDC_AZERO_UNIT, OK_::Edit, 9},
    {kPageIdChannelHead, OK_::Static, 260},       {IDC_AZERO_CHANNEL, OK_::Edit, 9},
    {IDC_AZERO_INPUT_LABEL, OK_::Static, 263},    {IDC_AZERO_INPUT, OK_::Edit, 9},
    {IDC_AZERO_AUX1_LABEL, OK_::Static, 485},     {IDC_AZERO_CURRENT, OK_::ComboBox, 9},
    {IDC_AZERO_AUX2_LABEL, OK_::Static, 489},     {IDC_AZERO_SENSOR, OK_::Button, 9},
    {IDC_AZERO_RANGE_LABEL, OK_::Static, 264},    {IDC_AZERO_RANGE, OK_::ComboBox, 9},
    {IDC_AZERO_AUX3_LABEL, OK_::Static, 1953},    {IDC_AZERO_FACTOR, OK_::Edit, 9},
    {IDC_MIC_UNIT_LABEL, OK_::Static, 267},       {IDC_MIC_UNIT, OK_::ComboBox, 9},
    {IDC_MIC_LOSS_LABEL, OK_::Static, 1954},      {IDC_MIC_LOSS, OK_::Edit, 9},
    {IDC_MIC_SENSITIVITY_LIMITS, OK_::Static, 9}, {IDC_MIC_LOSS_LIMITS, OK_::Static, 9},
    {IDC_AZERO_MESSAGE, OK_::Static, 9},          {kPageIdOk, OK_::Button, 583},
};

// The text carries the C library's decimal mark. Callers that fill a control pass it through
// WithDecimalMark; those that send it to the logger use it unchanged.
std::wstring OtherFormat(const wchar_t* format, double value) {
    wchar_t text[64];
    std::swprintf(text, 64, format, value);
    return text;
}

}  // namespace

const PageTemplate& MicPageTemplate() {
    static const PageTemplate page{
        IDD_MIC_MENU, kMicControls, static_cast<int>(sizeof(kMicControls) / sizeof(kMicControls[0]))};
    return page;
}

// ================================================================ the secondary channel page

CDlgOtherChaMenu::CDlgOtherChaMenu(IPageHost* view, const stChannelPos& pos, int captionFlag,
                                   IDialogControls* controls, CDataEx* hub)
    : CDlgAutoZeroMenu(view, 0, pos, controls, hub), m_nCaptionFlag(captionFlag), m_items(*this) {}

// For derived pages with a template of their own; the microphone page passes IDD_MIC_MENU through
// it.
CDlgOtherChaMenu::CDlgOtherChaMenu(int templateId, IPageHost* view, const stChannelPos& pos, int captionFlag,
                                   IDialogControls* controls, CDataEx* hub)
    : CDlgAutoZeroMenu(templateId, view, 0, pos, controls, hub),
      m_nCaptionFlag(captionFlag),
      m_items(*this) {}

// Returns a pointer into the live settings record, or nullptr without settings, without a record
// or with a position out of range. The unit index is tested first because the channel count is
// taken from that unit.
const stChannelSetting* CDlgOtherChaMenu::Channel() const {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord() || m_pos.unit < 0 || m_pos.unit >= s->UnitCount()) return nullptr;
    const stUnitSetting& u = GetUnitSetting(*s->GetRecord(), m_pos.unit);
    if (m_pos.channel < 0 || m_pos.channel >= static_cast<int>(u.channels.size())) return nullptr;
    return &GetChannelSetting(*s->GetRecord(), m_pos.unit, m_pos.channel);
}

int CDlgOtherChaMenu::InputType() const {
    const stChannelSetting* c = Channel();
    return c ? c->inputType : 0;
}

bool CDlgOtherChaMenu::TedsOn() const {
    const stChannelSetting* c = Channel();
    return c && c->tedsFlag == 1;
}

// Close skips its checks and writes while the bound logger is replaying.
bool CDlgOtherChaMenu::FromLogger() const {
    return !IsBoundLoggerReplaying();
}

// Numbers as the program shows them: a "," decimal mark under the comma setting.
std::wstring CDlgOtherChaMenu::WithDecimalMark(std::wstring text) const {
    ApplyDecimalComma(text);
    return text;
}

double CDlgOtherChaMenu::ReadTypedNumber(int controlId) const {
    std::wstring text = m_pControls->GetText(controlId);
    // The decimal setting is found by sending a lone point through WithDecimalMark and looking at
    // what comes back.
    if (WithDecimalMark(L".") == L",")
        for (wchar_t& c : text)
            if (c == L',') c = L'.';
    // The conversion stops at the first character that does not belong to a number, so the unit
    // text shown in the edit does no harm: "12.5000 mV/Pa" gives 12.5. An empty edit gives 0.
    return std::wcstod(text.c_str(), nullptr);
}

int CDlgOtherChaMenu::OnInitDialog() {
    // The base dialog runs first, and the caption, texts and visibility set below then replace
    // what it has put there.
    CDlgAutoZeroMenu::OnInitDialog();
    if (!GetUnitCommand() || !Channel()) return 1;
    if (m_nCaptionFlag == 1) m_pControls->SetText(0, GetTextById(211));
    SetControlTexts(kOtherChaTexts);
    // Filled in by CreateOtherChaMenu, so it has to be set before the dialog opens.
    m_pControls->SetText(IDC_AZERO_MESSAGE, m_connectMessage);
    ShowRangeList();
    ShowAppliedCurrent();
    ShowTedsButton();
    ShowSensitivity();
    return 1;
}

void CDlgOtherChaMenu::ShowOffsetValue() {
    // The base version deals with the offset controls, so hiding them has to come after it.
    CDlgAutoZeroMenu::ShowOffsetValue();
    for (int id : {1626, IDC_AZERO_EXECUTE, 1627, IDC_AZERO_RESET, 1628, IDC_AZERO_OFFSET})
        m_pControls->Show(id, false);
    for (int id : {IDC_AZERO_RANGE, IDC_AZERO_RANGE_LABEL}) m_pControls->Show(id, true);
    for (int id : {IDC_AZERO_EXECUTE, IDC_AZERO_RESET, IDC_AZERO_OFFSET}) ApplyEnableRule(id);
}

void CDlgOtherChaMenu::HideUnusedControls() {
    for (int id : {IDC_AZERO_RANGE, IDC_AZERO_RANGE_LABEL}) m_pControls->Show(id, false);
    for (int id : {IDC_AZERO_INPUT, IDC_AZERO_INPUT_LABEL, IDC_AZERO_MESSAGE, IDC_AZERO_SENSITIVITY_LIMITS})
        m_pControls->Show(id, true);
}

void CDlgOtherChaMenu::ShowAppliedCurrent() {
    // Hidden by default; the IEPE and microphone pages override this and show the pair.
    for (int id : {IDC_AZERO_CURRENT, IDC_AZERO_AUX1_LABEL}) m_pControls->Show(id, false);
}

void CDlgOtherChaMenu::ShowSensitivity() {
    const stChannelSetting* c = Channel();
    if (!c) return;
    // With TEDS on, the sensitivity comes from the sensor's own data, so the edit is locked.
    m_pControls->Enable(IDC_AZERO_FACTOR, !TedsOn());
    for (int id : {IDC_AZERO_FACTOR, IDC_AZERO_AUX3_LABEL}) m_pControls->Show(id, true);
    // The unit follows the number in the same edit. ReadTypedNumber copes with that when the text
    // is read back.
    m_pControls->SetText(IDC_AZERO_FACTOR,
                         FormatSensitivityText(*c) + L" " + GetSensitivityUnitText(c->inputType));
    m_pControls->SetText(IDC_AZERO_SENSITIVITY_LIMITS, WithDecimalMark(L"( +0.0050 to +1000.0000 )"));
    ApplyEnableRule(IDC_AZERO_FACTOR);
}

void CDlgOtherChaMenu::EnableSensitivity() {
    m_pControls->Enable(IDC_AZERO_FACTOR, !TedsOn());
}

void CDlgOtherChaMenu::ShowTedsButton() {
    for (int id : {IDC_AZERO_SENSOR, IDC_AZERO_AUX2_LABEL}) m_pControls->Show(id, false);
}

double CDlgOtherChaMenu::GetStoredSensitivity() {
    const stChannelSetting* c = Channel();
    // Stored as ten-thousandths: 50 stands for 0.0050 and 10000000 for 1000.0000.
    return c ? c->sensitivity / 10000.0 : 0.0;
}

double CDlgOtherChaMenu::GetTypedSensitivity() {
    return ReadTypedNumber(IDC_AZERO_FACTOR);
}

void CDlgOtherChaMenu::ShowRangeList() {
    ApplyEnableRule(IDC_AZERO_RANGE);
    FillRangeList();
}

// Offers the ranges that fit the stored sensitivity and input type. The list is cleared before the
// channel test, so without a channel it ends up empty and does not keep old entries.
void CDlgOtherChaMenu::FillRangeList() {
    const stChannelSetting* c = Channel();
    m_items.Clear(IDC_AZERO_RANGE);
    if (!c) return;
    for (int32_t code : GetRangeLabelByValue(GetStoredSensitivity(), c->inputType)) {
        if (code == kOtherRangeEnd) break;
        m_items.AddCodes(IDC_AZERO_RANGE, RangeTable, CodeList{&code, 1});
    }
    // With no entries the fallback below would select position -1.
    if (m_items.Count(IDC_AZERO_RANGE) == 0) return;
    // If the channel's range is not among those offered, the last entry is selected.
    if (!m_items.SelectCode(IDC_AZERO_RANGE, c->range))
        m_pControls->SetComboSelection(IDC_AZERO_RANGE, m_items.Count(IDC_AZERO_RANGE) - 1);
}

// Rebuilds the list for the typed sensitivity and returns 1 if the chosen range is still in it.
// Otherwise it returns 0, selects a replacement and hands its code back. With range code 7 chosen,
// a new list of 3, 5, 9 selects 9, and a list of 3, 5 selects 5. The replacement stays selected,
// so the next Close with the same sensitivity finds it and goes through.
int CDlgOtherChaMenu::RefreshRangeList(int& code) {
    // Read before the list is cleared, since clearing loses the selection.
    const int remembered = m_items.SelectedCode(IDC_AZERO_RANGE);
    m_items.Clear(IDC_AZERO_RANGE);
    for (int32_t c : GetRangeLabelByValue(GetTypedSensitivity(), InputType())) {
        if (c == kOtherRangeEnd) break;
        m_items.AddCodes(IDC_AZERO_RANGE, RangeTable, CodeList{&c, 1});
    }
    code = remembered;
    const int n = m_items.Count(IDC_AZERO_RANGE);
    // Nothing to select: code still holds the old choice, and the 0 keeps the caller from writing.
    if (n == 0) return 0;
    if (m_items.SelectCode(IDC_AZERO_RANGE, remembered)) return 1;
    for (int i = 0; i < n; ++i)
        if (m_items.CodeAt(IDC_AZERO_RANGE, i) > remembered) {
            m_pControls->SetComboSelection(IDC_AZERO_RANGE, i);
            code = m_items.CodeAt(IDC_AZERO_RANGE, i);
            return 0;
        }
    m_pControls->SetComboSelection(IDC_AZERO_RANGE, n - 1);
    code = m_items.CodeAt(IDC_AZERO_RANGE, n - 1);
    return 0;
}

void CDlgOtherChaMenu::OnSensitivityChange() {
    SetErrorMark(IDC_AZERO_FACTOR, false);
    const double x = GetTypedSensitivity();
    // The small nudge away from zero makes up for binary rounding: a product of 49.9999999999
    // still counts as 50. Digits past the fourth decimal are cut, so 1.23456 becomes 12345.
    const double v = std::trunc(x * 10000.0 + (x >= 0 ? 1e-7 : -1e-7));
    // Written as a negated range test so that a NaN, which wcstod can return for typed text, is
    // marked too.
    if (!(v >= kSensitivityLow && v <= kSensitivityHigh)) SetErrorMark(IDC_AZERO_FACTOR, true);
}

void CDlgOtherChaMenu::OnAppliedCurrentChange() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_AZERO_CURRENT);
    // Sent as soon as the choice changes, unlike sensitivity and range, which wait for Close.
    if (command && code >= 0 && m_nFlat >= 0) command->PutAmpAppliedCurrent(m_nFlat, code);
}

// Reads back what hangs on the sensitivity: range, scaling, span, both trigger conditions and the
// alarm condition. The local outputs are dropped, as the calls serve to refresh the settings.
// withInput also reads the sensitivity itself, needed after the TEDS page but not after this
// page's own write. The callers here hold a CFreeRunPause around it.
void CDlgOtherChaMenu::RereadChannel(bool withInput) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || m_nFlat < 0) return;
    int value = 0;
    if (withInput) command->GetAmpSensitivity(m_nFlat);
    command->GetAmpRange(m_nFlat, value, InputType(), 1);
    command->GetScalingFunction(m_nFlat, value, 1);
    command->RefreshScaling(m_nFlat);
    command->RefreshSpan(m_nFlat);
    for (int which = 0; which < 2; ++which) {
        stTrigCondition t;
        command->GetTrigChannelCondition(which, m_nFlat, t, 1);
    }
    command->RefreshAlarmChannelCondition(m_nFlat);
}

void CDlgOtherChaMenu::OnTeds() {
    IPageRunner* runner = GetPageRunner();
    if (!runner || m_nFlat < 0) return;
    {
        // The inner block destroys the TEDS page before the channel is read again.
        CDlgTedsMenu teds(m_pView, m_pos.unit, m_pos.channel, 0, nullptr, Hub());
        teds.NotifyModalStart();
        runner->RunModal(teds);
    }
    // TEDS is off after the dialog, so the edit is released for typing and its text stays as it
    // was.
    if (!TedsOn()) {
        EnableSensitivity();
        return;
    }
    {
        // The block limits the pause to the reread; the controls are redrawn after it has ended.
        CFreeRunPause pause(GetUnitCommand());
        RereadChannel(true);
    }
    ShowMicUnit();
    ShowSensitivity();
    ShowMicLoss();
    ShowMicLimits();
}

// Returns 1 when the page may close. A marked edit or a range that no longer fits gives 0, and in
// both cases nothing has been written.
int CDlgOtherChaMenu::CommitOnClose() {
    if (HasErrorMark(m_nSensitivityEdit)) {
        ShowMessageBox(GetTextById(1975));
        return 0;
    }
    const int before = m_items.SelectedCode(IDC_AZERO_RANGE);
    int code = before;
    if (RefreshRangeList(code)) {
        // The sensitivity goes first because the range was chosen from the list that belongs to
        // it.
        WriteSensitivity();
        WriteRange();
        return 1;
    }
    const VocabularyRow& from = FindTableRowById(before, RangeTable);
    const VocabularyRow& to = FindTableRowById(code, RangeTable);
    // Names the range that was chosen and the one now selected, so the user can accept it with
    // another Close or pick a different one.
    ShowMessageBox(GetTextById(1976) + L"\n" + GetRowText(from) + L" -> " + GetRowText(to));
    return 0;
}

void CDlgOtherChaMenu::WriteSensitivity() {
    CSlaveCommand* command = GetUnitCommand();
    // With TEDS on, the sensor's value stands, and during replay there is nothing to write to.
    if (!command || m_nFlat < 0 || TedsOn() || !FromLogger()) return;
    const double x = GetTypedSensitivity();
    CFreeRunPause pause(command);
    // The same scaling and cut as in OnSensitivityChange, so the logger gets the number that was
    // checked: 12.5 is sent as 125000.
    command->PutAmpSensitivity(m_nFlat, static_cast<int>(std::trunc(x * 10000.0 + 1e-7)));
    RereadChannel(false);
}

void CDlgOtherChaMenu::WriteRange() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_AZERO_RANGE);
    if (!command || m_nFlat < 0 || code < 0) return;
    // After a refused write the list is built again from the stored values, which puts the
    // channel's own range back into the combo.
    if (!command->PutAmpRange(m_nFlat, code)) ShowRangeList();
    command->RefreshSpan(m_nFlat);
}

void CDlgOtherChaMenu::OnClose() {
    // While replaying, the page closes without checks, so a marked edit does not hold it open.
    if (FromLogger() && !CommitOnClose()) return;
    OnOK();
}

void CDlgOtherChaMenu::OnCommand(int id) {
    using P = CDlgOtherChaMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {kPageIdOk, [](P& p, int) { p.OnClose(); }},
        {IDC_AZERO_CURRENT, [](P& p, int) { p.OnAppliedCurrentChange(); }},
        {IDC_AZERO_SENSOR, [](P& p, int) { p.OnTeds(); }},
        {IDC_AZERO_FACTOR, [](P& p, int) { p.OnSensitivityChange(); }},
    };
    // An id missing from the table goes on to the auto zero page's own handling.
    if (!RunPageCommand(*this, kCommands, id)) CDlgAutoZeroMenu::OnCommand(id);
}

// ---------------------------------------------------------------- the variants

void CDlgOtherChaDCACMenu::ShowSensitivity() {
    // Replaces the base version as a whole, so the edit's text and enable state are not set
    // either.
    for (int id : {IDC_AZERO_FACTOR, IDC_AZERO_AUX3_LABEL, IDC_AZERO_SENSITIVITY_LIMITS})
        m_pControls->Show(id, false);
}

void CDlgOtherChaIEPEMenu::ShowAppliedCurrent() {
    for (int id : {IDC_AZERO_CURRENT, IDC_AZERO_AUX1_LABEL}) m_pControls->Show(id, true);
    ApplyEnableRule(IDC_AZERO_CURRENT);
    // Cleared ahead of the tests below, so a missing channel or an unlisted model leaves an empty
    // list in a visible combo.
    m_items.Clear(IDC_AZERO_CURRENT);
    CSettingParam* s = GetUnitSettings();
    const stChannelSetting* c = Channel();
    if (!s || !c) return;
    for (const OtherChaCurrents& row : kAppliedCurrents)
        if (row.model == s->GetModelId()) {
            m_items.AddCodes(IDC_AZERO_CURRENT, CurrentRangeTable, row.codes);
            m_items.SelectCode(IDC_AZERO_CURRENT, c->appliedCurrent);
        }
}

void CDlgOtherChaIEPEMenu::ShowTedsButton() {
    for (int id : {IDC_AZERO_SENSOR, IDC_AZERO_AUX2_LABEL}) m_pControls->Show(id, true);
    ApplyEnableRule(IDC_AZERO_SENSOR);
}

// ================================================================ the microphone page

CDlgOtherChaMicMenu::CDlgOtherChaMicMenu(IPageHost* view, const stChannelPos& pos, int captionFlag,
                                         IDialogControls* controls, CDataEx* hub)
    : CDlgOtherChaMenu(IDD_MIC_MENU, view, pos, captionFlag, controls, hub) {}

int CDlgOtherChaMicMenu::OnInitDialog() {
    // The base OnInitDialog is not called here, so this page binds the unit and works out m_nFlat
    // by itself.
    BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(228, L"AUTO ZERO"));
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s || !s->GetRecord() || !Channel()) return 1;
    // The commands to the logger address the channel by this flat number; the write methods do
    // nothing while it is negative.
    m_nFlat = s->ToFlatChannel(m_pos.unit, m_pos.channel);
    ShowChannelHeader();
    // The values belong to a single channel, so with all channels chosen the page shows its header
    // and locks the rest.
    if (m_bAllChannels) {
        DisableForAllChannels();
        return 1;
    }
    if (m_nCaptionFlag == 1) m_pControls->SetText(0, GetTextById(211));
    SetControlTexts(kMicTexts);
    m_pControls->SetText(IDC_AZERO_MESSAGE, m_connectMessage);
    ShowRangeList();
    ShowAppliedCurrent();
    ShowTedsButton();
    ShowMicUnit();
    // Also sets m_nUnitCode, the scale by which the edit's text is read from then on.
    ShowSensitivity();
    ShowMicLoss();
    ShowMicLimits();
    return 1;
}

void CDlgOtherChaMicMenu::ShowOffsetValue() {
    // The base version is left out because this template has no offset controls to hide.
    for (int id : {IDC_AZERO_RANGE, IDC_AZERO_RANGE_LABEL}) m_pControls->Show(id, true);
}

void CDlgOtherChaMicMenu::DisableForAllChannels() {
    // Close is not in this list, so the page can still be left.
    for (int id : {IDC_AZERO_RANGE_LABEL,
                   IDC_AZERO_RANGE,
                   IDC_AZERO_AUX1_LABEL,
                   IDC_AZERO_CURRENT,
                   IDC_AZERO_AUX2_LABEL,
                   IDC_AZERO_SENSOR,
                   IDC_AZERO_AUX3_LABEL,
                   IDC_AZERO_FACTOR,
                   IDC_MIC_UNIT_LABEL,
                   IDC_MIC_UNIT,
                   IDC_MIC_LOSS_LABEL,
                   IDC_MIC_LOSS})
        m_pControls->Enable(id, false);
}

void CDlgOtherChaMicMenu::ShowAppliedCurrent() {
    for (int id : {IDC_AZERO_CURRENT, IDC_AZERO_AUX1_LABEL}) m_pControls->Show(id, true);
    m_items.Clear(IDC_AZERO_CURRENT);
    CSettingParam* s = GetUnitSettings();
    const stChannelSetting* c = Channel();
    if (s && c)
        for (const OtherChaCurrents& row : kAppliedCurrents)
            if (row.model == s->GetModelId()) {
                m_items.AddCodes(IDC_AZERO_CURRENT, CurrentRangeTable, row.codes);
                m_items.SelectCode(IDC_AZERO_CURRENT, c->appliedCurrent);
            }
    m_pControls->Enable(IDC_AZERO_CURRENT, false);  // shown only: a microphone takes the current it needs
}

void CDlgOtherChaMicMenu::ShowSensitivity() {
    const stChannelSetting* c = Channel();
    if (!c) return;
    m_pControls->Enable(IDC_AZERO_FACTOR, !TedsOn());
    for (int id : {IDC_AZERO_FACTOR, IDC_AZERO_AUX3_LABEL}) m_pControls->Show(id, true);
    const bool db = c->mic.micUnit == 1;
    // The stored scale depends on the unit: -2602 in dB shows as -26.02, and 500000 in mV/Pa shows
    // as 50.0000. Both describe the same microphone.
    const double value = c->mic.micSensitivity / (db ? 100.0 : 10000.0);
    // Any stored unit other than 1 is treated as mV/Pa, in line with the fallback in FillUnitList.
    m_nUnitCode = db ? 1 : 2;
    m_pControls->SetText(IDC_AZERO_FACTOR,
                         WithDecimalMark(OtherFormat(db ? L"%.2f" : L"%.4f", value)) + L" " +
                             GetRowText(FindTableRowById(m_nUnitCode, MicUnitTable)));
    ApplyEnableRule(IDC_AZERO_FACTOR);
}

void CDlgOtherChaMicMenu::EnableSensitivity() {
    // Unit and loss are locked along with the sensitivity, since the three are read as one
    // setting.
    for (int id : {IDC_AZERO_FACTOR, IDC_MIC_UNIT, IDC_MIC_LOSS}) m_pControls->Enable(id, !TedsOn());
}

void CDlgOtherChaMicMenu::ShowTedsButton() {
    for (int id : {IDC_AZERO_SENSOR, IDC_AZERO_AUX2_LABEL}) m_pControls->Show(id, true);
    ApplyEnableRule(IDC_AZERO_SENSOR);
}

double CDlgOtherChaMicMenu::GetStoredSensitivity() {
    const stChannelSetting* c = Channel();
    if (!c) return 0.0;
    // DecibelGain joins sensitivity and loss into one effective value in ten-thousandths of a
    // mV/Pa. The range list is chosen by this value and not by the bare sensitivity.
    return DecibelGain(c->mic.micSensitivity, c->mic.micLoss, c->mic.micUnit) / 10000.0;
}

int32_t CDlgOtherChaMicMenu::TypedStoredSensitivity() const {
    const double x = ReadTypedNumber(IDC_AZERO_FACTOR);
    // Scales by the unit of the text in the edit, m_nUnitCode, and not by the unit in the record.
    const double scale = m_nUnitCode == 1 ? 100.0 : 10000.0;
    // Rounded and not cut, so that a product just short of -2602 does not turn into -2601.
    return static_cast<int32_t>(std::lround(x * scale));
}

int32_t CDlgOtherChaMicMenu::TypedStoredLoss(bool& given) const {
    // An empty edit reads as 0.00 dB, the same as a typed 0. The flag lets callers tell the two
    // apart.
    given = !m_pControls->GetText(IDC_MIC_LOSS).empty();
    return static_cast<int32_t>(std::lround(ReadTypedNumber(IDC_MIC_LOSS) * 100.0));
}

// RefreshRangeList calls this, so the ranges offered follow both typed values. An empty loss
// counts as 0 dB here; CommitOnClose refuses it before the list is rebuilt.
double CDlgOtherChaMicMenu::GetTypedSensitivity() {
    bool given = false;
    return DecibelGain(TypedStoredSensitivity(), TypedStoredLoss(given), m_nUnitCode) / 10000.0;
}

void CDlgOtherChaMicMenu::ShowMicLoss() {
    const stChannelSetting* c = Channel();
    if (!c) return;
    m_pControls->Enable(IDC_MIC_LOSS, !TedsOn());
    for (int id : {IDC_MIC_LOSS, IDC_MIC_LOSS_LABEL}) m_pControls->Show(id, true);
    m_pControls->SetText(IDC_MIC_LOSS, WithDecimalMark(OtherFormat(L"%.2f", c->mic.micLoss / 100.0)) + L"dB");
    ApplyEnableRule(IDC_MIC_LOSS);
}

void CDlgOtherChaMicMenu::ShowMicUnit() {
    m_pControls->Enable(IDC_MIC_UNIT, !TedsOn());
    m_pControls->Show(IDC_MIC_UNIT, true);
    ApplyEnableRule(IDC_MIC_UNIT);
    FillUnitList();
}

void CDlgOtherChaMicMenu::ShowMicLimits() {
    const stChannelSetting* c = Channel();
    // The unit in the record decides, with m_nUnitCode as the fallback without a channel.
    // OnUnitChange therefore updates the record before it calls this.
    const bool db = c ? c->mic.micUnit == 1 : m_nUnitCode == 1;
    m_pControls->SetText(IDC_MIC_SENSITIVITY_LIMITS,
                         WithDecimalMark(db ? L"( -73.98 to -20.00 )" : L"( 0.2000 to 100.0000 )"));
    m_pControls->SetText(IDC_MIC_LOSS_LIMITS, WithDecimalMark(L"( -5.00 to 5.00 )"));
}

void CDlgOtherChaMicMenu::FillUnitList() {
    m_items.Clear(IDC_MIC_UNIT);
    constexpr int units[] = {1, 2};
    for (int code : units) m_items.Add(IDC_MIC_UNIT, code == 1 ? L"dB re. 1V/Pa" : L"mV/Pa", code);
    const stChannelSetting* c = Channel();
    // Position 1 is mV/Pa, taken when the channel is missing or its stored unit is not in the
    // list.
    if (!c || !m_items.SelectCode(IDC_MIC_UNIT, c->mic.micUnit))
        m_pControls->SetComboSelection(IDC_MIC_UNIT, 1);
}

// unitCode is the unit to convert to. The number in the record changes but micUnit does not, so
// the caller has to keep the two in step.
void CDlgOtherChaMicMenu::ConvertStoredSensitivity(int unitCode) {
    CSettingParam* s = GetUnitSettings();
    if (!s || !Channel()) return;
    stChannelSetting* w = GetChannelSettingPtr(*s->GetRecord(), m_pos.unit, m_pos.channel);
    if (!w) return;
    stChannelSetting& c = *w;
    int32_t v = c.mic.micSensitivity;
    if (unitCode == 1)
        DecibelFromRatio(v);
    else
        DecibelToRatio(v);
    c.mic.micSensitivity = v;
}

// Goes through the stored integer scales, as the conversion functions work on those. 50 mV/Pa
// becomes 500000, then about -2602, and comes back as -26.02 dB.
double CDlgOtherChaMicMenu::ConvertTypedSensitivity(double value, int unitCode) const {
    if (unitCode == 1) {
        int32_t v = static_cast<int32_t>(std::lround(value * 10000.0));  // mV/Pa to dB
        DecibelFromRatio(v);
        return v / 100.0;
    }
    int32_t v = static_cast<int32_t>(std::lround(value * 100.0));  // dB to mV/Pa
    DecibelToRatio(v);
    return v / 10000.0;
}

// One check for both edits: each outside its limits is marked; a valid pair whose effective
// sensitivity is outside 0.2 to 100 mV/Pa marks the edit that changed.
void CDlgOtherChaMicMenu::CheckValues(bool lossChanged) {
    // Both marks are cleared first, since a change in one edit can make the other one valid again.
    SetErrorMark(IDC_AZERO_FACTOR, false);
    SetErrorMark(IDC_MIC_LOSS, false);
    const int32_t sensitivity = TypedStoredSensitivity();
    bool given = false;
    const int32_t loss = TypedStoredLoss(given);
    const bool db = m_nUnitCode == 1;
    const bool sensitivityOk = db ? sensitivity >= kMicDbLow && sensitivity <= kMicDbHigh
                                  : sensitivity >= kMicMvLow && sensitivity <= kMicMvHigh;
    if (!sensitivityOk) SetErrorMark(IDC_AZERO_FACTOR, true);
    if (loss > kMicLossLimit || loss < -kMicLossLimit) {
        SetErrorMark(IDC_MIC_LOSS, true);
        return;
    }
    // The combined value is tested only when both parts are valid on their own. A sensitivity at
    // the edge, such as 100 mV/Pa, passes alone but can leave the limits once a loss shifts it.
    if (!sensitivityOk) return;
    const int32_t effective = DecibelGain(sensitivity, loss, m_nUnitCode);
    if (effective > kMicMvHigh || effective < kMicMvLow)
        SetErrorMark(lossChanged ? IDC_MIC_LOSS : IDC_AZERO_FACTOR, true);
}

void CDlgOtherChaMicMenu::OnUnitChange() {
    CSettingParam* s = GetUnitSettings();
    const int code = m_items.SelectedCode(IDC_MIC_UNIT);
    if (!s || !Channel() || code < 0) return;
    if (stChannelSetting* w = GetChannelSettingPtr(*s->GetRecord(), m_pos.unit, m_pos.channel))
        w->mic.micUnit = code;
    // Choosing the same unit again leaves the text alone, so it is not rounded by a needless
    // conversion.
    if (code != m_nUnitCode) {
        const double converted = ConvertTypedSensitivity(ReadTypedNumber(IDC_AZERO_FACTOR), code);
        // The code and the edit's text change together. With one of them left behind,
        // TypedStoredSensitivity would scale the number by the wrong factor.
        m_nUnitCode = code;
        m_pControls->Enable(IDC_AZERO_FACTOR, !TedsOn());
        m_pControls->SetText(IDC_AZERO_FACTOR,
                             WithDecimalMark(OtherFormat(code == 1 ? L"%.2f" : L"%.4f", converted)) + L" " +
                                 GetRowText(FindTableRowById(code, MicUnitTable)));
    }
    ShowMicLimits();
}

int CDlgOtherChaMicMenu::WriteMicSensitivity() {
    CSlaveCommand* command = GetUnitCommand();
    const stChannelSetting* c = Channel();
    if (!command || !c || m_nFlat < 0) return 0;
    const bool db = c->mic.micUnit == 1;
    // Copied before the write, because c points into the settings record and the comparison must
    // not depend on what the commands do to it.
    const int32_t expected = c->mic.micSensitivity;
    const int unit = c->mic.micUnit;
    const std::wstring text = OtherFormat(db ? L"%.2f" : L"%.4f", expected / (db ? 100.0 : 10000.0));
    int back = 0;
    // Success takes three things: the write is accepted, the value can be read back, and it equals
    // what was sent. The first failure ends the chain, marks the edit and returns 0.
    if (!command->PutAmpMicSensitivity(m_nFlat, text, unit) ||
        !command->GetAmpMicSensitivity(m_nFlat, back, 1) || back != expected) {
        SetErrorMark(IDC_AZERO_FACTOR, true);
        return 0;
    }
    return 1;
}

// Works like WriteMicSensitivity with a fixed scale: a stored 150 is sent as "1.50" and must come
// back as 150.
int CDlgOtherChaMicMenu::WriteMicLoss() {
    CSlaveCommand* command = GetUnitCommand();
    const stChannelSetting* c = Channel();
    if (!command || !c || m_nFlat < 0) return 0;
    const int32_t expected = c->mic.micLoss;
    int back = 0;
    if (!command->PutAmpMicLoss(m_nFlat, OtherFormat(L"%.2f", expected / 100.0)) ||
        !command->GetAmpMicLoss(m_nFlat, back, 1) || back != expected) {
        SetErrorMark(IDC_MIC_LOSS, true);
        return 0;
    }
    return 1;
}

int CDlgOtherChaMicMenu::WriteMicSettings() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !Channel()) return 0;
    SetErrorMark(IDC_AZERO_FACTOR, false);
    SetErrorMark(IDC_MIC_LOSS, false);
    stChannelSetting* w = GetChannelSettingPtr(*s->GetRecord(), m_pos.unit, m_pos.channel);
    if (!w) return 0;
    stChannelSetting& c = *w;
    // The record is filled before anything is sent, because the two write methods take their
    // values from it and not from the edits.
    c.mic.micUnit = m_nUnitCode;
    c.mic.micSensitivity = TypedStoredSensitivity();
    bool given = false;
    const int32_t loss = TypedStoredLoss(given);
    m_bLossGiven = given;
    // An empty loss keeps the record's old value and is not sent.
    if (given)
        c.mic.micLoss = loss;
    else
        SetErrorMark(IDC_MIC_LOSS, true);
    // With TEDS on or during replay the typed values go no further than the record, and this
    // counts as success.
    if (TedsOn() || !FromLogger()) return 1;
    CSlaveCommand* command = GetUnitCommand();
    CFreeRunPause pause(command);
    // The sensitivity is sent both before and after the loss. The result of this first pass is not
    // used; the one after the loss decides.
    WriteMicSensitivity();
    if (given && !WriteMicLoss()) return 0;
    if (!WriteMicSensitivity()) return 0;
    RereadChannel(false);
    return 1;
}

int CDlgOtherChaMicMenu::CommitOnClose() {
    bool given = false;
    // Called for the flag alone; the loss value is dropped.
    TypedStoredLoss(given);
    if (!given) SetErrorMark(IDC_MIC_LOSS, true);  // an empty loss is refused at Close
    // The marks come from CheckValues while typing or from a write that the logger did not
    // confirm.
    if (HasErrorMark(IDC_AZERO_FACTOR) || HasErrorMark(IDC_MIC_LOSS)) {
        ShowMessageBox(GetTextById(1960));
        return 0;
    }
    const int before = m_items.SelectedCode(IDC_AZERO_RANGE);
    int code = before;
    // The list is rebuilt for the effective sensitivity, so a changed loss alone can push the
    // chosen range out of it.
    if (RefreshRangeList(code)) {
        WriteMicSettings();
        WriteRange();
        return 1;
    }
    ShowMessageBox(GetTextById(1976) + L"\n" + GetRowText(FindTableRowById(before, RangeTable)) + L" -> " +
                   GetRowText(FindTableRowById(code, RangeTable)));
    return 0;
}

void CDlgOtherChaMicMenu::OnCommand(int id) {
    using P = CDlgOtherChaMicMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {IDC_MIC_UNIT, [](P& p, int) { p.OnUnitChange(); }},
        {IDC_MIC_LOSS, [](P& p, int) { p.OnLossChange(); }},
    };
    // Ids not listed here pass to CDlgOtherChaMenu's table, which handles Close, TEDS and the
    // sensitivity edit, and from there to the auto zero page.
    if (!RunPageCommand(*this, kCommands, id)) CDlgOtherChaMenu::OnCommand(id);
}

// ================================================================ a bridge channel in DC or resistance input

int CDlgOtherDcbResiMenu::OnInitDialog() {
    CDlgAutoZeroMenu::OnInitDialog();
    // The sensor button opens the bridge input page on this variant, so its label gets a text
    // different from the one on the TEDS pages.
    constexpr stControlText texts[] = {{IDC_AZERO_AUX1_LABEL, 486}, {IDC_AZERO_AUX2_LABEL, 498}, {0, 0}};
    SetControlTexts(texts);
    for (int id : {IDC_AZERO_FACTOR, IDC_AZERO_AUX3_LABEL}) m_pControls->Show(id, false);
    for (int id : {IDC_AZERO_SENSOR, IDC_AZERO_AUX2_LABEL}) m_pControls->Show(id, true);
    ApplyEnableRule(IDC_AZERO_SENSOR);
    return 1;
}

void CDlgOtherDcbResiMenu::OnBridgeInput() {
    RunDcbInputPage(m_pView, Hub(), m_pos.unit, m_pos.channel);
}

void CDlgOtherDcbResiMenu::OnCommand(int id) {
    // Tested ahead of the base class, so the button's id does not reach the auto zero page.
    if (id == IDC_AZERO_SENSOR)
        OnBridgeInput();
    else
        CDlgAutoZeroMenu::OnCommand(id);
}

// ================================================================ the factory

std::unique_ptr<CDlgOtherChaMenu> CreateOtherChaMenu(int inputType, IPageHost* view, const stChannelPos& pos,
                                                     int captionFlag, CDataEx* hub) {
    // The caller owns the page and still has to open it. An input type not listed below gives
    // nullptr, so the result must be tested before use.
    std::unique_ptr<CDlgOtherChaMenu> page;
    int message = 1886;
    switch (inputType) {
        case 2:
        case 3:
        case 5:
        case 6:
            page = std::make_unique<CDlgOtherChaDCACMenu>(view, pos, captionFlag, nullptr, hub);
            break;
        case 18:
        case 20:
            page = std::make_unique<CDlgOtherChaIEPEMenu>(view, pos, captionFlag, nullptr, hub);
            break;
        case 19:
        case 21:
            page = std::make_unique<CDlgOtherChaCHARMenu>(view, pos, captionFlag, nullptr, hub);
            page->m_nPictureX = 960;
            message = 1887;
            break;
        case 22:
            page = std::make_unique<CDlgOtherChaMicMenu>(view, pos, captionFlag, nullptr, hub);
            break;
        default:
            return nullptr;
    }
    // Set on the finished page, after the switch has chosen the text number: 1887 for types 19 and
    // 21, 1886 for the others.
    page->m_connectMessage = kx::GetTextById(hub, message);
    return page;
}

}  // namespace kx
