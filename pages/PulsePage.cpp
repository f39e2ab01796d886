/*
 * Runs the settings page for one unit's logic or pulse channels: up to ten channel rows, a scroll
 * bar, and an "All" row that writes one value to many channels. OnInitDialog binds the logger and
 * takes the mode, channel range and choice lists from the unit's record, and the later steps work
 * from these. The row fillers read values through the unit's command object and show, hide or
 * enable controls by mode (1 off, 2 logic, 3 with revolution counts) and by pulse function.
 * OnCommand leads a control id to its handler, which writes to the logger and refills what depends
 * on the change. CreatePulseMenu picks the variant for the logger's model, and the variants
 * replace single row fillers.
 */
#include "pages/PulsePage.h"

#include <algorithm>
#include <string>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "core/records/RecordAccess.h"
#include "core/util/TextUtil.h"
#include "core/values/NumberText.h"
#include "core/values/Value.h"
#include "pages/ScalingPage.h"
#include "pages/SpanPage.h"
#include "pages/ids/PulsePageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using PK = PageControlKind;

// Labels are looked up by row in this table, so their ids need not follow one another, unlike the
// ids of the columns below.
constexpr int kLabelIds[CDlgPulseMenu::kRows] = {IDC_PUL_LABEL_0,
                                                 IDC_PUL_LABEL_1,
                                                 IDC_PUL_LABEL_2,
                                                 IDC_PUL_LABEL_3,
                                                 IDC_PUL_LABEL_4,
                                                 IDC_PUL_LABEL_5,
                                                 IDC_PUL_LABEL_6,
                                                 IDC_PUL_LABEL_7,
                                                 IDC_PUL_LABEL_8,
                                                 IDC_PUL_LABEL_9};

// The row columns: first id and kind.
struct PulseColumn {
    // The id in row 0. Row n uses firstId + n, so the ids of a column must be consecutive for all
    // kRows rows.
    int firstId;
    PK kind;
};
// PulseControls declares the row controls from this table and LayoutRows places them from it, so a
// column added here gets both.
constexpr PulseColumn kRowColumns[] = {{IDC_PUL_COLOUR_0, PK::Button},
                                       {IDC_PUL_ANNOTATION_0, PK::Edit},
                                       {IDC_PUL_FUNCTION_0, PK::ComboBox},
                                       {IDC_PUL_SLOPE_0, PK::ComboBox},
                                       {IDC_PUL_FILTER_0, PK::ComboBox},
                                       {IDC_PUL_UNIT_0, PK::Edit},
                                       {IDC_PUL_REVOLUTION_0, PK::Edit},
                                       {IDC_PUL_SPAN_0, PK::Button},
                                       {IDC_PUL_SCALCHECK_0, PK::CheckBox},
                                       {IDC_PUL_SCALING_0, PK::Button}};

// Puts the 18 fixed controls first, then a label and ten column controls for each row. With ten
// rows that is 18 + 10 * 11 = 128 controls.
std::vector<stPageControl> PulseControls() {
    std::vector<stPageControl> all = {
        {IDC_PUL_TITLE_CHANNEL, PK::Static, 260},
        {IDC_PUL_TITLE_ANNOTATION, PK::Static, 261},
        {IDC_PUL_TITLE_ALL, PK::Static, 262},
        {IDC_PUL_TITLE_FUNCTION, PK::Static, 263},
        {IDC_PUL_TITLE_SLOPE, PK::Static, 273},
        {IDC_PUL_TITLE_FILTER, PK::Static, 266},
        {IDC_PUL_TITLE_UNIT, PK::Static, 267},
        {IDC_PUL_TITLE_REVOLUTION, PK::Static, 274},
        {IDC_PUL_TITLE_SPAN, PK::Static, 268},
        {IDC_PUL_TITLE_SCALING, PK::Static, 269},
        {IDC_PUL_FUNCTION_ALL, PK::ComboBox, 9},
        {IDC_PUL_SLOPE_ALL, PK::ComboBox, 9},
        {IDC_PUL_FILTER_ALL, PK::ComboBox, 9},
        {IDC_PUL_REVOLUTION_ALL, PK::Edit, 9},
        {IDC_PUL_SPAN_ALL, PK::Button, 9},
        {IDC_PUL_SCALCHECK_ALL, PK::CheckBox, 9},
        {IDC_PUL_SCALING_ALL, PK::Button, 9},
        {IDC_PUL_SCROLL, PK::ScrollBar, 9},
    };
    for (int row = 0; row < CDlgPulseMenu::kRows; ++row) {
        all.push_back({kLabelIds[row], PK::Static, 9});
        for (const PulseColumn& column : kRowColumns) all.push_back({column.firstId + row, column.kind, 9});
    }
    return all;
}

// The text ids repeat the third field of the same title controls in PulseControls, so a changed id
// has to be changed in both places.
constexpr stControlText kPulseTexts[] = {{IDC_PUL_TITLE_CHANNEL, 260},
                                         {IDC_PUL_TITLE_ANNOTATION, 261},
                                         {IDC_PUL_TITLE_ALL, 262},
                                         {IDC_PUL_TITLE_FUNCTION, 263},
                                         {IDC_PUL_TITLE_SLOPE, 273},
                                         {IDC_PUL_TITLE_FILTER, 266},
                                         {IDC_PUL_TITLE_UNIT, 267},
                                         {IDC_PUL_TITLE_REVOLUTION, 274},
                                         {IDC_PUL_TITLE_SPAN, 268},
                                         {IDC_PUL_TITLE_SCALING, 269},
                                         {0, 0}};

