#pragma once
// What the amp page and the Bortz family's module page share: one module's channels as up to ten
// scrolled rows, each with its label, colour swatch and annotation, over the cached settings.
#include <cstdint>
#include <functional>
#include <vector>

#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

// A column of the channel rows: each row's control (row 0's id and the next ones, or an id per
// row; neither: a header alone), its refresh, what a change of it or of the header does (given the
// control's id), and the header's fill.
struct ModuleColumn {
    int firstId;
    const int* ids = nullptr;
    std::function<void(int row)> refresh = {};
    std::function<void(int id)> change = {};
    int headerId = 0;  // 0: no header
    std::function<void()> header = {};
};

class CModulePage : public CDlgCommonMenu {
public:
    static constexpr int kRows = 10;
    // The highest flat channel the rows read or write.
    static constexpr int kMaxFlat = 1200;

    CModulePage(int templateId, IPageHost* view, int module, IDialogControls* controls, CDataEx* hub);

    // The module's type, channel count and first flat channel from the cached settings; then
    // the rows it shows.
    virtual void LoadModuleInfo();
    virtual void ComputeVisibleRows() = 0;
    virtual void RefreshRows() = 0;
    // The colour dialog over the row's swatch; the swatch shows what the logger took.
    virtual void EditRowColour(int row);
    virtual void ShowRowControl(int controlId, int row);

    int FlatChannelOfRow(int row) const { return m_nFirstChannel + m_nScrollPos + row; }
    bool IsVisibleRow(int row) const { return row >= 0 && row < m_nVisibleRows; }
    // Scroll bar codes: 0 line up, 1 line down, 2 page up, 3 page down, 4 thumb position, 5 track.
    void OnVScroll(int code, int thumb) override;
    int ScrollPos() const { return m_nScrollPos; }
    int ScrollMax() const { return m_nScrollMax; }
    bool GetScrollBarState(int& controlId, int& position, int& maximum) const override {
        controlId = 1638;
        position = m_nScrollPos;
        maximum = m_nScrollMax;
        return true;
    }

    void RefreshColourButton(int row);
    bool GetSwatchColour(int controlId, uint32_t& colour) const override;
    void RefreshAnnotation(int row);
    void OnAnnotationChanged(int row);

    int m_nModule;
    int m_nChannels = 0;
    int m_nVisibleRows = 0;
    int m_nFirstChannel = 0;
    int m_nUnitType = 0;
    uint32_t m_colour[kRows] = {};  // face colours of the colour buttons (0x00BBGGRR)
    CComboItems m_items;

protected:
    // The texts of the column titles both module pages have.
    static const stControlText* ModuleColumnTitles();
    CSlaveCommand* Command() const { return GetUnitCommand(); }
    // A channel row's combo of a column: the codes with the value selected (none when no item has
    // it); a column's header combo: "All" (code 0, selected) before the codes.
    void FillColumnRow(int comboId, const VocabularyTable& table, CodeList codes, int value);
    void FillColumnHeader(int comboId, const VocabularyTable& table, CodeList codes);
    // A combo of items with texts of their own, the value selected; emptyDisabled: without items
    // the combo is disabled.
    void FillColumnItems(int comboId, std::vector<ComboItem> items, int value, bool emptyDisabled);
    ComboItem AllItem() const { return {GetTextById(262, L"All"), 0}; }
    // The input type the settings cache for the row's channel (0 beyond the table).
    int CachedInput(int row) const;
    // The first row at the top of the scrolled window: no scroll, the bar shown when the module has
    // more channels than rows.
    void ResetScroll();
    // The page's rows from its columns: a header row of each header, a row of each column's control
    // per channel row (grouped by the channel row).
    void BuildColumnRows(const std::vector<ModuleColumn>& columns);
    // The headers filled in column order, then under a free-run pause the channel rows, each row's
    // columns in their order.
    void RefreshColumnRows();
    void RefreshChannelRow(int row) const { m_rows.RefreshGroup(row); }
    // The change of a column's control; false when no column has it.
    bool RunColumnCommand(int id) const { return m_rows.Command(id) >= 0; }
    CPageRows m_rows;
    int m_nScrollPos = 0;
    int m_nScrollMax = 0;
};

}  // namespace kx
