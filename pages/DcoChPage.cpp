// The output channel page: what one output channel (or all of them) plays.
#include "pages/DcoPages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "commands/SlaveCommand.h"
#include "connections/ConnectionTypes.h"
#include "connections/SlaveTable.h"
#include "pages/DcoPageParts.h"
#include "pages/OutputSignals.h"
#include "pages/ids/DcoPageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

using namespace dcopage;

// ================================================================ channel page

double CDcoCh::FullScale() const {
    const int perVolt = OutputRangeDigitsPerVolt(m_page.m_output.range);
    return perVolt > 0 ? 20000.0 / perVolt : 0.0;
}

const wchar_t* CDcoCh::ValueFormat() const {
    return m_page.m_output.range < 13 ? L"%.4f" : L"%.3f";
}

std::wstring CDcoCh::Format(double value) const {
    return DcoFormat(ValueFormat(), value);
}

void CDcoChAmp::Display() {
    CSettingParam* s = m_page.GetUnitSettings();
    if (!s || !s->GetRecord() || m_page.m_nUnit < 0 || m_page.m_nUnit >= s->UnitCount()) return;
    const int type = GetUnitSetting(*s->GetRecord(), m_page.m_nUnit).type;
    m_page.Controls().SetText(IDC_DCOCH_UNIT, AsciiToPageText(FindTableRowById(type, UnitTypeTable).token));
}

void CDcoChCh::Display() {
    m_page.Controls().SetText(
        IDC_DCOCH_CHANNEL,
        m_page.m_nMode == 1 ? L"All" : DcoPosLabel(L"", m_page.m_nUnit, m_page.m_nChannel));
}

void CDcoChOutput::Fill() {
    if (!m_page.GetUnitSettings()) return;
    m_page.m_items.Clear(IDC_DCOCH_KIND);
    constexpr int kinds[] = {1, 2, 3, 4, 5, 6, 7};
    m_page.m_items.AddCodes(IDC_DCOCH_KIND, WaveformTable, CodeList{kinds, 7});
    m_page.m_items.SelectCode(IDC_DCOCH_KIND, m_page.m_output.waveform);
}

void CDcoChOutput::Show() {
    const int kind = m_page.m_output.waveform;
    for (int id : {2049, 1523}) m_page.Controls().Show(id, kind != 1 && kind != 2);
}

int CDcoChOutput::Read() {
    const int code = m_page.m_items.SelectedCode(IDC_DCOCH_KIND);
    if (code > 0) m_page.m_output.waveform = code;
    return 1;
}

void CDcoChFileCh::Fill() {
    CSettingParam* s = m_page.GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    const stOutputCh& w = m_page.m_output;
    IDialogControls& c = m_page.Controls();
    c.ClearCombo(IDC_DCOCH_FILE_CHANNEL);
    m_page.m_candidates.clear();
    int selected = -1;
    const std::vector<stDataColumn>& columns = s->GetRecord()->output.channelList;
    auto add = [&](int unit, int channel, int order, bool chosen) {
        c.AddComboItem(IDC_DCOCH_FILE_CHANNEL, DcoPosLabel(L"CH", unit, channel));
        m_page.m_candidates.push_back({unit, channel, order});
        if (chosen) selected = static_cast<int>(m_page.m_candidates.size()) - 1;
    };
    if (columns.empty()) {
        for (int u = 0; u < 10; ++u)
            for (int ch = 0; ch < 10; ++ch)
                add(u, ch, 0, u == w.sourceUnit && ch == w.sourceIndex && w.sourceOrder == 0);
    } else {
        for (const stDataColumn& d : columns)
            if (d.kind == kDataAnalog)
                add(d.unit,
                    d.channel,
                    d.subIndex,
                    d.unit == w.sourceUnit && d.channel == w.sourceIndex && d.subIndex == w.sourceOrder);
    }
    c.SetComboSelection(IDC_DCOCH_FILE_CHANNEL, selected);
}

void CDcoChFileCh::Show() {
    const bool file = m_page.m_output.waveform == 2;
    m_page.Controls().Show(IDC_DCOCH_FILE_CHANNEL, file);
    m_page.Controls().Show(2038, file);
    if (file) m_page.Controls().SetText(2038, m_page.GetTextById(517));
}

