// The vernier and X-Y pages over memory controls: the vernier arithmetic and its limits, Cancel's
// restore, and the X-Y pairs' lists, switches and where an axis choice goes.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "auxdialogs/XyPageForms.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

struct VernierRig {
    CMemoryDialogControls controls;
    std::vector<std::pair<int, int32_t>> applied;
    int refreshes = 0;
    std::unique_ptr<CDlgVernierMenu> page;

    VernierRig(int32_t x = 1000, int32_t y = 1000) {
        AddTableControls(controls, CDlgVernierMenu::kControls);
        VernierAxis ax{2.0, x, L"2V", L"V"}, ay{0.5, y, L"500mV", L"V"};
        page = std::make_unique<CDlgVernierMenu>(
            controls,
            DialogServices{},
            ax,
            ay,
            [this](int axis, int32_t v) { applied.emplace_back(axis, v); },
            [this] { ++refreshes; });
        page->OnInitDialog();
    }
    void Type(int id, const wchar_t* text) {
        controls.SetText(id, text);
        if (id == CDlgVernierMenu::kXPercent || id == CDlgVernierMenu::kYPercent)
            page->OnPercentChange(CDlgVernierMenu::AxisOf(id));
        else
            page->OnRangeChange(CDlgVernierMenu::AxisOf(id));
    }
};

TEST(VernierPage, PercentTyped) {
    VernierRig rig;
    EXPECT_EQ(rig.controls.GetText(CDlgVernierMenu::kXPercent), L"100.0");
    EXPECT_EQ(rig.controls.GetText(CDlgVernierMenu::kXRange), L"2.00");
    EXPECT_EQ(rig.controls.GetText(2730), L"(2V/ DIV)");
    EXPECT_EQ(rig.controls.GetText(2739), L"V / DIV");

    rig.Type(CDlgVernierMenu::kXPercent, L"500");
    EXPECT_EQ(rig.page->Vernier(CDlgVernierMenu::X), 5000);
    EXPECT_EQ(rig.controls.GetText(CDlgVernierMenu::kXRange), L"10.00");
    EXPECT_EQ(rig.applied.back(), std::make_pair(0, 5000));

    // 9.99 % is 99 tenths: refused, marked, nothing applied.
    const size_t before = rig.applied.size();
    rig.Type(CDlgVernierMenu::kYPercent, L"9.99");
    EXPECT_TRUE(rig.page->IsInError(CDlgVernierMenu::kYPercent));
    EXPECT_EQ(rig.applied.size(), before);
    EXPECT_EQ(rig.page->Vernier(CDlgVernierMenu::Y), 1000);
    rig.Type(CDlgVernierMenu::kYPercent, L"100.3");  // not 1002 through the binary form
    EXPECT_FALSE(rig.page->IsInError(CDlgVernierMenu::kYPercent));
    EXPECT_EQ(rig.page->Vernier(CDlgVernierMenu::Y), 1003);
}

TEST(VernierPage, SpinsAndTheirWindows) {
    VernierRig rig;
    rig.page->OnPercentSpin(CDlgVernierMenu::X, -1);  // the up arrow
    EXPECT_EQ(rig.page->Vernier(CDlgVernierMenu::X), 1005);
    EXPECT_EQ(rig.controls.GetText(CDlgVernierMenu::kXPercent), L"100.5");
    rig.page->OnPercentSpin(CDlgVernierMenu::X, 2);
    EXPECT_EQ(rig.page->Vernier(CDlgVernierMenu::X), 995);

    // A tenth of the nominal value a step; 9.9 % is the lowest step taken.
    VernierRig low(110, 1000);
    low.page->OnRangeSpin(CDlgVernierMenu::X, 1);  // 11 % -> 1 %: ignored
    EXPECT_DOUBLE_EQ(low.page->ValuePerDivision(CDlgVernierMenu::X), 0.22);
    for (int axis : {CDlgVernierMenu::X, CDlgVernierMenu::Y}) {
        VernierRig rig2(1000, 1000);
        const double nominal = axis == CDlgVernierMenu::X ? 2.0 : 0.5;
        rig2.page->OnRangeSpin(axis, -1);
        EXPECT_NEAR(rig2.page->ValuePerDivision(axis), 1.1 * nominal, 1e-9);
        EXPECT_EQ(rig2.page->Vernier(axis), 1100);
        VernierRig top(5000, 5000);
        top.page->OnRangeSpin(axis, -1);  // past 500 %: ignored
        EXPECT_NEAR(top.page->ValuePerDivision(axis), 5 * nominal, 1e-9);
    }
}

