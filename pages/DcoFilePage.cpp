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
#include "pages/ids/AmpPageIds.h"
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

void CDlgDcoFileMenu::NotifyChange() {
    if (m_pParent) m_pParent->OnAppMessage(WM_APP_PAGE_ENABLE_CONTROL, IDC_TABAMP_OUTPUT, 0);
}

void CDlgDcoFileMenu::ShowSource() {
    for (int id : {IDC_DCOFILE_PC, IDC_DCOFILE_LOGGER}) Controls().Enable(id, WritesAllowed());
}

void CDlgDcoFileMenu::DisplaySource() {
    const stOutput* o = Output();
    if (!o) return;
    Controls().SetChecked(IDC_DCOFILE_PC, o->fileSource == kOutputSourcePc);
    Controls().SetChecked(IDC_DCOFILE_LOGGER, o->fileSource != kOutputSourcePc);
}

int CDlgDcoFileMenu::ReadSource() {
    stOutput* o = Output();
    if (!o) return 0;
    const int source = Controls().IsChecked(IDC_DCOFILE_PC) ? kOutputSourcePc : kOutputSourceLogger;
    o->fileSource = source;
    if (source == kOutputSourceLogger)
        o->firstPath.clear();
    else
        o->secondPath.clear();
    o->outputPoints = kDcoMaxPoints;
    o->sourceChannelCount = -1;
    o->channelList.clear();
    DisplayAll();
    return 1;
}

void CDlgDcoFileMenu::DisplayPath() {
    const stOutput* o = Output();
    if (!o) return;
    std::wstring path = o->fileSource == kOutputSourceLogger ? o->firstPath : o->secondPath;
    if (path.size() > 45) path = L"..." + path.substr(path.size() - 42);
    Controls().SetText(IDC_DCOFILE_PATH, path);
}

int CDlgDcoFileMenu::ChoosePcFile() {
    stOutput* o = Output();
    if (!o) return 0;
    std::wstring path = o->secondPath;
    const int chosen = m_choosePcFile ? m_choosePcFile(path)
                       : View()       ? View()->ChooseOutputFile(kOutputSourcePc, m_nSlot, path)
                                      : 0;
    // A cancelled choice empties the stored path.
    SetOutputFileSecondPath(*o, chosen ? path : std::wstring());
    return chosen;
}

int CDlgDcoFileMenu::ChooseLoggerFile() {
    stOutput* o = Output();
    if (!o) return 1;
    std::wstring path = o->firstPath;
    const int chosen = m_chooseLoggerFile ? m_chooseLoggerFile(path)
                       : View()           ? View()->ChooseOutputFile(kOutputSourceLogger, m_nSlot, path)
                                          : 0;
    if (chosen == 1) SetOutputFileFirstPath(*o, path);
    return 1;
}

void CDlgDcoFileMenu::SendSource() {
    stOutput* o = Output();
    CSlaveCommand* command = GetUnitCommand();
    if (!o || !command) return;
    if (o->fileSource == kOutputSourceLogger) {
        const int kind = o->firstPath.find(L"\\RAM\\InternalRAM") != std::wstring::npos ? 2 : 3;
        command->PutOutputSource(kind, o->firstPath);
    }
    ApplyComboRow(m_items, m_samplingRow);
    ReadPoints();
}

void CDlgDcoFileMenu::AssignFileChannels() {
    stOutput* o = Output();
    CSettingParam* s = GetUnitSettings();
    CSlaveCommand* command = GetUnitCommand();
    if (!o || !s || !command || m_nUnit < 0 || m_nUnit >= s->UnitCount()) return;
    const std::wstring question = GetTextById(kTextAssignOutput);
    const int answer = m_askAssign ? m_askAssign(question) : ShowMessageBox(question, 1);
    if (answer != kPageIdOk) return;
    const int f0 = GetUnitSetting(*s->GetRecord(), m_nUnit).firstChannel;
    int i = 0;
    for (const stDataColumn& d : std::vector<stDataColumn>(o->channelList)) {
        if (i >= kDcoOutputChannels) break;
        if (d.kind != kDataAnalog) continue;
        stOutputCh* cached = s->GetOutputBlock(f0 + i);
        if (!cached) break;
        stOutputCh record = *cached;
        record.waveform = kWaveFile;
        record.sourceChannel = d.number;
        record.sourceUnit = d.unit;
        record.sourceIndex = d.channel;
        record.sourceOrder = d.subIndex;
        command->PutOutputChannel(f0 + i, record);
        ++i;
    }
    for (; i < kDcoOutputChannels; ++i) {
        stOutputCh* cached = s->GetOutputBlock(f0 + i);
        if (!cached) break;
        stOutputCh record = *cached;
        record.waveform = kWaveOff;
        record.sourceChannel = record.sourceUnit = record.sourceIndex = record.sourceOrder = 0;
        command->PutOutputChannel(f0 + i, record);
    }
}

