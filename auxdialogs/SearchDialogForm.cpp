#include "auxdialogs/SearchDialogForm.h"

#include <algorithm>

#include "connections/ThreadPriority.h"

namespace kx {
namespace {

// clang-format off
const DialogControlRow kSearchRows[] = {
    {1725, ControlKind::Static, 402},  {1726, ControlKind::ComboBox, 0},
    {1727, ControlKind::ComboBox, 0},  {1728, ControlKind::ComboBox, 0}, {1729, ControlKind::ComboBox, 0},
    {1730, ControlKind::ComboBox, 0},  {1731, ControlKind::ComboBox, 0}, {1732, ControlKind::ComboBox, 0},
    {1733, ControlKind::ComboBox, 0},  {1734, ControlKind::ComboBox, 0}, {1735, ControlKind::ComboBox, 0},
    {1736, ControlKind::ComboBox, 0},  {1737, ControlKind::ComboBox, 0}, {1738, ControlKind::ComboBox, 0},
    {1739, ControlKind::Edit, 0},      {1740, ControlKind::Edit, 0},     {1741, ControlKind::Edit, 0},
    {1742, ControlKind::Edit, 0},      {1743, ControlKind::ComboBox, 0}, {1744, ControlKind::ComboBox, 0},
    {1745, ControlKind::ComboBox, 0},  {1746, ControlKind::ComboBox, 0}, {1747, ControlKind::Edit, 0},
    {1824, ControlKind::Button, 424},  {1823, ControlKind::Button, 425}, {1, ControlKind::Button, 583},
    {1275, ControlKind::Button, 0},
};
// clang-format on

const int kKindTexts[8] = {390, 405, 406, 407, 408, 409, 410, 411};

std::vector<int> ConditionTexts(int kind, bool logic) {
    switch (kind) {
        case CDlgSearchMenu::Level:
            if (logic) return {417, 418, 419};
            return {412, 413, 414, 415};
        case CDlgSearchMenu::Alarm:
        case CDlgSearchMenu::ChAlarm:
            return {417, 418, 419};
        case CDlgSearchMenu::Date:
        case CDlgSearchMenu::Time:
        case CDlgSearchMenu::Point:
            return {421, 420};
        case CDlgSearchMenu::Mark:
            return {416};
        default:
            return {412, 413, 414, 415};
    }
}

}  // namespace

const DialogControlTable CDlgSearchMenu::kControls = MakeControlTable(kSearchRows);

CDlgSearchMenu::CDlgSearchMenu(IDialogControls& controls, DialogServices services, SearchContext context)
    : CDialogForm(controls, std::move(services)), m_ctx(std::move(context)) {}

CDlgSearchMenu::~CDlgSearchMenu() {
    StopSearch();
}

void CDlgSearchMenu::StopSearch() {
    m_cancel = 1;
    m_worker.Join();
}

stSearchCondition* CDlgSearchMenu::Row(int row) {
    if (!m_ctx.block || row < 0 || row >= kTabSearchConditions) return nullptr;
    return &m_ctx.block->conditions[static_cast<size_t>(row)];
}

const SearchTabChannel* CDlgSearchMenu::TargetChannel(int row) const {
    if (!m_ctx.block || row < 0 || row >= kTabSearchConditions) return nullptr;
    int index = m_ctx.block->conditions[static_cast<size_t>(row)].channel;
    if (index == -1) index = m_ctx.currentChannel;
    if (index < 0 || index >= static_cast<int>(m_ctx.channels.size())) return nullptr;
    return &m_ctx.channels[static_cast<size_t>(index)];
}

bool CDlgSearchMenu::LogicTarget(int row) const {
    const SearchTabChannel* c = TargetChannel(row);
    return c && c->kind == 3;
}

std::wstring CDlgSearchMenu::Comma(std::wstring text) const {
    if (Services().decimalMark == 2) std::replace(text.begin(), text.end(), L'.', L',');
    return text;
}

std::vector<std::wstring> CDlgSearchMenu::AlarmItems(int dataKind) {
    std::vector<std::wstring> items;
    const int plain = dataKind == 4 ? 10 : dataKind == 12 ? 0 : 4;
    for (int i = 1; i <= plain; ++i) items.push_back(std::to_wstring(i));
    const int wireless = dataKind == 5 ? 1 : dataKind == 6 ? 5 : 0;
    for (int i = 1; i <= wireless; ++i) items.push_back(L"WL" + std::to_wstring(i));
    return items;
}

void CDlgSearchMenu::OnInitDialog() {
    SetCaption(Text(240));
    SetControlTexts(kControls);
    ShowControls({kProgress, kCancel}, false);
    const bool settings = m_ctx.block != nullptr;
    FillCombo(kCombination, {{Text(403), 0}, {Text(404), 1}}, settings ? m_ctx.block->combination : 0);
    m_c.Enable(kCombination, settings);
    for (int row = 0; row < kTabSearchConditions; ++row) {
        FillKindCombo(row);
        FillTargetCombo(row);
        FillSubTargetCombo(row);
        m_c.SetText(Value(row), settings ? Row(row)->text : std::wstring());
        m_c.Enable(Value(row), settings);
        PlaceValueEdit(row);
        FillConditionCombo(row);
    }
    ShowHint(-1, 0);
}

void CDlgSearchMenu::FillKindCombo(int row) {
    const stSearchCondition* r = Row(row);
    if (!r) {
        m_c.Enable(Kind(row), false);
        return;
    }
    std::vector<std::pair<std::wstring, int>> items;
    for (int k = 0; k < 8; ++k) {
        if ((k == Date || k == Time) && m_ctx.externalSampling) continue;
        if (k == Mark && m_ctx.modelId != kx::kModelKelmar) continue;
        items.emplace_back(Text(kKindTexts[k]), k);
    }
    FillCombo(Kind(row), items, r->mode);
}

void CDlgSearchMenu::FillTargetCombo(int row) {
    stSearchCondition* r = Row(row);
    const int id = Target(row);
    if (!r) {
        m_c.Enable(id, false);
        return;
    }
    std::vector<std::pair<std::wstring, int>> items;
    int select = r->channel;
    switch (r->mode) {
        case Level:
        case Alarm:
            for (size_t i = 0; i < m_ctx.channels.size(); ++i)
                if (m_ctx.channels[i].kind >= 1 && m_ctx.channels[i].kind <= 3)
                    items.emplace_back(m_ctx.channels[i].name, static_cast<int>(i));
            break;
        case ChAlarm: {
            std::vector<int> slots;
            for (size_t i = 0; i < m_ctx.channels.size(); ++i) {
                const int slot = m_ctx.channels[i].slot;
                if (slot < 0 || std::find(slots.begin(), slots.end(), slot) != slots.end()) continue;
                slots.push_back(slot);
                items.emplace_back(std::to_wstring(slot + 1), static_cast<int>(i));
            }
            break;
        }
        case Mark:
            items.emplace_back(Text(957), 0);
            for (int m = 1; m <= 8; ++m) items.emplace_back(Text(962) + std::to_wstring(m), m + 2);
            select = r->mark;
            break;
        default:
            break;
    }
    const int index = FillCombo(id, items, select);
    if (r->mode == Mark && index < 0) m_c.SetComboSelection(id, 0);
    m_c.Enable(id, true);
    m_c.Show(id, r->mode == Level || r->mode == Alarm || r->mode == ChAlarm || r->mode == Mark);
}

void CDlgSearchMenu::FillSubTargetCombo(int row) {
    stSearchCondition* r = Row(row);
    const int id = SubTarget(row);
    if (!r) {
        m_c.Enable(id, false);
        return;
    }
    std::vector<std::pair<std::wstring, int>> items;
    bool shown = false;
    const SearchTabChannel* target = TargetChannel(row);
    if ((r->mode == Level || r->mode == Alarm) && target && target->kind == 3) {
        for (int i = 0; i < target->itemSize; ++i) items.emplace_back(std::to_wstring(i + 1), i);
        shown = true;
    } else if (r->mode == ChAlarm && target) {
        int p = 0;
        for (const std::wstring& item : AlarmItems(target->dataKind)) items.emplace_back(item, p++);
        shown = true;
    }
    FillCombo(id, items, r->subItem);
    m_c.Show(id, shown);
}

void CDlgSearchMenu::SetDefaultValue(int row) {
    stSearchCondition* r = Row(row);
    if (!r) return;
    std::wstring text;
    const SearchTabChannel* target = TargetChannel(row);
    switch (r->mode) {
        case Level:
            if (!target || target->kind == 1)
                text = Comma(L"+000.000");
            else
                text = target->kind == 2 ? L"0" : L"L";
            break;
        case Point:
            text = L"0";
            break;
        case Date:
            text =
                m_ctx.dateText ? m_ctx.dateText(r->channel == -1 ? m_ctx.currentChannel : r->channel) : L"";
            break;
        case Time:
            text = Comma(L"0000:00:00.000 000");
            break;
        default:
            break;
    }
    r->text = text;
    m_c.SetText(Value(row), text);
}

void CDlgSearchMenu::PlaceValueEdit(int row) {
    const stSearchCondition* r = Row(row);
    if (!r) return;
    const bool shown =
        (r->mode == Level && !LogicTarget(row)) || r->mode == Date || r->mode == Time || r->mode == Point;
    m_c.Show(Value(row), shown);
}

void CDlgSearchMenu::FillConditionCombo(int row) {
    const stSearchCondition* r = Row(row);
    const int id = Condition(row);
    if (!r) {
        m_c.Enable(id, false);
        return;
    }
    std::vector<std::pair<std::wstring, int>> items;
    int p = 0;
    for (int text : ConditionTexts(r->mode, LogicTarget(row))) items.emplace_back(Text(text), p++);
    FillCombo(id, items, r->detector);
    m_c.Show(id, r->mode != Off);
}

void CDlgSearchMenu::OnKindChange(int row) {
    stSearchCondition* r = Row(row);
    if (!r) return;
    r->mode = SelectedData(Kind(row), Off);
    r->channel = 0;
    FillTargetCombo(row);
    // The target step.
    r->channel =
        (r->mode == Level || r->mode == Alarm || r->mode == ChAlarm) ? SelectedData(Target(row), -1) : 0;
    if (r->mode == Mark) r->mark = SelectedData(Target(row), 0);
    r->subItem = 0;
    FillSubTargetCombo(row);
    PlaceValueEdit(row);
    SetDefaultValue(row);
    r->detector = 0;
    FillConditionCombo(row);
    ShowHint(-1, 0);
}

void CDlgSearchMenu::OnTargetChange(int row) {
    stSearchCondition* r = Row(row);
    if (!r) return;
    if (r->mode == Level || r->mode == Alarm || r->mode == ChAlarm) {
        r->channel = SelectedData(Target(row), -1);
    } else if (r->mode == Mark) {
        r->mark = SelectedData(Target(row), 0);
        r->channel = 0;
    } else {
        r->channel = 0;
    }
    r->subItem = 0;
    FillSubTargetCombo(row);
    PlaceValueEdit(row);
    SetDefaultValue(row);
    r->detector = 0;
    FillConditionCombo(row);
}

void CDlgSearchMenu::OnSubTargetChange(int row) {
    stSearchCondition* r = Row(row);
    if (!r) return;
    r->subItem = SelectedData(SubTarget(row), 0);
    SetDefaultValue(row);
    r->detector = 0;
    FillConditionCombo(row);
}

void CDlgSearchMenu::OnCombinationChange() {
    if (m_ctx.block) m_ctx.block->combination = std::max(0, m_c.GetComboSelection(kCombination));
}

void CDlgSearchMenu::OnConditionChange(int row) {
    if (stSearchCondition* r = Row(row)) r->detector = std::max(0, m_c.GetComboSelection(Condition(row)));
}

void CDlgSearchMenu::ShowHint(int row, int column) {
    int id = m_ctx.cursorB ? 528 : 527;
    if (const stSearchCondition* r = Row(row)) id = 529 + r->mode + 8 * column;
    m_c.SetText(kHint, Comma(Text(id)));
}

bool CDlgSearchMenu::OnCommand(int id, bool focus) {
    for (int row = 0; row < kTabSearchConditions; ++row) {
        const int columns[5] = {Kind(row), Target(row), SubTarget(row), Value(row), Condition(row)};
        for (int c = 0; c < 5; ++c) {
            if (columns[c] != id) continue;
            if (focus) {
                ShowHint(row, c);
                return true;
            }
            if (c == 0) OnKindChange(row);
            if (c == 1) OnTargetChange(row);
            if (c == 2) OnSubTargetChange(row);
            if (c == 4) OnConditionChange(row);
            return c != 3;
        }
    }
    if (id == kCombination && !focus) {
        OnCombinationChange();
        return true;
    }
    if (id == kCancel) {
        OnCancelSearch();
        return true;
    }
    return false;
}

void CDlgSearchMenu::EnableSearchControls(bool enable) {
    for (int id = 1726; id <= 1747; ++id) m_c.Enable(id, enable);
    EnableControls({kPrevious, kNext, 1}, enable);
    ShowControls({kProgress, kCancel}, !enable);
}

bool CDlgSearchMenu::StartSearch(int direction, SearchFunction search, FoundFunction found) {
    if (!m_ctx.block || m_worker.IsRunning()) return false;
    for (int row = 0; row < kTabSearchConditions; ++row) Row(row)->text = m_c.GetText(Value(row));
    m_direction = direction;
    m_cancel = 0;
    EnableSearchControls(false);
    m_worker.Join();  // the last run's thread, already ended
    const bool started =
        m_worker.Start([this, direction, search = std::move(search), found = std::move(found)](
                           CWorkerThread&) { SearchThreadProc(direction, search, found); },
                       "search");
    if (!started) EnableSearchControls(true);
    return started;
}

void CDlgSearchMenu::SearchThreadProc(int direction, const SearchFunction& search,
                                      const FoundFunction& found) {
    SetCurrentThreadLowestPriority();
    const int64_t position = search ? search(m_cancel, direction) : -1;
    if (found) found(position);
}

void CDlgSearchMenu::OnSearchEnded(int64_t position) {
    m_worker.Join();
    EnableSearchControls(true);
    if (position < 0) Message(Text(1137), MessageButtons::Ok);
}

}  // namespace kx