TEST(VernierPage, RangeTypedOkAndCancel) {
    VernierRig rig(800, 1200);
    // Outside 10..500 % typed as a value: marked but taken; OK then refuses.
    rig.Type(CDlgVernierMenu::kXRange, L"0.1");
    EXPECT_TRUE(rig.page->IsInError(CDlgVernierMenu::kXRange));
    EXPECT_EQ(rig.page->Vernier(CDlgVernierMenu::X), 50);
    EXPECT_FALSE(rig.page->OnOK());
    EXPECT_TRUE(rig.page->IsInError(CDlgVernierMenu::kXPercent));
    // A zero range per division is never applied.
    const size_t before = rig.applied.size();
    rig.Type(CDlgVernierMenu::kXRange, L"0");
    EXPECT_EQ(rig.applied.size(), before);
    EXPECT_EQ(rig.page->Vernier(CDlgVernierMenu::X), 50);

    rig.Type(CDlgVernierMenu::kXRange, L"4");
    EXPECT_EQ(rig.page->Vernier(CDlgVernierMenu::X), 2000);
    EXPECT_EQ(rig.controls.GetText(CDlgVernierMenu::kXPercent), L"200.0");
    EXPECT_TRUE(rig.page->OnOK());

    rig.applied.clear();
    rig.page->OnCancelButton();  // the verniers at opening come back
    EXPECT_EQ(rig.applied, (std::vector<std::pair<int, int32_t>>{{0, 800}, {1, 1200}}));
}

std::vector<AnalogChannelChoice> XyChannels() {
    // {flat, unit kind, channel in unit, input type, name}
    return {{0, 1, 0, 2, L"CH1"},
            {1, 1, 1, 1, L"CH2"},
            {2, 1, 2, 0, L"CH3"},
            {3, 9, 0, 2, L"CH4"},
            {4, 9, 1, 2, L"CH5"},
            {5, 0, 0, 2, L"CH6"}};
}

TEST(XyPage, ListsSwitchesAndWhereAnAxisGoes) {
    stDeviceSetting record;
    record.modelId = 4;
    record.xyPair[0] = {0, 4, 1, 2, {}};
    record.xyPair[1] = {3, 2, 1, 1, {}};
    std::vector<std::pair<int, int>> sent;  // axis word, channel
    std::vector<int> colours;
    CDlgXyMenu::Writer writer{[&](int axis, int, int channel) {
                                  sent.emplace_back(axis, channel);
                                  return 1;
                              },
                              [&](int pair, stRgb) {
                                  colours.push_back(pair);
                                  return 1;
                              }};
    CMemoryDialogControls controls;
    AddTableControls(controls, CDlgXyMenu::kControls);
    CDlgXyMenu page(controls, {}, &record, XyChannels(), 1, writer);
    page.OnInitDialog();
    // OFF, NC inputs, no unit and channels past the unit kind's count are not listed.
    ASSERT_EQ(controls.GetComboCount(1670), 2);
    EXPECT_EQ(controls.GetComboItemText(1670, 1), L"CH4");
    EXPECT_EQ(controls.GetComboSelection(1675), -1);  // CH5 is not listed: nothing selected
    EXPECT_TRUE(controls.IsChecked(2721));
    EXPECT_FALSE(controls.IsEnabled(1672));  // pair 2 off
    EXPECT_EQ(record.xyPair[1].trace, 1);

    // A live tab sends the choice to the logger.
    controls.SetComboSelection(1670, 1);
    page.OnAxisChange(0, 0);
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{1, 3}}));
    controls.SetChecked(2723, true);
    page.OnPairSwitch(1);
    EXPECT_EQ(record.xyPair[1].pairWord, 2);
    EXPECT_TRUE(controls.IsEnabled(1672));
    page.PickPairColour(1, {1, 2, 3});
    EXPECT_EQ(colours, std::vector<int>{1});

    // A replay tab changes only the cached settings; the every-channel class lists CH5 too.
    CMemoryDialogControls c2;
    AddTableControls(c2, CDlgXyMenu::kControls);
    record.modelId = 1;
    CDlgXyMenuArvex arvex(c2, {}, &record, XyChannels(), 5, writer);
    arvex.OnInitDialog();
    EXPECT_EQ(c2.GetComboCount(1675), 3);
    c2.SetComboSelection(1675, 2);
    arvex.OnAxisChange(0, 1);
    EXPECT_EQ(record.xyPair[0].yChannel, 4);
    EXPECT_EQ(sent.size(), 1u);
    arvex.PickPairColour(0, {});  // only the Kelmar takes a colour
    EXPECT_EQ(colours.size(), 1u);
    EXPECT_TRUE(XyPageListsEveryChannel(1));
    EXPECT_FALSE(XyPageListsEveryChannel(7));
}

TEST(XyPage, ChannelsOfARealSettingsObject) {
    stDeviceInfo info;
    info.modelId = kModelKelmar;
    info.unitCount = 2;
    info.channelCount = 20;
    for (int u = 0; u < 2; ++u) {
        info.unitType[u] = kUnitV;
        info.lpKind[u] = 1;
    }
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> settings(CSettingParam::Factory(info),
                                                                      &CSettingParam::DeleteFactory);
    ASSERT_TRUE(settings);
    const std::vector<AnalogChannelChoice> list = ListAnalogChannels(*settings);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list[11].unitKind, kUnitV);
    EXPECT_EQ(list[11].channel, 1);
    EXPECT_EQ(list[11].name.rfind(L"CH", 0), 0u);
}

}  // namespace
}  // namespace kx::test
