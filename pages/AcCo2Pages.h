#pragma once
// The sub-dialogs of the Bortz family's AC and CO2 rows: the AC channel dialog (auto zero of a
// current channel, voltage and power factor of a power channel) and the CO2 calibration switch of
// a CO2 module.
#include <memory>
#include <string>

#include "core/records/ChannelPos.h"
#include "pages/ATempPage.h"
#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

class CDlgAcMenu : public CDlgCommonMenu {
public:
    CDlgAcMenu(IPageHost* view, const stChannelPos& pos, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override;
    int OnInitDialog() override;
    void OnCommand(int controlId) override;

    void ShowLabels();
    void ReadZeroPoint();
    void ReadVoltage();
    void ReadPowerFactor();
    void ShowByInput();
    void ShowZeroControls();
    void ShowPowerZeroControls();
    void DisableZeroControls();
    void ShowVoltageControls();
    void ShowPowerFactorControls();
    void OnExecuteZero();
    void OnResetZero();
    void OnVoltageChanged();
    void OnPowerFactorChanged();
    void OnClose();

    std::wstring m_strZeroPoint;
    int m_nChannel = -1;
    stChannelPos m_pos;
    int m_nVoltage = 100, m_nVoltageHigh = 0, m_nVoltageLow = 0;
    int m_nPowerFactor = 80, m_nPowerFactorHigh = 0, m_nPowerFactorLow = 0;

private:
    int Input() const;
};

class CDlgCo2Menu;

// The CO2 calibration choice (OFF, ON) of the dialog's module: a row of the dialog as the
// ambient-temperature page's rows are (its channel and the combo it fills).
class CCo2Cal {
public:
    CCo2Cal(CDlgCo2Menu& dialog, const stChannelPos& pos, int controlId)
        : m_pos(pos), m_dialog(dialog), m_nControl(controlId) {}
    void FillChoices(int value);
    stChannelPos m_pos;

private:
    CDlgCo2Menu& m_dialog;
    int m_nControl;
};

class CDlgCo2Menu : public CDlgCommonMenu {
public:
    CDlgCo2Menu(IPageHost* view, const stChannelPos& pos, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &ATempPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void ShowLabels();
    void ShowControls();
    void OnApply();

    int m_nCo2Cal = 1;
    int m_nChannel = -1;
    stChannelPos m_pos;
    CComboItems m_items;

private:
    std::unique_ptr<CCo2Cal> m_pRow;
};

}  // namespace kx