// The combos' lists per model.
struct PulseChoiceRow {
    // A row with all nine places used has no ending 0; the search then stops at the end of the
    // array.
    int models[9];  // 0 ends
    // The order of the codes is the order of the combo's items: CodeOfSelection turns a selected
    // index back into a code by its place in this list.
    int functions[4];
    int slopes[2];
    int filters[2];
};
// clang-format off
constexpr PulseChoiceRow kPulseChoices[] = {
    {{1, 2, 3, 4, 5, 6, 9, 10, 11}, {1, 24, 25, 26}, {1, 2}, {1, 2}},
    {{7, 8, 0},                     {1, 24, 25, 26}, {3, 4}, {1, 2}},
};
// clang-format on

constexpr int kFunctionOff = 1;
// Only channels with this function show a revolution count, and only they take the count of the
// "All" field.
constexpr int kFunctionRevolution = 24;
// The Istel variant keeps the span button disabled for this function.
constexpr int kFunctionCount = 26;

}  // namespace

// The page holds a bare pointer into the vector, so both are statics: the vector is built first,
// on the first call, and must not change size afterwards.
const PageTemplate& PulsePageTemplate() {
    static const std::vector<stPageControl> controls = PulseControls();
    static const PageTemplate page{IDD_PULSE_MENU, controls.data(), static_cast<int>(controls.size())};
    return page;
}

// Model 7 finds the second row and gets slopes {3, 4}; model 3 finds the first and gets {1, 2}. A
// model in neither row gets empty lists, so its combos offer no codes and CodeOfSelection answers
// -1.
PulseChoiceLists PulseChoicesOf(int modelId) {
    PulseChoiceLists lists;
    for (const PulseChoiceRow& row : kPulseChoices)
        for (int model : row.models) {
            // Leaves only the inner loop, so the next row is still searched. The test stands
            // before the comparison so that the filling zeros are never taken for a model.
            if (model == kModelNop) break;
            if (model != modelId) continue;
            lists.functions.assign(std::begin(row.functions), std::end(row.functions));
            lists.slopes.assign(std::begin(row.slopes), std::end(row.slopes));
            lists.filters.assign(std::begin(row.filters), std::end(row.filters));
        }
    return lists;
}

// Keeps a count within 1 to 10000, both ends included: 0 becomes 1 and 20000 becomes 10000.
int ClampRevolutionCount(int count) {
    return std::clamp(count, 1, 10000);
}

CDlgPulseMenu::CDlgPulseMenu(IPageHost* view, int unit, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_PULSE_MENU, view, controls, hub), m_nUnit(unit) {}

// Reads the function straight from the logger's settings, without the command object. Without
// settings it gives 0, which is none of the codes in kPulseChoices. The number must be a pulse
// channel's, not a logic channel's.
int CDlgPulseMenu::FunctionOf(int flat) const {
    const CSettingParam* s = GetUnitSettings();
    return s ? s->GetPulseFunction(flat) : 0;
}

// The order matters: the unit is bound before its settings are asked for, the mode is set before
// IsLogic is used, and the lists, the visible row count and the scroll range are ready before
// RefreshRows fills the rows.
int CDlgPulseMenu::OnInitDialog() {
    BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(231, L"LOGIC/PULSE"));
    SetControlTexts(kPulseTexts);
    CSettingParam* s = GetUnitSettings();
    // Without a settings record the page keeps its title and texts, but no rows are laid out or
    // filled.
    if (!s || !s->GetRecord()) return 1;
    const stUnitSetting& unit = GetUnitSetting(*s->GetRecord(), m_nUnit);
    m_nMode = unit.lpKind;
    m_nChannels = unit.channelCount;
    // Logic and pulse channels are numbered separately, so the first flat number comes from the
    // count of the unit's own kind. The "All" handlers run from this number up to EndFlat().
    m_nFirstFlat = IsLogic() ? s->CountLogicChannels(m_nUnit) : s->CountPulseChannels(m_nUnit);
    // 4 channels use 4 rows; 16 channels use all ten and the rest are reached by scrolling.
    m_nVisibleRows = std::min(m_nChannels, kRows);
    m_lists = PulseChoicesOf(s->GetModelId());
    LayoutRows();
    // The headers by mode: OFF none, logic the label, ALL and filter, pulse all of them.
    const int headers[] = {IDC_PUL_TITLE_CHANNEL,
                           IDC_PUL_TITLE_REVOLUTION,
                           IDC_PUL_TITLE_ALL,
                           IDC_PUL_TITLE_FUNCTION,
                           IDC_PUL_TITLE_SLOPE,
                           IDC_PUL_TITLE_FILTER,
                           IDC_PUL_TITLE_UNIT,
                           IDC_PUL_TITLE_SPAN,
                           IDC_PUL_TITLE_SCALING};
    // This has to come before RefreshRows, because some fillers hide a header again, such as the
    // filter title in the PZWL variant. The annotation title is not in the list: FillAnnotationRow
    // decides about it.
    for (int id : headers) {
        bool shown = m_nMode != 1;
        if (m_nMode == 2)
            shown = id == IDC_PUL_TITLE_CHANNEL || id == IDC_PUL_TITLE_ALL || id == IDC_PUL_TITLE_FILTER;
        m_pControls->Show(id, shown);
    }
    m_nScrollPos = 0;
    // 16 channels give 16 - 10 = 6, so the position runs from 0 to 6. With ten channels or fewer
    // it is 0 and the bar is hidden.
    m_nScrollMax = std::max(m_nChannels - kRows, 0);
    m_pControls->Show(IDC_PUL_SCROLL, m_nScrollMax > 0);
    RefreshRows();
    return 1;
}

