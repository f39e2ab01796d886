// Fifty simulated loggers (20 analog channels each) in a table and 1,200 of their channels in the file-group
// tabs of the four display windows (300 each), with the values at both cursors in the channel list's cells:
// the channel list's scale, for its test and its benchmark.
#pragma once

#include <memory>
#include <vector>

#include "core/records/DataColumn.h"
#include "tabs/tests/ChListRig.h"

namespace kx::test {

struct FiftyLoggers : ChListRig {
    static constexpr int kLoggers = 50;
    static constexpr int kChannels = 1200;

    FiftyLoggers() : ChListRig(1000, 8000) {
        for (int slot = 0; slot < kLoggers; ++slot) {
            const uint32_t address = 0x7F001001u + static_cast<uint32_t>(slot);
            windows.rig.bus.AddTcp(address);
            if (!OpenLanSlot(windows.rig, slot, address, kModelKelmar)) return;
        }
        for (int w = 0; w < 4; ++w) tabs[static_cast<size_t>(w)] = AddTab(w, kTabTypeEmptyGroup);
        // Channels 0.. of each logger in turn until 1,200 (the 1,001st on show their first channels a
        // second time), spread over the four windows.
        const int64_t id = NextChannelAddId();
        int added = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (int number = 0; added < kChannels && number < 64; ++number)
                for (int slot = 0; slot < kLoggers && added < kChannels; ++slot) {
                    CTabEx* tab = tabs[static_cast<size_t>(added % 4)];
                    if (tab && tab->AddUnitChannel(id, slot, kDataAnalog, number, -1, -1, -1) >= 0) ++added;
                }
        for (CTabEx* tab : tabs) {
            if (!tab) continue;
            tab->SetTabType(kTabTypeFileGroup);  // values at the cursors: A, B and B - A
            tab->tabState = 2;                   // the table kind
            for (int i = 0; i < tab->GetChannelCount(); ++i) {
                CTabChannel* c = tab->GetChannel(i);
                c->displayOn = 1;
                c->filterVisible = 1;
            }
            tab->RequestRecount();
        }
        channels = added;
        SetValues(0);
    }
    // New values at both cursors of every logger (frame n).
    void SetValues(int n) {
        for (int slot = 0; slot < kLoggers; ++slot) {
            std::vector<int32_t> a(64), b(64);
            for (size_t c = 0; c < a.size(); ++c) {
                a[c] = static_cast<int32_t>((n * 37 + slot * 11 + static_cast<int>(c) * 101) % 20000 - 10000);
                b[c] = a[c] + 123;
            }
            list->Observers().SetData(slot, 0, std::make_shared<const std::vector<int32_t>>(std::move(a)), 0);
            list->Observers().SetData(slot, 1, std::make_shared<const std::vector<int32_t>>(std::move(b)), 0);
        }
    }

    std::array<CTabEx*, 4> tabs{};
    int channels = 0;
};

}  // namespace kx::test
