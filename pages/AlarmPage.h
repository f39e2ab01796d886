#pragma once
// The alarm page: how the channels' alarm conditions combine, the alarm hold and the burnout
// alarm, each a combo row of the model's list; "..." opens the module window on its alarm levels.
#include <functional>

#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

const PageTemplate& AlarmPageTemplate();

class CDlgAlarmMenu : public CDlgCommonMenu {
public:
    static constexpr int kOwnCode = 5;
    static constexpr int kOwnLabel = 216;

    CDlgAlarmMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &AlarmPageTemplate(); }
    int OnInitDialog() override;
    int ReadAlarmSettings();
    void FillCombination() { FillComboRow(*this, m_items, m_rows[0]); }
    void FillAlarmHold() { FillComboRow(*this, m_items, m_rows[1]); }
    void FillBurnoutAlarm() { FillComboRow(*this, m_items, m_rows[2]); }
    void OnCombinationChanged() { OnRowChanged(m_rows[0], m_nCombination); }
    void OnAlarmHoldChanged() { OnRowChanged(m_rows[1], m_nAlarmHold); }
    void OnBurnoutAlarmChanged() { OnRowChanged(m_rows[2], m_nBurnout); }
    // "...": the module window of the first module that is not an output module, on its alarm
    // levels (the opener given by the settings main menu); false when there is none.
    bool OnLevelButton();
    void OnCommand(int controlId) override;

    int m_nCombination = 0;
    int m_nAlarmHold = 2;
    int m_nBurnout = 1;
    // Opens the module window (module, first tab, nested flag) modally.
    std::function<int(int module, int firstTab, int nested)> m_openModuleWindow;

private:
    void OnRowChanged(const ComboRow& row, int& member);
    CComboItems m_items;
    ComboRow m_rows[3];
};

// The model's lists of the three combos (empty: the combo is disabled).
CodeList AlarmCombinationChoices(int model);
CodeList AlarmHoldChoices(int model);
CodeList AlarmBurnoutChoices(int model);

}  // namespace kx
