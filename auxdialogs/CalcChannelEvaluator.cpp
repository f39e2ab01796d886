#include "auxdialogs/CalcChannelEvaluator.h"

#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "auxdialogs/CalcChannelPlan.h"
#include "settings/SettingParam.h"

namespace kx {
namespace {

using Clock = std::chrono::steady_clock;

// The plans of one calculation list, by list index, with what the statistics pass runs of them.
struct ListPlans {
    const std::vector<stCalcChannel>* list = nullptr;
    std::vector<CalcPlan> plans;
    std::vector<char> made;
    // The record, the summary of its data order and the list generation the plans were last
    // tested against, and when.
    const stDeviceSetting* record = nullptr;
    const stCalcChannel* storage = nullptr;  // the list's elements: a new list has new ones
    uint64_t generation = 0;
    size_t listSize = 0;
    int32_t orderEnd = -1, orderCount = -1, dummyColumns = -1, tempUnit = -1;
    Clock::time_point tested{};
    // The pass: plain formulas in one tight loop, the other enabled definitions one by one.
    std::vector<std::pair<size_t, int32_t>> kinds;  // the channel kind of every kind-2/3 definition
    std::vector<std::pair<size_t, CalcFastFormula>> fast;
    std::vector<size_t> others;
};

// The plans of the lists used last, for the whole program (the statistics of every logger on its
// writer thread, cursor texts on the UI thread), one thread at a time. Not thread_local: a thread's
// objects with destructors are not safe to end with the thread on every runtime the program runs
// on (the storage may go before the destructor runs). A list made at the address of a freed one
// finds plans it can test like any other: a plan is used only while the definition, the data order
// and the channel words are those it was made from.
constexpr size_t kKeptLists = 64;  // a list per logger and a few copies

struct KeptPlans {
    std::mutex lock;
    std::array<const std::vector<stCalcChannel>*, kKeptLists> lists{};  // scanned without the plans
    std::array<ListPlans, kKeptLists> kept;
    size_t used = 0;
    size_t next = 0;  // the entry a new list takes
};

// Under the plans' lock.
ListPlans& PlansOf(KeptPlans& t, const std::vector<stCalcChannel>& list) {
    if (t.lists[t.used] == &list) return t.kept[t.used];
    for (size_t i = 0; i < kKeptLists; ++i) {
        if (t.lists[i] != &list) continue;
        t.used = i;
        return t.kept[i];
    }
    t.used = t.next;
    t.next = (t.next + 1) % kKeptLists;
    t.kept[t.used] = ListPlans{};
    t.kept[t.used].list = &list;
    t.lists[t.used] = &list;
    return t.kept[t.used];
}

void Size(ListPlans& p, size_t n) {
    if (p.plans.size() >= n) return;
    p.plans.resize(n);
    p.made.resize(n, 0);
}

void Make(ListPlans& p, size_t k, const stCalcChannel& d, const CSettingParam& settings) {
    BuildCalcPlan(d, settings, true, p.plans[k], d.kind);
    p.made[k] = 1;
}

// Every plan of the list's first n definitions tested and made again where stale; then the pass.
void Test(ListPlans& p, const std::vector<stCalcChannel>& list, size_t n, const CSettingParam& settings,
          const stDeviceSetting* record) {
    Size(p, n);
    for (size_t k = 0; k < n; ++k) {
        const stCalcChannel& d = list[k];
        if (d.kind != 2 && d.kind != 3) {
            p.made[k] = 0;
            continue;
        }
        if (!p.made[k] || !IsCalcPlanCurrent(p.plans[k], d, record)) Make(p, k, d, settings);
    }
    p.kinds.clear();
    p.fast.clear();
    p.others.clear();
    for (size_t k = 0; k < n; ++k) {
        if (!p.made[k]) continue;
        p.kinds.emplace_back(k, p.plans[k].channelKind);
        if (p.plans[k].enabled == 0) continue;
        CalcFastFormula f;
        if (MakeCalcFastFormula(p.plans[k], f))
            p.fast.emplace_back(k, f);
        else
            p.others.push_back(k);
    }
}

class Evaluator final : public ICalcChannelEvaluator {
public:
    explicit Evaluator(std::chrono::microseconds settingsCheck) : m_settingsCheck(settingsCheck) {}

