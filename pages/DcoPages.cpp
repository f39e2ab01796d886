#include "pages/DcoPages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "commands/SlaveCommand.h"
#include "connections/ConnectionTypes.h"
#include "connections/SlaveTable.h"
#include "pages/OutputSignals.h"
#include "pages/ids/DcoPageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using K = PageControlKind;

constexpr int kDcoUnitType = 5;
constexpr int kDcoTemplateRows = 8;  // the module page's template carries eight channel rows
constexpr int64_t kDcoMaxPoints = 128000000;

// clang-format off
constexpr int UnitTypeChannelCounts[] = {0, 10, 10, 4, 16, 8, 2, 4, 4, 1, 10, 10, 10, 4, 4, 4, 4, 4, 1, 4,
                                        8, 5, 5, 10, 10, 10, 0};
constexpr int kDcoLabelIds[] = {1061, 1064, 1067, 1068, 1069, 1070, 1071, 1072, 1073, 1074};
constexpr int kDcoFileChIds[] = {2033, 2034, 2035, 2037, 2039, 2041, 2042, 2044};
// Output choices by model: ranges of DC input of a DCO unit, the All row's ranges, the filters.
constexpr int kDcoKelmarRanges[] = {11, 12, 13, 14};
constexpr int kDcoKelmarFilters[] = {1, 3, 9, 13, 18, 21, 23};
struct DcoModelChoices { int model; CodeList ranges; CodeList allRanges; CodeList filters; };
constexpr DcoModelChoices kDcoChoices[] = {
    {4, {kDcoKelmarRanges, 4}, {kDcoKelmarRanges, 4}, {kDcoKelmarFilters, 7}},
};
constexpr int kDcoSamplingCodes[] = {4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                     24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
// clang-format on

const DcoModelChoices* DcoChoicesOf(int model) {
    for (const DcoModelChoices& c : kDcoChoices)
        if (c.model == model) return &c;
    return nullptr;
}

std::wstring DcoPosLabel(const wchar_t* prefix, int unit, int channel) {
    wchar_t text[48];
    std::swprintf(text, 48, L"%ls%d-%d", prefix, unit + 1, channel + 1);
    return text;
}

std::wstring DcoFormat(const wchar_t* format, double value) {
    wchar_t text[64];
    std::swprintf(text, 64, format, value);
    return text;
}

std::vector<stPageControl> MakeDcoAmpControls() {
    std::vector<stPageControl> c = {{1509, K::Static, 260},
                                    {1513, K::Static, 262},
                                    {1516, K::Static, 515},
                                    {1518, K::Static, 516},
                                    {1521, K::Static, 266},
                                    {1523, K::Static, 267},
                                    {IDC_DCO_MESSAGE, K::Static, 1190},
                                    {IDC_DCO_KIND_ALL, K::Button, 9},
                                    {IDC_DCO_RANGE_ALL, K::ComboBox, 9},
                                    {IDC_DCO_FILTER_ALL, K::ComboBox, 9}};
    for (int r = 0; r < kDcoTemplateRows; ++r) {
        c.push_back({kDcoLabelIds[r], K::Static, 9});
        c.push_back({IDC_DCO_KIND_0 + r, K::Button, 9});
        c.push_back({kDcoFileChIds[r], K::Edit, 9});
        c.push_back({IDC_DCO_RANGE_0 + r, K::ComboBox, 9});
        c.push_back({IDC_DCO_FILTER_0 + r, K::ComboBox, 9});
        c.push_back({IDC_DCO_UNIT_0 + r, K::Edit, 9});
    }
    return c;
}

constexpr stPageControl kDcoChControls[] = {
    {1509, K::Static, 260},
    {1622, K::Static, 259},
    {2052, K::Static, 515},
    {2049, K::Static, 513},
    {1523, K::Static, 267},
    {2038, K::Static, 518},
    {2040, K::Static, 519},
    {2045, K::Static, 520},
    {2048, K::Static, 521},
    {2050, K::Static, 523},
    {2071, K::Static, 9},
    {2072, K::Static, 9},
    {2073, K::Static, 9},
    {2074, K::Static, 9},
    {2075, K::Static, 9},
    {IDC_DCOCH_UNIT, K::Edit, 9},
    {IDC_DCOCH_CHANNEL, K::Edit, 9},
    {IDC_DCOCH_KIND, K::ComboBox, 9},
    {IDC_DCOCH_FILE_CHANNEL, K::ComboBox, 9},
    {IDC_DCOCH_AMPLITUDE, K::Edit, 9},
    {2036, K::Edit, 9},
    {IDC_DCOCH_OFFSET, K::Edit, 9},
    {2043, K::Edit, 9},
    {IDC_DCOCH_FREQUENCY, K::Edit, 9},
    {2046, K::Edit, 9},
    {IDC_DCOCH_PHASE, K::Edit, 9},
    {2047, K::Edit, 9},
    {IDC_DCOCH_DUTY, K::Edit, 9},
    {2051, K::Edit, 9},
    {kPageIdOk, K::Button, 581},
    {kPageIdCancel, K::Button, 584},
};
constexpr stControlText kDcoChTexts[] = {{1509, 260},
                                         {1622, 259},
                                         {2052, 515},
                                         {2049, 513},
                                         {1523, 267},
                                         {2038, 518},
                                         {2040, 519},
                                         {2045, 520},
                                         {2048, 521},
                                         {2050, 523},
                                         {2, 584},
                                         {1, 581},
                                         {0, 0}};

constexpr stPageControl kDcoFileControls[] = {
    {2057, K::Static, 509},
    {IDC_DCOFILE_PC, K::Button, 511},
    {IDC_DCOFILE_LOGGER, K::Button, 510},
    {2059, K::Static, 309},
    {2060, K::Static, 294},
    {2061, K::Static, 302},
    {2062, K::Static, 260},
    {2064, K::Static, 505},
    {2065, K::Static, 506},
    {2066, K::Static, 507},
    {2069, K::Static, 508},
    {2093, K::Static, 9},
    {IDC_DCOFILE_BROWSE, K::Button, 9},
    {IDC_DCOFILE_PATH, K::Edit, 9},
    {IDC_DCOFILE_SAMPLING, K::ComboBox, 9},
    {IDC_DCOFILE_POINTS, K::Edit, 9},
    {IDC_DCOFILE_MAX_CHANNELS, K::Static, 9},
    {IDC_DCOFILE_SYNC, K::ComboBox, 9},
    {IDC_DCOFILE_REPEAT, K::ComboBox, 9},
    {IDC_DCOFILE_ALARM, K::ComboBox, 9},
    {IDC_DCOFILE_STOP_LEVEL, K::ComboBox, 9},
    {kPageIdOk, K::Button, 314},
};
constexpr stControlText kDcoFileTexts[] = {{2057, 509},
                                           {2055, 511},
                                           {2056, 510},
                                           {2059, 309},
                                           {2060, 294},
                                           {2061, 302},
                                           {2062, 260},
                                           {2064, 505},
                                           {2065, 506},
                                           {2066, 507},
                                           {2069, 508},
                                           {1, 314},
                                           {0, 0}};

// The channel page's value rows: edit, unit edit, label, range static, the label's text id.
struct DcoValueRow {
    int key;
    int edit;
    int unitEdit;
    int label;
    int rangeStatic;
    int textId;
};
constexpr DcoValueRow kDcoValueRows[] = {
    {4, IDC_DCOCH_AMPLITUDE, 2036, 2038, 2071, 518},
    {5, IDC_DCOCH_OFFSET, 2043, 2040, 2072, 519},
    {6, IDC_DCOCH_FREQUENCY, 2046, 2045, 2073, 520},
    {7, IDC_DCOCH_PHASE, 2047, 2048, 2074, 521},
    {8, IDC_DCOCH_DUTY, 2051, 2050, 2075, 523},
};
const DcoValueRow& DcoValueRowOf(int key) {
    for (const DcoValueRow& r : kDcoValueRows)
        if (r.key == key) return r;
    return kDcoValueRows[0];
}

// The file page's combo rows: control, the code list or the table it is filled from, the write.
struct DcoChoiceRow {
    int key;
    int control;
};
constexpr DcoChoiceRow kDcoChoiceRows[] = {
    {5, IDC_DCOFILE_SYNC}, {6, IDC_DCOFILE_REPEAT}, {7, IDC_DCOFILE_ALARM}, {8, IDC_DCOFILE_STOP_LEVEL}};
int DcoChoiceControl(int key) {
    for (const DcoChoiceRow& r : kDcoChoiceRows)
        if (r.key == key) return r.control;
    return 0;
}

}  // namespace

