#pragma once
// The auto zero page of a channel: its module, label and zero-point offset as the logger reports
// it, with auto zero executed or reset; the Istel/Jorvan variant also takes a typed offset for RMS
// inputs, and the burnout check page of their temperature channels shares the page.
#include "core/records/ChannelPos.h"
#include "pages/PageBase.h"
#include "pages/ids/BridgePageIds.h"

namespace kx {

// The template's input, range and sensor-message fields, hidden by the pages that have none.
inline constexpr int kAutoZeroInputFields[] = {IDC_AZERO_RANGE,
                                               IDC_AZERO_RANGE_LABEL,
                                               IDC_AZERO_INPUT,
                                               IDC_AZERO_INPUT_LABEL,
                                               IDC_AZERO_MESSAGE,
                                               IDC_AZERO_SENSITIVITY_LIMITS};

const PageTemplate& AutoZeroPageTemplate();

class CDlgAutoZeroMenu : public CDlgCommonMenu {
public:
    CDlgAutoZeroMenu(IPageHost* view, int allChannels, const stChannelPos& pos, IDialogControls* controls,
                     CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &AutoZeroPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;

    virtual void ShowChannelHeader();
    virtual void ShowOffsetValue();
    virtual void WriteOffsetValue() {}
    virtual void DisableForAllChannels();
    virtual void HideUnusedControls();
    void ReadAutoZeroPoint();
    void OnExecuteAutoZero();
    void OnResetAutoZero();
    void OnRangeSelChange();

    stChannelPos m_pos;
    int m_bAllChannels;
    int m_nFlat = -1;
    std::wstring m_zeroPoint;

protected:
    // A page of its own template built on this one (the microphone page).
    CDlgAutoZeroMenu(int templateId, IPageHost* view, int allChannels, const stChannelPos& pos,
                     IDialogControls* controls, CDataEx* hub);
    // Binding, caption, checks and the flat channel; false when the page has no logger.
    bool Prepare(int watch);
};

class CDlgAutoZeroMenuIstel : public CDlgAutoZeroMenu {
public:
    using CDlgAutoZeroMenu::CDlgAutoZeroMenu;
    int OnInitDialog() override;
    void ShowOffsetValue() override;
    void WriteOffsetValue() override;
    void ShowRangeLimitText();
    int m_nInputType = 0;
};

class CDlgTempMenuIstel : public CDlgAutoZeroMenu {
public:
    using CDlgAutoZeroMenu::CDlgAutoZeroMenu;
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void HideUnusedControls() override;
    void OnBurnoutCheck();
};

// The page the Other button of a channel opens by model and input type (auto zero, the Istel
// variant, the burnout check), run modally; -1 when none ran.
int RunAutoZeroPage(IPageHost* view, CDataEx* hub, int modelId, int allChannels, const stChannelPos& pos,
                    int inputType);

}  // namespace kx