    bool Compute(const stCalcChannel& d, const int32_t* row, const CSettingParam& settings,
                 int32_t& result) override {
        if (d.enabled == 0 || (d.kind != 2 && d.kind != 3)) return false;
        const std::vector<stCalcChannel>& list = settings.calcChannels;
        const std::less<const stCalcChannel*> before;
        if (list.empty() || before(&d, list.data()) || !before(&d, list.data() + list.size())) {
            // Not a definition of the list (a copy): no plan to keep.
            CalcPlan plan;
            BuildCalcPlan(d, settings, true, plan, d.kind);
            result = EvaluateCalcPlanValue(plan, settings, row);
            return true;
        }
        const size_t k = static_cast<size_t>(&d - list.data());
        std::lock_guard<std::mutex> hold(m_plans.lock);
        ListPlans& p = PlansOf(m_plans, list);
        Size(p, list.size());
        // One value at a time (cursor texts): every test, every time.
        if (!p.made[k] || !IsCalcPlanCurrent(p.plans[k], d, settings.GetRecord())) Make(p, k, d, settings);
        result = EvaluateCalcPlanValue(p.plans[k], settings, row);
        return true;
    }

    int32_t ChannelKind(const stCalcChannel& d, const CSettingParam& settings) override {
        return settings.GetChannelKindOfPos(stChannelPos{d.targetUnit, d.targetChannel});
    }

    // The statistics pass, once per row (under the calculation-list lock). Plans are tested when
    // the list changed through the locked operations (CalcChannelGeneration), when its size or
    // the data order's summary changed, and otherwise at least every settingsCheck: a settings page
    // pauses the acquisition around its writes for longer than that.
    void ComputeList(const std::vector<stCalcChannel>& list, const int32_t* row,
                     const CSettingParam& settings, std::vector<ChannelStatistics>& statistics) override {
        const stDeviceSetting* record = settings.GetRecord();
        if (!record || !row) return;
        std::lock_guard<std::mutex> hold(m_plans.lock);
        ListPlans& p = PlansOf(m_plans, list);
        const size_t n = list.size() < statistics.size() ? list.size() : statistics.size();
        const uint64_t generation = CalcChannelGeneration();
        const Clock::time_point now = Clock::now();
        if (generation != p.generation || n != p.listSize || list.data() != p.storage || record != p.record ||
            record->dataOrderEnd != p.orderEnd || record->dataOrderCount != p.orderCount ||
            record->dummyColumns != p.dummyColumns || record->tempUnit != p.tempUnit ||
            now - p.tested >= m_settingsCheck) {
            Test(p, list, n, settings, record);
            p.generation = generation;
            p.listSize = n;
            p.storage = list.data();
            p.record = record;
            p.orderEnd = record->dataOrderEnd;
            p.orderCount = record->dataOrderCount;
            p.dummyColumns = record->dummyColumns;
            p.tempUnit = record->tempUnit;
            p.tested = now;
        }
        for (const auto& [k, kind] : p.kinds) statistics[k].channelKind = kind;
        for (const auto& [k, f] : p.fast) statistics[k].currentValue = CalcFastFormulaValue(f, row);
        for (size_t k : p.others)
            statistics[k].currentValue = EvaluateCalcPlanValue(p.plans[k], settings, row);
    }

private:
    std::chrono::microseconds m_settingsCheck;
    KeptPlans m_plans;
};

}  // namespace

std::unique_ptr<ICalcChannelEvaluator> CreateCalcChannelEvaluator(std::chrono::microseconds settingsCheck) {
    return std::make_unique<Evaluator>(settingsCheck);
}

}  // namespace kx
