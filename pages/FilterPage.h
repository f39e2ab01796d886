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

// Two combo rows: the low pass and the high pass. The high pass of an AC input shows "AC" alone,
// of an IEPE or microphone input without its sensor flag the fixed high pass; both locked.
class CDlgHpfMenu : public CDlgCommonMenu {
public:
    // unit: the module; channel: index in the module (-1 all); firstFlat, count: its channels.
    CDlgHpfMenu(int unit, int channel, int firstFlat, int count, IPageHost* view, IDialogControls* controls,
                CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &FilterPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;

    virtual int ShowHeader();
    int FillLowPass();
    int FillHighPass();
    int OnLowPassChange() { return OnRowChanged(m_lowPass); }
    int OnHighPassChange() { return OnRowChanged(m_highPass); }

    int FlatChannel() const { return m_nFirstFlat + (m_nChannel < 0 ? 0 : m_nChannel); }
    int m_nUnit;
    int m_nChannel;
    int m_nSpare = 0;

protected:
    enum class HighPassForm { Ac, Fixed, Choice };
    virtual HighPassForm FormOfHighPass() const;
    int UnitType() const;
    // The rows' lists, cached values and writes (1 when sent; the row is filled again after it).
    virtual CodeList LowPassCodes() const;
    virtual int LowPassCode() const;
    virtual int PutLowPass(int code);
    virtual CodeList HighPassCodes() const;
    virtual int HighPassCode() const;
    virtual int PutHighPass(int code);
    // The fixed high pass: its codes and whether the combo is locked on the first.
    virtual CodeList FixedHighPassCodes() const;
    virtual bool FixedHighPassLocked() const { return true; }
    int m_nFirstFlat;
    int m_nCount;
    CComboItems m_items;

private:
    int OnRowChanged(const ComboRow& row);
    ComboRow m_lowPass;
    ComboRow m_highPass;
};

class CDlgHpfMenuKelmarPlus : public CDlgHpfMenu {
public:
    using CDlgHpfMenu::CDlgHpfMenu;

protected:
    CodeList FixedHighPassCodes() const override;
    bool FixedHighPassLocked() const override { return false; }
};

// Every channel of the module: the charge module's lists, the first code shown, a choice written
// to each channel.
class CDlgHpfMenuAll : public CDlgHpfMenu {
public:
    using CDlgHpfMenu::CDlgHpfMenu;
    int ShowHeader() override;

protected:
    HighPassForm FormOfHighPass() const override { return HighPassForm::Choice; }
    CodeList LowPassCodes() const override;
    int LowPassCode() const override;
    int PutLowPass(int code) override;
    CodeList HighPassCodes() const override;
    int HighPassCode() const override;
    int PutHighPass(int code) override;
};

// Runs the page for an amp page's row (all: the whole module) through the page runner; the
// runner's result, -1 when nothing ran.
int RunFilterPage(CDlgAmpMenu& amp, int row, int all);

}  // namespace kx