// Takes the position and height of the "All" function combo as the measure for the whole grid.
// With a height of 20 the pitch is 21, the client height becomes 273, and row 0 stands 21 below
// the "All" row. Without a window or that control it returns 0 and moves nothing.
int CDlgPulseMenu::LayoutRows() {
    stPageRect all;
    if (!m_pWindow || !m_pWindow->GetControlRect(IDC_PUL_FUNCTION_ALL, all)) return 0;
    const int pitch = all.height + 1;
    int width = 0, height = 0;
    if (m_pWindow->GetClientSize(width, height)) m_pWindow->SetClientHeight(13 * pitch);
    // Changes only the top edge; left, width and height stay as they were. A control whose
    // rectangle can't be read is left where it is.
    const auto place = [&](int id, int top) {
        stPageRect r;
        if (!m_pWindow->GetControlRect(id, r)) return;
        r.top = top;
        m_pWindow->MoveControl(id, r);
    };
    for (int id : {IDC_PUL_TITLE_ALL,
                   IDC_PUL_FUNCTION_ALL,
                   IDC_PUL_SLOPE_ALL,
                   IDC_PUL_FILTER_ALL,
                   IDC_PUL_REVOLUTION_ALL,
                   IDC_PUL_SPAN_ALL,
                   IDC_PUL_SCALCHECK_ALL,
                   IDC_PUL_SCALING_ALL})
        place(id, all.top);
    for (int row = 0; row < kRows; ++row) {
        // Row 0 stands one pitch below the "All" row, hence row + 1.
        const int top = all.top + (row + 1) * pitch;
        place(kLabelIds[row], top);
        for (const PulseColumn& column : kRowColumns) place(column.firstId + row, top);
    }
    return 1;
}

// The selected argument is a code, not an index. In an "All" combo the first item carries code 0,
// so passing 0 selects it.
void CDlgPulseMenu::FillCodeCombo(int comboId, const std::vector<int>& codes, int selected, bool function,
                                  bool all) {
    std::vector<ComboItem> items;
    if (all) items.push_back({L"All", 0});
    // When it is not a function combo, the id tells slope from filter: the slope ids, the "All"
    // one and those of the rows, must lie from IDC_PUL_SLOPE_ALL up to just below
    // IDC_PUL_FILTER_ALL. A slope id outside that range would get the filter names.
    const VocabularyTable& table = function ? InputTypeTable
                                   : comboId >= IDC_PUL_SLOPE_ALL && comboId < IDC_PUL_FILTER_ALL
                                       ? HiLoEdgeTable
                                       : FilterTable;
    for (int code : codes) {
        const VocabularyRow& row = FindTableRowById(code, table);
        const std::wstring token = AsciiToPageText(row.token);
        // Functions are shown in the page's language, with the table's token as the fallback;
        // slopes and filters show the token itself.
        items.push_back({function ? GetTextById(row.textId, token) : token, code});
    }
    FillItemsRow(*this, m_items, comboId, items, selected);
}

// With the codes {1, 24, 25, 26}, index 2 means 25 in a row's combo but 24 in an "All" combo,
// whose items are shifted by one. The "All" item itself, a negative index and one past the list
// all answer -1, which the handlers take as nothing to write.
int CDlgPulseMenu::CodeOfSelection(int comboId, const std::vector<int>& codes, bool all) const {
    int index = m_pControls->GetComboSelection(comboId);
    if (all) --index;  // "All" answers -1
    return index >= 0 && index < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(index)] : -1;
}

void CDlgPulseMenu::RefreshRows() {
    CSelectionHold hold(*this);
    CSlaveCommand* command = GetUnitCommand();
    // The row fillers use the command object without testing it, so this test must stay ahead of
    // them.
    if (!command || !GetUnitSettings()) return;
    // The "All" combos go back to their "All" item at each refresh, also after scrolling: they
    // give an order to the channels and don't show a state.
    FillCodeCombo(IDC_PUL_FUNCTION_ALL, m_lists.functions, 0, true, true);
    FillCodeCombo(IDC_PUL_SLOPE_ALL, m_lists.slopes, 0, false, true);
    FillCodeCombo(IDC_PUL_FILTER_ALL, m_lists.filters, 0, false, true);
    // One pause covers the reads of all the rows and ends when the function returns.
    CFreeRunPause pause(command);
    // Goes through all kRows rows, not just the visible ones, because the fillers also hide the
    // controls of rows without a channel.
    for (int row = 0; row < kRows; ++row) {
        FillChannelLabelRow(row);
        FillColourRow(row);
        FillAnnotationRow(row);
        FillFunctionRow(row);
        FillSlopeRow(row);
        FillFilterRow(row);
        FillRevolutionRow(row);
        FillSpanButtonRow(row);
        FillScalingRow(row);
        FillUnitRow(row);
    }
}

// Refills what can depend on the pulse function. The label and the colour don't, so they are left
// alone. The command object must exist, as for the fillers it calls.
void CDlgPulseMenu::RefillRow(int row) {
    FillAnnotationRow(row);
    FillFunctionRow(row);
    FillSlopeRow(row);
    FillFilterRow(row);
    FillUnitRow(row);
    FillRevolutionRow(row);
    FillSpanButtonRow(row);
    FillScalingRow(row);
}

void CDlgPulseMenu::FillChannelLabelRow(int row) {
    const int id = kLabelIds[row];
    const bool shown = m_nMode != 1 && IsVisibleRow(row);
    m_pControls->Show(id, shown);
    const CSettingParam* s = GetUnitSettings();
    if (shown && s)
        m_pControls->SetText(id,
                             IsLogic() ? s->GetLogicLabel(FlatOfRow(row)) : s->GetPulseLabel(FlatOfRow(row)));
}

