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
#include "pages/ids/AmpPageIds.h"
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

const stOutputCh* CDcoAmpRowList::Output(int channel) const {
    CSettingParam* s = m_pPage->GetUnitSettings();
    if (!s || !s->GetRecord() || channel < 0) return nullptr;
    return s->GetOutputBlock(ToFlatOutputChannel(channel));
}

void CDcoAmpRowList::ShowRuled(int channel, int controlId, bool extraEnable) {
    m_pPage->Controls().Show(controlId, channel < m_nRowCount);
    ApplyLiveEnableRule(controlId, extraEnable);
}

CodeList CDcoAmpRowList::RangeCodes() const {
    CSettingParam* s = m_pPage->GetUnitSettings();
    const DcoModelChoices* c = DcoChoicesOf(s ? s->GetModelId() : 0);
    return c ? c->ranges : CodeList{};
}

CodeList CDcoAmpRowList::AllRangeCodes() const {
    CSettingParam* s = m_pPage->GetUnitSettings();
    const DcoModelChoices* c = DcoChoicesOf(s ? s->GetModelId() : 0);
    return c ? c->allRanges : CodeList{};
}

CodeList CDcoAmpRowList::FilterCodes() const {
    CSettingParam* s = m_pPage->GetUnitSettings();
    const DcoModelChoices* c = DcoChoicesOf(s ? s->GetModelId() : 0);
    return c ? c->filters : CodeList{};
}

ComboRow CDcoAmpRowList::RangeRow(int channel) {
    return {IDC_DCO_RANGE_0 + channel,
            &RangeTable,
            [this] { return RangeCodes(); },
            [this, channel] { return Output(channel) ? Output(channel)->range : -1; },
            [this, channel](int code) { return ApplyRange(channel, code); },
            false};
}

ComboRow CDcoAmpRowList::FilterRow(int channel) {
    return {IDC_DCO_FILTER_0 + channel,
            &FilterTable,
            [this] { return FilterCodes(); },
            [this, channel] { return Output(channel) ? Output(channel)->filter : -1; },
            [this, channel](int code) { return ApplyFilter(channel, code); },
            false};
}

int CDcoAmpRowList::ApplyRange(int channel, int code) {
    CSlaveCommand* command = m_pPage->GetUnitCommand();
    if (!command || !m_pPage->GetUnitSettings()) return 0;
    const int flat = ToFlatOutputChannel(channel);
    const int result = command->PutOutputChannelRange(flat, code);
    if (result == 1) {
        stOutputCh reread;  // a read-back record never owns a generator
        command->GetOutputChannel(flat, reread);
        if (Output(channel)) FillComboRow(*m_pPage, m_pPage->m_items, RangeRow(channel));
        NotifyChange();
    }
    return result;
}

int CDcoAmpRowList::ApplyFilter(int channel, int code) {
    CSlaveCommand* command = m_pPage->GetUnitCommand();
    if (!command || !m_pPage->GetUnitSettings()) return 0;
    const int result = command->PutOutputChannelFilter(ToFlatOutputChannel(channel), code);
    if (result == 1) {
        if (Output(channel)) FillComboRow(*m_pPage, m_pPage->m_items, FilterRow(channel));
        NotifyChange();
    }
    return result;
}

int CDcoAmpRowList::ApplyKind(int channel) {
    if (m_pPage->RunChannelPage(0, channel) == kPageIdOk) {
        RefreshChannel(-1);
        RefreshChannel(channel);
        NotifyChange();
    }
    return 1;
}

int CDcoAmpRowList::ApplyKindAll() {
    m_pPage->RunChannelPage(1, 0);
    for (int c = 0; c < m_nRowCount; ++c) {
        RefreshChannel(-1);
        RefreshChannel(c);
        NotifyChange();
    }
    return 1;
}

void CDcoAmpRowList::AddChannelRows(int c) {
    CDlgDcoAmpMenu& page = *m_pPage;
    // Values are shown only while the page has its unit's command layer and the channel's record.
    auto live = [this, c] { return m_pPage->GetUnitCommand() && Output(c); };
    PageRow label;
    label.group = c;
    label.show = [this, c] { m_pPage->Controls().Show(kDcoLabelIds[c], c < m_nRowCount); };
    label.display = [this, c] {
        if (m_pPage->GetUnitCommand() && m_pPage->GetUnitSettings())
            m_pPage->Controls().SetText(kDcoLabelIds[c], DcoPosLabel(L"", m_nUnit, c));
    };
    m_rows.Add(std::move(label));

    const int kind = IDC_DCO_KIND_0 + c;
    m_rows.Add({{kind},
                [this, c, kind] { ShowRuled(c, kind, true); },
                [this, c, kind, live] {
                    if (live())
                        m_pPage->Controls().SetText(
                            kind, m_pPage->GetRowText(FindTableRowById(Output(c)->waveform, WaveformTable)));
                },
                [this, c] { return ApplyKind(c); },
                c});

    const int fileCh = kDcoFileChIds[c];
    m_rows.Add({{},
                [this, c, fileCh] {
                    const stOutputCh* o = Output(c);
                    ShowRuled(c, fileCh, o && o->waveform == kWaveFile);
                },
                [this, c, fileCh, live] {
                    if (!live()) return;
                    const stOutputCh* o = Output(c);
                    std::wstring text;
                    if (o->waveform == kWaveFile)
                        text = o->sourceUnit == -1 ? L"CH?-?"
                                                   : DcoPosLabel(L"CH", o->sourceUnit, o->sourceIndex);
                    m_pPage->Controls().SetText(fileCh, text);
                },
                {},
                c});

    for (const ComboRow& combo : {RangeRow(c), FilterRow(c)}) {
        PageRow& row = m_rows.Add(page, page.m_items, combo);
        row.group = c;
        row.show = [this, c, id = combo.id] { ShowRuled(c, id, true); };
        row.display = [this, live, combo] {
            if (live()) FillComboRow(*m_pPage, m_pPage->m_items, combo);
        };
    }

    const int unit = IDC_DCO_UNIT_0 + c;
    m_rows.Add({{},
                [this, c, unit] {
                    const stOutputCh* o = Output(c);
                    ShowRuled(c, unit, o && o->waveform > kWaveOff);
                },
                [this, unit, live] {
                    if (live()) m_pPage->Controls().SetText(unit, L"V");
                },
                {},
                c});
}