int CDcoChFileCh::Read() {
    const int index = m_page.Controls().GetComboSelection(IDC_DCOCH_FILE_CHANNEL);
    if (index < 0 || index >= static_cast<int>(m_page.m_candidates.size())) return 1;
    const CDlgDcoChMenu::Candidate k = m_page.m_candidates[static_cast<size_t>(index)];
    stOutputCh& w = m_page.m_output;
    w.sourceUnit = k.unit;
    w.sourceIndex = k.channel;
    w.sourceOrder = k.order;
    w.sourceChannel = 10 * k.unit + k.channel;
    if (CSettingParam* s = m_page.GetUnitSettings(); s && s->GetRecord())
        for (const stDataColumn& d : s->GetRecord()->output.channelList)
            if (d.unit == k.unit && d.channel == k.channel && d.subIndex == k.order) {
                w.sourceChannel = d.number;
                break;
            }
    return 1;
}

// The value rows: which kinds show them, their limits and formats.
void CDcoChValue::Show() {
    const DcoValueRow& r = DcoValueRowOf(m_nKey);
    const int kind = m_page.m_output.waveform;
    bool shown = false;
    switch (m_nKey) {
        case 4:
            shown = kind >= 4 && kind <= 7;
            break;
        case 5:
            shown = kind != 1 && kind != 2;
            break;
        case 6:
        case 7:
            shown = kind > 3;
            break;
        case 8:
            shown = kind == 7;
            break;
        default:
            break;
    }
    IDialogControls& c = m_page.Controls();
    for (int id : {r.edit, r.unitEdit, r.rangeStatic}) c.Show(id, shown);
    // The amplitude's label is the file channel's label for kind 2.
    if (!(m_nKey == 4 && kind == 2)) c.Show(r.label, shown);
    if (!shown) return;
    const double fs = FullScale();
    if (m_nKey == 4) {
        c.SetText(r.label, m_page.GetTextById(518));
        c.SetText(r.rangeStatic, L"(" + Format(0) + L" to " + Format(2 * fs) + L")");
    } else if (m_nKey == 7) {
        const bool pulse = kind == 7;
        c.SetText(r.label, m_page.GetTextById(pulse ? 522 : 521));
        c.SetText(r.rangeStatic, pulse ? L"(0.000000 to 100.00000)" : L"(-360.0 to 360.0)");
    }
}

void CDcoChValue::Display() {
    const DcoValueRow& r = DcoValueRowOf(m_nKey);
    const double* v = m_page.m_output.values;
    IDialogControls& c = m_page.Controls();
    const double fs = FullScale();
    switch (m_nKey) {
        case 4:
            c.SetText(r.edit, Format(v[1]));
            c.SetText(r.unitEdit, L"V");
            break;
        case 5:
            c.SetText(r.edit, Format(v[0]));
            c.SetText(r.unitEdit, L"V");
            c.SetText(r.rangeStatic, L"(" + Format(-fs) + L" to " + Format(fs) + L")");
            break;
        case 6:
            c.SetText(r.edit, DcoFormat(L"%.2f", v[2]));
            c.SetText(r.unitEdit, L"Hz");
            break;
        case 7:
            if (m_page.m_output.waveform == 7) {
                c.SetText(r.edit, DcoFormat(L"%.5f", v[4]));
                c.SetText(r.unitEdit, L"s");
            } else {
                c.SetText(r.edit, DcoFormat(L"%.1f", v[3]));
                c.SetText(r.unitEdit, L"deg");
            }
            break;
        case 8:
            c.SetText(r.edit, DcoFormat(L"%.2f", v[5]));
            c.SetText(r.unitEdit, L"%");
            break;
        default:
            break;
    }
}

// The edit rule: a character outside "0123456789.+-" shows the row's message and marks the edit;
// a number outside the limits only marks it; a text without a leading number reads as 0.
int CDcoChValue::Read() {
    const DcoValueRow& r = DcoValueRowOf(m_nKey);
    const std::wstring text = m_page.Controls().GetText(r.edit);
    m_page.SetErrorMark(r.edit, false);
    const bool pulse = m_page.m_output.waveform == 7;
    const int textId = m_nKey == 7 && pulse ? 522 : r.textId;
    if (text.find_first_not_of(L"0123456789.+-") != std::wstring::npos) {
        m_page.ShowMessageBox(m_page.GetTextById(textId) + L"\n" + m_page.GetTextById(1180));
        m_page.SetErrorMark(r.edit, true);
        return 0;
    }
    const double x = text.empty() ? 0.0 : std::wcstod(text.c_str(), nullptr);
    const double fs = FullScale();
    double low = 0, high = 0;
    int slot = 0;
    switch (m_nKey) {
        case 4:
            high = 2 * fs, slot = 1;
            break;
        case 5:
            low = -fs, high = fs, slot = 0;
            break;
        case 6:
            high = 10000, slot = 2;
            break;
        case 7:
            if (pulse)
                high = 100, slot = 4;
            else
                low = -360, high = 360, slot = 3;
            break;
        default:
            high = 100, slot = 5;
            break;
    }
    if (!InRange(x, high, low)) {
        m_page.SetErrorMark(r.edit, true);
        return 0;
    }
    m_page.m_output.values[slot] = x;
    return 1;
}

