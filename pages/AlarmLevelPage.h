#pragma once
// The alarm tab of the module window: up to ten channel rows of one unit, scrolled over its
// channels, each with its label, colour, annotation, unit, alarm function, output and levels.
#include <array>
#include <functional>

#include "core/records/ChannelRecords.h"
#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

const PageTemplate& AlarmLevelPageTemplate();

class CDlgAlarmLevelMenu : public CDlgCommonMenu {
public:
    static constexpr int kRows = 10;
    enum class Kind { Analog, Logic, Pulse, Off };

    CDlgAlarmLevelMenu(IPageHost* view, int unit, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &AlarmLevelPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void OnVScroll(int code, int thumb) override;

    // The grid operations shared with the trigger level grid.
    void EnableLevelRowControl(int row, int controlId);
    int ShowLevelRowLabel(int row);
    void RefreshRows();
    void OnFunctionChange(int row);
    void OnOutputChange(int row);
    void OnLevelSetting(int row);
    int ScrollPos() const { return m_nScrollPos; }
    int ScrollMax() const { return m_nScrollMax; }

    int m_nUnit;
    int m_nUnitChannels = 0;
    int m_nVisibleRows = 0;
    int m_nFirstNumber = 0;
    int m_nEndNumber = 0;
    int m_nUnitType = 0;
    int m_nLpKind = 0;
    Kind m_kind = Kind::Analog;
    std::array<uint32_t, kRows> m_colour{};
    // In place of the level entry dialog (alarm mode) for a row's channel number: true when it
    // ended with OK. None: the dialog runs through the installed page runner.
    std::function<bool(int number)> m_editLevels;

private:
    int NumberOfRow(int row) const { return m_nFirstNumber + m_nScrollPos + row; }
    bool ReadCondition(int row, stAlarmCondition& c, int read);
    void FillLists(int row);
    void FillLevels(int row);
    void FillUnit(int row);
    CComboItems m_items;
    int m_nScrollPos = 0;
    int m_nScrollMax = 0;
};

}  // namespace kx
