#include "auxdialogs/CalcChannelDialog.h"

#include <vector>

namespace kx {
namespace {

// clang-format off
const DialogControlRow kCalcRows[] = {
    {2500, ControlKind::Static, 0},    {2501, ControlKind::Static, 1819}, {2502, ControlKind::ComboBox, 0},
    {2503, ControlKind::Static, 1845}, {2506, ControlKind::Static, 1845}, {2504, ControlKind::Static, 260},
    {2507, ControlKind::Static, 260},  {2600, ControlKind::Static, 260},  {2505, ControlKind::Static, 1824},
    {2508, ControlKind::Static, 1846}, {2509, ControlKind::Static, 1822}, {2510, ControlKind::Edit, 0},
    {2511, ControlKind::Static, 0},    {2515, ControlKind::Static, 0},    {2512, ControlKind::Edit, 0},
    {2513, ControlKind::ComboBox, 0},  {2514, ControlKind::Edit, 0},      {2516, ControlKind::ComboBox, 0},
    {2517, ControlKind::Static, 0},    {2518, ControlKind::Edit, 0},      {2519, ControlKind::Static, 0},
    {1526, ControlKind::Static, 268},  {2520, ControlKind::Static, 275},  {2524, ControlKind::Static, 276},
    {2521, ControlKind::Edit, 0},      {2525, ControlKind::Edit, 0},      {2522, ControlKind::Static, 281},
    {2604, ControlKind::Static, 281},  {2523, ControlKind::ComboBox, 0},  {2526, ControlKind::Static, 0},
    {2606, ControlKind::Static, 0},    {2601, ControlKind::Edit, 0},      {2602, ControlKind::Static, 282},
    {2603, ControlKind::Static, 283},  {2607, ControlKind::Static, 275},  {2611, ControlKind::Static, 276},
    {2608, ControlKind::Edit, 0},      {2612, ControlKind::Edit, 0},      {2609, ControlKind::Static, 0},
    {2613, ControlKind::Static, 0},    {2610, ControlKind::Edit, 0},      {2614, ControlKind::Edit, 0},
    {2605, ControlKind::ComboBox, 0},  {1523, ControlKind::Static, 267},  {2527, ControlKind::ComboBox, 0},
    {2528, ControlKind::ComboBox, 0},  {2529, ControlKind::Edit, 0},      {2530, ControlKind::Static, 1851},
    {2531, ControlKind::Button, 0},    {2532, ControlKind::Button, 592},  {1, ControlKind::Button, 0},
    {2, ControlKind::Button, 584},
};
// clang-format on

const int kOperationGroup[] = {2503, 2504, 2505, 2506, 2507, 2508, 2509, 2510, 2511, 2512,
                               2513, 2514, 2515, 2516, 2517, 2518, 2519, 2522, 2523, 2526};
const int kScalingGroup[] = {
    2600, 2601, 2602, 2603, 2604, 2605, 2606, 2607, 2608, 2609, 2610, 2611, 2612, 2613, 2614};

uint32_t ColourWord(const stRgb& c) {
    return c.red | (static_cast<uint32_t>(c.green) << 8) | (static_cast<uint32_t>(c.blue) << 16);
}

}  // namespace

const DialogControlTable CDlgCHCalculation::kControls = MakeControlTable(kCalcRows);

CDlgCHCalculation::CDlgCHCalculation(IDialogControls& controls, DialogServices services,
                                     CCalcChannelEdit& edit, std::wstring loggerName)
    : CDialogForm(controls, std::move(services)), m_edit(edit), m_loggerName(std::move(loggerName)) {}

bool CDlgCHCalculation::OnInitDialog(bool bound) {
    SetCaption(Text(1818));
    SetControlTexts(kControls);
    if (!bound) return false;
    const CalcEditTexts t = m_edit.Initialise();
    const stCalcChannel& d = m_edit.Definition();
    m_kind = d.kind == 3 ? 3 : 2;
    FillCombo(kKind, {{Text(1820), 2}, {Text(1821), 3}}, m_kind);
    m_colour = ColourWord(d.color);
    m_c.SetText(kLogger, m_loggerName);

    int selected = 0;
    std::vector<std::pair<std::wstring, int>> channels;
    for (const CalcChoice& c : m_edit.ChannelBChoices(selected)) channels.emplace_back(c.text, c.item);
    FillCombo(kChannelB, channels, channels[static_cast<size_t>(selected)].second);
    FillCombo(
        kOperator, {{Text(1836), 1}, {Text(1837), 2}, {Text(1838), 3}, {Text(1839), 4}}, t.operatorItem);
    WriteTexts(t);
    const bool b = m_c.GetText(kChannelB) != L"OFF";
    EnableControls({kOperator, kCoefficientB}, b);
    FillDecimalLists();

    std::vector<std::pair<std::wstring, int>> categories;
    for (size_t i = 0; i < m_edit.Categories().size(); ++i)
        categories.emplace_back(m_edit.Categories()[i]->GetName(), static_cast<int>(i));
    FillCombo(kCategory, categories, m_edit.Category());
    FillUnitList(true);
    ShowKindGroups();
    OnPreview();
    return true;
}

CalcEditTexts CDlgCHCalculation::ReadTexts() const {
    CalcEditTexts t;
    t.coefficientA = m_c.GetText(kCoefficientA);
    t.channelA = m_c.GetText(kChannelA);
    t.coefficientB = m_c.GetText(kCoefficientB);
    t.channelB = m_c.GetText(kChannelB);
    t.channelBItem = SelectedData(kChannelB);
    t.operatorItem = SelectedData(kOperator);
    t.constant = m_c.GetText(kConstant);
    t.spanUpper = m_c.GetText(kSpanUpper);
    t.spanLower = m_c.GetText(kSpanLower);
    t.measuredUpper = m_c.GetText(kMeasuredUpper);
    t.measuredLower = m_c.GetText(kMeasuredLower);
    t.calculatedUpper = m_c.GetText(kCalculatedUpper);
    t.calculatedLower = m_c.GetText(kCalculatedLower);
    t.unitText = m_c.GetText(kUnitText);
    return t;
}

void CDlgCHCalculation::WriteTexts(const CalcEditTexts& t) {
    m_c.SetText(kCoefficientA, t.coefficientA);
    m_c.SetText(kChannelA, t.channelA);
    m_c.SetText(kChannelA2, t.channelA);
    m_c.SetText(kCoefficientB, t.coefficientB);
    m_c.SetText(kConstant, t.constant);
    m_c.SetText(kSpanUpper, t.spanUpper);
    m_c.SetText(kSpanLower, t.spanLower);
    m_c.SetText(kMeasuredUpper, t.measuredUpper);
    m_c.SetText(kMeasuredLower, t.measuredLower);
    m_c.SetText(kCalculatedUpper, t.calculatedUpper);
    m_c.SetText(kCalculatedLower, t.calculatedLower);
    m_c.SetText(kUnitText, t.unitText);
}

void CDlgCHCalculation::ShowErrors(const CalcEditErrors& e) {
    SetError(kSpanUpper, e.spanUpper);
    SetError(kSpanLower, e.spanLower);
    SetError(kMeasuredUpper, e.measuredUpper);
    SetError(kMeasuredLower, e.measuredLower);
    SetError(kCalculatedUpper, e.calculatedUpper);
    SetError(kCalculatedLower, e.calculatedLower);
}

void CDlgCHCalculation::FillDecimalLists() {
    std::vector<std::pair<std::wstring, int>> items;
    int i = 0;
    for (const std::wstring& text : m_edit.DecimalChoices()) items.emplace_back(text, i++);
    FillCombo(kDecimals, items, m_edit.WorkingSpan().decimals);
    FillCombo(kDecimals2, items, m_edit.WorkingSpan().decimals);
}

void CDlgCHCalculation::FillUnitList(bool initial) {
    CalcEditTexts t = ReadTexts();
    const int selection = initial ? m_edit.Category() : m_c.GetComboSelection(kCategory);
    const int before = m_edit.Category();
    const std::vector<std::wstring> units = m_edit.FillUnitList(initial, selection, t);
    if (initial || selection != before) {
        std::vector<std::pair<std::wstring, int>> items;
        int i = 0;
        for (const std::wstring& u : units) items.emplace_back(u, i++);
        FillCombo(kUnit, items, units.empty() ? -1 : m_edit.Unit());
    }
    if (!m_edit.IsFreeUnit()) m_c.SetText(kUnitText, t.unitText);
    // The free category: the unit is typed; every other: chosen from the list.
    m_c.Enable(kUnit, !m_edit.IsFreeUnit());
    m_c.Enable(kUnitText, m_edit.IsFreeUnit());
}

void CDlgCHCalculation::ShowKindGroups() {
    if (m_kind != 2 && m_kind != 3) return;
    for (int id : kOperationGroup) m_c.Show(id, m_kind == 2);
    for (int id : kScalingGroup) m_c.Show(id, m_kind == 3);
}

void CDlgCHCalculation::OnPreview() {
    const std::optional<std::wstring> text = m_edit.Preview(ReadTexts());
    if (!text) return;
    m_preview = *text;
    m_c.SetText(kPreview, m_preview);
}

void CDlgCHCalculation::OnChannelBChange() {
    OnPreview();
    const bool b = m_c.GetText(kChannelB) != L"OFF";
    EnableControls({kOperator, kCoefficientB}, b);
}

void CDlgCHCalculation::OnDecimalsChange(int id) {
    CalcEditTexts t = ReadTexts();
    const int index = m_c.GetComboSelection(id);
    if (index < 0) return;
    m_edit.SetDecimals(index, t);
    m_c.SetComboSelection(kDecimals, index);
    m_c.SetComboSelection(kDecimals2, index);
    WriteTexts(t);
}

void CDlgCHCalculation::OnCategoryChange() {
    FillUnitList(false);
}

void CDlgCHCalculation::OnUnitChange() {
    CalcEditTexts t = ReadTexts();
    const int index = m_c.GetComboSelection(kUnit);
    if (index < 0) return;
    m_edit.SelectUnit(index, t);
    m_c.SetText(kUnitText, t.unitText);
}

void CDlgCHCalculation::OnUnitTextChange() {
    std::wstring text = m_c.GetText(kUnitText);
    if (CCalcChannelEdit::LimitUnitText(text)) m_c.SetText(kUnitText, text);
}

void CDlgCHCalculation::OnKindChange() {
    CalcEditTexts t = ReadTexts();
    CalcEditErrors e;
    const int kind = SelectedData(kKind);
    if (m_edit.OnKindChange(kind, t, e)) {
        m_kind = kind;
        FillDecimalLists();
        ShowKindGroups();
    } else {
        SelectData(kKind, m_kind);
    }
    m_c.SetText(kCalculatedUpper, t.calculatedUpper);
    m_c.SetText(kCalculatedLower, t.calculatedLower);
    ShowErrors(e);
}

bool CDlgCHCalculation::OnOK() {
    CalcEditTexts t = ReadTexts();
    CalcEditErrors e;
    const bool ok = m_edit.OnOK(t, e, m_colour);
    m_c.SetText(kCalculatedUpper, t.calculatedUpper);
    m_c.SetText(kCalculatedLower, t.calculatedLower);
    ShowErrors(e);
    return ok;
}

void CDlgCHCalculation::OnDelete() {
    m_edit.OnDelete();
}

bool CDlgCHCalculation::OnCommand(int id, bool change) {
    if (!change) {
        if (id == kDelete) OnDelete();
        return id == kDelete;
    }
    switch (id) {
        case kKind:
            OnKindChange();
            return true;
        case kCoefficientA:
        case kCoefficientB:
        case kConstant:
        case kOperator:
            OnPreview();
            return true;
        case kChannelB:
            OnChannelBChange();
            return true;
        case kDecimals:
        case kDecimals2:
            OnDecimalsChange(id);
            return true;
        case kCategory:
            OnCategoryChange();
            return true;
        case kUnit:
            OnUnitChange();
            return true;
        case kUnitText:
            OnUnitTextChange();
            return true;
        default:
            return false;
    }
}

}  // namespace kx
