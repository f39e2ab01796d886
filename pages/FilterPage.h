#pragma once
// The filter page: the low-pass and high-pass filters of one channel of a charge-amplifier
// module, or of all its channels at once; every choice is written at once. The amp page's
// low-pass/high-pass buttons open it.
#include <memory>

#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

class CDlgAmpMenu;
const PageTemplate& FilterPageTemplate();

// The high-pass codes of a model's unit type (empty: none).
CodeList HighPassChoices(int model, int unitType);

class CDlgHpfMenu : public CDlgCommonMenu {
public:
    // unit: the module; channel: index in the module (-1 all); firstFlat, count: its channels.
    CDlgHpfMenu(int unit, int channel, int firstFlat, int count, IPageHost* view, IDialogControls* controls,
                CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &FilterPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;

    virtual int ShowHeader();
    virtual int FillLowPass();
    virtual int FillHighPass();
    virtual int FillFixedHighPass();
    virtual int OnLowPassChange();
    virtual int OnHighPassChange();

    int FlatChannel() const { return m_nFirstFlat + (m_nChannel < 0 ? 0 : m_nChannel); }
    int m_nUnit;
    int m_nChannel;
    int m_nSpare = 0;

protected:
    int UnitType() const;
    int m_nFirstFlat;
    int m_nCount;
    CComboItems m_items;
};

class CDlgHpfMenuKelmarPlus : public CDlgHpfMenu {
public:
    using CDlgHpfMenu::CDlgHpfMenu;
    int FillFixedHighPass() override;
};

class CDlgHpfMenuAll : public CDlgHpfMenu {
public:
    using CDlgHpfMenu::CDlgHpfMenu;
    int ShowHeader() override;
    int FillLowPass() override;
    int FillHighPass() override;
    int OnLowPassChange() override;
    int OnHighPassChange() override;
};

// Runs the page for an amp page's row (all: the whole module) through the page runner; the
// runner's result, -1 when nothing ran.
int RunFilterPage(CDlgAmpMenu& amp, int row, int all);

}  // namespace kx