const PageTemplate& DcoAmpPageTemplate() {
    static const std::vector<stPageControl> controls = MakeDcoAmpControls();
    static const PageTemplate page{IDD_DCO_AMP_MENU, controls.data(), static_cast<int>(controls.size())};
    return page;
}

const PageTemplate& DcoChPageTemplate() {
    static const PageTemplate page{IDD_DCO_CH_MENU,
                                   kDcoChControls,
                                   static_cast<int>(sizeof(kDcoChControls) / sizeof(kDcoChControls[0]))};
    return page;
}

const PageTemplate& DcoFilePageTemplate() {
    static const PageTemplate page{IDD_DCO_FILE_MENU,
                                   kDcoFileControls,
                                   static_cast<int>(sizeof(kDcoFileControls) / sizeof(kDcoFileControls[0]))};
    return page;
}

int UnitTypeChannelCount(int unitType) {
    constexpr int n = static_cast<int>(sizeof(UnitTypeChannelCounts) / sizeof(UnitTypeChannelCounts[0]));
    return unitType >= 0 && unitType < n ? UnitTypeChannelCounts[unitType] : 0;
}

// ================================================================ module page rows

CDlgDcoAmpMenu& CDcoAmpAbstruct::Page() const {
    return *m_pList->m_pPage;
}

const stOutputCh* CDcoAmpAbstruct::Output() const {
    CSettingParam* s = Page().GetUnitSettings();
    if (!s || !s->GetRecord() || m_nChannel < 0) return nullptr;
    return s->GetOutputBlock(m_pList->ToFlatOutputChannel(m_nChannel));
}

void CDcoAmpAbstruct::ShowRuled(int controlId, bool extraEnable) {
    const bool shown = m_nChannel < m_pList->m_nRowCount;
    Page().Controls().Show(controlId, shown);
    m_pList->ApplyLiveEnableRule(controlId, extraEnable);
}

void CDcoAmpCh::Show() {
    if (m_nChannel < kDcoTemplateRows)
        Page().Controls().Show(kDcoLabelIds[m_nChannel], m_nChannel < m_pList->m_nRowCount);
}

void CDcoAmpCh::Fill() {
    if (!Page().GetUnitCommand() || !Page().GetUnitSettings() || m_nChannel >= kDcoTemplateRows) return;
    Page().Controls().SetText(kDcoLabelIds[m_nChannel], DcoPosLabel(L"", m_nUnit, m_nChannel));
}

void CDcoAmpInput::Show() {
    ShowRuled(IDC_DCO_KIND_0 + m_nChannel, true);
}

void CDcoAmpInput::Fill() {
    const stOutputCh* o = Output();
    if (!o || !Page().GetUnitCommand()) return;
    Page().Controls().SetText(IDC_DCO_KIND_0 + m_nChannel,
                              Page().GetRowText(FindTableRowById(o->waveform, WaveformTable)));
}

int CDcoAmpInput::Apply() {
    if (Page().RunChannelPage(0, m_nChannel) == kPageIdOk) {
        m_pList->RefreshChannel(-1);
        m_pList->RefreshChannel(m_nChannel);
        m_pList->NotifyChange();
    }
    return 1;
}

void CDcoAmpInputAll::Show() {
    Page().Controls().Show(IDC_DCO_KIND_ALL, true);
    m_pList->ApplyLiveEnableRule(IDC_DCO_KIND_ALL);
}

void CDcoAmpInputAll::Fill() {
    Page().Controls().SetText(IDC_DCO_KIND_ALL, L"All");
}

int CDcoAmpInputAll::Apply() {
    Page().RunChannelPage(1, 0);
    for (const CDcoAmpRowList::Entry& e : m_pList->Snapshot()) {
        if (e.kind != kDcoRowKind) continue;
        m_pList->RefreshChannel(-1);
        m_pList->RefreshChannel(e.channel);
        m_pList->NotifyChange();
    }
    return 1;
}

void CDcoAmpFileCh::Show() {
    if (m_nChannel >= kDcoTemplateRows) return;
    const stOutputCh* o = Output();
    ShowRuled(kDcoFileChIds[m_nChannel], o && o->waveform == 2);
}

void CDcoAmpFileCh::Fill() {
    const stOutputCh* o = Output();
    if (!o || !Page().GetUnitCommand() || m_nChannel >= kDcoTemplateRows) return;
    std::wstring text;
    if (o->waveform == 2)
        text = o->sourceUnit == -1 ? L"CH?-?" : DcoPosLabel(L"CH", o->sourceUnit, o->sourceIndex);
    Page().Controls().SetText(kDcoFileChIds[m_nChannel], text);
}

void CDcoAmpRange::Show() {
    ShowRuled(IDC_DCO_RANGE_0 + m_nChannel, true);
}

void CDcoAmpRange::Fill() {
    const stOutputCh* o = Output();
    if (!o || !Page().GetUnitCommand()) return;
    FillChoices(3, o->range);
}