int CDlgDcoFileMenu::ReadPath() {
    stOutput* o = Output();
    if (!o) return 0;
    const int result = o->fileSource == kOutputSourcePc ? ChoosePcFile() : ChooseLoggerFile();
    if (result == 0) return 0;
    o->outputPoints = kDcoMaxPoints;
    o->sourceChannelCount = -1;
    o->channelList.clear();
    if (CSlaveTable* session = GetUnitSession()) session->LoadOutputFileSettings();
    DisplayPath();
    DisplaySampling();
    DisplayPoints();
    DisplayMaxChannels();
    SendSource();
    AssignFileChannels();
    return result;
}

void CDlgDcoFileMenu::ShowSampling() {
    const stOutput* o = Output();
    Controls().Enable(IDC_DCOFILE_SAMPLING, WritesAllowed() && o && o->samplingIndex != 0);
}

void CDlgDcoFileMenu::DisplaySampling() {
    CSettingParam* s = GetUnitSettings();
    if (s && s->GetRecord() && s->GetRecord()->output.samplingIndex == 0) {
        // The default the page shows: external sampling, else the dual sampling's, else the data's.
        stDeviceSetting& r = *s->GetRecord();
        r.output.samplingIndex = r.externalSampling == 2 ? kDcoExternalSampling
                                 : r.dualSampling == 2   ? r.dualSamplingIndex
                                                         : r.samplingIndex;
    }
    FillComboRow(*this, m_items, m_samplingRow);
    ShowSampling();
}

void CDlgDcoFileMenu::ShowPoints() {
    const stOutput* o = Output();
    Controls().Enable(IDC_DCOFILE_POINTS, WritesAllowed() && o && o->dataPoints != -1);
}

void CDlgDcoFileMenu::DisplayPoints() {
    if (const stOutput* o = Output()) {
        const std::wstring text = o->dataPoints == -1 ? std::wstring() : std::to_wstring(o->dataPoints);
        if (Controls().GetText(IDC_DCOFILE_POINTS) != text) Controls().SetText(IDC_DCOFILE_POINTS, text);
    }
    ShowPoints();
}

int CDlgDcoFileMenu::ReadPoints() {
    const std::wstring text = Controls().GetText(IDC_DCOFILE_POINTS);
    if (text.empty()) return 0;
    CSlaveCommand* command = GetUnitCommand();
    SetErrorMark(IDC_DCOFILE_POINTS, false);
    const long long n = std::wcstoll(text.c_str(), nullptr, 10);
    if (command && n >= 1 && n <= kDcoMaxPoints && command->PutOutputPoints(n)) {
        int64_t back = 0;
        if (command->GetOutputPoints(back) && back == n) {
            NotifyChange();
            return 1;
        }
    }
    SetErrorMark(IDC_DCOFILE_POINTS, true);
    return 0;
}

void CDlgDcoFileMenu::DisplayMaxChannels() {
    const stOutput* o = Output();
    if (!o) return;
    Controls().SetText(IDC_DCOFILE_MAX_CHANNELS,
                       o->sourceChannelCount == -1 ? L"----" : std::to_wstring(o->sourceChannelCount));
}

std::function<int(int)> CDlgDcoFileMenu::Put(int (CSlaveCommand::*write)(int)) {
    return [this, write](int code) {
        CSlaveCommand* command = GetUnitCommand();
        return command ? (command->*write)(code) : 0;
    };
}

