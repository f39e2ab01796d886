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

double CDlgDcoChMenu::FullScale() const {
    const int perVolt = OutputRangeDigitsPerVolt(m_output.range);
    return perVolt > 0 ? 20000.0 / perVolt : 0.0;
}

std::wstring CDlgDcoChMenu::Format(double value) const {
    return DcoFormat(m_output.range < 13 ? L"%.4f" : L"%.3f", value);
}

void CDlgDcoChMenu::DisplayUnit() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord() || m_nUnit < 0 || m_nUnit >= s->UnitCount()) return;
    const int type = GetUnitSetting(*s->GetRecord(), m_nUnit).type;
    Controls().SetText(IDC_DCOCH_UNIT, AsciiToPageText(FindTableRowById(type, UnitTypeTable).token));
}

void CDlgDcoChMenu::DisplayChannel() {
    Controls().SetText(IDC_DCOCH_CHANNEL, m_nMode == 1 ? L"All" : DcoPosLabel(L"", m_nUnit, m_nChannel));
}

void CDlgDcoChMenu::FillKinds() {
    if (!GetUnitSettings()) return;
    m_items.Clear(IDC_DCOCH_KIND);
    m_items.AddCodes(IDC_DCOCH_KIND, WaveformTable, CodesOf(kDcoKinds));
    m_items.SelectCode(IDC_DCOCH_KIND, m_output.waveform);
}

void CDlgDcoChMenu::ShowKind() {
    const int kind = m_output.waveform;
    for (int id : {IDC_DCOCH_VALUE_HEAD, IDC_DCOCH_UNIT_HEAD})
        Controls().Show(id, kind != kWaveOff && kind != kWaveFile);
}

int CDlgDcoChMenu::ReadKind() {
    const int code = m_items.SelectedCode(IDC_DCOCH_KIND);
    if (code > 0) m_output.waveform = code;
    return 1;
}

void CDlgDcoChMenu::FillFileChannels() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    const stOutputCh& w = m_output;
    m_candidates.clear();
    int selected = -1;
    std::vector<std::wstring> labels;
    const std::vector<stDataColumn>& columns = s->GetRecord()->output.channelList;
    auto add = [&](int unit, int channel, int order, bool chosen) {
        labels.push_back(DcoPosLabel(L"CH", unit, channel));
        m_candidates.push_back({unit, channel, order});
        if (chosen) selected = static_cast<int>(m_candidates.size()) - 1;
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
    FillItemsRow(*this, m_items, IDC_DCOCH_FILE_CHANNEL, PlaceItems(labels), selected);
}

void CDlgDcoChMenu::ShowFileChannel() {
    const bool file = m_output.waveform == kWaveFile;
    Controls().Show(IDC_DCOCH_FILE_CHANNEL, file);
    Controls().Show(IDC_DCOCH_AMPLITUDE_LABEL, file);
    if (file) Controls().SetText(IDC_DCOCH_AMPLITUDE_LABEL, GetTextById(kTextFileChannel));
}

int CDlgDcoChMenu::ReadFileChannel() {
    const int index = Controls().GetComboSelection(IDC_DCOCH_FILE_CHANNEL);
    if (index < 0 || index >= static_cast<int>(m_candidates.size())) return 1;
    const Candidate k = m_candidates[static_cast<size_t>(index)];
    stOutputCh& w = m_output;
    w.sourceUnit = k.unit;
    w.sourceIndex = k.channel;
    w.sourceOrder = k.order;
    w.sourceChannel = 10 * k.unit + k.channel;
    if (CSettingParam* s = GetUnitSettings(); s && s->GetRecord())
        for (const stDataColumn& d : s->GetRecord()->output.channelList)
            if (d.unit == k.unit && d.channel == k.channel && d.subIndex == k.order) {
                w.sourceChannel = d.number;
                break;
            }
    return 1;
}

// The value rows: the pulse kind's form where the row has one.
const DcoValueForm& CDlgDcoChMenu::FormOf(int row) const {
    const DcoValueRow& r = kDcoValueRows[row];
    return r.pulseForm && m_output.waveform == kWavePulse ? r.pulse : r.form;
}

std::wstring CDlgDcoChMenu::LimitsText(const DcoValueForm& form) const {
    if (!form.scaled) return form.limitsText;
    const double fs = FullScale();
    return L"(" + Format(form.low * fs) + L" to " + Format(form.high * fs) + L")";
}