void CDcoAmpRange::FillChoices(int inputType, int code) {
    const int id = IDC_DCO_RANGE_0 + m_nChannel;
    CComboItems& items = Page().m_items;
    items.Clear(id);
    const DcoModelChoices* c =
        DcoChoicesOf(Page().GetUnitSettings() ? Page().GetUnitSettings()->GetModelId() : 0);
    if (c && inputType == 3) items.AddCodes(id, RangeTable, c->ranges);
    items.SelectCode(id, code);
}

int CDcoAmpRange::Apply() {
    const int code = Page().m_items.SelectedCode(IDC_DCO_RANGE_0 + m_nChannel);
    return code < 0 ? 0 : ApplyCode(code);
}

int CDcoAmpRange::ApplyCode(int code) {
    CSlaveCommand* command = Page().GetUnitCommand();
    if (!command || !Page().GetUnitSettings()) return 0;
    const int flat = m_pList->ToFlatOutputChannel(m_nChannel);
    const int result = command->PutOutputChannelRange(flat, code);
    if (result == 1) {
        stOutputCh reread;  // a read-back record never owns a generator
        command->GetOutputChannel(flat, reread);
        Fill();
        m_pList->NotifyChange();
    }
    return result;
}

void CDcoAmpRangeAll::Show() {
    Page().Controls().Show(IDC_DCO_RANGE_ALL, true);
    m_pList->ApplyLiveEnableRule(IDC_DCO_RANGE_ALL);
}

void CDcoAmpRangeAll::Fill() {
    FillAllChoices();
}

void CDcoAmpRangeAll::FillAllChoices() {
    CComboItems& items = Page().m_items;
    items.Clear(IDC_DCO_RANGE_ALL);
    items.Add(IDC_DCO_RANGE_ALL, Page().GetTextById(9, L"All"), 0);
    const DcoModelChoices* c =
        DcoChoicesOf(Page().GetUnitSettings() ? Page().GetUnitSettings()->GetModelId() : 0);
    if (c) items.AddCodes(IDC_DCO_RANGE_ALL, RangeTable, c->allRanges);
    Page().Controls().SetComboSelection(IDC_DCO_RANGE_ALL, 0);
}

int CDcoAmpRangeAll::Apply() {
    const int code = Page().m_items.SelectedCode(IDC_DCO_RANGE_ALL, 0);
    if (code == 0) return 0;
    CFreeRunPause pause(Page().GetUnitCommand());
    for (const CDcoAmpRowList::Entry& e : m_pList->Snapshot())
        if (e.kind == kDcoRowRange) static_cast<CDcoAmpRange*>(e.row)->ApplyCode(code);
    return 1;
}

void CDcoAmpFilter::Show() {
    ShowRuled(IDC_DCO_FILTER_0 + m_nChannel, true);
}

void CDcoAmpFilter::Fill() {
    if (!Output() || !Page().GetUnitCommand()) return;
    FillChoices();
}

void CDcoAmpFilter::FillChoices() {
    const int id = IDC_DCO_FILTER_0 + m_nChannel;
    CComboItems& items = Page().m_items;
    items.Clear(id);
    const DcoModelChoices* c =
        DcoChoicesOf(Page().GetUnitSettings() ? Page().GetUnitSettings()->GetModelId() : 0);
    if (c) items.AddCodes(id, FilterTable, c->filters);
    if (const stOutputCh* o = Output()) items.SelectCode(id, o->filter);
}

int CDcoAmpFilter::Apply() {
    const int code = Page().m_items.SelectedCode(IDC_DCO_FILTER_0 + m_nChannel);
    return code < 0 ? 0 : ApplyCode(code);
}

int CDcoAmpFilter::ApplyCode(int code) {
    CSlaveCommand* command = Page().GetUnitCommand();
    if (!command || !Page().GetUnitSettings()) return 0;
    const int result = command->PutOutputChannelFilter(m_pList->ToFlatOutputChannel(m_nChannel), code);
    if (result == 1) {
        Fill();
        m_pList->NotifyChange();
    }
    return result;
}

void CDcoAmpFilterAll::Show() {
    Page().Controls().Show(IDC_DCO_FILTER_ALL, true);
    m_pList->ApplyLiveEnableRule(IDC_DCO_FILTER_ALL);
}

void CDcoAmpFilterAll::Fill() {
    FillChoices();
}

void CDcoAmpFilterAll::FillChoices() {
    CComboItems& items = Page().m_items;
    items.Clear(IDC_DCO_FILTER_ALL);
    items.Add(IDC_DCO_FILTER_ALL, Page().GetTextById(9, L"All"), 0);
    const DcoModelChoices* c =
        DcoChoicesOf(Page().GetUnitSettings() ? Page().GetUnitSettings()->GetModelId() : 0);
    if (c) items.AddCodes(IDC_DCO_FILTER_ALL, FilterTable, c->filters);
    Page().Controls().SetComboSelection(IDC_DCO_FILTER_ALL, 0);
}

int CDcoAmpFilterAll::Apply() {
    const int code = Page().m_items.SelectedCode(IDC_DCO_FILTER_ALL, 0);
    if (code == 0) return 0;
    CFreeRunPause pause(Page().GetUnitCommand());
    for (const CDcoAmpRowList::Entry& e : m_pList->Snapshot())
        if (e.kind == kDcoRowFilter) static_cast<CDcoAmpFilter*>(e.row)->ApplyCode(code);
    return 1;
}

void CDcoAmpUnit::Show() {
    const stOutputCh* o = Output();
    ShowRuled(IDC_DCO_UNIT_0 + m_nChannel, o && o->waveform > 1);
}

void CDcoAmpUnit::Fill() {
    if (!Output() || !Page().GetUnitCommand()) return;
    Page().Controls().SetText(IDC_DCO_UNIT_0 + m_nChannel, L"V");
}

// ---------------------------------------------------------------- the row list

