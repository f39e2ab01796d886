// The output unit's file page: the file it plays and how.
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
