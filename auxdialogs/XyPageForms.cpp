#include "auxdialogs/XyPageForms.h"

#include <cmath>

#include "auxdialogs/CalcChannelEdit.h"

namespace kx {
namespace {

// clang-format off
const DialogControlRow kVernierRows[] = {
    {2257, ControlKind::Edit, 0},     {2267, ControlKind::Edit, 0},     {2734, ControlKind::Edit, 0},
    {2737, ControlKind::Edit, 0},     {2730, ControlKind::Static, 0},   {2729, ControlKind::Static, 0},
    {2736, ControlKind::Static, 0},   {2739, ControlKind::Static, 0},   {2712, ControlKind::Static, 1858},
    {2714, ControlKind::Static, 1859}, {2727, ControlKind::Static, 1862}, {2728, ControlKind::Static, 1863},
    {1, ControlKind::Button, 0},      {2, ControlKind::Button, 0},
};
const DialogControlRow kXyRows[] = {
    {2721, ControlKind::CheckBox, 0}, {2723, ControlKind::CheckBox, 0}, {2724, ControlKind::CheckBox, 0},
    {2725, ControlKind::CheckBox, 0}, {1679, ControlKind::Button, 0},   {1680, ControlKind::Button, 0},
    {1681, ControlKind::Button, 0},   {1682, ControlKind::Button, 0},   {1670, ControlKind::ComboBox, 0},
    {1672, ControlKind::ComboBox, 0}, {1673, ControlKind::ComboBox, 0}, {1674, ControlKind::ComboBox, 0},
    {1675, ControlKind::ComboBox, 0}, {1676, ControlKind::ComboBox, 0}, {1677, ControlKind::ComboBox, 0},
    {1678, ControlKind::ComboBox, 0}, {1685, ControlKind::Static, 384}, {1683, ControlKind::Static, 385},
    {1684, ControlKind::Static, 386}, {2726, ControlKind::Static, 1861}, {1, ControlKind::Button, 314},
    {2899, ControlKind::ComboBox, 0},
};
// clang-format on

constexpr int kPercentEdit[2] = {2257, 2267};
constexpr int kRangeEdit[2] = {2734, 2737};

// Tenths of a percent from a percentage, truncated toward zero; the small bias keeps a typed
// 100.3 at 1003 where its binary form lies just below.
int32_t TenthsOf(double percent) {
    const double tenths = percent * 10.0;
    return static_cast<int32_t>(std::trunc(tenths + (tenths >= 0 ? 1e-7 : -1e-7)));
}

bool InVernierRange(int32_t v) {
    return v >= 100 && v <= 5000;
}

}  // namespace

const DialogControlTable CDlgVernierMenu::kControls = MakeControlTable(kVernierRows);
const DialogControlTable CDlgXyMenu::kControls = MakeControlTable(kXyRows);

// ---- vernier ----

CDlgVernierMenu::CDlgVernierMenu(IDialogControls& controls, DialogServices services, VernierAxis x,
                                 VernierAxis y, std::function<void(int, int32_t)> apply,
                                 std::function<void()> refresh)
    : CDialogForm(controls, std::move(services)),
      m_axis{std::move(x), std::move(y)},
      m_vernier{m_axis[0].vernier, m_axis[1].vernier},
      m_atOpening{m_axis[0].vernier, m_axis[1].vernier},
      m_apply(std::move(apply)),
      m_refresh(std::move(refresh)) {}

int CDlgVernierMenu::AxisOf(int id) {
    switch (id) {
        case kXPercent:
        case kXRange:
        case kXPercentSpin:
        case kXRangeSpin:
            return X;
        case kYPercent:
        case kYRange:
        case kYPercentSpin:
        case kYRangeSpin:
            return Y;
        default:
            return -1;
    }
}

void CDlgVernierMenu::SetEditText(int id, const std::wstring& text) {
    const bool before = m_writing;
    m_writing = true;
    m_c.SetText(id, text);
    m_writing = before;
}

void CDlgVernierMenu::OnInitDialog() {
    SetCaption(Text(1853));
    SetControlTexts(kControls);
    ShowRangeTexts();
    ComputeRanges();
    ShowRanges();
    ShowPercentages();
}

void CDlgVernierMenu::ComputeRanges() {
    for (int a = 0; a < 2; ++a) {
        m_nominal[a] = m_axis[a].nominal;
        m_value[a] = m_nominal[a] * m_vernier[a] / 1000.0;
    }
}

void CDlgVernierMenu::ShowRanges() {
    for (int a = 0; a < 2; ++a) SetEditText(kRangeEdit[a], FormatDialogNumber(L"%.2f", m_value[a]));
}

void CDlgVernierMenu::ShowPercentages() {
    for (int a = 0; a < 2; ++a)
        SetEditText(kPercentEdit[a], FormatDialogNumber(L"%.1f", m_vernier[a] / 10.0));
}

void CDlgVernierMenu::ShowRangeTexts() {
    m_c.SetText(2730, L"(" + m_axis[X].scaleText + L"/ DIV)");
    m_c.SetText(2729, L"(" + m_axis[Y].scaleText + L"/ DIV)");
    m_c.SetText(2736, m_axis[X].unitText + L" / DIV");
    m_c.SetText(2739, m_axis[Y].unitText + L" / DIV");
}

void CDlgVernierMenu::ApplyVernier(int32_t vernier, int axis) {
    if (m_apply) m_apply(axis, vernier);
}

void CDlgVernierMenu::RefreshXyDrawing() {
    if (m_refresh) m_refresh();
}

int32_t CDlgVernierMenu::TypedVernier(int axis) const {
    return TenthsOf(LeadingNumber(m_c.GetText(kPercentEdit[axis])));
}

void CDlgVernierMenu::OnPercentChange(int axis) {
    if (m_writing || axis < 0 || axis > 1) return;
    const int32_t vernier = TypedVernier(axis);
    SetError(kPercentEdit[axis], false);
    if (!InVernierRange(vernier)) {
        SetError(kPercentEdit[axis], true);
        return;
    }
    m_vernier[axis] = vernier;
    ApplyVernier(vernier, axis);
    m_value[axis] = vernier / 10.0 / 100.0 * m_nominal[axis];
    ShowRanges();
    RefreshXyDrawing();
}

void CDlgVernierMenu::OnPercentSpin(int axis, int delta) {
    if (axis < 0 || axis > 1) return;
    const int32_t vernier = TypedVernier(axis) - 5 * delta;
    if (!InVernierRange(vernier)) return;
    m_vernier[axis] = vernier;
    ShowPercentages();
    SetError(kPercentEdit[axis], false);
    ApplyVernier(vernier, axis);
    m_value[axis] = vernier / 10.0 / 100.0 * m_nominal[axis];
    ShowRanges();
    RefreshXyDrawing();
}

void CDlgVernierMenu::OnRangeChange(int axis) {
    if (m_writing || axis < 0 || axis > 1) return;
    const int id = kRangeEdit[axis];
    SetError(id, false);
    const double typed = LeadingNumber(m_c.GetText(id));
    // A zero or negative range per division is never applied: the drawing divides by it.
    if (!(typed > 0.0) || !(m_nominal[axis] > 0.0)) {
        SetError(id, true);
        return;
    }
    const double percent = typed / m_nominal[axis] * 100.0;
    if (percent < 10.0 || percent > 500.0) SetError(id, true);  // marked, still taken
    m_value[axis] = typed;
    m_vernier[axis] = TenthsOf(percent);
    SetEditText(kPercentEdit[axis], FormatDialogNumber(L"%.1f", percent));
    ApplyVernier(m_vernier[axis], axis);
    RefreshXyDrawing();
}

void CDlgVernierMenu::OnRangeSpin(int axis, int delta) {
    if (axis < 0 || axis > 1 || !(m_nominal[axis] > 0.0)) return;
    const double value = m_value[axis] - delta * 0.1 * m_nominal[axis];
    const double percent = value / m_nominal[axis] * 100.0;
    if (percent < 9.9 - 1e-9 || percent > 500.0 + 1e-9) return;
    SetEditText(kRangeEdit[axis], FormatDialogNumber(L"%.2f", value));
    OnRangeChange(axis);
}

bool CDlgVernierMenu::OnOK() {
    bool ok = true;
    for (int a = 0; a < 2; ++a) {
        SetError(kPercentEdit[a], !InVernierRange(m_vernier[a]));
        ok = ok && InVernierRange(m_vernier[a]);
    }
    if (!ok) return false;
    ApplyVernier(m_vernier[X], X);
    ApplyVernier(m_vernier[Y], Y);
    RefreshXyDrawing();
    return true;
}

void CDlgVernierMenu::OnCancelButton() {
    ApplyVernier(m_atOpening[X], X);
    ApplyVernier(m_atOpening[Y], Y);
    RefreshXyDrawing();
}

// ---- X-Y pairs ----

bool XyPageListsEveryChannel(int modelId) {
    return modelId >= kx::kModelArvex && modelId <= kx::kModelFenzu && modelId != kx::kModelKelmar &&
           modelId != kx::kModelIstel && modelId != kx::kModelJorvan;
}

CDlgXyMenu::CDlgXyMenu(IDialogControls& controls, DialogServices services, stDeviceSetting* record,
                       std::vector<AnalogChannelChoice> channels, int tabType, Writer writer,
                       std::vector<SettingPageEntry> pages)
    : CDialogForm(controls, std::move(services)),
      m_record(record),
      m_channels(std::move(channels)),
      m_tabType(tabType),
      m_writer(std::move(writer)),
      m_pages(std::move(pages)) {}

bool CDlgXyMenu::PairOf(int id, int& pair, int& axis) {
    for (int p = 0; p < 4; ++p) {
        const int ids[4] = {kXCombo[p], kYCombo[p], kSwitch[p], kColour[p]};
        for (int k = 0; k < 4; ++k) {
            if (ids[k] != id) continue;
            pair = p;
            axis = k;  // 0 X, 1 Y, 2 switch, 3 colour
            return true;
        }
    }
    return false;
}

void CDlgXyMenu::OnInitDialog() {
    SetCaption(Text(222));
    SetControlTexts(kControls);
    if (!m_record) return;
    for (int p = 0; p < 4; ++p) {
        FillAxisCombo(p, 0);
        FillAxisCombo(p, 1);
        m_c.SetChecked(kSwitch[p], m_record->xyPair[p].pairWord == 2);
        OnPairSwitch(p);
    }
    FillPageSelector(m_pages, kOwnCode);
}

void CDlgXyMenu::FillAxisCombo(int pair, int axis) {
    if (!m_record || pair < 0 || pair > 3) return;
    const stXyPair& p = m_record->xyPair[pair];
    const int current = axis == 0 ? p.xChannel : p.yChannel;
    std::vector<std::pair<std::wstring, int>> items;
    for (const AnalogChannelChoice& c : m_channels)
        if (IsListedChannel(c, true, ListsEveryChannel())) items.emplace_back(c.name, c.flat);
    FillCombo(axis == 0 ? kXCombo[pair] : kYCombo[pair], items, current);
}

void CDlgXyMenu::OnAxisChange(int pair, int axis) {
    if (!m_record || pair < 0 || pair > 3) return;
    const int channel = SelectedData(axis == 0 ? kXCombo[pair] : kYCombo[pair]);
    if (channel < 0) return;
    const bool live = (m_tabType >= 0 && m_tabType <= 4) || m_tabType == 8;
    if (live && m_writer.putXyAxis)
        m_writer.putXyAxis(axis == 0 ? 1 : 0, pair, channel);
    else if (!live)
        (axis == 0 ? m_record->xyPair[pair].xChannel : m_record->xyPair[pair].yChannel) = channel;
    FillAxisCombo(pair, axis);
}

void CDlgXyMenu::PickPairColour(int pair, stRgb colour) {
    if (!m_record || pair < 0 || pair > 3 || m_record->modelId != kx::kModelKelmar || !m_writer.putXyColor)
        return;
    m_writer.putXyColor(pair, colour);
}

void CDlgXyMenu::OnPairSwitch(int pair) {
    if (!m_record || pair < 0 || pair > 3) return;
    const bool on = m_c.IsChecked(kSwitch[pair]);
    EnableControls({kXCombo[pair], kYCombo[pair], kColour[pair]}, on);
    m_record->xyPair[pair].trace = m_record->xyPair[pair].pairWord = on ? 2 : 1;
}

}  // namespace kx
