/*
 * Shows a module's channels through a fixed set of kRows screen rows and builds the handlers of
 * their controls from column descriptions. LoadModuleInfo supplies the channel count that
 * ResetScroll turns into a scroll range, so it has to come first. BuildColumnRows makes one group
 * of rows per screen row plus one for the headers, and RefreshColumnRows redraws by group. A row
 * is a screen position, not a channel: FlatChannelOfRow maps it, and results above kMaxFlat are
 * kept away from the channel reads. After scrolling, the same controls stand for other channels,
 * so what is held per row must be read again.
 */
#include "pages/ModulePage.h"

#include <algorithm>

#include "commands/SlaveCommand.h"
#include "pages/ids/AmpPageIds.h"
#include "settings/SettingParam.h"

namespace kx {

CModulePage::CModulePage(int templateId, IPageHost* view, int module, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(templateId, view, controls, hub), m_nModule(module), m_items(*this) {
    m_bShown = 1;  // a child of the module window, never modal: showing it sends no modal state
}

void CModulePage::LoadModuleInfo() {
    CSettingParam* s = GetUnitSettings();
    // Without a record, the type and counts keep their earlier values.
    if (!s || !s->GetRecord()) return;
    const stUnitSetting& unit = GetUnitSetting(*s->GetRecord(), m_nModule);
    m_nUnitType = unit.type;
    m_nChannels = unit.channelCount;
    m_nFirstChannel = s->CountChannelUnitsTimes10(m_nModule);
    ComputeVisibleRows();
}

void CModulePage::ResetScroll() {
    m_nScrollPos = 0;
    // Counts the channels that do not fit: kRows + 2 channels give 2, while kRows or fewer give 0
    // and hide the scroll bar.
    m_nScrollMax = std::max(m_nChannels - kRows, 0);
    m_pControls->Show(IDC_AMP_SCROLL, m_nScrollMax > 0);
}

namespace {
// Channel rows use groups 0 to kRows - 1, so kRows is the first number free for the headers.
constexpr int kHeaderGroup = CModulePage::kRows;
}  // namespace

void CModulePage::BuildColumnRows(const std::vector<ModuleColumn>& columns) {
    m_rows.Clear();
    for (const ModuleColumn& column : columns) {
        if (column.headerId == 0) continue;
        PageRow header;
        header.ids = {column.headerId};
        header.display = column.header;
        header.group = kHeaderGroup;
        // The callback and the id are copied into the lambda because the stored row outlives this
        // loop. A captured reference to column could dangle by the time the command arrives.
        if (column.change) header.command = [change = column.change, id = column.headerId] { change(id); };
        m_rows.Add(std::move(header));
    }
    for (int row = 0; row < kRows; ++row)
        for (const ModuleColumn& column : columns) {
            if (column.firstId == 0 && !column.ids) continue;  // a header alone
            // An id list takes precedence over consecutive ids and needs an entry for each of the
            // kRows rows. Without a list, a column with firstId 100 gets id 102 in row 2.
            const int id = column.ids ? column.ids[row] : column.firstId + row;
            PageRow channel;
            channel.ids = {id};
            if (column.refresh) channel.display = [refresh = column.refresh, row] { refresh(row); };
            channel.group = row;
            if (column.change) channel.command = [change = column.change, id] { change(id); };
            m_rows.Add(std::move(channel));
        }
}

void CModulePage::RefreshColumnRows() {
    m_rows.RefreshGroup(kHeaderGroup);
    // Lives until the method returns, so one pause spans all channel rows instead of one for each
    // row.
    CFreeRunPause pause(Command());
    for (int row = 0; row < kRows; ++row) RefreshChannelRow(row);
}

int CModulePage::CachedInput(int row) const {
    const CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannelOfRow(row);
    // 0 stands for no settings as well as for a row whose channel number is out of range.
    return s && flat <= kMaxFlat ? s->GetInputType(flat) : 0;
}

void CModulePage::ShowRowControl(int controlId, int row) {
    m_pControls->Show(controlId, IsVisibleRow(row));
}

void CModulePage::OnVScroll(int code, int thumb) {
    int pos = m_nScrollPos;
    if (!ScrolledRowPosition(code, thumb, pos)) return;
    // Keeps the position within the range of ResetScroll, so paging past either end stops at the
    // first or last full set of rows.
    m_nScrollPos = std::clamp(pos, 0, m_nScrollMax);
    RefreshRows();
}

void CModulePage::RefreshColourButton(int row) {
    ShowRowControl(IDC_AMP_COLOUR_0 + row, row);
    stRgb rgb;
    const int flat = FlatChannelOfRow(row);
    // If the read fails, the row keeps the colour it held before. Red goes into the low byte: red
    // 255, green 128 and blue 0 give 255 + 128 * 256 = 33023.
    if (flat <= kMaxFlat && Command()->GetChannelColor(flat, rgb, 0))
        m_colour[row] = static_cast<uint32_t>(rgb.red) | (static_cast<uint32_t>(rgb.green) << 8) |
                        (static_cast<uint32_t>(rgb.blue) << 16);
}

bool CModulePage::GetSwatchColour(int controlId, uint32_t& colour) const {
    const int row = controlId - IDC_AMP_COLOUR_0;
    // False tells the caller that the control is not one of the colour buttons; colour is then
    // left untouched.
    if (row < 0 || row >= kRows) return false;
    colour = m_colour[row];
    return true;
}

void CModulePage::EditRowColour(int row) {
    CSlaveCommand* command = Command();
    if (!command || !IsVisibleRow(row) || FlatChannelOfRow(row) > kMaxFlat) return;
    uint32_t colour = m_colour[row];
    if (!ChooseColour(colour)) return;
    // The row's colour changes only once the command has accepted it, so a refused write leaves
    // the old swatch value.
    if (command->PutChannelColor(FlatChannelOfRow(row), colour)) m_colour[row] = colour;
}

void CModulePage::RefreshAnnotation(int row) {
    const int id = IDC_AMP_ANNOTATION_0 + row;
    ShowRowControl(id, row);
    const int flat = FlatChannelOfRow(row);
    // Passes -1 for a row beyond the last channel number, so no index above kMaxFlat is handed on.
    RefreshAnnotationControl(*Command(), id, flat <= kMaxFlat ? flat : -1);
}

void CModulePage::OnAnnotationChanged(int row) {
    CSlaveCommand* command = Command();
    if (!command || !IsVisibleRow(row)) return;
    ApplyAnnotationControl(*command, IDC_AMP_ANNOTATION_0 + row, FlatChannelOfRow(row));
}

void CModulePage::FillColumnRow(int comboId, const VocabularyTable& table, CodeList codes, int value) {
    // The code list and the value are captured by copy, so the row's callbacks do not depend on
    // this call's parameters.
    const ComboRow row{
        comboId, &table, [codes] { return codes; }, [value] { return value; }, nullptr, false, {}, false};
    FillComboRow(*this, m_items, row);
}

void CModulePage::FillColumnHeader(int comboId, const VocabularyTable& table, CodeList codes) {
    // Differs from a channel row in the added AllItem entry and the constant value 0, as a header
    // stands for no single channel.
    const ComboRow row{comboId,
                       &table,
                       [codes] { return codes; },
                       [] { return 0; },
                       nullptr,
                       false,
                       [this] { return std::vector<ComboItem>{AllItem()}; },
                       false};
    FillComboRow(*this, m_items, row);
}

void CModulePage::FillColumnItems(int comboId, std::vector<ComboItem> items, int value, bool emptyDisabled) {
    FillItemsRow(*this, m_items, comboId, items, value, emptyDisabled);
}

const stControlText* CModulePage::ModuleColumnTitles() {
    // Static, because callers receive a pointer into the table; the {0, 0} entry marks its end.
    static constexpr stControlText kTitles[] = {{IDC_AMP_TITLE_CHANNEL, 260},
                                                {IDC_AMP_TITLE_ANNOTATION, 261},
                                                {IDC_AMP_TITLE_INPUT, 263},
                                                {IDC_AMP_TITLE_SENSOR, 265},
                                                {IDC_AMP_TITLE_RANGE, 264},
                                                {IDC_AMP_TITLE_FILTER, 266},
                                                {IDC_AMP_TITLE_UNIT, 267},
                                                {IDC_AMP_TITLE_SPAN, 268},
                                                {IDC_AMP_TITLE_SCALING, 269},
                                                {IDC_AMP_TITLE_OTHER, 270},
                                                {0, 0}};
    return kTitles;
}

}  // namespace kx
