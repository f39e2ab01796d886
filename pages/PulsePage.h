#pragma once
// The logic/pulse page: the channels of one logic/pulse unit as a grid of ten rows (label, colour,
// annotation, function, slope, filter, unit, revolution count, span, scaling) under an "All" row
// that writes one value to every channel of the unit. What it shows follows the unit's mode (off,
// logic, pulse) read when the page is made. Every change goes to the logger at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

const PageTemplate& PulsePageTemplate();

// The codes a model's combos list (function, slope, filter); empty lists for unknown models.
struct PulseChoiceLists {
    std::vector<int> functions;
    std::vector<int> slopes;
    std::vector<int> filters;
};
PulseChoiceLists PulseChoicesOf(int modelId);
// A revolution count as the logger takes it: 1 to 10000.
int ClampRevolutionCount(int count);

class CDlgPulseMenu : public CDlgCommonMenu {
public:
    static constexpr int kRows = 10;

    CDlgPulseMenu(IPageHost* view, int unit, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &PulsePageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void OnVScroll(int code, int thumb) override;

    // ---- virtual operations, in slot order
    virtual int PickRowColor(int row);
    virtual void FillFilterRow(int row);
    virtual void FillAnnotationRow(int row);
    virtual int ApplyAnnotationRow(int row);
    virtual void FillRevolutionRow(int row);
    virtual void FillSpanButtonRow(int row);

    void RefreshRows();
    // The "All" row at the top of its function combo, each channel row one pitch (the closed
    // combo's height and a pixel) below the one before; the page thirteen pitches high.
    int LayoutRows();
    void RefillRow(int row);
    void FillChannelLabelRow(int row);
    void FillColourRow(int row);
    void FillFunctionRow(int row);
    void FillSlopeRow(int row);
    void FillUnitRow(int row);
    void FillScalingRow(int row);

    void OnFunctionChanged(int row);
    void OnSlopeChanged(int row);
    void OnFilterChanged(int row);
    void OnRevolutionChanged(int row);
    void ApplyRevolution(int flat, int count);
    void OpenSpanPage(int row);
    void OnScalingSwitched(int row);
    void OpenScalingPage(int row);
    void OnFunctionAll();
    void OnSlopeAll();
    void OnFilterAll();
    void OnRevolutionAll();
    void OnSpanAll();
    void OnScalingSwitchAll();
    void OnScalingAll();

    int FlatOfRow(int row) const { return m_nFirstFlat + m_nScrollPos + row; }
    bool IsVisibleRow(int row) const { return row >= 0 && row < m_nVisibleRows; }
    bool IsLogic() const { return m_nMode == 2; }
    int FunctionOf(int flat) const;
    int EndFlat() const { return m_nFirstFlat + m_nChannels; }

    int m_nUnit;
    int m_nChannels = 0;
    int m_nVisibleRows = 0;
    int m_nFirstFlat = 0;
    int m_nMode = 1;
    int m_nScrollPos = 0;
    int m_nScrollMax = 0;
    PulseChoiceLists m_lists;
    uint32_t m_colour[kRows] = {};  // face colours of the colour buttons (0x00BBGGRR)
    // The colour chooser (the window form's standard colour dialog); none: the button does nothing.
    std::function<bool(uint32_t& colour)> m_chooseColour;

protected:
    void FillCodeCombo(int comboId, const std::vector<int>& codes, int selected, bool function, bool all);
    CComboItems m_items{*this};
    int CodeOfSelection(int comboId, const std::vector<int>& codes, bool all) const;
};

class CDlgPulseMenuArvex : public CDlgPulseMenu {
public:
    using CDlgPulseMenu::CDlgPulseMenu;
    int PickRowColor(int) override { return 0; }
    void FillRevolutionRow(int row) override;
};

class CDlgPulseMenuHovra : public CDlgPulseMenuArvex {
public:
    using CDlgPulseMenuArvex::CDlgPulseMenuArvex;
};

class CDlgPulseMenuIstel : public CDlgPulseMenu {
public:
    using CDlgPulseMenu::CDlgPulseMenu;
    void FillAnnotationRow(int row) override;
    int ApplyAnnotationRow(int row) override;
    void FillSpanButtonRow(int row) override;
};

class CDlgPulseMenuBortz : public CDlgPulseMenu {
public:
    using CDlgPulseMenu::CDlgPulseMenu;
    int PickRowColor(int) override { return 0; }
};

class CDlgPulseMenuLumsar : public CDlgPulseMenuBortz {
public:
    using CDlgPulseMenuBortz::CDlgPulseMenuBortz;
};

class CDlgPulseMenuPZWL : public CDlgPulseMenuBortz {
public:
    using CDlgPulseMenuBortz::CDlgPulseMenuBortz;
    void FillFilterRow(int row) override;
};

class CDlgPulseMenuPZWLRT : public CDlgPulseMenuPZWL {
public:
    using CDlgPulseMenuPZWL::CDlgPulseMenuPZWL;
};

// The page of the logic/pulse unit by the selected logger's model and the unit's family.
std::unique_ptr<CDlgPulseMenu> CreatePulseMenu(int unit, IPageHost* view, IDialogControls* controls = nullptr,
                                               CDataEx* hub = nullptr);

}  // namespace kx
