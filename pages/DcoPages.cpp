// The output unit's module page in the module window: a row per output channel and the All row.
#include "pages/DcoPages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "commands/SlaveCommand.h"
#include "connections/ConnectionTypes.h"
#include "connections/SlaveTable.h"
#include "pages/DcoPageParts.h"
#include "pages/OutputSignals.h"
#include "pages/ids/DcoPageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

using namespace dcopage;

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

}  // namespace kx
