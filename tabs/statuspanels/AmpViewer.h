// The module list of one connected unit: one row per listed channel of every input module with its
// label, module type, colour, comment, input, range, filter, unit, span, scaling and sensor texts.
// CAmpViewerParam turns the unit's current settings into those texts (CAmpViewerParamKelmar labels
// the Kelmar model's channels "%02d-%02d"); CDlgAmpViewer is the dialog's logic (rows, sorting, the
// "AmpList.CSV" export, the page selector), drawn by a window of the Windows part through
// kx::IAmpViewerWindow. User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/records/ChannelRecords.h"

class CDataEx;
class CMasterTable;
class CSettingParam;
class CDlgAmpViewer;

namespace kx {

inline constexpr int kAmpColumns = 12;
inline constexpr int kAmpDialogTemplate = 191;
// Controls of the dialog template.
inline constexpr int kAmpListControl = 2749;
inline constexpr int kAmpExportButton = 2774;
inline constexpr int kAmpModuleButton = 2765;
inline constexpr int kAmpPageSelector = 2899;
// Column titles (language texts).
inline constexpr std::array<int, kAmpColumns> kAmpColumnTitles = {
    260, 259, 1851, 261, 263, 264, 266, 267, 1826, 1827, 269, 270};
// Rows a unit lists by unit type (UnitTypeTable order; types outside give none).
inline constexpr std::array<int, 27> kAmpRowsPerUnitType = {0, 10, 10, 4, 16, 8, 2, 4, 4, 1,  10, 10, 10, 4,
                                                            4, 4,  4,  4, 1,  4, 8, 5, 5, 10, 10, 10, 0};
// Page code and page command of a page-selector choice 0..13.
struct stAmpPageChoice {
    int code;
    int command;
};
inline constexpr std::array<stAmpPageChoice, 14> kAmpPageChoices = {{{0, 1},
                                                                     {1, 13},
                                                                     {2, 2},
                                                                     {3, 3},
                                                                     {3, 3},
                                                                     {4, 4},
                                                                     {5, 6},
                                                                     {6, 7},
                                                                     {7, 8},
                                                                     {8, 12},
                                                                     {11, 5},
                                                                     {9, 9},
                                                                     {10, 10},
                                                                     {12, 11}}};

// The window side of the dialog and the view's side of the viewer. The Windows part implements it
// over a dialog of template 191; tests keep a recording one.
class IAmpViewerWindow {
public:
    virtual ~IAmpViewerWindow() = default;
    // Runs the dialog modally; the selection page chosen in its selector (1: none).
    virtual int RunModal(CDlgAmpViewer& dialog) = 0;
    // The save-file dialog proposing the name; false when cancelled.
    virtual bool AskSavePath(const std::wstring& proposed, std::wstring& path) = 0;
    virtual void ShowMessageBox(const std::wstring& text, const std::wstring& caption) = 0;
    // WM_APP + 0x50 (1, unit index) to the main view: the input-module page of that unit.
    virtual void OpenModulePage(int unit) = 0;
    // The page code the open settings-page window shows; false when none is open.
    virtual bool GetOpenSettingsPage(int& pageCode) = 0;
    virtual void OpenSettingMenu(int command) = 0;
    // The application's CSV separator setting (0..5 into "N.,;\tM").
    virtual int GetCsvSeparator() const = 0;
};

// One entry of the page selector.
struct stAmpPageItem {
    std::wstring text;
    int code = 0;
};

// One row of the list while it is filled.
struct stAmpViewerRow {
    std::wstring moduleType;
    std::wstring label;
    uint32_t colour = 0;
    std::wstring colourText;
    std::wstring comment;
    std::wstring input;
    std::wstring range;
    std::wstring filter;
    std::wstring spanLow;
    std::wstring spanHigh;
    std::wstring scaling;
    std::wstring sensor;
    int32_t inputIndex = 0;
    int32_t rangeIndex = 0;
    int32_t filterIndex = 0;
    int32_t unitType = 0;
    int32_t lpKind = 0;
    std::wstring unitText;
    // The twelve cells in column order (column 2: the colour cell's text).
    std::array<std::wstring, kAmpColumns> Cells() const;
};

}  // namespace kx

class CAmpViewerParam {
public:
    CAmpViewerParam(int slot, CMasterTable* masterTable, CDataEx* hub)
        : m_slot(slot), m_masterTable(masterTable), m_hub(hub) {}
    virtual ~CAmpViewerParam() = default;

