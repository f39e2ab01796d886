#pragma once
// The bridge input page of one strain-bridge channel: bridge type and wiring (through the matrix
// button dialog), the gauge or bridge resistance, the excitation and its level, the polarity, and
// the seven DIP switches the operator sets on the unit for that connection. One class per input
// kind: strain gauge, strain sensor, DC voltage or resistor.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "pages/PageBase.h"
#include "pages/PageBinder.h"

class CSettingParam;
struct stSensorSetting;

namespace kx {

const PageTemplate& BridgeInputPageTemplate();

// The lower and upper gauge resistance the channel's excitation allows (ohms).
struct ResistanceLimits {
    double upper;
    double lower;
};
ResistanceLimits GetGageResistanceLimits(const CSettingParam& settings, int flat);

// The seven DIP switches' pattern (bit n: switch n + 1 ON) for an input type, bridge type,
// wiring and resistance.
int DipSwitchPattern(int inputType, int bridgeType, int wiring, double resistance);

class CDlgDcbInput : public CDlgCommonMenu {
public:
    CDlgDcbInput(IPageHost* view, int unit, int channel, int channelFlag, IDialogControls* controls,
                 CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &BridgeInputPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;

    void FillHeader();
    void ShowDipSwitches();
    // The seven switch pictures (16 x 32, ON at sheet x 752, OFF at 768), from track bar 1966's
    // corner 21 pixels apart.
    std::vector<stPagePicture> GetPagePictures() const override;
    void FillReverse();
    void OnReverseChange();
    int FlatChannel() const;
    stSensorSetting* Sensor() const;

    int m_nUnit;
    int m_nChannel;
    int m_nChannelFlag;
    // The switches as the page shows them (switch 1 first).
    std::array<bool, 7> m_switchOn{};
    // The typed resistance edits' error flags (1978, 1979): white on red while set.
    bool m_bResistError = false;
    bool m_bSensorResistError = false;

protected:
    CComboItems m_items;
};

class CDlgDcbInputGage : public CDlgDcbInput {
public:
    using CDlgDcbInput::CDlgDcbInput;
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void FillBridgeType();
    void FillGageLine();
    void FillResistance();
    void ShowResistanceRange();
    void FillBridgePower();
    void FillBridgeVoltage();
    void ShowBridgeCurrent();
    bool IsLowResistanceBridge() const;
    bool IsHighBridgeVoltage() const;
    void LimitBridgeVoltage();
    void RaiseResistanceForVoltage();
    void OnResistanceChoiceChange();
    void OnResistanceEditChange();
    void OnBridgePowerChange();
    void OnBridgeVoltageChange();
    void OnSetting();
};

class CDlgDcbInputSensor : public CDlgDcbInput {
public:
    using CDlgDcbInput::CDlgDcbInput;
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void FillWiring();
    void FillResistanceEdit();
    void FillBridgeVoltage();
    void EnableCalcInput();
    void OnResistanceEditChange();
    void OnBridgeVoltageChange();
    void OnSetting();
    void OnTeds();
    void OnCalcInput();
    // Tests put their own calibration step here; none: the calibration page of the channel.
    std::function<void()> m_openCalc;
};

class CDlgDcbInputDc : public CDlgDcbInput {
public:
    using CDlgDcbInput::CDlgDcbInput;
    int OnInitDialog() override;
};

// The page for the channel's input type (3 or 17 DC, 15 gauge, 16 sensor); none for another
// input, a unit that is not a strain-bridge unit or a logger without settings.
std::unique_ptr<CDlgDcbInput> CreateDcbInputPage(IPageHost* view, int unit, int channel, int channelFlag,
                                                 IDialogControls* controls, CDataEx* hub = nullptr);
// The page run modally through the installed runner; 0 when there is none.
int RunDcbInputPage(IPageHost* view, CDataEx* hub, int unit, int channel);

}  // namespace kx