void CDcoAmpRowList::Build() {
    m_rows.clear();
    m_nRowCount = 0;
    CSettingParam* s = m_pPage->GetUnitSettings();
    if (s && s->GetRecord() && m_nUnit >= 0 && m_nUnit < s->UnitCount()) {
        const stUnitSetting& u = GetUnitSetting(*s->GetRecord(), m_nUnit);
        m_nRowCount = s->GetModelId() == kModelKelmar ? UnitTypeChannelCount(u.type) : u.channelCount;
        // The template holds eight rows; rows beyond them would have no controls.
        m_nRowCount = std::clamp(m_nRowCount, 0, kDcoTemplateRows);
    }
    auto add = [&](int kind, int channel, std::unique_ptr<IDcoAmpRow> row) {
        m_rows.push_back({kind, channel, std::move(row)});
    };
    for (int c = 0; c < m_nRowCount; ++c) {
        add(kDcoRowChannel, c, std::make_unique<CDcoAmpCh>(*this, m_nUnit, c));
        add(kDcoRowKind, c, std::make_unique<CDcoAmpInput>(*this, m_nUnit, c));
        add(kDcoRowFileChannel, c, std::make_unique<CDcoAmpFileCh>(*this, m_nUnit, c));
        add(kDcoRowRange, c, std::make_unique<CDcoAmpRange>(*this, m_nUnit, c));
        add(kDcoRowFilter, c, std::make_unique<CDcoAmpFilter>(*this, m_nUnit, c));
        add(kDcoRowUnit, c, std::make_unique<CDcoAmpUnit>(*this, m_nUnit, c));
    }
    add(kDcoRowKindAll, -1, std::make_unique<CDcoAmpInputAll>(*this, m_nUnit, -1));
    add(kDcoRowRangeAll, -1, std::make_unique<CDcoAmpRangeAll>(*this, m_nUnit, -1));
    add(kDcoRowFilterAll, -1, std::make_unique<CDcoAmpFilterAll>(*this, m_nUnit, -1));
    add(kDcoRowMessage, -1, std::make_unique<CDcoAmpMessage>(*this, m_nUnit, -1));
}

std::vector<CDcoAmpRowList::Entry> CDcoAmpRowList::Snapshot() const {
    std::vector<Entry> copy;
    copy.reserve(m_rows.size());
    for (const Owned& o : m_rows) copy.push_back({o.kind, o.channel, o.row.get()});
    return copy;
}

IDcoAmpRow* CDcoAmpRowList::Find(int kind, int channel) const {
    for (const Owned& o : m_rows)
        if (o.kind == kind && o.channel == channel) return o.row.get();
    return nullptr;
}

void CDcoAmpRowList::RefreshChannel(int channel) {
    for (const Entry& e : Snapshot())
        if (e.channel == channel) {
            e.row->Show();
            e.row->Fill();
        }
}

bool CDcoAmpRowList::ApplyLiveEnableRule(int controlId, bool extraEnable) {
    bool enabled = false;
    if (CSlaveTable* session = m_pPage->GetUnitSession()) {
        const int mode = session->GetSlaveRunMode();
        const int state = session->GetLinkKind();
        enabled = (mode == kRunFreeRun || mode == kRunDemoPlay) && (state < 7 || state > 10);
    }
    enabled = enabled && extraEnable;
    m_pPage->Controls().Enable(controlId, enabled);
    return enabled;
}

int CDcoAmpRowList::ToFlatOutputChannel(int channel) const {
    CSettingParam* s = m_pPage->GetUnitSettings();
    int before = 0;
    if (s && s->GetRecord())
        for (int u = 0; u < m_nUnit && u < s->UnitCount(); ++u)
            if (GetUnitSetting(*s->GetRecord(), u).type == kDcoUnitType) ++before;
    return channel + 10 * before;
}

void CDcoAmpRowList::NotifyChange() {
    if (m_pPage->m_pParent) m_pPage->m_pParent->OnAppMessage(WM_APP_PAGE_ENABLE_CONTROL, 1261, 0);
}

// ---------------------------------------------------------------- the module page

CDlgDcoAmpMenu::CDlgDcoAmpMenu(IPageHost* view, int unit, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_DCO_AMP_MENU, view, controls, hub), m_nUnit(unit), m_items(*this) {
    m_bShown = 1;  // a child page: its first show sends no modal state
}

CDlgDcoAmpMenu::~CDlgDcoAmpMenu() = default;

int CDlgDcoAmpMenu::OnInitDialog() {
    BindSelectedUnit();
    constexpr stControlText texts[] = {{1509, 260},
                                       {1511, 261},
                                       {1513, 262},
                                       {1516, 515},
                                       {1518, 516},
                                       {1521, 266},
                                       {1523, 267},
                                       {2070, 1190},
                                       {0, 0}};
    SetControlTexts(texts);
    m_pControls->SetText(0, GetTextById(211));
    HideAllRows();
    m_pRows = std::make_unique<CDcoAmpRowList>(*this, m_nUnit);
    m_pRows->Build();
    for (const CDcoAmpRowList::Entry& e : m_pRows->Snapshot()) {
        e.row->Place();
        e.row->Show();
        e.row->Fill();
    }
    return 1;
}

void CDlgDcoAmpMenu::HideAllRows() {
    CSettingParam* s = GetUnitSettings();
    int count = kDcoTemplateRows;
    if (s && s->GetRecord() && m_nUnit >= 0 && m_nUnit < s->UnitCount())
        count =
            std::min(kDcoTemplateRows, UnitTypeChannelCount(GetUnitSetting(*s->GetRecord(), m_nUnit).type));
    for (int r = 0; r < count; ++r)
        for (int id : {kDcoLabelIds[r],
                       IDC_DCO_KIND_0 + r,
                       kDcoFileChIds[r],
                       IDC_DCO_RANGE_0 + r,
                       IDC_DCO_FILTER_0 + r,
                       IDC_DCO_UNIT_0 + r})
            m_pControls->Show(id, false);
    for (int id : {IDC_DCO_KIND_ALL, IDC_DCO_RANGE_ALL, IDC_DCO_FILTER_ALL}) m_pControls->Show(id, false);
}

int CDlgDcoAmpMenu::RunChannelPage(int mode, int channel) {
    CSettingParam* s = GetUnitSettings();
    IPageRunner* runner = m_pRunner ? m_pRunner : GetPageRunner();
    if (!s || !s->GetRecord() || !m_pRows || !runner) return 0;
    const int flat = m_pRows->ToFlatOutputChannel(mode == 1 ? 0 : channel);
    stOutputCh* cached = s->GetOutputBlock(flat);
    if (!cached) return 0;
    const stChannelPos pos = s->ToOutputUnitChannel(flat);
    CDlgDcoChMenu page(m_pView, mode, pos.unit, mode == 1 ? 0 : pos.channel, cached, nullptr, Hub());
    page.NotifyModalStart();
    return runner->RunModal(page);
}

void CDlgDcoAmpMenu::OnCommand(int id) {
    if (!m_pRows) return;
    // The handler walks a copy: a refresh inside it cannot disturb the walk.
    const std::vector<CDcoAmpRowList::Entry> rows = m_pRows->Snapshot();
    auto apply = [&](int kind, int channel) {
        for (const CDcoAmpRowList::Entry& e : rows)
            if (e.kind == kind && e.channel == channel) {
                e.row->Apply();
                return;
            }
    };
    if (id >= IDC_DCO_KIND_0 && id < IDC_DCO_KIND_0 + 10)
        apply(kDcoRowKind, id - IDC_DCO_KIND_0);
    else if (id >= IDC_DCO_RANGE_0 && id < IDC_DCO_RANGE_0 + 10)
        apply(kDcoRowRange, id - IDC_DCO_RANGE_0);
    else if (id >= IDC_DCO_FILTER_0 && id < IDC_DCO_FILTER_0 + 10)
        apply(kDcoRowFilter, id - IDC_DCO_FILTER_0);
    else if (id == IDC_DCO_KIND_ALL)
        apply(kDcoRowKindAll, -1);
    else if (id == IDC_DCO_RANGE_ALL)
        apply(kDcoRowRangeAll, -1);
    else if (id == IDC_DCO_FILTER_ALL)
        apply(kDcoRowFilterAll, -1);
}