    virtual int IsKelmarVariant() const { return 0; }
    virtual int IsChannelListed(int u, int c);
    virtual int GetChannelCount(int u);
    virtual int GetFirstAnalogNumber(int u);
    virtual int GetLpKind(int u);
    virtual stScaleSpan GetScaling(int u, int c);
    virtual std::wstring ApplyAcMark(const std::wstring& text, int u, int c);
    virtual std::wstring ApplyIepeMark(const std::wstring& text, int u, int c);
    virtual int GetRangeIndex(int u, int c);
    virtual std::wstring GetRangeText(int u, int c);
    virtual std::wstring GetSlopeText(int u, int c);
    virtual int GetSlopeIndex(int u, int c);
    virtual std::wstring GetUnitTypeText(int u);
    virtual int GetUnitType(int u);
    virtual std::wstring GetRevolutionText(int u, int c);
    virtual std::wstring GetUnitText(int u, int c);
    virtual std::wstring GetComment(int u, int c);
    virtual std::wstring GetChannelLabel(int u, int c);
    virtual uint32_t GetColour(int u, int c);
    virtual int GetFilterIndex(int u, int c);
    virtual int GetFilterIndex2(int u, int c) { return GetFilterIndex(u, c); }
    virtual int GetHighPassIndex(int u, int c);
    virtual std::wstring GetFilterText(int u, int c);
    virtual int GetInputIndex(int u, int c);
    virtual std::wstring GetInputText(int u, int c);
    virtual std::pair<int32_t, int32_t> GetSpan(int u, int c);
    virtual std::wstring GetSpanLowText(int u, int c);
    virtual std::wstring GetSpanHighText(int u, int c);
    virtual std::wstring GetScalingText(int u, int c);
    virtual int GetScalingIndex(int u, int c);
    virtual std::wstring GetSensorText(int u, int c);

    CSettingParam* GetSettings() const;
    std::wstring FormatSpanValue(int32_t value, int u, int c);
    // The row of a channel (Algorithm 1 of the dialog); false when the channel is not listed.
    bool FillRow(int u, int c, kx::stAmpViewerRow& row);
    int GetSlot() const { return m_slot; }

protected:
    const stChannelSetting& Channel(int u, int c) const;
    int32_t Input(int u, int c) const;
    std::wstring Text(int id) const;

    int m_slot;
    CMasterTable* m_masterTable;
    CDataEx* m_hub;
};

class CAmpViewerParamKelmar : public CAmpViewerParam {
public:
    using CAmpViewerParam::CAmpViewerParam;
    int IsKelmarVariant() const override { return 1; }
    std::wstring GetChannelLabel(int u, int c) override;
};

class CAmpViewer {
public:
    CAmpViewer(CMasterTable* masterTable, CDataEx* hub, kx::IAmpViewerWindow* window, int slot);
    virtual ~CAmpViewer() = default;
    virtual int IsKelmarVariant() const { return m_param && m_param->IsKelmarVariant(); }
    // Runs the module list dialog; afterwards opens the chosen settings page when a page window is
    // open and shows another page. Returns 1.
    int OpenDialog();
    CAmpViewerParam* GetParam() const { return m_param.get(); }

private:
    std::unique_ptr<CAmpViewerParam> m_param;
    CDataEx* m_hub;
    kx::IAmpViewerWindow* m_window;
};

class CDlgAmpViewer {
public:
    CDlgAmpViewer(CAmpViewerParam& param, kx::IAmpViewerWindow* window, CDataEx* hub);

    // False when the unit has no connection or settings (the dialog is not created).
    bool OnCreate();
    void FillList();
    // Sorts by a column and toggles its direction (the first click sorts descending).
    void SortByColumn(int column);
    // Button 2765: the input-module page of the selected row's unit, then the list again.
    void OnModuleSettings(int selected);
    // Button 2774: "AmpList.CSV"; true when the file was written.
    bool ExportCsv();
    // The rows the list shows, in display order.
    const std::vector<kx::stAmpViewerRow>& Rows() const { return m_rows; }
    // The comparison of two cell texts: the shorter left-padded with "0", byte order.
    static int CompareCells(const std::wstring& a, const std::wstring& b);
    // The page selector's entries: the settings pages' names with their page codes, in code order;
    // the entry with code 1 (this list) is the one shown selected.
    std::vector<kx::stAmpPageItem> PageSelectorItems() const;
    // A selection change to the page named `picked`: false for this list's own page (nothing
    // happens); otherwise the page of that name, when there is one, becomes the page selection and
    // the dialog closes (true).
    bool OnPageSelected(const std::wstring& picked);
    // A page-selector choice; selections beyond the table do nothing.
    void SetPageSelection(int selection) { m_pageSelection = selection; }
    int GetPageSelection() const { return m_pageSelection; }
    int GetSortColumn() const { return m_sortColumn; }
    // The row last clicked, selected again when the list is filled again.
    void RememberItem(int index) { m_remembered = index; }
    int GetRememberedItem() const { return m_remembered; }
    // The lines of the export for a separator text (without line ends).
    std::vector<std::wstring> ExportLines(const std::wstring& separator) const;

private:
    CAmpViewerParam& m_param;
    kx::IAmpViewerWindow* m_window;
    CDataEx* m_hub;
    std::vector<kx::stAmpViewerRow> m_rows;
    int m_sortColumn = -1;
    int m_pageSelection = 1;
    int m_remembered = 0;
};

namespace kx {
// The direction flags of the sort, one per column, kept for the program's run (1 ascending).
std::array<int, kAmpColumns>& AmpSortDirections();
}  // namespace kx