CDlgDcoChMenu::CDlgDcoChMenu(IPageHost* view, int mode, int unit, int channel, stOutputCh* cached,
                             IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_DCO_CH_MENU, view, controls, hub),
      m_nMode(mode),
      m_nUnit(unit),
      m_nChannel(mode == 1 ? 0 : channel),
      m_pCached(cached),
      m_items(*this) {}

IDcoCh* CDlgDcoChMenu::Row(int key) const {
    for (const auto& r : m_rows)
        if (r.first == key) return r.second.get();
    return nullptr;
}

int CDlgDcoChMenu::OnInitDialog() {
    BindSelectedUnit();
    SetControlTexts(kDcoChTexts);
    m_pControls->SetText(0, GetTextById(248));
    if (m_pCached) m_output = *m_pCached;
    m_rows.clear();
    m_rows.emplace_back(0, std::make_unique<CDcoChAmp>(*this));
    m_rows.emplace_back(1, std::make_unique<CDcoChCh>(*this));
    m_rows.emplace_back(2, std::make_unique<CDcoChOutput>(*this));
    m_rows.emplace_back(3, std::make_unique<CDcoChFileCh>(*this));
    m_rows.emplace_back(4, std::make_unique<CDcoChAmptd>(*this));
    m_rows.emplace_back(5, std::make_unique<CDcoChOffset>(*this));
    m_rows.emplace_back(6, std::make_unique<CDcoChFreq>(*this));
    m_rows.emplace_back(7, std::make_unique<CDcoChPhase>(*this));
    m_rows.emplace_back(8, std::make_unique<CDcoChDuty>(*this));
    for (auto& r : m_rows) r.second->Show();
    for (auto& r : m_rows) r.second->Display();
    return 1;
}

void CDlgDcoChMenu::OnOutputKindChange() {
    Row(2)->Read();
    for (auto& r : m_rows) r.second->Show();
    for (auto& r : m_rows) r.second->Display();
}

void CDlgDcoChMenu::OnCommand(int id) {
    switch (id) {
        case kPageIdOk:
            OnOK();
            break;
        case kPageIdCancel:
            OnCancel();
            break;
        case IDC_DCOCH_KIND:
            OnOutputKindChange();
            break;
        case IDC_DCOCH_AMPLITUDE:
        case IDC_DCOCH_OFFSET:
        case IDC_DCOCH_FREQUENCY:
        case IDC_DCOCH_PHASE:
        case IDC_DCOCH_DUTY:
            for (const DcoValueRow& r : kDcoValueRows)
                if (r.edit == id) Row(r.key)->Read();
            break;
        default:
            break;
    }
}

int CDlgDcoChMenu::WriteOutputChannel() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord() || m_nUnit < 0 || m_nUnit >= s->UnitCount()) return 0;
    const int f = GetUnitSetting(*s->GetRecord(), m_nUnit).firstChannel + m_nChannel;
    int result = 0;
    {
        CFreeRunPause pause(command);
        if (m_nMode == 1) {
            for (int i = 0; i < 8; ++i) command->PutOutputChannel(f + i, m_output);
            result = command->GetOutputChannel(f, m_output);
        } else {
            command->PutOutputChannel(f, m_output);
            double written[6];
            std::copy(std::begin(m_output.values), std::end(m_output.values), written);
            result = command->GetOutputChannel(f, m_output);
            for (int i = 0; i < 6 && result; ++i)
                if (m_output.values[i] != written[i]) result = 0;
        }
    }
    return result;
}

void CDlgDcoChMenu::OnOK() {
    bool valid = true;
    for (auto& r : m_rows) valid = r.second->Read() != 0 && valid;
    if (!valid) return;
    const int result = WriteOutputChannel();
    if (m_pCached) *m_pCached = m_output;
    for (auto& r : m_rows) r.second->Display();
    if (result) CDlgCommonMenu::OnOK();
}

}  // namespace kx