// ================================================================ channel page

double CDcoCh::FullScale() const {
    const int perVolt = OutputRangeDigitsPerVolt(m_page.m_output.range);
    return perVolt > 0 ? 20000.0 / perVolt : 0.0;
}

const wchar_t* CDcoCh::ValueFormat() const {
    return m_page.m_output.range < 13 ? L"%.4f" : L"%.3f";
}

std::wstring CDcoCh::Format(double value) const {
    return DcoFormat(ValueFormat(), value);
}

void CDcoChAmp::Display() {
    CSettingParam* s = m_page.GetUnitSettings();
    if (!s || !s->GetRecord() || m_page.m_nUnit < 0 || m_page.m_nUnit >= s->UnitCount()) return;
    const int type = GetUnitSetting(*s->GetRecord(), m_page.m_nUnit).type;
    m_page.Controls().SetText(IDC_DCOCH_UNIT, AsciiToPageText(FindTableRowById(type, UnitTypeTable).token));
}

void CDcoChCh::Display() {
    m_page.Controls().SetText(
        IDC_DCOCH_CHANNEL,
        m_page.m_nMode == 1 ? L"All" : DcoPosLabel(L"", m_page.m_nUnit, m_page.m_nChannel));
}

void CDcoChOutput::Fill() {
    if (!m_page.GetUnitSettings()) return;
    m_page.m_items.Clear(IDC_DCOCH_KIND);
    constexpr int kinds[] = {1, 2, 3, 4, 5, 6, 7};
    m_page.m_items.AddCodes(IDC_DCOCH_KIND, WaveformTable, CodeList{kinds, 7});
    m_page.m_items.SelectCode(IDC_DCOCH_KIND, m_page.m_output.waveform);
}

void CDcoChOutput::Show() {
    const int kind = m_page.m_output.waveform;
    for (int id : {2049, 1523}) m_page.Controls().Show(id, kind != 1 && kind != 2);
}

int CDcoChOutput::Read() {
    const int code = m_page.m_items.SelectedCode(IDC_DCOCH_KIND);
    if (code > 0) m_page.m_output.waveform = code;
    return 1;
}

void CDcoChFileCh::Fill() {
    CSettingParam* s = m_page.GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    const stOutputCh& w = m_page.m_output;
    IDialogControls& c = m_page.Controls();
    c.ClearCombo(IDC_DCOCH_FILE_CHANNEL);
    m_page.m_candidates.clear();
    int selected = -1;
    const std::vector<stDataColumn>& columns = s->GetRecord()->output.channelList;
    auto add = [&](int unit, int channel, int order, bool chosen) {
        c.AddComboItem(IDC_DCOCH_FILE_CHANNEL, DcoPosLabel(L"CH", unit, channel));
        m_page.m_candidates.push_back({unit, channel, order});
        if (chosen) selected = static_cast<int>(m_page.m_candidates.size()) - 1;
    };
    if (columns.empty()) {
        for (int u = 0; u < 10; ++u)
            for (int ch = 0; ch < 10; ++ch)
                add(u, ch, 0, u == w.sourceUnit && ch == w.sourceIndex && w.sourceOrder == 0);
    } else {
        for (const stDataColumn& d : columns)
            if (d.kind == kDataAnalog)
                add(d.unit,
                    d.channel,
                    d.subIndex,
                    d.unit == w.sourceUnit && d.channel == w.sourceIndex && d.subIndex == w.sourceOrder);
    }
    c.SetComboSelection(IDC_DCOCH_FILE_CHANNEL, selected);
}

void CDcoChFileCh::Show() {
    const bool file = m_page.m_output.waveform == 2;
    m_page.Controls().Show(IDC_DCOCH_FILE_CHANNEL, file);
    m_page.Controls().Show(2038, file);
    if (file) m_page.Controls().SetText(2038, m_page.GetTextById(517));
}

int CDcoChFileCh::Read() {
    const int index = m_page.Controls().GetComboSelection(IDC_DCOCH_FILE_CHANNEL);
    if (index < 0 || index >= static_cast<int>(m_page.m_candidates.size())) return 1;
    const CDlgDcoChMenu::Candidate k = m_page.m_candidates[static_cast<size_t>(index)];
    stOutputCh& w = m_page.m_output;
    w.sourceUnit = k.unit;
    w.sourceIndex = k.channel;
    w.sourceOrder = k.order;
    w.sourceChannel = 10 * k.unit + k.channel;
    if (CSettingParam* s = m_page.GetUnitSettings(); s && s->GetRecord())
        for (const stDataColumn& d : s->GetRecord()->output.channelList)
            if (d.unit == k.unit && d.channel == k.channel && d.subIndex == k.order) {
                w.sourceChannel = d.number;
                break;
            }
    return 1;
}

// The value rows: which kinds show them, their limits and formats.
void CDcoChValue::Show() {
    const DcoValueRow& r = DcoValueRowOf(m_nKey);
    const int kind = m_page.m_output.waveform;
    bool shown = false;
    switch (m_nKey) {
        case 4:
            shown = kind >= 4 && kind <= 7;
            break;
        case 5:
            shown = kind != 1 && kind != 2;
            break;
        case 6:
        case 7:
            shown = kind > 3;
            break;
        case 8:
            shown = kind == 7;
            break;
        default:
            break;
    }
    IDialogControls& c = m_page.Controls();
    for (int id : {r.edit, r.unitEdit, r.rangeStatic}) c.Show(id, shown);
    // The amplitude's label is the file channel's label for kind 2.
    if (!(m_nKey == 4 && kind == 2)) c.Show(r.label, shown);
    if (!shown) return;
    const double fs = FullScale();
    if (m_nKey == 4) {
        c.SetText(r.label, m_page.GetTextById(518));
        c.SetText(r.rangeStatic, L"(" + Format(0) + L" to " + Format(2 * fs) + L")");
    } else if (m_nKey == 7) {
        const bool pulse = kind == 7;
        c.SetText(r.label, m_page.GetTextById(pulse ? 522 : 521));
        c.SetText(r.rangeStatic, pulse ? L"(0.000000 to 100.00000)" : L"(-360.0 to 360.0)");
    }
}

