#include "auxdialogs/FftPageForm.h"

#include <algorithm>
#include <string>

#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/fft/FftTables.h"

namespace kx {
namespace {

// clang-format off
const DialogControlRow kFftRows[] = {
    {1388, ControlKind::ComboBox, 0}, {1389, ControlKind::ComboBox, 0}, {1390, ControlKind::ComboBox, 0},
    {1391, ControlKind::ComboBox, 0}, {1392, ControlKind::ComboBox, 0}, {1888, ControlKind::Edit, 0},
    {1402, ControlKind::ComboBox, 0}, {1403, ControlKind::ComboBox, 0}, {1404, ControlKind::ComboBox, 0},
    {1908, ControlKind::CheckBox, 471}, {1906, ControlKind::CheckBox, 472},
    {1394, ControlKind::ComboBox, 0}, {1395, ControlKind::ComboBox, 0}, {1396, ControlKind::ComboBox, 0},
    {1397, ControlKind::ComboBox, 0}, {1398, ControlKind::ComboBox, 0}, {1399, ControlKind::ComboBox, 0},
    {1400, ControlKind::ComboBox, 0}, {1401, ControlKind::ComboBox, 0},
    {1393, ControlKind::ComboBox, 0}, {1405, ControlKind::ComboBox, 0}, {1406, ControlKind::ComboBox, 0},
    {1407, ControlKind::ComboBox, 0},
    {1408, ControlKind::ComboBox, 0}, {1409, ControlKind::ComboBox, 0}, {1410, ControlKind::ComboBox, 0},
    {1411, ControlKind::ComboBox, 0}, {1412, ControlKind::ComboBox, 0}, {1413, ControlKind::ComboBox, 0},
    {1414, ControlKind::ComboBox, 0}, {1415, ControlKind::ComboBox, 0},
    {1930, ControlKind::ComboBox, 0}, {1931, ControlKind::ComboBox, 0}, {1932, ControlKind::ComboBox, 0},
    {1933, ControlKind::ComboBox, 0},
    {1687, ControlKind::Button, 0}, {1689, ControlKind::Button, 0}, {1691, ControlKind::Button, 0},
    {1693, ControlKind::Button, 0},
    {1902, ControlKind::Static, 460}, {1884, ControlKind::Static, 461}, {1883, ControlKind::Static, 462},
    {1885, ControlKind::Static, 463}, {1886, ControlKind::Static, 464}, {1887, ControlKind::Static, 465},
    {1889, ControlKind::Static, 466}, {1890, ControlKind::Static, 467}, {1903, ControlKind::Static, 468},
    {1901, ControlKind::Static, 469}, {1, ControlKind::Button, 583}, {2899, ControlKind::ComboBox, 0},
};
// clang-format on

std::vector<int> Descending(int from, int to) {
    std::vector<int> out;
    for (int c = from; c >= to; --c) out.push_back(c);
    return out;
}

std::vector<int> Joined(std::vector<int> a, std::initializer_list<int> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool Between(int v, int low, int high) {
    return v >= low && v <= high;
}

// The rows of a vocabulary table before its end code, passing `keep`.
template <typename Keep>
std::vector<std::pair<std::wstring, int>> Rows(const CDialogForm& form, const VocabularyTable& table,
                                               int endCode, Keep keep) {
    std::vector<std::pair<std::wstring, int>> out;
    for (const VocabularyRow& row : table) {
        if (row.code >= endCode || row.IsTerminator()) break;
        if (!keep(row.code)) continue;
        std::wstring text = row.textId > 0 ? form.Text(row.textId) : std::wstring();
        out.emplace_back(text.empty() && row.text ? row.text : text, row.code);
    }
    return out;
}

std::vector<std::pair<std::wstring, int>> Rows(const CDialogForm& form, const VocabularyTable& table,
                                               int endCode) {
    return Rows(form, table, endCode, [](int) { return true; });
}

int LinesOfCount(int count) {
    static const int kLines[5] = {201, 401, 801, 1601, 4001};
    return count >= 0 && count < 5 ? kLines[count] : 201;
}

}  // namespace

const DialogControlTable CDlgFFTMenu::kControls = MakeControlTable(kFftRows);

bool FftPageListsEveryChannel(int modelId) {
    switch (modelId) {
        case kx::kModelArvex:
        case kx::kModelDulvo:
        case kx::kModelHovra:
        case kx::kModelBortz:
        case kx::kModelErmak:
        case kx::kModelLumsar:
        case kx::kModelCimra:
        case kx::kModelFenzu:
            return true;
        default:
            return false;
    }
}

std::vector<int> FftFrequencyList(int modelId) {
    switch (modelId) {
        case kx::kModelKelmar:
            return Joined(Descending(25, 11), {9, 7, 6, 5, 4, 3, 2, 1});
        case kx::kModelHovra:
            return {25, 24, 23, 22, 20, 18, 17, 16, 15, 14, 13, 12, 11, 9, 7, 6, 5, 4};
        case kx::kModelIstel:
        case kx::kModelJorvan: {
            std::vector<int> codes{25, 24, 23, 22, 20};
            for (int code : Descending(18, 11)) codes.push_back(code);
            return Joined(codes, {9, 7, 6, 5, 4, 3, 2, 1});
        }
        case kx::kModelArvex:
        case kx::kModelDulvo:
        case kx::kModelBortz:
        case kx::kModelErmak:
        case kx::kModelLumsar:
        case kx::kModelCimra:
        case kx::kModelFenzu:
            return Descending(25, 15);
        default:
            return {};
    }
}

CDlgFFTMenu::CDlgFFTMenu(IDialogControls& controls, DialogServices services, FftPageContext context,
                         FftPageView view, std::vector<SettingPageEntry> pages)
    : CDialogForm(controls, std::move(services)),
      m_ctx(std::move(context)),
      m_view(std::move(view)),
      m_pages(std::move(pages)) {}

bool CDlgFFTMenu::StoredDataTab() const {
    const int t = m_ctx.tabType;
    return t == 5 || t == 6 || t == 9 || t == 10;
}

bool CDlgFFTMenu::TwoChannelFunction() const {
    return m_ctx.setting && Between(m_ctx.setting->func, 4, 7);
}

void CDlgFFTMenu::Post(int w, int l) {
    if (m_view.post) m_view.post(w, l);
}

void CDlgFFTMenu::OnInitDialog() {
    SetCaption(Text(244));
    SetControlTexts(kControls);
    if (!m_ctx.bound || !m_ctx.setting) return;
    RefreshAll();
    FillPageSelector(m_pages, kOwnCode);
    m_selectorUsed = false;
}

void CDlgFFTMenu::OnRetarget(FftPageContext context, FftPageView view, bool refresh) {
    m_ctx = std::move(context);
    m_view = std::move(view);
    if (refresh && m_ctx.bound && m_ctx.setting) RefreshAll();
}

void CDlgFFTMenu::RefreshAll() {
    if (!m_ctx.setting) return;
    FillTraceRows();
    FillRmsCombos();
    FillParzenCombos();
    FillAxisCombos();
    FillDataCombo();
    FillFrequencyCombo();
    FillModeCombo();
    FillCountCombo();
    FillWindowCombo();
    FillAverageCombo();
    UpdateAverageEdit();
    FillProcessingCombos();
    UpdatePeakHoldButton();
    UpdateNyquistButton();
}

void CDlgFFTMenu::FillChannelCombo(int trace, int side, bool enable) {
    if (!m_ctx.setting || trace < 0 || trace > 3 || side < 0 || side > 1) return;
    stFftTrace& t = m_ctx.setting->trace[trace];
    int32_t& channel = side == 0 ? t.ChannelA() : t.ChannelB();
    const int id = side == 0 ? kChannelA[trace] : kChannelB[trace];
    m_c.Enable(id, enable);
    std::vector<std::pair<std::wstring, int>> items;
    for (const AnalogChannelChoice& c : m_ctx.channels)
        if (IsListedChannel(c, false, ListsEveryChannel())) items.emplace_back(c.name, c.flat);
    if (FillCombo(id, items, channel) < 0) {
        m_c.SetComboSelection(id, items.empty() ? -1 : 0);
        channel = items.empty() ? -1 : items.front().second;
    }
}

void CDlgFFTMenu::FillTraceRows() {
    for (int t = 0; t < 4; ++t) {
        FillChannelCombo(t, 0, true);
        FillChannelCombo(t, 1, TwoChannelFunction());
    }
}

void CDlgFFTMenu::FillRmsCombos() {
    const stFftSetting& s = *m_ctx.setting;
    const bool on = s.func != 5 && s.func != 6 && s.axisY != 2;
    for (int t = 0; t < 4; ++t) {
        FillCombo(kRms[t], Rows(*this, OffOnTextTable, 2), s.trace[t].Rms());
        m_c.Enable(kRms[t], on);
    }
}

void CDlgFFTMenu::FillParzenCombos() {
    const stFftSetting& s = *m_ctx.setting;
    const bool off = s.func == 0 || s.func == 6 || s.func == 7;
    const double range = FftRangeFrequency(s.header);
    const int lines = LinesOfCount(s.count);
    std::vector<std::pair<std::wstring, int>> items{{Text(1036), 0}};
    for (int i = 1; i <= 17; ++i) {
        // The engine's own line frequency when the page has one (its record is the page's).
        const double hz = m_view.frequencyOfPoint ? m_view.frequencyOfPoint(i) : i * 5 * range / (lines - 1);
        items.emplace_back(FormatDialogNumber(L"%.3fHz", hz), i);
    }
    for (int t = 0; t < 4; ++t) {
        FillCombo(kParzen[t], items, off ? 0 : s.trace[t].Parzen());
        m_c.Enable(kParzen[t], !off);
    }
}

void CDlgFFTMenu::FillAxisCombos() {
    const stFftSetting& s = *m_ctx.setting;
    const bool fixed = s.func == 0 || s.func == 6 || s.nyquist == 1;
    // The record keeps its axes while they are fixed.
    FillCombo(kAxisX, Rows(*this, FftAxisTable, 5, [](int c) { return c <= 3; }), fixed ? 0 : s.axisX);
    FillCombo(kAxisY, Rows(*this, FftScaleTable, 3), fixed ? 0 : s.axisY);
    EnableControls({kAxisX, kAxisY}, !fixed);
}

void CDlgFFTMenu::FillDataCombo() {
    const bool replay = m_ctx.runMode == 7 || m_ctx.runMode == 8;
    FillCombo(kData, Rows(*this, CursorModeTable, 2), replay ? 0 : m_ctx.setting->data);
    m_c.Enable(kData, !replay);
}

void CDlgFFTMenu::FillFrequencyCombo() {
    if (!m_ctx.bound) return;
    const bool enabled = !Between(m_ctx.runMode, 3, 8) && !Between(m_ctx.tabType, 7, 10);
    m_c.Enable(kFrequency, enabled);
    const int current = m_ctx.samplingCode;
    std::vector<std::pair<std::wstring, int>> items;
    // A live logger offers only the slower ranges; a current code slower than the lists (or
    // external sampling) offers none.
    for (int code : FftFrequencyList(m_ctx.modelId))
        if ((!enabled || code > 11) && current < 26) items.emplace_back(Text(966 + code), code);
    if (FillCombo(kFrequency, items, current) < 0 && !items.empty())
        m_c.SetComboSelection(kFrequency, static_cast<int>(items.size()) - 1);
}

void CDlgFFTMenu::FillModeCombo() {
    FillCombo(kFunc, Rows(*this, FftModeTable, 8), m_ctx.setting->func);
}

void CDlgFFTMenu::FillCountCombo() {
    FillCombo(kCount, Rows(*this, FftPointsTable, 5), m_ctx.setting->count);
}

void CDlgFFTMenu::FillWindowCombo() {
    FillCombo(kWindow, Rows(*this, FftWindowTable, 6), m_ctx.setting->window);
}

void CDlgFFTMenu::FillAverageCombo() {
    const bool stored = StoredDataTab();
    FillCombo(kAverage,
              Rows(*this, FftAverageTable, 4, [stored](int c) { return !stored || c != 1; }),
              m_ctx.setting->aveMode);
}

void CDlgFFTMenu::UpdateAverageEdit() {
    m_c.Enable(kAverageCount, m_ctx.setting->aveMode != 0 && !StoredDataTab());
    m_c.SetInt(kAverageCount, m_ctx.setting->aveCount);
}

void CDlgFFTMenu::FillProcessingCombos() {
    for (int t = 0; t < 4; ++t) {
        FillCombo(kProgA[t], Rows(*this, FftDifferentialTable, 5), m_ctx.setting->trace[t].ProgA());
        m_c.Enable(kProgA[t], true);
        FillCombo(kProgB[t], Rows(*this, FftDifferentialTable, 5), m_ctx.setting->trace[t].ProgB());
        m_c.Enable(kProgB[t], TwoChannelFunction());
    }
}

void CDlgFFTMenu::UpdatePeakHoldButton() {
    m_c.SetChecked(kPeakHold, m_ctx.setting->peakHold != 0);
    m_c.Enable(kPeakHold, m_ctx.setting->nyquist != 1);
}

void CDlgFFTMenu::UpdateNyquistButton() {
    m_c.SetChecked(kNyquist, m_ctx.setting->nyquist != 0);
    m_c.Enable(kNyquist, m_ctx.setting->func != 6);
}

void CDlgFFTMenu::ApplySettings() {
    if (m_view.restart) m_view.restart();
    Post(1, 0);
}

void CDlgFFTMenu::OnModeChange() {
    stFftSetting& s = *m_ctx.setting;
    int f = SelectedData(kFunc, s.func);
    if (s.nyquist == 1 && f == 6) {
        f = 1;
    } else if (f == 0 || f == 6) {
        s.axisX = 0;
        s.axisY = 0;
    }
    s.func = f;
    FillModeCombo();
    FillTraceRows();
    FillAxisCombos();
    FillRmsCombos();
    FillParzenCombos();
    FillProcessingCombos();
    UpdateNyquistButton();
    ApplySettings();
}

void CDlgFFTMenu::OnFrequencyChange() {
    if (!m_ctx.bound || !m_view.putSampling) return;
    const int code = SelectedData(kFrequency);
    if (code < 0) return;
    const int previous = m_ctx.samplingCode;
    if (m_view.putSampling(code) != 0) m_ctx.samplingCode = code;
    m_ctx.setting->header = code;
    if (code != previous) {
        FillFrequencyCombo();
        ApplySettings();
    }
}

void CDlgFFTMenu::OnCountChange() {
    m_ctx.setting->count = SelectedData(kCount, m_ctx.setting->count);
    Post(1, 0);
}

void CDlgFFTMenu::OnWindowChange() {
    m_ctx.setting->window = SelectedData(kWindow, m_ctx.setting->window);
    ApplySettings();
}

void CDlgFFTMenu::OnAverageChange() {
    m_ctx.setting->aveMode = SelectedData(kAverage, m_ctx.setting->aveMode);
    UpdateAverageEdit();
    ApplySettings();
}

void CDlgFFTMenu::OnAverageCountChange() {
    bool valid = false;
    const int value = m_c.GetInt(kAverageCount, &valid);
    // Outside 2..999 while typing: kept until the edit loses the focus.
    if (!valid || !Between(value, 2, 999)) return;
    m_ctx.setting->aveCount = value;
    Post(1, 0);
}

void CDlgFFTMenu::OnAverageCountKillFocus() {
    stFftSetting& s = *m_ctx.setting;
    bool valid = false;
    int value = m_c.GetInt(kAverageCount, &valid);
    if (valid && value == s.aveCount) return;
    value = std::clamp(value, 2, 999);
    m_c.SetInt(kAverageCount, value);
    s.aveCount = value;
    Post(1, 0);
}

void CDlgFFTMenu::OnDataChange() {
    m_ctx.setting->data = SelectedData(kData, m_ctx.setting->data);
    Post(1, 0);
}

void CDlgFFTMenu::OnAxisXChange() {
    m_ctx.setting->axisX = SelectedData(kAxisX, m_ctx.setting->axisX);
    Post(1, 0);
}

void CDlgFFTMenu::OnAxisYChange() {
    m_ctx.setting->axisY = SelectedData(kAxisY, m_ctx.setting->axisY);
    Post(1, 0);
    FillRmsCombos();
    ApplySettings();
}

void CDlgFFTMenu::OnPeakHold() {
    m_ctx.setting->peakHold = m_c.IsChecked(kPeakHold) ? 1 : 0;
    Post(1, 1);  // the peak-hold buffers only
}

void CDlgFFTMenu::OnNyquist() {
    m_ctx.setting->nyquist = m_c.IsChecked(kNyquist) ? 1 : 0;
    FillAxisCombos();
    UpdatePeakHoldButton();
    Post(1, 0);
}

void CDlgFFTMenu::OnChannelChange(int trace, int side) {
    if (trace < 0 || trace > 3 || side < 0 || side > 1) return;
    stFftTrace& t = m_ctx.setting->trace[trace];
    (side == 0 ? t.ChannelA() : t.ChannelB()) = SelectedData(side == 0 ? kChannelA[trace] : kChannelB[trace]);
    ApplySettings();
    if (m_view.channelChanged) m_view.channelChanged();
}

void CDlgFFTMenu::OnRmsChange(int trace) {
    if (trace < 0 || trace > 3) return;
    stFftTrace& t = m_ctx.setting->trace[trace];
    t.Rms() = SelectedData(kRms[trace], t.Rms());
    ApplySettings();
}

void CDlgFFTMenu::OnParzenChange(int trace) {
    if (trace < 0 || trace > 3) return;
    stFftTrace& t = m_ctx.setting->trace[trace];
    t.Parzen() = static_cast<int8_t>(SelectedData(kParzen[trace], t.Parzen()));
    ApplySettings();
}

void CDlgFFTMenu::OnProcessingChange(int trace, int side) {
    if (trace < 0 || trace > 3 || side < 0 || side > 1) return;
    stFftTrace& t = m_ctx.setting->trace[trace];
    (side == 0 ? t.ProgA() : t.ProgB()) = SelectedData(side == 0 ? kProgA[trace] : kProgB[trace], 0);
    ApplySettings();
}

bool CDlgFFTMenu::OnCommand(int id, bool focusLost) {
    if (!m_ctx.setting) return false;
    // One handler per control (the page's message map).
    using Handler = void (CDlgFFTMenu::*)();
    static constexpr struct {
        int id;
        Handler handler;
    } kHandlers[] = {
        {kFunc, &CDlgFFTMenu::OnModeChange},
        {kFrequency, &CDlgFFTMenu::OnFrequencyChange},
        {kCount, &CDlgFFTMenu::OnCountChange},
        {kWindow, &CDlgFFTMenu::OnWindowChange},
        {kAverage, &CDlgFFTMenu::OnAverageChange},
        {kData, &CDlgFFTMenu::OnDataChange},
        {kAxisX, &CDlgFFTMenu::OnAxisXChange},
        {kAxisY, &CDlgFFTMenu::OnAxisYChange},
        {kPeakHold, &CDlgFFTMenu::OnPeakHold},
        {kNyquist, &CDlgFFTMenu::OnNyquist},
    };
    if (id == kAverageCount) {
        if (focusLost)
            OnAverageCountKillFocus();
        else
            OnAverageCountChange();
        return true;
    }
    for (const auto& row : kHandlers) {
        if (row.id != id) continue;
        (this->*row.handler)();
        return true;
    }
    for (int t = 0; t < 4; ++t) {
        if (id == kChannelA[t] || id == kChannelB[t]) {
            OnChannelChange(t, id == kChannelA[t] ? 0 : 1);
            return true;
        }
        if (id == kRms[t]) {
            OnRmsChange(t);
            return true;
        }
        if (id == kParzen[t]) {
            OnParzenChange(t);
            return true;
        }
        if (id == kProgA[t] || id == kProgB[t]) {
            OnProcessingChange(t, id == kProgA[t] ? 0 : 1);
            return true;
        }
    }
    return false;
}

void CDlgFFTMenu::PickTraceColour(int trace, stRgb colour) {
    if (!m_ctx.bound || !m_ctx.setting || trace < 0 || trace > 3) return;
    m_ctx.setting->trace[trace].color = colour;
    // The curve takes the colour at the next frame; the analysis goes on.
    if (m_view.store) m_view.store();
}

void CDlgFFTMenu::OnOK() {
    if (!m_ctx.setting) return;
    // 3 carries the selector's page code: the view opens that page next.
    Post(m_selectorUsed ? 3 : 2, m_selectorUsed ? m_settingType : 0);
    if (!Between(m_ctx.tabType, 7, 10) && m_ctx.slot != -1 && m_view.saveToEntry)
        m_view.saveToEntry(*m_ctx.setting);
}

bool CDlgFFTMenu::OnPageSelectorChange() {
    const int code = SelectPage(kOwnCode);
    if (code < 0) return false;
    m_settingType = code;
    m_selectorUsed = true;
    return true;
}

}  // namespace kx