// Besides showing the button, this keeps the row's colour in m_colour, where PickRowColor takes
// its starting colour from.
void CDlgPulseMenu::FillColourRow(int row) {
    const int id = IDC_PUL_COLOUR_0 + row;
    if (m_nMode == 1) {
        m_pControls->Show(id, false);
        return;
    }
    ApplyEnableRule(id);
    m_pControls->Show(id, IsVisibleRow(row));
    stRgb rgb;
    // Red goes into the lowest byte, as in a Windows COLORREF: red 255, green 128, blue 0 gives
    // 0x000080FF. When the read fails, the row keeps its earlier colour.
    if (IsVisibleRow(row) && GetUnitCommand()->GetLogicPulseColor(FlatOfRow(row), rgb, IsLogic() ? 1 : 0, 0))
        m_colour[row] = static_cast<uint32_t>(rgb.red) | (static_cast<uint32_t>(rgb.green) << 8) |
                        (static_cast<uint32_t>(rgb.blue) << 16);
}

// Hidden in every mode here; the Istel variant replaces this and shows the field.
void CDlgPulseMenu::FillAnnotationRow(int row) {
    m_pControls->Show(IDC_PUL_TITLE_ANNOTATION, false);
    m_pControls->Show(IDC_PUL_ANNOTATION_0 + row, false);
}

// Nothing to store on this page, but OnCommand still has an entry for the field, which the Istel
// variant makes use of.
int CDlgPulseMenu::ApplyAnnotationRow(int) {
    return 1;
}

// Logic channels have no function, so mode 2 hides the column along with its "All" combo, just as
// mode 1 does.
void CDlgPulseMenu::FillFunctionRow(int row) {
    const int id = IDC_PUL_FUNCTION_0 + row;
    if (m_nMode == 1 || m_nMode == 2) {
        m_pControls->Show(id, false);
        m_pControls->Show(IDC_PUL_FUNCTION_ALL, false);
        return;
    }
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_PUL_FUNCTION_ALL);
    m_pControls->Show(id, IsVisibleRow(row));
    if (!IsVisibleRow(row)) return;
    int function = 0;
    GetUnitCommand()->GetPulseFunction(FlatOfRow(row), function, 0);
    FillCodeCombo(id, m_lists.functions, function, true, false);
}

void CDlgPulseMenu::FillSlopeRow(int row) {
    const int id = IDC_PUL_SLOPE_0 + row;
    if (m_nMode == 1 || m_nMode == 2) {
        m_pControls->Show(id, false);
        m_pControls->Show(IDC_PUL_SLOPE_ALL, false);
        return;
    }
    m_pControls->Show(id, IsVisibleRow(row));
    // A channel that is switched off keeps its slope visible but can't change it.
    if (IsVisibleRow(row)) m_pControls->Enable(id, FunctionOf(FlatOfRow(row)) != kFunctionOff);
    // The enable rule comes after Enable, so that it can override the state derived from the
    // function.
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_PUL_SLOPE_ALL);
    if (!IsVisibleRow(row)) return;
    int slope = 0;
    GetUnitCommand()->GetPulseSlope(FlatOfRow(row), slope, 0);
    FillCodeCombo(id, m_lists.slopes, slope, false, false);
}

void CDlgPulseMenu::FillFilterRow(int row) {
    const int id = IDC_PUL_FILTER_0 + row;
    if (m_nMode == 1) {
        m_pControls->Show(id, false);
        m_pControls->Show(IDC_PUL_FILTER_ALL, false);
        return;
    }
    m_pControls->Show(id, IsVisibleRow(row));
    // IsLogic() is tested first because FunctionOf takes a pulse channel number; with a logic
    // channel's number it would answer for an unrelated pulse channel.
    if (IsVisibleRow(row)) m_pControls->Enable(id, IsLogic() || FunctionOf(FlatOfRow(row)) != kFunctionOff);
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_PUL_FILTER_ALL);
    if (!IsVisibleRow(row)) return;
    int filter = 0;
    GetUnitCommand()->GetLogicPulseFilter(FlatOfRow(row), filter, IsLogic() ? 1 : 0, 0);
    FillCodeCombo(id, m_lists.filters, filter, false, false);
}

// The unit text is worked out from the settings and only shown: OnCommand has no entry for this
// field. Handlers that change the function or the scaling therefore have to fill it again.
void CDlgPulseMenu::FillUnitRow(int row) {
    const int id = IDC_PUL_UNIT_0 + row;
    if (m_nMode == 1 || m_nMode == 2) {
        m_pControls->Show(id, false);
        return;
    }
    m_pControls->Show(id, IsVisibleRow(row));
    if (!IsVisibleRow(row)) return;
    m_pControls->Enable(id, FunctionOf(FlatOfRow(row)) != kFunctionOff);
    ApplyEnableRule(id);
    stValue value(GetUnitSettings());
    std::wstring text;
    value.GetPulseUnitText(FlatOfRow(row), text);
    m_pControls->SetText(id, text);
}

// Outside mode 3 the whole column goes, with its title and "All" field. In mode 3 a row's field is
// shown only while its channel has the revolution function.
void CDlgPulseMenu::FillRevolutionRow(int row) {
    const int id = IDC_PUL_REVOLUTION_0 + row;
    if (m_nMode != 3) {
        for (int hidden : {IDC_PUL_REVOLUTION_ALL, id, IDC_PUL_TITLE_REVOLUTION})
            m_pControls->Show(hidden, false);
        return;
    }
    // Hides only this row's field; the title and the "All" field stay for the other rows. Rows
    // without a channel pass this test and are hidden further down.
    if (IsVisibleRow(row) && FunctionOf(FlatOfRow(row)) != kFunctionRevolution) {
        m_pControls->Show(id, false);
        return;
    }
    for (int ruled : {IDC_PUL_REVOLUTION_ALL, id, IDC_PUL_TITLE_REVOLUTION}) ApplyEnableRule(ruled);
    m_pControls->Show(id, IsVisibleRow(row));
    if (!IsVisibleRow(row)) return;
    int count = 0;
    GetUnitCommand()->GetPulseRpmc(FlatOfRow(row), count, 0);
    m_pControls->SetText(id, std::to_wstring(count));
}