void CDcoChValue::Display() {
    const DcoValueRow& r = DcoValueRowOf(m_nKey);
    const double* v = m_page.m_output.values;
    IDialogControls& c = m_page.Controls();
    const double fs = FullScale();
    switch (m_nKey) {
        case 4:
            c.SetText(r.edit, Format(v[1]));
            c.SetText(r.unitEdit, L"V");
            break;
        case 5:
            c.SetText(r.edit, Format(v[0]));
            c.SetText(r.unitEdit, L"V");
            c.SetText(r.rangeStatic, L"(" + Format(-fs) + L" to " + Format(fs) + L")");
            break;
        case 6:
            c.SetText(r.edit, DcoFormat(L"%.2f", v[2]));
            c.SetText(r.unitEdit, L"Hz");
            break;
        case 7:
            if (m_page.m_output.waveform == 7) {
                c.SetText(r.edit, DcoFormat(L"%.5f", v[4]));
                c.SetText(r.unitEdit, L"s");
            } else {
                c.SetText(r.edit, DcoFormat(L"%.1f", v[3]));
                c.SetText(r.unitEdit, L"deg");
            }
            break;
        case 8:
            c.SetText(r.edit, DcoFormat(L"%.2f", v[5]));
            c.SetText(r.unitEdit, L"%");
            break;
        default:
            break;
    }
}

// The edit rule: a character outside "0123456789.+-" shows the row's message and marks the edit;
// a number outside the limits only marks it; a text without a leading number reads as 0.
int CDcoChValue::Read() {
    const DcoValueRow& r = DcoValueRowOf(m_nKey);
    const std::wstring text = m_page.Controls().GetText(r.edit);
    m_page.SetErrorMark(r.edit, false);
    const bool pulse = m_page.m_output.waveform == 7;
    const int textId = m_nKey == 7 && pulse ? 522 : r.textId;
    if (text.find_first_not_of(L"0123456789.+-") != std::wstring::npos) {
        m_page.ShowMessageBox(m_page.GetTextById(textId) + L"\n" + m_page.GetTextById(1180));
        m_page.SetErrorMark(r.edit, true);
        return 0;
    }
    const double x = text.empty() ? 0.0 : std::wcstod(text.c_str(), nullptr);
    const double fs = FullScale();
    double low = 0, high = 0;
    int slot = 0;
    switch (m_nKey) {
        case 4:
            high = 2 * fs, slot = 1;
            break;
        case 5:
            low = -fs, high = fs, slot = 0;
            break;
        case 6:
            high = 10000, slot = 2;
            break;
        case 7:
            if (pulse)
                high = 100, slot = 4;
            else
                low = -360, high = 360, slot = 3;
            break;
        default:
            high = 100, slot = 5;
            break;
    }
    if (!InRange(x, high, low)) {
        m_page.SetErrorMark(r.edit, true);
        return 0;
    }
    m_page.m_output.values[slot] = x;
    return 1;
}

CDlgDcoChMenu::CDlgDcoChMenu(IPageHost* view, int mode, int unit, int channel, stOutputCh* cached,
                             IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_DCO_CH_MENU, view, controls, hub),
      m_nMode(mode),
      m_nUnit(unit),
      m_nChannel(mode == 1 ? 0 : channel),
      m_pCached(cached),
      m_items(*this) {}

IDcoCh* CDlgDcoChMenu::Row(int key) const {
    for (const auto& r : m_rows)
        if (r.first == key) return r.second.get();
    return nullptr;
}

int CDlgDcoChMenu::OnInitDialog() {
    BindSelectedUnit();
    SetControlTexts(kDcoChTexts);
    m_pControls->SetText(0, GetTextById(248));
    if (m_pCached) m_output = *m_pCached;
    m_rows.clear();
    m_rows.emplace_back(0, std::make_unique<CDcoChAmp>(*this));
    m_rows.emplace_back(1, std::make_unique<CDcoChCh>(*this));
    m_rows.emplace_back(2, std::make_unique<CDcoChOutput>(*this));
    m_rows.emplace_back(3, std::make_unique<CDcoChFileCh>(*this));
    m_rows.emplace_back(4, std::make_unique<CDcoChAmptd>(*this));
    m_rows.emplace_back(5, std::make_unique<CDcoChOffset>(*this));
    m_rows.emplace_back(6, std::make_unique<CDcoChFreq>(*this));
    m_rows.emplace_back(7, std::make_unique<CDcoChPhase>(*this));
    m_rows.emplace_back(8, std::make_unique<CDcoChDuty>(*this));
    for (auto& r : m_rows) r.second->Show();
    for (auto& r : m_rows) r.second->Display();
    return 1;
}

void CDlgDcoChMenu::OnOutputKindChange() {
    Row(2)->Read();
    for (auto& r : m_rows) r.second->Show();
    for (auto& r : m_rows) r.second->Display();
}

void CDlgDcoChMenu::OnCommand(int id) {
    switch (id) {
        case kPageIdOk:
            OnOK();
            break;
        case kPageIdCancel:
            OnCancel();
            break;
        case IDC_DCOCH_KIND:
            OnOutputKindChange();
            break;
        case IDC_DCOCH_AMPLITUDE:
        case IDC_DCOCH_OFFSET:
        case IDC_DCOCH_FREQUENCY:
        case IDC_DCOCH_PHASE:
        case IDC_DCOCH_DUTY:
            for (const DcoValueRow& r : kDcoValueRows)
                if (r.edit == id) Row(r.key)->Read();
            break;
        default:
            break;
    }
}

int CDlgDcoChMenu::WriteOutputChannel() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord() || m_nUnit < 0 || m_nUnit >= s->UnitCount()) return 0;
    const int f = GetUnitSetting(*s->GetRecord(), m_nUnit).firstChannel + m_nChannel;
    int result = 0;
    {
        CFreeRunPause pause(command);
        if (m_nMode == 1) {
            for (int i = 0; i < 8; ++i) command->PutOutputChannel(f + i, m_output);
            result = command->GetOutputChannel(f, m_output);
        } else {
            command->PutOutputChannel(f, m_output);
            double written[6];
            std::copy(std::begin(m_output.values), std::end(m_output.values), written);
            result = command->GetOutputChannel(f, m_output);
            for (int i = 0; i < 6 && result; ++i)
                if (m_output.values[i] != written[i]) result = 0;
        }
    }
    return result;
}

void CDlgDcoChMenu::OnOK() {
    bool valid = true;
    for (auto& r : m_rows) valid = r.second->Read() != 0 && valid;
    if (!valid) return;
    const int result = WriteOutputChannel();
    if (m_pCached) *m_pCached = m_output;
    for (auto& r : m_rows) r.second->Display();
    if (result) CDlgCommonMenu::OnOK();
}

// ================================================================ file page