void CDlgDcoChMenu::ShowValue(int row) {
    const DcoValueRow& r = kDcoValueRows[row];
    const int kind = m_output.waveform;
    const bool shown = r.shownFor(kind);
    IDialogControls& c = Controls();
    for (int id : {r.edit, r.unitEdit, r.limitsStatic}) c.Show(id, shown);
    if (!(r.fileLabel && kind == kWaveFile)) c.Show(r.label, shown);
    if (!shown) return;
    const DcoValueForm& form = FormOf(row);
    if (form.labelText) c.SetText(r.label, GetTextById(form.textId));
    if (form.limitsAt == DcoLimitsText::AtShow) c.SetText(r.limitsStatic, LimitsText(form));
}

void CDlgDcoChMenu::DisplayValue(int row) {
    const DcoValueRow& r = kDcoValueRows[row];
    const DcoValueForm& form = FormOf(row);
    const double value = m_output.values[form.slot];
    IDialogControls& c = Controls();
    c.SetText(r.edit, form.format ? DcoFormat(form.format, value) : Format(value));
    c.SetText(r.unitEdit, form.unit);
    if (form.limitsAt == DcoLimitsText::AtDisplay) c.SetText(r.limitsStatic, LimitsText(form));
}

// The edit rule: a character outside "0123456789.+-" shows the row's message and marks the edit;
// a number outside the limits only marks it; a text without a leading number reads as 0.
int CDlgDcoChMenu::ReadValue(int row) {
    const DcoValueRow& r = kDcoValueRows[row];
    const DcoValueForm& form = FormOf(row);
    const std::wstring text = Controls().GetText(r.edit);
    SetErrorMark(r.edit, false);
    if (text.find_first_not_of(L"0123456789.+-") != std::wstring::npos) {
        ShowMessageBox(GetTextById(form.textId) + L"\n" + GetTextById(kTextEnterNumber));
        SetErrorMark(r.edit, true);
        return 0;
    }
    const double x = text.empty() ? 0.0 : std::wcstod(text.c_str(), nullptr);
    const double scale = form.scaled ? FullScale() : 1.0;
    if (!(form.low * scale <= x && x <= form.high * scale)) {
        SetErrorMark(r.edit, true);
        return 0;
    }
    m_output.values[form.slot] = x;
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

int CDlgDcoChMenu::OnInitDialog() {
    BindSelectedUnit();
    SetControlTexts(kDcoChTexts);
    m_pControls->SetText(0, GetTextById(kTextChannelTitle));
    if (m_pCached) m_output = *m_pCached;
    m_rows.Clear();
    m_rows.Add({{}, {}, [this] { DisplayUnit(); }, {}});
    m_rows.Add({{}, {}, [this] { DisplayChannel(); }, {}});
    PageRow& kind = m_rows.Add(
        {{IDC_DCOCH_KIND}, [this] { ShowKind(); }, [this] { FillKinds(); }, [this] { return ReadKind(); }});
    kind.command = [this] { OnOutputKindChange(); };
    // The file channel is taken at OK (its combo's commands do nothing).
    m_rows.Add({{},
                [this] { ShowFileChannel(); },
                [this] { FillFileChannels(); },
                [this] { return ReadFileChannel(); }});
    for (int r = 0; r < static_cast<int>(std::size(kDcoValueRows)); ++r)
        m_rows.Add({{kDcoValueRows[r].edit},
                    [this, r] { ShowValue(r); },
                    [this, r] { DisplayValue(r); },
                    [this, r] { return ReadValue(r); }});
    m_rows.ShowAll();
    m_rows.DisplayAll();
    return 1;
}

void CDlgDcoChMenu::OnOutputKindChange() {
    ReadKind();
    m_rows.ShowAll();
    m_rows.DisplayAll();
}

void CDlgDcoChMenu::OnCommand(int id) {
    if (id == kPageIdOk)
        OnOK();
    else if (id == kPageIdCancel)
        OnCancel();
    else
        m_rows.Command(id);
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
            for (int i = 0; i < kDcoOutputChannels; ++i) command->PutOutputChannel(f + i, m_output);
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
    if (!m_rows.ReadAll()) return;
    const int result = WriteOutputChannel();
    if (m_pCached) *m_pCached = m_output;
    m_rows.DisplayAll();
    if (result) CDlgCommonMenu::OnOK();
}

}  // namespace kx