void CDlgPulseMenu::FillSpanButtonRow(int row) {
    const int id = IDC_PUL_SPAN_0 + row;
    if (m_nMode == 1 || m_nMode == 2) {
        m_pControls->Show(id, false);
        m_pControls->Show(IDC_PUL_SPAN_ALL, false);
        return;
    }
    // Rows without a channel are skipped here, since they have no function to ask for; they are
    // hidden below.
    if (IsVisibleRow(row)) m_pControls->Enable(id, FunctionOf(FlatOfRow(row)) != kFunctionOff);
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_PUL_SPAN_ALL);
    m_pControls->Show(id, IsVisibleRow(row));
}

void CDlgPulseMenu::FillScalingRow(int row) {
    const int check = IDC_PUL_SCALCHECK_0 + row;
    const int button = IDC_PUL_SCALING_0 + row;
    if (m_nMode == 1 || m_nMode == 2) {
        for (int id : {check, button, IDC_PUL_SCALCHECK_ALL, IDC_PUL_SCALING_ALL})
            m_pControls->Show(id, false);
        return;
    }
    if (IsVisibleRow(row)) {
        const bool on = FunctionOf(FlatOfRow(row)) != kFunctionOff;
        m_pControls->Enable(check, on);
        m_pControls->Enable(button, on);
    }
    // The row's "..." keeps its state: the scaling can be looked at on any logger.
    for (int id : {IDC_PUL_SCALCHECK_ALL, IDC_PUL_SCALING_ALL, check}) ApplyEnableRule(id);
    m_pControls->Show(check, IsVisibleRow(row));
    m_pControls->Show(button, IsVisibleRow(row));
    if (!IsVisibleRow(row)) return;
    int function = 0;
    GetUnitCommand()->GetPulseScalingFunction(FlatOfRow(row), function, 0);
    // The scaling function is 2 when scaling is on and 1 when it is off, the same values
    // OnScalingSwitched writes.
    m_pControls->SetChecked(check, function == 2);
}

// ---------------------------------------------------------------- row handlers

void CDlgPulseMenu::OnFunctionChanged(int row) {
    CSlaveCommand* command = GetUnitCommand();
    const int code = CodeOfSelection(IDC_PUL_FUNCTION_0 + row, m_lists.functions, false);
    // A code of -1 means that no listed function is selected, and then nothing is sent.
    if (!command || !IsVisibleRow(row) || code < 0) return;
    const int flat = FlatOfRow(row);
    {
        // The inner block ends the pause before the row is refilled and the view is told.
        CFreeRunPause pause(command);
        command->PutPulseFunction(flat, code);
        // The trigger and alarm conditions are asked for again after the new function is set. The
        // local structs only receive the answers and are not used here.
        stTrigCondition trig;
        command->GetTrigPulseCondition(0, flat, trig, 1);
        command->GetTrigPulseCondition(1, flat, trig, 1);
        stAlarmCondition alarm;
        command->GetAlarmPulseCondition(flat, alarm, 1);
    }
    RefillRow(row);
    // Posted, not sent, so this handler finishes before the view reads the settings again.
    if (m_pView) m_pView->PostViewMessage(WM_APP_REREAD_SETTINGS, 0, 0);
}

void CDlgPulseMenu::OnSlopeChanged(int row) {
    CSlaveCommand* command = GetUnitCommand();
    const int code = CodeOfSelection(IDC_PUL_SLOPE_0 + row, m_lists.slopes, false);
    if (command && IsVisibleRow(row) && code >= 0) command->PutPulseSlope(FlatOfRow(row), code);
}

void CDlgPulseMenu::OnFilterChanged(int row) {
    CSlaveCommand* command = GetUnitCommand();
    const int code = CodeOfSelection(IDC_PUL_FILTER_0 + row, m_lists.filters, false);
    // The last argument tells which numbering the channel belongs to: 1 for logic, 0 for pulse.
    if (command && IsVisibleRow(row) && code >= 0)
        command->PutLogicPulseFilter(FlatOfRow(row), code, IsLogic() ? 1 : 0);
}

// Corrects the typed number first and sends it only when it differs from the count already held,
// so leaving the field unchanged costs no command.
void CDlgPulseMenu::OnRevolutionChanged(int row) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !IsVisibleRow(row)) return;
    const int id = IDC_PUL_REVOLUTION_0 + row;
    const std::wstring text = m_pControls->GetText(id);
    const int typed = ReadInt(text);
    const int count = ClampRevolutionCount(typed);
    // Typing 20000 shows 10000 at once, so the field agrees with what is sent. An empty field is
    // always given a number.
    if (count != typed || text.empty()) m_pControls->SetText(id, std::to_wstring(count));
    int cached = 0;
    command->GetPulseRpmc(FlatOfRow(row), cached, 0);
    if (count != cached) ApplyRevolution(FlatOfRow(row), count);
}

// Both callers have tested the command object, so it is used here without a check. OnRevolutionAll
// already holds a pause when it calls this, so the pauses nest.
void CDlgPulseMenu::ApplyRevolution(int flat, int count) {
    CSlaveCommand* command = GetUnitCommand();
    CFreeRunPause pause(command);
    command->PutPulseRpmc(flat, count);
    stTrigCondition trig;
    command->GetTrigPulseCondition(0, flat, trig, 1);
    command->GetTrigPulseCondition(1, flat, trig, 1);
    command->RefreshAlarmPulseCondition(flat);
}

