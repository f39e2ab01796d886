// The FFT settings page (`CDlgFFTMenu`, `CDlgFFTMenuArvex`; template 1536) without its window:
// every change goes into the tab's FFT settings record at once and asks the view to restart the
// analysis (WM_APP+0x37); only the frequency range is a logger command (its sampling).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "auxdialogs/ChannelChoices.h"
#include "auxdialogs/DialogForm.h"
#include "core/records/FftSetting.h"

namespace kx {

struct FftPageContext {
    stFftSetting* setting = nullptr;  // the page's tab's record; null: no tab
    bool bound = false;               // a logger with its command layer and settings
    int modelId = 0;
    int runMode = 2;
    int tabType = 1;
    int slot = -1;
    int samplingCode = 0;  // the logger's effective sampling code (36 external)
    std::vector<AnalogChannelChoice> channels;
};

struct FftPageView {
    std::function<void(int wParam, int lParam)> post;  // WM_APP+0x37 to the view
    std::function<void()> restart;                     // trace kinds, state 2, the screen's update flag
    std::function<int(int code)> putSampling;          // the logger's sampling; 0 refused
    std::function<void()> channelChanged;              // the tab takes the unit's channels again
    std::function<void(const stFftSetting&)> saveToEntry;
    std::function<void()> store;  // the record into the tab, no restart
    // `CFftEx::FrequencyOfPoint` (-1.0, item) of the tab's engine (none: the page works it out).
    std::function<double(int item)> frequencyOfPoint;
};

class CDlgFFTMenu : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kOwnCode = 9;
    static constexpr int kFunc = 1388, kFrequency = 1389, kCount = 1390, kWindow = 1391, kAverage = 1392,
                         kAverageCount = 1888, kData = 1402, kAxisX = 1403, kAxisY = 1404, kPeakHold = 1908,
                         kNyquist = 1906;
    static constexpr int kChannelA[4] = {1394, 1396, 1398, 1400};
    static constexpr int kChannelB[4] = {1395, 1397, 1399, 1401};
    static constexpr int kRms[4] = {1393, 1405, 1406, 1407};
    static constexpr int kProgA[4] = {1408, 1409, 1410, 1411};
    static constexpr int kProgB[4] = {1412, 1413, 1414, 1415};
    static constexpr int kParzen[4] = {1930, 1931, 1932, 1933};
    static constexpr int kColour[4] = {1687, 1689, 1691, 1693};

    CDlgFFTMenu(IDialogControls& controls, DialogServices services, FftPageContext context, FftPageView view,
                std::vector<SettingPageEntry> pages = {});
    void OnInitDialog();
    // WM_APP+0x38: another tab (its record, type and the logger's state, and the view's actions on
    // it); refilled when refresh and a logger is bound.
    void OnRetarget(FftPageContext context, FftPageView view, bool refresh);
    void RefreshAll();

    virtual void FillChannelCombo(int trace, int side, bool enable);
    void FillTraceRows();
    void FillRmsCombos();
    void FillParzenCombos();
    void FillAxisCombos();
    void FillDataCombo();
    void FillFrequencyCombo();
    void FillModeCombo();
    void FillCountCombo();
    void FillWindowCombo();
    void FillAverageCombo();
    void UpdateAverageEdit();
    void FillProcessingCombos();
    void UpdatePeakHoldButton();
    void UpdateNyquistButton();
    void ApplySettings();

    // A notification of a control (selection or text change, click, focus lost) goes to its
    // handler below; true when the page handles it.
    bool OnCommand(int id, bool focusLost = false);
    void OnModeChange();
    void OnFrequencyChange();
    void OnCountChange();
    void OnWindowChange();
    void OnAverageChange();
    void OnAverageCountChange();
    void OnAverageCountKillFocus();
    void OnDataChange();
    void OnAxisXChange();
    void OnAxisYChange();
    void OnPeakHold();
    void OnNyquist();
    // side 0 channel A, 1 channel B.
    void OnChannelChange(int trace, int side);
    void OnRmsChange(int trace);
    void OnParzenChange(int trace);
    void OnProcessingChange(int trace, int side);
    void PickTraceColour(int trace, stRgb colour);
    // OK: the view hears 2 (or 3 after a selector choice); the record goes to the saved entry.
    void OnOK();
    // The selector chose another page: OK follows (true).
    bool OnPageSelectorChange();
    int SettingType() const { return m_settingType; }

protected:
    virtual bool ListsEveryChannel() const { return false; }

private:
    bool StoredDataTab() const;
    bool TwoChannelFunction() const;
    void Post(int w, int l);

    FftPageContext m_ctx;
    FftPageView m_view;
    std::vector<SettingPageEntry> m_pages;
    int m_settingType = kOwnCode;
    bool m_selectorUsed = false;
};

class CDlgFFTMenuArvex : public CDlgFFTMenu {
public:
    using CDlgFFTMenu::CDlgFFTMenu;

protected:
    bool ListsEveryChannel() const override { return true; }
};

// The class the view opens for a model: true for the page that lists every channel of a unit.
bool FftPageListsEveryChannel(int modelId);
// The sampling codes the frequency combo offers for a model (empty: none).
std::vector<int> FftFrequencyList(int modelId);

}  // namespace kx
