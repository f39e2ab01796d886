// The channel list at its scale: 1,200 channels of 50 loggers in four windows. Selection, filters
// and a drop stay correct, and a pass draws again only the entries of the logger whose values
// changed.
#include <gtest/gtest.h>

#include <set>

#include "tabs/tests/FiftyLoggers.h"

namespace kx::test {
namespace {

TEST(ChListScale, TwelveHundredChannelsOfFiftyLoggers) {
    FiftyLoggers r;
    ASSERT_EQ(r.channels, FiftyLoggers::kChannels);
    for (CTabEx* tab : r.tabs) ASSERT_EQ(tab->GetChannelCount(), 300);

    // A full pass draws every entry; the next draws none; new values of one logger redraw its own.
    int drawn = 0;
    for (int w = 0; w < 4; ++w) {
        r.list->DrawList(w, 1, 1);
        drawn += r.list->GetDrawnEntries(w);
    }
    EXPECT_EQ(drawn, 1200);
    for (int w = 0; w < 4; ++w) {
        r.list->DrawList(w, 1, 0);
        EXPECT_EQ(r.list->GetDrawnEntries(w), 0) << w;
    }
    std::vector<int32_t> record(64, 4321);
    r.list->Observers().SetData(7, 0, std::make_shared<const std::vector<int32_t>>(record), 0);
    int ofSeven = 0, redrawn = 0;
    for (int w = 0; w < 4; ++w) {
        for (int i = 0; i < r.tabs[static_cast<size_t>(w)]->GetChannelCount(); ++i)
            if (r.tabs[static_cast<size_t>(w)]->GetChannelDevice(i) == 7) ++ofSeven;
        r.list->DrawList(w, 1, 0);
        redrawn += r.list->GetDrawnEntries(w);
    }
    EXPECT_EQ(redrawn, ofSeven);

    // Selection wraps over 300 channels; a filter of every other channel lists 150.
    CTabEx& first = *r.tabs[0];
    r.control.SetActiveWindow(0);
    first.SetCurrentChannel(299, 0);
    r.list->SelectNextChannel(0);
    EXPECT_EQ(first.GetCurrentChannel(), 0);
    for (int i = 0; i < 300; ++i) first.GetChannel(i)->effective = i % 2;
    r.list->FilterEffectiveChannels();
    EXPECT_EQ(first.CountActiveChannels(), 150);
    r.list->SelectNextChannel(0);
    EXPECT_EQ(first.GetCurrentChannel() % 2, 1);
    r.list->ResetFilter();

    // Ten marked channels dropped into window 1's group: the same ten, in order, added there.
    first.MarkAllChannels(0);
    std::vector<std::pair<int, int>> marked;
    for (int i = 5; i < 300; i += 29) {
        first.GetChannel(i)->marked = 1;
        marked.emplace_back(first.GetChannelDevice(i), first.GetChannel(i)->channelNumber);
    }
    r.list->SetDragging(1);
    r.fx.Hub().m_ptMouse = {1500, 3000};
    EXPECT_EQ(r.list->GetDragFeedback(), kFeedbackDrop);
    ASSERT_EQ(r.list->OnDropChannels(nullptr), 1);
    CTabEx& second = *r.tabs[1];
    ASSERT_EQ(second.GetChannelCount(), 300 + static_cast<int>(marked.size()));
    for (size_t k = 0; k < marked.size(); ++k) {
        const int i = 300 + static_cast<int>(k);
        EXPECT_EQ(second.GetChannelDevice(i), marked[k].first) << k;
        EXPECT_EQ(second.GetChannel(i)->channelNumber, marked[k].second) << k;
    }
    EXPECT_EQ(first.GetChannelCount(), 300);
    r.windows.rig.Pump();
}

}  // namespace
}  // namespace kx::test