// Returns 1 when a colour was chosen, even if the logger did not take it; m_colour changes only
// when the write succeeded.
int CDlgPulseMenu::PickRowColor(int row) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !IsVisibleRow(row) || !m_chooseColour) return 0;
    uint32_t colour = m_colour[row];
    // The view is told 1 before the colour box opens and 0 once it closes, whether or not a colour
    // was chosen. Leaving out the second message would keep the view in its modal state.
    if (m_pView) m_pView->SendViewMessage(WM_APP_MODAL_STATE, 1, 0);
    const bool chosen = m_chooseColour(colour);
    if (m_pView) m_pView->SendViewMessage(WM_APP_MODAL_STATE, 0, 0);
    if (!chosen) return 0;
    if (command->PutLogicPulseColor(FlatOfRow(row), colour, IsLogic() ? 1 : 0)) m_colour[row] = colour;
    return 1;
}

void CDlgPulseMenu::OpenSpanPage(int row) {
    IPageRunner* runner = GetPageRunner();
    if (!IsVisibleRow(row) || !runner) return;
    // Declared before the page that is given it, so it is still there when the page is destroyed.
    int32_t span[2] = {0, 0};
    const CSettingParam* s = GetUnitSettings();
    auto page = CreateSpanMenu(0, FlatOfRow(row), 4, span, s ? s->GetModelId() : 0, m_pView, nullptr, Hub());
    // No span page was made, so there is no modal state to announce.
    if (!page) return;
    page->NotifyModalStart();
    runner->RunModal(*page);
}

void CDlgPulseMenu::OnScalingSwitched(int row) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !IsVisibleRow(row)) return;
    const int flat = FlatOfRow(row);
    // The switch is written first, because the span, the trigger and alarm conditions and the unit
    // text that follow are all brought up to date under the new setting.
    command->PutPulseScalingFunction(flat, m_pControls->IsChecked(IDC_PUL_SCALCHECK_0 + row) ? 2 : 1);
    command->ResendPulseSpan(flat);
    command->RefreshPulseSpan(flat, 0);
    stTrigCondition trig;
    command->GetTrigPulseCondition(0, flat, trig, 1);
    command->GetTrigPulseCondition(1, flat, trig, 1);
    command->RefreshAlarmPulseCondition(flat);
    FillUnitRow(row);
}

void CDlgPulseMenu::OpenScalingPage(int row) {
    IPageRunner* runner = GetPageRunner();
    CSettingParam* s = GetUnitSettings();
    if (!IsVisibleRow(row) || !runner || !s) return;
    // The scaling page takes a position within a unit, not a flat number, so the channel is
    // converted first.
    CDlgScalingMenu page(m_pView, 0, s->ToPulseUnitChannel(FlatOfRow(row)), 4, nullptr, Hub());
    page.NotifyModalStart();
    // The unit can change only when the page was closed with OK, so otherwise the row is left as
    // it is.
    if (runner->RunModal(page) == kPageIdOk) FillUnitRow(row);
}

// ---------------------------------------------------------------- the "All" row

void CDlgPulseMenu::OnFunctionAll() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = CodeOfSelection(IDC_PUL_FUNCTION_ALL, m_lists.functions, true);
    // Choosing the "All" item itself gives -1 and changes no channel.
    if (!command || code < 0) return;
    CFreeRunPause pause(command);
    // Runs over the unit's channels, not the rows, so channels scrolled out of view are changed as
    // well.
    for (int flat = m_nFirstFlat; flat < EndFlat(); ++flat) {
        command->PutPulseFunction(flat, code);
        stTrigCondition trig;
        command->GetTrigPulseCondition(0, flat, trig, 1);
        command->GetTrigPulseCondition(1, flat, trig, 1);
        stAlarmCondition alarm;
        command->GetAlarmPulseCondition(flat, alarm, 1);
    }
    // Only rows with a channel need refilling; the others stay hidden.
    for (int row = 0; row < m_nVisibleRows; ++row) RefillRow(row);
    if (m_pView) m_pView->PostViewMessage(WM_APP_REREAD_SETTINGS, 0, 0);
}

void CDlgPulseMenu::OnSlopeAll() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = CodeOfSelection(IDC_PUL_SLOPE_ALL, m_lists.slopes, true);
    if (!command || code < 0) return;
    CFreeRunPause pause(command);
    // The function is not looked at, so channels that are switched off get the slope too.
    for (int flat = m_nFirstFlat; flat < EndFlat(); ++flat) command->PutPulseSlope(flat, code);
    for (int row = 0; row < m_nVisibleRows; ++row) FillSlopeRow(row);
}

void CDlgPulseMenu::OnFilterAll() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = CodeOfSelection(IDC_PUL_FILTER_ALL, m_lists.filters, true);
    if (!command || code < 0) return;
    CFreeRunPause pause(command);
    for (int flat = m_nFirstFlat; flat < EndFlat(); ++flat)
        command->PutLogicPulseFilter(flat, code, IsLogic() ? 1 : 0);
    // Reads the filters back through the command object, so the rows show what it now holds.
    for (int row = 0; row < m_nVisibleRows; ++row) FillFilterRow(row);
}

void CDlgPulseMenu::OnRevolutionAll() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return;
    const std::wstring text = m_pControls->GetText(IDC_PUL_REVOLUTION_ALL);
    const int typed = ReadInt(text);
    const int count = ClampRevolutionCount(typed);
    if (count != typed || text.empty()) m_pControls->SetText(IDC_PUL_REVOLUTION_ALL, std::to_wstring(count));
    {
        CFreeRunPause pause(command);
        // Channels with another function have no revolution count and are passed over. Unlike the
        // single row, each matching channel is written without comparing it with the count already
        // held.
        for (int flat = m_nFirstFlat; flat < EndFlat(); ++flat)
            if (FunctionOf(flat) == kFunctionRevolution) ApplyRevolution(flat, count);
    }
    // The fields take the count directly instead of being read back; rows with another function
    // have their field hidden.
    for (int row = 0; row < m_nVisibleRows; ++row)
        if (FunctionOf(FlatOfRow(row)) == kFunctionRevolution)
            m_pControls->SetText(IDC_PUL_REVOLUTION_0 + row, std::to_wstring(count));
}

