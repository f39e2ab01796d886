// The FFT settings page over memory controls: the function, axis and Nyquist rules, the average
// count, the frequency list of a live and a busy logger, the channel lists and what OK tells the view.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "auxdialogs/FftPageForm.h"

namespace kx::test {
namespace {

struct FftRig {
    stFftSetting setting;
    CMemoryDialogControls controls;
    std::vector<std::pair<int, int>> posted;
    std::vector<int> sampling;
    int restarts = 0, saves = 0;

    FftPageContext Context(int model = 4, int runMode = 2, int tabType = 1, int code = 5) {
        FftPageContext c;
        c.setting = &setting;
        c.bound = true;
        c.modelId = model;
        c.runMode = runMode;
        c.tabType = tabType;
        c.slot = 0;
        c.samplingCode = code;
        // {flat, unit kind, channel, input type, name}: a 4-channel unit kind (3) with 6 channels,
        // channel 1 switched OFF.
        for (int n = 0; n < 6; ++n)
            c.channels.push_back({n, 3, n, n == 1 ? 1 : 2, L"CH" + std::to_wstring(n + 1)});
        return c;
    }
    FftPageView View() {
        FftPageView v;
        v.post = [this](int w, int l) { posted.emplace_back(w, l); };
        v.restart = [this] { ++restarts; };
        v.putSampling = [this](int code) {
            sampling.push_back(code);
            return 1;
        };
        v.saveToEntry = [this](const stFftSetting&) { ++saves; };
        return v;
    }
    FftRig() { AddTableControls(controls, CDlgFFTMenu::kControls); }
    void Choose(CDlgFFTMenu& page, int id, int data) {
        page.SelectData(id, data);
        page.OnCommand(id);
    }
};

TEST(FftPage, FunctionAxesAndNyquist) {
    FftRig rig;
    rig.setting.axisX = 1;
    rig.setting.axisY = 1;
    CDlgFFTMenu page(rig.controls, {}, rig.Context(), rig.View());
    page.OnInitDialog();
    EXPECT_EQ(page.Caption(), L"");  // no texts given
    // "Y-T" resets both axes and fixes them; Parzen off.
    rig.Choose(page, CDlgFFTMenu::kFunc, 0);
    EXPECT_EQ(rig.setting.axisX, 0);
    EXPECT_EQ(rig.setting.axisY, 0);
    EXPECT_FALSE(rig.controls.IsEnabled(CDlgFFTMenu::kAxisX));
    EXPECT_FALSE(rig.controls.IsEnabled(CDlgFFTMenu::kParzen[0]));
    EXPECT_EQ(rig.restarts, 1);
    EXPECT_EQ(rig.posted.back(), std::make_pair(1, 0));

    // With Nyquist on, "Coherence" becomes "Linear"; on "Coherence" the Nyquist box is disabled.
    rig.controls.SetChecked(CDlgFFTMenu::kNyquist, true);
    page.OnCommand(CDlgFFTMenu::kNyquist);
    EXPECT_FALSE(rig.controls.IsEnabled(CDlgFFTMenu::kPeakHold));
    rig.Choose(page, CDlgFFTMenu::kFunc, 6);
    EXPECT_EQ(rig.setting.func, 1);
    rig.controls.SetChecked(CDlgFFTMenu::kNyquist, false);
    page.OnCommand(CDlgFFTMenu::kNyquist);
    rig.Choose(page, CDlgFFTMenu::kFunc, 6);
    EXPECT_EQ(rig.setting.func, 6);
    EXPECT_FALSE(rig.controls.IsEnabled(CDlgFFTMenu::kNyquist));
    EXPECT_FALSE(rig.controls.IsEnabled(CDlgFFTMenu::kRms[0]));
    // Two-channel functions (4 to 7) open channel B and its processing.
    rig.Choose(page, CDlgFFTMenu::kFunc, 3);
    EXPECT_FALSE(rig.controls.IsEnabled(CDlgFFTMenu::kChannelB[0]));
    rig.Choose(page, CDlgFFTMenu::kFunc, 4);
    EXPECT_TRUE(rig.controls.IsEnabled(CDlgFFTMenu::kChannelB[0]));
    EXPECT_TRUE(rig.controls.IsEnabled(CDlgFFTMenu::kProgB[3]));
}

TEST(FftPage, AverageCount) {
    FftRig rig;
    rig.setting.aveMode = 2;
    CDlgFFTMenu page(rig.controls, {}, rig.Context(), rig.View());
    page.OnInitDialog();
    EXPECT_TRUE(rig.controls.IsEnabled(CDlgFFTMenu::kAverageCount));
    struct Case {
        const wchar_t* typed;
        bool focusLost;
        int stored;
        const wchar_t* shown;
    };
    const Case cases[] = {{L"999", false, 999, L"999"},
                          {L"0", false, 999, L"0"},
                          {L"0", true, 2, L"2"},
                          {L"1000", true, 999, L"999"},
                          {L"", true, 2, L"2"},
                          {L"50", false, 50, L"50"}};
    for (const Case& c : cases) {
        rig.controls.SetText(CDlgFFTMenu::kAverageCount, c.typed);
        page.OnCommand(CDlgFFTMenu::kAverageCount, c.focusLost);
        EXPECT_EQ(rig.setting.aveCount, c.stored) << c.typed << c.focusLost;
        EXPECT_EQ(rig.controls.GetText(CDlgFFTMenu::kAverageCount), c.shown);
    }
    // Stored-data tabs: no "SumMove", no count edit.
    FftRig stored;
    stored.setting.aveMode = 2;
    CDlgFFTMenu replay(stored.controls, {}, stored.Context(4, 7, 5), stored.View());
    replay.OnInitDialog();
    EXPECT_EQ(stored.controls.GetComboCount(CDlgFFTMenu::kAverage), 3);
    EXPECT_FALSE(stored.controls.IsEnabled(CDlgFFTMenu::kAverageCount));
    EXPECT_FALSE(stored.controls.IsEnabled(CDlgFFTMenu::kData));
}

TEST(FftPage, FrequencyLists) {
    struct Case {
        int runMode, code;
        bool enabled;
        int entries, selected;
    };
    const Case cases[] = {
        {2, 5, true, 14, 12},   // live: 25 down to 12, "400Hz" chosen
        {3, 5, false, 23, 5},   // armed: the whole list, its code selected
        {4, 5, false, 23, 5},   // recording
        {2, 36, true, 0, -1},   // external sampling: empty
        {2, 18, true, 14, 18},  // a code in the list
    };
    for (const Case& c : cases) {
        FftRig rig;
        CDlgFFTMenu page(rig.controls, {}, rig.Context(4, c.runMode, 1, c.code), rig.View());
        page.OnInitDialog();
        EXPECT_EQ(rig.controls.IsEnabled(CDlgFFTMenu::kFrequency), c.enabled) << c.runMode << "/" << c.code;
        EXPECT_EQ(rig.controls.GetComboCount(CDlgFFTMenu::kFrequency), c.entries)
            << c.runMode << "/" << c.code;
        EXPECT_EQ(page.SelectedData(CDlgFFTMenu::kFrequency), c.selected) << c.runMode << "/" << c.code;
    }
    EXPECT_TRUE(FftFrequencyList(12).empty());
    EXPECT_EQ(FftFrequencyList(7).size(), 21u);

    // A new range goes to the logger and restarts the analysis.
    FftRig rig;
    CDlgFFTMenu page(rig.controls, {}, rig.Context(), rig.View());
    page.OnInitDialog();
    rig.Choose(page, CDlgFFTMenu::kFrequency, 15);
    EXPECT_EQ(rig.sampling, std::vector<int>{15});
    EXPECT_EQ(rig.setting.header, 15);
    EXPECT_EQ(page.SelectedData(CDlgFFTMenu::kFrequency), 15);
}

TEST(FftPage, ChannelsAndOk) {
    FftRig rig;
    rig.setting.trace[0].ChannelA() = 1;  // OFF: not listed, the first listed one is taken
    CDlgFFTMenu page(rig.controls, {}, rig.Context(), rig.View(), {{L"FFT", 9}, {L"X-Y", 8}});
    page.OnInitDialog();
    // CH2 is OFF; CH5 and CH6 lie past the unit kind's four channels.
    EXPECT_EQ(rig.controls.GetComboCount(CDlgFFTMenu::kChannelA[0]), 3);
    EXPECT_EQ(rig.setting.trace[0].ChannelA(), 0);
    FftRig arvexRig;
    CDlgFFTMenuArvex arvex(arvexRig.controls, {}, arvexRig.Context(1), arvexRig.View());
    arvex.OnInitDialog();
    EXPECT_EQ(arvexRig.controls.GetComboCount(CDlgFFTMenu::kChannelA[0]), 5);

    // No listable channel: the trace's channel becomes -1.
    FftRig none;
    FftPageContext ctx = none.Context();
    for (auto& c : ctx.channels) c.inputType = 1;
    CDlgFFTMenu empty(none.controls, {}, ctx, none.View());
    empty.OnInitDialog();
    EXPECT_EQ(none.setting.trace[2].ChannelB(), -1);

    page.OnOK();
    EXPECT_EQ(rig.posted.back(), std::make_pair(2, 0));
    EXPECT_EQ(rig.saves, 1);
    rig.controls.SetComboSelection(2899, 1);
    EXPECT_TRUE(page.OnPageSelectorChange());
    EXPECT_EQ(page.SettingType(), 8);
    page.OnOK();
    EXPECT_EQ(rig.posted.back(), std::make_pair(3, 8));

    // A group tab keeps the saved entry as it is.
    FftRig group;
    CDlgFFTMenu groupPage(group.controls, {}, group.Context(4, 2, 8), group.View());
    groupPage.OnInitDialog();
    groupPage.OnOK();
    EXPECT_EQ(group.saves, 0);
    EXPECT_TRUE(FftPageListsEveryChannel(10));
    EXPECT_FALSE(FftPageListsEveryChannel(4));
}

// A trace's channel, colour and smoothing widths: the view's actions each change calls.
TEST(FftPage, ChannelColourAndParzenReachTheView) {
    FftRig rig;
    int channelChanges = 0, stores = 0;
    FftPageView view = rig.View();
    view.channelChanged = [&] { ++channelChanges; };
    view.store = [&] { ++stores; };
    view.frequencyOfPoint = [](int item) { return item * 0.5; };  // the engine's line frequency
    rig.setting.func = 2;
    CDlgFFTMenu page(rig.controls, {}, rig.Context(), view);
    page.OnInitDialog();
    // The smoothing widths are the engine's frequencies of the lines.
    EXPECT_EQ(rig.controls.GetComboItemText(CDlgFFTMenu::kParzen[1], 3), L"1.500Hz");
    // Channel B of trace 3: the record, a restart and the tab takes its channels again.
    rig.setting.func = 4;
    page.RefreshAll();
    const int restarts = rig.restarts;
    rig.Choose(page, CDlgFFTMenu::kChannelB[2], 3);
    EXPECT_EQ(rig.setting.trace[2].ChannelB(), 3);
    EXPECT_EQ(rig.restarts, restarts + 1);
    EXPECT_EQ(channelChanges, 1);
    // A colour goes into the record and the tab, without a restart.
    page.PickTraceColour(1, {10, 20, 30});
    EXPECT_EQ(rig.setting.trace[1].color.blue, 30);
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(rig.restarts, restarts + 1);
    // Processing B of trace 4 and the Parzen width of trace 1 each restart the analysis.
    rig.Choose(page, CDlgFFTMenu::kProgB[3], 4);
    rig.Choose(page, CDlgFFTMenu::kParzen[0], 17);
    EXPECT_EQ(rig.setting.trace[3].ProgB(), 4);
    EXPECT_EQ(rig.setting.trace[0].Parzen(), 17);
    EXPECT_EQ(rig.restarts, restarts + 3);
}

}  // namespace
}  // namespace kx::test
