// The search dialog (`CDlgSearchMenu`, template 1519) without its window: the four condition rows
// and their cascade (kind -> target -> sub-target -> value and condition), the hints and default
// values, and the search run. The run goes on a worker that the dialog owns and stops before it
// goes; the worker only searches: the found position reaches the dialog's thread through the
// window's message, which moves the cursor there.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "auxdialogs/DialogForm.h"
#include "platform/WorkerThread.h"
#include "tabs/model/TabEx.h"

namespace kx {

struct SearchTabChannel {
    std::wstring name;
    int kind = 1;      // 1 analog, 2 pulse, 3 logic (other kinds are not searched)
    int dataKind = 1;  // the data kind of the tab channel record
    int slot = -1;     // the unit's slot
    int itemSize = 8;  // logic channels: the bits of its data item
};

struct SearchContext {
    stSearchBlock* block = nullptr;  // the tab's search settings; null: no tab
    std::vector<SearchTabChannel> channels;
    int currentChannel = 0;
    bool externalSampling = false;
    int modelId = -1;  // -1: no settings
    bool cursorB = false;
    // The recording start of a channel's unit as the Date default ("" none).
    std::function<std::wstring(int channel)> dateText;
};

class CDlgSearchMenu : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kCombination = 1726, kHint = 1747, kPrevious = 1824, kNext = 1823, kProgress = 1877,
                         kCancel = 1275;
    static constexpr int Kind(int row) { return 1727 + row; }
    static constexpr int Target(int row) { return 1731 + row; }
    static constexpr int SubTarget(int row) { return 1735 + row; }
    static constexpr int Value(int row) { return 1739 + row; }
    static constexpr int Condition(int row) { return 1743 + row; }
    enum SearchKind { Off = 0, Level, Alarm, ChAlarm, Date, Time, Point, Mark };

    CDlgSearchMenu(IDialogControls& controls, DialogServices services, SearchContext context);
    ~CDlgSearchMenu() override;

    void OnInitDialog();
    void FillKindCombo(int row);
    void FillTargetCombo(int row);
    void FillSubTargetCombo(int row);
    void SetDefaultValue(int row);
    void PlaceValueEdit(int row);
    void FillConditionCombo(int row);
    void OnKindChange(int row);
    void OnTargetChange(int row);
    void OnSubTargetChange(int row);
    void OnCombinationChange();
    void OnConditionChange(int row);
    // row -1: the cursor hint; column 0 kind .. 4 condition.
    void ShowHint(int row, int column);
    // A notification of a control; true when the dialog handles it.
    bool OnCommand(int id, bool focus);

    using SearchFunction = std::function<int64_t(const std::atomic<int>& cancel, int direction)>;
    using FoundFunction = std::function<void(int64_t position)>;
    // Previous (0) or next (1): the values taken, the controls disabled, the worker started with
    // `search` (cancel flag, direction); `found` runs on the worker with the result. False when no
    // worker could start (the controls are enabled again).
    bool StartSearch(int direction, SearchFunction search, FoundFunction found);
    // What the previous and next buttons run (the window gives them).
    void SetSearch(SearchFunction search, FoundFunction found) {
        m_search = std::move(search);
        m_found = std::move(found);
    }
    bool OnSearchPrevious() { return StartSearch(0, m_search, m_found); }
    bool OnSearchNext() { return StartSearch(1, m_search, m_found); }
    void EnableSearchControls(bool enable);
    void OnCancelSearch() { m_cancel = 1; }
    // The window's thread after the worker's message: the controls back; -1 shows text 1137.
    void OnSearchEnded(int64_t position);
    bool IsSearching() const { return m_worker.IsRunning(); }
    // Stops a running search and waits for its worker (the dialog is going).
    void StopSearch();

    static std::vector<std::wstring> AlarmItems(int dataKind);

private:
    // The worker's body: the search at the lowest priority, its result to `found`.
    void SearchThreadProc(int direction, const SearchFunction& search, const FoundFunction& found);
    stSearchCondition* Row(int row);
    const SearchTabChannel* TargetChannel(int row) const;
    bool LogicTarget(int row) const;
    std::wstring Comma(std::wstring text) const;

    SearchContext m_ctx;
    std::atomic<int> m_cancel{0};
    int m_direction = 1;
    SearchFunction m_search;
    FoundFunction m_found;
    CWorkerThread m_worker;
};

}  // namespace kx