void CDlgPulseMenu::OnSpanAll() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    IPageRunner* runner = GetPageRunner();
    if (!command || !s || !runner) return;
    int32_t span[2] = {0, 0};
    auto page = CreateSpanMenu(1, m_nFirstFlat, 4, span, s->GetModelId(), m_pView, nullptr, Hub());
    if (!page) return;
    page->NotifyModalStart();
    runner->RunModal(*page);
    // The span of the first channel goes to every channel with the function shown in the top row.
    const LimitPair pair = s->GetPulseSpan(m_nFirstFlat);
    const int function = FunctionOf(FlatOfRow(0));
    // The pause begins only after the span page has closed, so it does not last while the user has
    // that page open.
    CFreeRunPause pause(command);
    for (int flat = m_nFirstFlat; flat < EndFlat(); ++flat)
        if (FunctionOf(flat) == function) command->PutPulseSpan(flat, pair.first, pair.second);
}

void CDlgPulseMenu::OnScalingSwitchAll() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return;
    const bool on = m_pControls->IsChecked(IDC_PUL_SCALCHECK_ALL);
    {
        CFreeRunPause pause(command);
        for (int flat = m_nFirstFlat; flat < EndFlat(); ++flat) {
            command->PutPulseScalingFunction(flat, on ? 2 : 1);
            // As in OnScalingSwitched, the span is asked for after the switch and before the
            // trigger and alarm conditions.
            LimitPair span;
            command->GetPulseSpan(flat, span, 1, 0);
            stTrigCondition trig;
            command->GetTrigPulseCondition(0, flat, trig, 1);
            command->GetTrigPulseCondition(1, flat, trig, 1);
            stAlarmCondition alarm;
            command->GetAlarmPulseCondition(flat, alarm, 1);
        }
    }
    // The check boxes follow the "All" box, while the unit text is worked out again for each row.
    for (int row = 0; row < m_nVisibleRows; ++row) {
        m_pControls->SetChecked(IDC_PUL_SCALCHECK_0 + row, on);
        FillUnitRow(row);
    }
}

void CDlgPulseMenu::OnScalingAll() {
    CSlaveCommand* command = GetUnitCommand();
    IPageRunner* runner = GetPageRunner();
    if (!command || !runner) return;
    CDlgScalingMenu page(m_pView, 1, stChannelPos{m_nUnit, 0, 0}, 4, nullptr, Hub());
    page.NotifyModalStart();
    runner->RunModal(page);
    stScaleSpan record;
    // Read after the scaling page has closed, so that the record includes what was changed there.
    command->GetPulseScaling(m_nFirstFlat, record, 0);
    const int function = FunctionOf(FlatOfRow(0));
    CFreeRunPause pause(command);
    for (int flat = m_nFirstFlat; flat < EndFlat(); ++flat)
        if (FunctionOf(flat) == function) command->PutPulseScaling(flat, record);
    for (int row = 0; row < m_nVisibleRows; ++row) FillUnitRow(row);
}

void CDlgPulseMenu::OnVScroll(int code, int thumb) {
    int pos = m_nScrollPos;
    // False means the scroll code gives no new position, and the rows stay as they are.
    if (!ScrolledRowPosition(code, thumb, pos)) return;
    // With 16 channels the position stays within 0 to 6, so the last page still fills all ten
    // rows.
    m_nScrollPos = std::clamp(pos, 0, m_nScrollMax);
    RefreshRows();
}

// Tries the row columns first, then the "All" row, and leaves ids that neither knows to the common
// page. The selection hold lasts for the whole call, also while a handler refills combos or runs a
// modal page.
void CDlgPulseMenu::OnCommand(int id) {
    CSelectionHold hold(*this);
    using P = CDlgPulseMenu;
    // Each entry stands for kRows ids starting at the one given, and the handler gets the distance
    // from it as the row: IDC_PUL_SLOPE_0 + 3 calls OnSlopeChanged(3).
    static constexpr PageRowCommand<P> kRowCommands[] = {
        {IDC_PUL_COLOUR_0, [](P& p, int row) { p.PickRowColor(row); }},
        {IDC_PUL_FUNCTION_0, [](P& p, int row) { p.OnFunctionChanged(row); }},
        {IDC_PUL_SLOPE_0, [](P& p, int row) { p.OnSlopeChanged(row); }},
        {IDC_PUL_FILTER_0, [](P& p, int row) { p.OnFilterChanged(row); }},
        {IDC_PUL_ANNOTATION_0, [](P& p, int row) { p.ApplyAnnotationRow(row); }},
        {IDC_PUL_REVOLUTION_0, [](P& p, int row) { p.OnRevolutionChanged(row); }},
        {IDC_PUL_SPAN_0, [](P& p, int row) { p.OpenSpanPage(row); }},
        {IDC_PUL_SCALCHECK_0, [](P& p, int row) { p.OnScalingSwitched(row); }},
        {IDC_PUL_SCALING_0, [](P& p, int row) { p.OpenScalingPage(row); }},
    };
    // The "All" buttons over the columns.
    static constexpr PageCommand<P> kAllCommands[] = {
        {IDC_PUL_FUNCTION_ALL, [](P& p, int) { p.OnFunctionAll(); }},
        {IDC_PUL_SLOPE_ALL, [](P& p, int) { p.OnSlopeAll(); }},
        {IDC_PUL_FILTER_ALL, [](P& p, int) { p.OnFilterAll(); }},
        {IDC_PUL_REVOLUTION_ALL, [](P& p, int) { p.OnRevolutionAll(); }},
        {IDC_PUL_SPAN_ALL, [](P& p, int) { p.OnSpanAll(); }},
        {IDC_PUL_SCALCHECK_ALL, [](P& p, int) { p.OnScalingSwitchAll(); }},
        {IDC_PUL_SCALING_ALL, [](P& p, int) { p.OnScalingAll(); }},
    };
    if (RunPageRowCommand(*this, kRowCommands, kRows, id) || RunPageCommand(*this, kAllCommands, id)) return;
    CDlgCommonMenu::OnCommand(id);
}