void CDcoAmpRowList::AddAllRows() {
    CDlgDcoAmpMenu& page = *m_pPage;
    auto shown = [this](int id) {
        return [this, id] {
            m_pPage->Controls().Show(id, true);
            ApplyLiveEnableRule(id);
        };
    };
    m_rows.Add({{IDC_DCO_KIND_ALL},
                shown(IDC_DCO_KIND_ALL),
                [this] { m_pPage->Controls().SetText(IDC_DCO_KIND_ALL, L"All"); },
                [this] { return ApplyKindAll(); }});
    auto all = [this] {
        return std::vector<ComboItem>{{m_pPage->GetTextById(kVocabularyNoTextId, L"All"), 0}};
    };
    // An All choice writes every channel's row under one pause; the All item itself writes nothing.
    auto everyChannel = [this](int (CDcoAmpRowList::*apply)(int, int)) {
        return [this, apply](int code) {
            if (code == 0) return 0;
            CFreeRunPause pause(m_pPage->GetUnitCommand());
            for (int c = 0; c < m_nRowCount; ++c) (this->*apply)(c, code);
            return 1;
        };
    };
    const ComboRow rangeAll{IDC_DCO_RANGE_ALL,
                            &RangeTable,
                            [this] { return AllRangeCodes(); },
                            [] { return 0; },
                            everyChannel(&CDcoAmpRowList::ApplyRange),
                            false,
                            all};
    const ComboRow filterAll{IDC_DCO_FILTER_ALL,
                             &FilterTable,
                             [this] { return FilterCodes(); },
                             [] { return 0; },
                             everyChannel(&CDcoAmpRowList::ApplyFilter),
                             false,
                             all};
    for (const ComboRow* combo : {&rangeAll, &filterAll})
        m_rows.Add(page, page.m_items, *combo).show = shown(combo->id);
}

// ---------------------------------------------------------------- the row list

void CDcoAmpRowList::Build() {
    m_rows.Clear();
    m_nRowCount = 0;
    CSettingParam* s = m_pPage->GetUnitSettings();
    if (s && s->GetRecord() && m_nUnit >= 0 && m_nUnit < s->UnitCount()) {
        const stUnitSetting& u = GetUnitSetting(*s->GetRecord(), m_nUnit);
        m_nRowCount = s->GetModelId() == kModelKelmar ? UnitTypeChannelCount(u.type) : u.channelCount;
        // The template holds eight rows; rows beyond them would have no controls.
        m_nRowCount = std::clamp(m_nRowCount, 0, kDcoTemplateRows);
    }
    for (int c = 0; c < m_nRowCount; ++c) AddChannelRows(c);
    AddAllRows();
}

void CDcoAmpRowList::RefreshAll() const {
    for (int c = -1; c < m_nRowCount; ++c) m_rows.RefreshGroup(c);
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
            if (GetUnitSetting(*s->GetRecord(), u).type == kUnitDco) ++before;
    return channel + kDcoFlatPerUnit * before;
}

void CDcoAmpRowList::NotifyChange() {
    if (m_pPage->m_pParent)
        m_pPage->m_pParent->OnAppMessage(WM_APP_PAGE_ENABLE_CONTROL, IDC_TABAMP_OUTPUT, 0);
}

// ---------------------------------------------------------------- the module page

CDlgDcoAmpMenu::CDlgDcoAmpMenu(IPageHost* view, int unit, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_DCO_AMP_MENU, view, controls, hub), m_nUnit(unit), m_items(*this) {
    m_bShown = 1;  // a child page: its first show sends no modal state
}

CDlgDcoAmpMenu::~CDlgDcoAmpMenu() = default;

int CDlgDcoAmpMenu::OnInitDialog() {
    BindSelectedUnit();
    constexpr stControlText texts[] = {{kPageIdChannelHead, 260},
                                       {IDC_DCO_TITLE_ANNOTATION, 261},
                                       {IDC_DCO_TITLE_ALL, 262},
                                       {IDC_DCO_TITLE_KIND, 515},
                                       {IDC_DCO_TITLE_RANGE, 516},
                                       {IDC_DCO_TITLE_FILTER, 266},
                                       {IDC_DCO_TITLE_UNIT, 267},
                                       {IDC_DCO_MESSAGE, 1190},
                                       {0, 0}};
    SetControlTexts(texts);
    m_pControls->SetText(0, GetTextById(kTextModuleTitle));
    HideAllRows();
    m_pRows = std::make_unique<CDcoAmpRowList>(*this, m_nUnit);
    m_pRows->Build();
    m_pRows->RefreshAll();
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
    if (m_pRows) m_pRows->Command(id);
}

}  // namespace kx