stOutput* CDlgDcoFileMenu::Output() const {
    CSettingParam* s = GetUnitSettings();
    return s && s->GetRecord() ? &s->GetRecord()->output : nullptr;
}

bool CDlgDcoFileMenu::WritesAllowed() const {
    const stOutput* o = Output();
    return o && o->operation != 1 && IsEditable();
}

void CDcoFileSour::Show() {
    for (int id : {IDC_DCOFILE_PC, IDC_DCOFILE_LOGGER}) m_page.Controls().Enable(id, m_page.WritesAllowed());
}

void CDcoFileSour::Display() {
    const stOutput* o = m_page.Output();
    if (!o) return;
    m_page.Controls().SetChecked(IDC_DCOFILE_PC, o->fileSource == 1);
    m_page.Controls().SetChecked(IDC_DCOFILE_LOGGER, o->fileSource != 1);
}

int CDcoFileSour::Read() {
    stOutput* o = m_page.Output();
    if (!o) return 0;
    const int source = m_page.Controls().IsChecked(IDC_DCOFILE_PC) ? 1 : 2;
    o->fileSource = source;
    if (source == 2)
        o->firstPath.clear();
    else
        o->secondPath.clear();
    o->outputPoints = kDcoMaxPoints;
    o->sourceChannelCount = -1;
    o->channelList.clear();
    m_page.DisplayAll();
    return 1;
}

void CDcoFileOutp::Show() {
    m_page.Controls().Enable(IDC_DCOFILE_BROWSE, m_page.WritesAllowed());
}

void CDcoFileOutp::Display() {
    const stOutput* o = m_page.Output();
    if (!o) return;
    std::wstring path = o->fileSource == 2 ? o->firstPath : o->secondPath;
    if (path.size() > 45) path = L"..." + path.substr(path.size() - 42);
    m_page.Controls().SetText(IDC_DCOFILE_PATH, path);
}

int CDcoFileOutp::ChoosePcFile() {
    stOutput* o = m_page.Output();
    if (!o) return 0;
    std::wstring path = o->secondPath;
    const int chosen = m_page.m_choosePcFile ? m_page.m_choosePcFile(path)
                       : m_page.View()       ? m_page.View()->ChooseOutputFile(1, m_page.m_nSlot, path)
                                             : 0;
    // A cancelled choice empties the stored path.
    SetOutputFileSecondPath(*o, chosen ? path : std::wstring());
    return chosen;
}

int CDcoFileOutp::ChooseLoggerFile() {
    stOutput* o = m_page.Output();
    if (!o) return 1;
    std::wstring path = o->firstPath;
    const int chosen = m_page.m_chooseLoggerFile ? m_page.m_chooseLoggerFile(path)
                       : m_page.View()           ? m_page.View()->ChooseOutputFile(2, m_page.m_nSlot, path)
                                                 : 0;
    if (chosen == 1) SetOutputFileFirstPath(*o, path);
    return 1;
}

void CDcoFileOutp::SendSource() {
    stOutput* o = m_page.Output();
    CSlaveCommand* command = m_page.GetUnitCommand();
    if (!o || !command) return;
    if (o->fileSource == 2) {
        const int kind = o->firstPath.find(L"\\RAM\\InternalRAM") != std::wstring::npos ? 2 : 3;
        command->PutOutputSource(kind, o->firstPath);
    }
    for (int key : {2, 3, 4}) m_page.Row(key)->Read();
}

void CDcoFileOutp::AssignFileChannels() {
    stOutput* o = m_page.Output();
    CSettingParam* s = m_page.GetUnitSettings();
    CSlaveCommand* command = m_page.GetUnitCommand();
    if (!o || !s || !command || m_page.m_nUnit < 0 || m_page.m_nUnit >= s->UnitCount()) return;
    const std::wstring question = m_page.GetTextById(1185);
    const int answer = m_page.m_askAssign ? m_page.m_askAssign(question) : m_page.ShowMessageBox(question, 1);
    if (answer != kPageIdOk) return;
    const int f0 = GetUnitSetting(*s->GetRecord(), m_page.m_nUnit).firstChannel;
    int i = 0;
    for (const stDataColumn& d : std::vector<stDataColumn>(o->channelList)) {
        if (i >= 8) break;
        if (d.kind != kDataAnalog) continue;
        stOutputCh* cached = s->GetOutputBlock(f0 + i);
        if (!cached) break;
        stOutputCh record = *cached;
        record.waveform = 2;
        record.sourceChannel = d.number;
        record.sourceUnit = d.unit;
        record.sourceIndex = d.channel;
        record.sourceOrder = d.subIndex;
        command->PutOutputChannel(f0 + i, record);
        ++i;
    }
    for (; i < 8; ++i) {
        stOutputCh* cached = s->GetOutputBlock(f0 + i);
        if (!cached) break;
        stOutputCh record = *cached;
        record.waveform = 1;
        record.sourceChannel = record.sourceUnit = record.sourceIndex = record.sourceOrder = 0;
        command->PutOutputChannel(f0 + i, record);
    }
}

int CDcoFileOutp::Read() {
    stOutput* o = m_page.Output();
    if (!o) return 0;
    const int result = o->fileSource == 1 ? ChoosePcFile() : ChooseLoggerFile();
    if (result == 0) return 0;
    o->outputPoints = kDcoMaxPoints;
    o->sourceChannelCount = -1;
    o->channelList.clear();
    if (CSlaveTable* session = m_page.GetUnitSession()) session->LoadOutputFileSettings();
    for (int key : {1, 2, 3, 4}) m_page.Row(key)->Display();
    SendSource();
    AssignFileChannels();
    return result;
}

void CDcoFileSamp::Fill() {
    const stOutput* o = m_page.Output();
    m_page.m_items.Clear(IDC_DCOFILE_SAMPLING);
    m_page.m_items.AddCodes(IDC_DCOFILE_SAMPLING, SamplingIntervalTable, CodeList{kDcoSamplingCodes, 30});
    if (o) m_page.m_items.SelectCode(IDC_DCOFILE_SAMPLING, o->samplingIndex);
}

void CDcoFileSamp::Show() {
    const stOutput* o = m_page.Output();
    m_page.Controls().Enable(IDC_DCOFILE_SAMPLING, m_page.WritesAllowed() && o && o->samplingIndex != 0);
}

void CDcoFileSamp::Display() {
    CSettingParam* s = m_page.GetUnitSettings();
    if (s && s->GetRecord() && s->GetRecord()->output.samplingIndex == 0) {
        // The default the page shows: external sampling, else the dual sampling's, else the data's.
        stDeviceSetting& r = *s->GetRecord();
        r.output.samplingIndex = r.externalSampling == 2 ? 36
                                 : r.dualSampling == 2   ? r.dualSamplingIndex
                                                         : r.samplingIndex;
    }
    Fill();
    Show();
}