// ---------------------------------------------------------------- variants

void CDlgPulseMenuArvex::FillRevolutionRow(int row) {
    // Hidden whatever the mode and function. The title is in the set because OnInitDialog may have
    // shown it before the rows are filled.
    for (int id : {IDC_PUL_REVOLUTION_ALL, IDC_PUL_REVOLUTION_0 + row, IDC_PUL_TITLE_REVOLUTION})
        m_pControls->Show(id, false);
}

void CDlgPulseMenuPZWL::FillFilterRow(int row) {
    // Does not call the base filler, so the filter is neither shown nor read, for logic channels
    // either.
    for (int id : {IDC_PUL_TITLE_FILTER, IDC_PUL_FILTER_ALL, IDC_PUL_FILTER_0 + row})
        m_pControls->Show(id, false);
}

// Shows the annotation for logic and pulse channels alike, each read through its own call because
// their numbering is separate.
void CDlgPulseMenuIstel::FillAnnotationRow(int row) {
    const int id = IDC_PUL_ANNOTATION_0 + row;
    if (m_nMode == 1) {
        m_pControls->Show(id, false);
        m_pControls->Show(IDC_PUL_TITLE_ANNOTATION, false);
        return;
    }
    m_pControls->Show(id, IsVisibleRow(row));
    m_pControls->Show(IDC_PUL_TITLE_ANNOTATION, true);
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !IsVisibleRow(row)) return;
    CSlaveTable* session = GetUnitSession();
    const int mode = session ? session->RunMode() : 0;
    // No typing in run modes 7 and 8. ApplyAnnotationRow refuses the same two modes, so a change
    // to one test belongs in the other too. Without a session the mode counts as 0 and the field
    // stays open.
    m_pControls->Enable(id, mode != 7 && mode != 8);
    std::wstring text;
    if (IsLogic())
        command->GetLogicAnnotation(FlatOfRow(row), text, 0);
    else
        command->GetPulseAnnotation(FlatOfRow(row), text, 0);
    m_pControls->SetText(id, text);
}

int CDlgPulseMenuIstel::ApplyAnnotationRow(int row) {
    CSlaveCommand* command = GetUnitCommand();
    CSlaveTable* session = GetUnitSession();
    const int mode = session ? session->RunMode() : 0;
    // Tested again here because the run mode may have changed since the row was filled. The result
    // 0 tells that nothing was written.
    if (!command || mode == 7 || mode == 8 || !IsVisibleRow(row)) return 0;
    const int id = IDC_PUL_ANNOTATION_0 + row;
    const std::wstring text = m_pControls->GetText(id);
    // The limit is 31 as TruncateMultiByte counts it. The shortened text goes back into the field,
    // so the user sees exactly what is sent.
    const std::wstring cut = TruncateMultiByte(text, 31);
    if (cut != text) m_pControls->SetText(id, cut);
    return IsLogic() ? command->PutLogicAnnotation(FlatOfRow(row), cut)
                     : command->PutPulseAnnotation(FlatOfRow(row), cut);
}

void CDlgPulseMenuIstel::FillSpanButtonRow(int row) {
    // The base filler must run first: it enables the button for any function but off, and would
    // undo the exception made below.
    CDlgPulseMenu::FillSpanButtonRow(row);
    if (IsVisibleRow(row) && m_nMode == 3 && FunctionOf(FlatOfRow(row)) == kFunctionCount)
        m_pControls->Enable(IDC_PUL_SPAN_0 + row, false);
}

// ---------------------------------------------------------------- making it

std::unique_ptr<CDlgPulseMenu> CreatePulseMenu(int unit, IPageHost* view, IDialogControls* controls,
                                               CDataEx* hub) {
    // Slot -1 is the selected logger. Without a view, settings or a record there is no page, and
    // the caller gets null and must test for it.
    CSettingParam* s = view ? view->GetSettingParamOfSlot(-1) : nullptr;
    if (!s || !s->GetRecord()) return nullptr;
    // The unit's family matters only for the models below that have two pages: family 0 gets the
    // first, any other the second. Inside this function the name hides the namespace kx.
    const bool kx = GetUnitSetting(*s->GetRecord(), unit).family == 0;
    switch (s->GetModelId()) {
        case kModelArvex:
        case kModelDulvo:
            return std::make_unique<CDlgPulseMenuArvex>(view, unit, controls, hub);
        case kModelHovra:
            return std::make_unique<CDlgPulseMenuHovra>(view, unit, controls, hub);
        case kModelIstel:
        case kModelJorvan:
            return std::make_unique<CDlgPulseMenuIstel>(view, unit, controls, hub);
        case kModelLumsar:
            if (kx) return std::make_unique<CDlgPulseMenuLumsar>(view, unit, controls, hub);
            return std::make_unique<CDlgPulseMenuPZWLRT>(view, unit, controls, hub);
        case kModelBortz:
        case kModelErmak:
        case kModelCimra:
        case kModelFenzu:
            if (kx) return std::make_unique<CDlgPulseMenuBortz>(view, unit, controls, hub);
            return std::make_unique<CDlgPulseMenuPZWL>(view, unit, controls, hub);
        // Models without a case of their own get the base page unchanged.
        default:
            return std::make_unique<CDlgPulseMenu>(view, unit, controls, hub);
    }
}

}  // namespace kx