CDlgDcoFileMenu::CDlgDcoFileMenu(IPageHost* view, int unit, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_DCO_FILE_MENU, view, controls, hub), m_nUnit(unit), m_items(*this) {}

int CDlgDcoFileMenu::OnInitDialog() {
    BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(kTextOutputFile));
    SetControlTexts(kDcoFileTexts);
    auto output = [this](int stOutput::*field, int none) {
        return [this, field, none] {
            const stOutput* o = Output();
            return o ? o->*field : none;
        };
    };
    auto writesAllowed = [this](int id) { return [this, id] { Controls().Enable(id, WritesAllowed()); }; };
    auto offOn = [this] {
        return std::vector<ComboItem>{{GetTextById(kTextOff), 0}, {GetTextById(kTextOn), 1}};
    };
    m_samplingRow = {IDC_DCOFILE_SAMPLING,
                     &SamplingIntervalTable,
                     [] { return CodesOf(kDcoSamplingCodes); },
                     output(&stOutput::samplingIndex, -1),
                     [this](int code) {
                         CSlaveCommand* command = GetUnitCommand();
                         if (!command) return 0;
                         int current = 0;
                         command->GetOutputSampling(current);
                         if (current == code) return 1;
                         const int result = command->PutOutputSampling(code);
                         NotifyChange();
                         return result;
                     },
                     false};
    const ComboRow sync{IDC_DCOFILE_SYNC,
                        nullptr,
                        {},
                        output(&stOutput::synchronize, 0),
                        Put(&CSlaveCommand::PutOutputSync),
                        false,
                        offOn};
    const ComboRow repeat{IDC_DCOFILE_REPEAT,
                          nullptr,
                          {},
                          output(&stOutput::repeat, 0),
                          Put(&CSlaveCommand::PutOutputRepeat),
                          false,
                          offOn};
    const ComboRow alarm{IDC_DCOFILE_ALARM,
                         nullptr,
                         {},
                         output(&stOutput::stopAlarmChannel, 0),
                         Put(&CSlaveCommand::PutOutputStopAction),
                         false,
                         [this] {
                             std::vector<ComboItem> items;
                             if (!Output()) return items;
                             items.push_back({L"Off", -1});
                             for (int n = 0; n < kDcoStopAlarmChannels; ++n)
                                 items.push_back({std::to_wstring(n + 1), n});
                             return items;
                         }};
    const ComboRow stopLevel{IDC_DCOFILE_STOP_LEVEL,
                             &OutputHoldTable,
                             [] { return CodesOf(kDcoStopLevels); },
                             output(&stOutput::stopLevel, 0),
                             Put(&CSlaveCommand::PutOutputStopLevel),
                             false};

    m_rows.Clear();
    m_rows.Add({{IDC_DCOFILE_PC, IDC_DCOFILE_LOGGER},
                [this] { ShowSource(); },
                [this] { DisplaySource(); },
                [this] { return ReadSource(); }});
    m_rows.Add({{IDC_DCOFILE_BROWSE},
                [this] { Controls().Enable(IDC_DCOFILE_BROWSE, WritesAllowed()); },
                [this] { DisplayPath(); },
                [this] { return ReadPath(); }});
    m_rows.Add({{IDC_DCOFILE_SAMPLING},
                [this] { ShowSampling(); },
                [this] { DisplaySampling(); },
                [this] { return ApplyComboRow(m_items, m_samplingRow); }});
    m_rows.Add({{IDC_DCOFILE_POINTS},
                [this] { ShowPoints(); },
                [this] { DisplayPoints(); },
                [this] { return ReadPoints(); }});
    m_rows.Add({{}, {}, [this] { DisplayMaxChannels(); }, {}});
    for (const ComboRow* row : {&sync, &repeat, &alarm, &stopLevel})
        m_rows.Add(*this, m_items, *row).show = writesAllowed(row->id);
    m_rows.ShowAll();
    m_rows.DisplayAll();
    return 1;
}

void CDlgDcoFileMenu::OnCommand(int id) {
    if (id == kPageIdOk)
        OnOK();
    else
        m_rows.Command(id);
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
