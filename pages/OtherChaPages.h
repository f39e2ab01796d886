#pragma once
// The secondary channel pages of a charge/voltage amplifier channel, by its input: auto zero of
// the voltage inputs, the sensitivity and range of accelerometer inputs (IEPE and charge), the
// applied current and TEDS of IEPE inputs, and the microphone page (sensitivity in dB or mV/Pa,
// a loss, the range the effective sensitivity allows). Built on the auto zero page.
#include <memory>
#include <string>
#include <utility>

#include "core/records/ChannelPos.h"
#include "pages/AutoZeroPage.h"
#include "pages/PageBinder.h"
#include "pages/ids/BridgePageIds.h"

struct stChannelSetting;

namespace kx {

const PageTemplate& MicPageTemplate();

class CDlgOtherChaMenu : public CDlgAutoZeroMenu {
public:
    CDlgOtherChaMenu(IPageHost* view, const stChannelPos& pos, int captionFlag, IDialogControls* controls,
                     CDataEx* hub = nullptr);
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    bool TakesCancelCommand() const override { return false; }

    void ShowOffsetValue() override;
    void HideUnusedControls() override;
    virtual void ShowAppliedCurrent();
    virtual void ShowSensitivity();
    virtual void EnableSensitivity();
    virtual void ShowTedsButton();
    virtual double GetStoredSensitivity();
    virtual double GetTypedSensitivity();
    virtual void ShowRangeList();
    virtual void ShowMicLoss() {}
    virtual void ShowMicUnit() {}
    virtual void ShowMicLimits() {}
    virtual int CommitOnClose();

    void FillRangeList();
    // Refills the range list for the typed sensitivity; 1 when the chosen range is still offered,
    // else 0 with the adjusted choice selected (its code in code).
    int RefreshRangeList(int& code);
    virtual void OnSensitivityChange();
    void OnAppliedCurrentChange();
    void OnTeds();
    void OnClose();
    void WriteSensitivity();
    void WriteRange();
    // The channel's re-read after a write (range, scaling, span, trigger and alarm conditions).
    void RereadChannel(bool withInput);

    // The connection picture's place on the view's picture sheet, its message, the caption flag.
    std::pair<int, int> GetPicturePosition() const { return {m_nPictureX, m_nPictureY}; }
    std::wstring GetConnectMessage() const { return m_connectMessage; }
    int GetCaptionFlag() const { return m_nCaptionFlag; }
    // OnPaint: the 224 x 176 connection picture above the page's bottom, centred.
    std::vector<stPagePicture> GetPagePictures() const override {
        return {{m_nPictureX, m_nPictureY, 224, 176, 0, -112, -210}};
    }

    std::wstring m_connectMessage;
    int m_nPictureX = 736;
    int m_nPictureY = 768;
    int m_nCaptionFlag;
    int m_nSensitivityEdit = IDC_AZERO_FACTOR;
    CComboItems m_items;

protected:
    CDlgOtherChaMenu(int templateId, IPageHost* view, const stChannelPos& pos, int captionFlag,
                     IDialogControls* controls, CDataEx* hub);
    const stChannelSetting* Channel() const;
    int InputType() const;
    bool TedsOn() const;
    bool FromLogger() const;  // settings of a connected logger (source word 0)
    double ReadTypedNumber(int controlId) const;
    std::wstring WithDecimalMark(std::wstring text) const;
};

class CDlgOtherChaDCACMenu : public CDlgOtherChaMenu {
public:
    using CDlgOtherChaMenu::CDlgOtherChaMenu;
    void ShowOffsetValue() override { CDlgAutoZeroMenu::ShowOffsetValue(); }
    void ShowSensitivity() override;
    void ShowRangeList() override {}
    int CommitOnClose() override { return 1; }
};

class CDlgOtherChaIEPEMenu : public CDlgOtherChaMenu {
public:
    using CDlgOtherChaMenu::CDlgOtherChaMenu;
    void ShowAppliedCurrent() override;
    void ShowTedsButton() override;
};

class CDlgOtherChaCHARMenu : public CDlgOtherChaMenu {
public:
    using CDlgOtherChaMenu::CDlgOtherChaMenu;
};

class CDlgOtherChaMicMenu : public CDlgOtherChaMenu {
public:
    CDlgOtherChaMicMenu(IPageHost* view, const stChannelPos& pos, int captionFlag, IDialogControls* controls,
                        CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &MicPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;

    void ShowOffsetValue() override;
    void HideUnusedControls() override {}
    void DisableForAllChannels() override;
    void ShowAppliedCurrent() override;
    void ShowSensitivity() override;
    void EnableSensitivity() override;
    void ShowTedsButton() override;
    double GetStoredSensitivity() override;
    double GetTypedSensitivity() override;
    void ShowMicLoss() override;
    void ShowMicUnit() override;
    void ShowMicLimits() override;
    int CommitOnClose() override;

    void ConvertStoredSensitivity(int unitCode);
    double ConvertTypedSensitivity(double value, int unitCode) const;
    void FillUnitList();
    void OnSensitivityChange() override { CheckValues(false); }
    void OnLossChange() { CheckValues(true); }
    void OnUnitChange();
    int WriteMicSettings();
    int WriteMicSensitivity();
    int WriteMicLoss();

    int m_nUnitCode = 1;  // the unit the shown sensitivity is in

private:
    void CheckValues(bool lossChanged);
    // The typed sensitivity in stored form for the selected unit (x100 dB, x10000 mV/Pa).
    int32_t TypedStoredSensitivity() const;
    int32_t TypedStoredLoss(bool& given) const;
    bool m_bLossGiven = true;
};

// The auto zero page of a strain-bridge channel in DC or resistance input, with a button to the
// bridge input page.
class CDlgOtherDcbResiMenu : public CDlgAutoZeroMenu {
public:
    CDlgOtherDcbResiMenu(IPageHost* view, const stChannelPos& pos, IDialogControls* controls,
                         CDataEx* hub = nullptr)
        : CDlgAutoZeroMenu(view, 0, pos, controls, hub) {}
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void OnBridgeInput();
};

// The page of a CHA channel's input (2, 3, 5, 6 voltage; 18, 20 IEPE; 19, 21 charge; 22 microphone);
// none for another input.
std::unique_ptr<CDlgOtherChaMenu> CreateOtherChaMenu(int inputType, IPageHost* view, const stChannelPos& pos,
                                                     int captionFlag, CDataEx* hub = nullptr);

}  // namespace kx