int CDcoFileSamp::Read() {
    CSlaveCommand* command = m_page.GetUnitCommand();
    const int code = m_page.m_items.SelectedCode(IDC_DCOFILE_SAMPLING);
    if (!command || code < 0) return 0;
    int current = 0;
    command->GetOutputSampling(current);
    if (current == code) return 1;
    const int result = command->PutOutputSampling(code);
    if (m_page.m_pParent) m_page.m_pParent->OnAppMessage(WM_APP_PAGE_ENABLE_CONTROL, 1261, 0);
    return result;
}

void CDcoFileCounts::Fill() {
    const stOutput* o = m_page.Output();
    if (!o) return;
    const std::wstring text = o->dataPoints == -1 ? std::wstring() : std::to_wstring(o->dataPoints);
    if (m_page.Controls().GetText(IDC_DCOFILE_POINTS) != text)
        m_page.Controls().SetText(IDC_DCOFILE_POINTS, text);
}

void CDcoFileCounts::Show() {
    const stOutput* o = m_page.Output();
    m_page.Controls().Enable(IDC_DCOFILE_POINTS, m_page.WritesAllowed() && o && o->dataPoints != -1);
}

int CDcoFileCounts::Read() {
    const std::wstring text = m_page.Controls().GetText(IDC_DCOFILE_POINTS);
    if (text.empty()) return 0;
    CSlaveCommand* command = m_page.GetUnitCommand();
    m_page.SetErrorMark(IDC_DCOFILE_POINTS, false);
    const long long n = std::wcstoll(text.c_str(), nullptr, 10);
    if (command && n >= 1 && n <= kDcoMaxPoints && command->PutOutputPoints(n)) {
        int64_t back = 0;
        if (command->GetOutputPoints(back) && back == n) {
            if (m_page.m_pParent) m_page.m_pParent->OnAppMessage(WM_APP_PAGE_ENABLE_CONTROL, 1261, 0);
            return 1;
        }
    }
    m_page.SetErrorMark(IDC_DCOFILE_POINTS, true);
    return 0;
}

void CDcoFileMaxCh::Display() {
    const stOutput* o = m_page.Output();
    if (!o) return;
    m_page.Controls().SetText(IDC_DCOFILE_MAX_CHANNELS,
                              o->sourceChannelCount == -1 ? L"----" : std::to_wstring(o->sourceChannelCount));
}

void CDcoFileChoice::Fill() {
    const stOutput* o = m_page.Output();
    const int id = DcoChoiceControl(m_nKey);
    CComboItems& items = m_page.m_items;
    items.Clear(id);
    int value = 0;
    if (m_nKey == 5 || m_nKey == 6) {
        items.Add(id, m_page.GetTextById(677), 0);
        items.Add(id, m_page.GetTextById(678), 1);
        if (o) value = m_nKey == 5 ? o->synchronize : o->repeat;
    } else if (m_nKey == 7) {
        if (!o) return;
        items.Add(id, L"Off", -1);
        for (int n = 0; n < 10; ++n) items.Add(id, std::to_wstring(n + 1), n);
        value = o->stopAlarmChannel;
    } else {
        constexpr int levels[] = {1, 2};
        items.AddCodes(id, OutputHoldTable, CodeList{levels, 2});
        if (o) value = o->stopLevel;
    }
    items.SelectCode(id, value);
}

void CDcoFileChoice::Show() {
    m_page.Controls().Enable(DcoChoiceControl(m_nKey), m_page.WritesAllowed());
}

int CDcoFileChoice::Read() {
    CSlaveCommand* command = m_page.GetUnitCommand();
    const int id = DcoChoiceControl(m_nKey);
    if (!command || m_page.Controls().GetComboSelection(id) < 0) return 0;
    const int value = m_page.m_items.SelectedCode(id);
    switch (m_nKey) {
        case 5:
            return command->PutOutputSync(value);
        case 6:
            return command->PutOutputRepeat(value);
        case 7:
            return command->PutOutputStopAction(value);
        default:
            return command->PutOutputStopLevel(value);
    }
}

CDlgDcoFileMenu::CDlgDcoFileMenu(IPageHost* view, int unit, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_DCO_FILE_MENU, view, controls, hub), m_nUnit(unit), m_items(*this) {}

IDcoCh* CDlgDcoFileMenu::Row(int key) const {
    for (const auto& r : m_rows)
        if (r.first == key) return r.second.get();
    return nullptr;
}

void CDlgDcoFileMenu::DisplayAll() {
    for (auto& r : m_rows) r.second->Display();
}

int CDlgDcoFileMenu::OnInitDialog() {
    BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(249));
    SetControlTexts(kDcoFileTexts);
    m_rows.clear();
    m_rows.emplace_back(0, std::make_unique<CDcoFileSour>(*this));
    m_rows.emplace_back(1, std::make_unique<CDcoFileOutp>(*this));
    m_rows.emplace_back(2, std::make_unique<CDcoFileSamp>(*this));
    m_rows.emplace_back(3, std::make_unique<CDcoFileCounts>(*this));
    m_rows.emplace_back(4, std::make_unique<CDcoFileMaxCh>(*this));
    m_rows.emplace_back(5, std::make_unique<CDcoFileSync>(*this));
    m_rows.emplace_back(6, std::make_unique<CDcoFileRepeat>(*this));
    m_rows.emplace_back(7, std::make_unique<CDcoFileAlarm>(*this));
    m_rows.emplace_back(8, std::make_unique<CDcoFileStopLevel>(*this));
    for (auto& r : m_rows) r.second->Show();
    DisplayAll();
    return 1;
}

void CDlgDcoFileMenu::OnCommand(int id) {
    switch (id) {
        case kPageIdOk:
            OnOK();
            break;
        case IDC_DCOFILE_PC:
        case IDC_DCOFILE_LOGGER:
            Row(0)->Read();
            break;
        case IDC_DCOFILE_BROWSE:
            Row(1)->Read();
            break;
        case IDC_DCOFILE_SAMPLING:
            Row(2)->Read();
            break;
        case IDC_DCOFILE_POINTS:
            Row(3)->Read();
            break;
        default:
            for (const DcoChoiceRow& r : kDcoChoiceRows)
                if (r.control == id) Row(r.key)->Read();
            break;
    }
}

int RunDcoFilePage(CDlgCommonMenu& moduleWindow, int unit, IPageRunner* runner) {
    if (!runner) runner = GetPageRunner();
    if (!runner) return 0;
    CDlgDcoFileMenu page(moduleWindow.View(), unit, nullptr, moduleWindow.Hub());
    page.m_pParent = &moduleWindow;
    page.NotifyModalStart();
    return runner->RunModal(page);
}

}  // namespace kx
