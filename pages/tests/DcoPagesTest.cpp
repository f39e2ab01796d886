// The analog-output pages against the simulated logger: a Kelmar with an analog-output unit after
// its two input modules. The module window's tab shows the unit's page; its rows write range and
// filter, open the channel page, and the Setting button opens the file page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "pages/DcoPages.h"
#include "pages/ModuleWindow.h"
#include "pages/OutputSignals.h"
#include "pages/OutputSources.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/DcoPageIds.h"
#include "pages/tests/PageRig.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

struct DcoFixture {
    explicit DcoFixture(const char* types = "\"V,V,O\"")
        : rig(SimModel::Kelmar, 4, [&](CSimLogger& logger) {
              logger.SetValue(":INFO:AMP", "3");
              logger.SetValue(":INFO:TYP", types);
          }) {}
    int DcoUnit(int which = 0) {
        CSettingParam* s = rig.Settings();
        for (int u = 0; s && u < s->UnitCount(); ++u)
            if (GetUnitSetting(*s->GetRecord(), u).type == 5 && which-- == 0) return u;
        return -1;
    }
    // The module window of the output unit, its tab page made over memory controls.
    CDlgDcoAmpMenu* OpenModuleWindow(int unit) {
        AddTemplateControls(controls, ModuleWindowTemplate());
        controls.AddControl(0, ControlKind::Static);
        window = std::make_unique<CDlgTabAmpMenu>(&rig.host, unit, &controls, &rig.rig.hub, 0);
        window->SetRunner(&rig.runner);
        window->SetWindow(&posts);
        if (window->OnInitDialog() != 1) return nullptr;
        return dynamic_cast<CDlgDcoAmpMenu*>(window->ChildPage());
    }
    CMemoryDialogControls& ChildControls(CDlgCommonMenu& page) { return *rig.runner.children.at(&page); }
    std::vector<std::string> Commands() {
        std::vector<std::string> out;
        for (const std::string& l : rig.Lines())
            if (l.rfind(":OUTP", 0) == 0 || l.rfind(":EX:", 0) == 0 || l.find("FREERUN") != std::string::npos)
                out.push_back(l);
        return out;
    }
    PageRig rig;
    CMemoryDialogControls controls;
    CQueuedPageWindow posts;
    std::unique_ptr<CDlgTabAmpMenu> window;
};

TEST(DcoAmpPage, TheModuleWindowShowsEightRowsOfTheOutputUnit) {
    DcoFixture f;
    const int unit = f.DcoUnit();
    ASSERT_GE(unit, 0);
    CDlgDcoAmpMenu* page = f.OpenModuleWindow(unit);
    ASSERT_NE(page, nullptr);
    CMemoryDialogControls& c = f.ChildControls(*page);
    EXPECT_EQ(page->m_pRows->m_nRowCount, 8);
    EXPECT_EQ(c.GetText(1061), std::to_wstring(unit + 1) + L"-1");
    EXPECT_EQ(c.GetText(1072), std::to_wstring(unit + 1) + L"-8");
    // Range and filter lists of a Kelmar output channel; the All boxes start at "All".
    EXPECT_EQ(c.GetComboCount(IDC_DCO_RANGE_0), 4);
    EXPECT_EQ(c.GetComboCount(IDC_DCO_FILTER_0), 7);
    EXPECT_EQ(c.GetComboCount(IDC_DCO_RANGE_ALL), 5);
    EXPECT_EQ(c.GetComboSelection(IDC_DCO_RANGE_ALL), 0);
    EXPECT_EQ(c.GetText(IDC_DCO_KIND_ALL), L"All");
    // A channel that is off: its unit edit reads "V" but is disabled, its file channel empty and off.
    EXPECT_EQ(c.GetText(IDC_DCO_UNIT_0), L"V");
    EXPECT_FALSE(c.IsEnabled(IDC_DCO_UNIT_0));
    EXPECT_TRUE(c.GetText(2033).empty());
    EXPECT_FALSE(c.IsEnabled(2033));
    EXPECT_TRUE(c.IsEnabled(IDC_DCO_RANGE_0));
}

TEST(DcoAmpPage, RangeOfOneRowAndOfAllRowsReachTheLoggerAndStopTheOutput) {
    DcoFixture f;
    const int unit = f.DcoUnit();
    CDlgDcoAmpMenu* page = f.OpenModuleWindow(unit);
    ASSERT_NE(page, nullptr);
    CMemoryDialogControls& c = f.ChildControls(*page);
    f.rig.Settings()->GetRecord()->output.loadResult = 1;
    f.Commands();

    // Channel 2: one range command for that channel, its read-back, no pause.
    c.SetComboSelection(IDC_DCO_RANGE_0 + 1, 2);  // 5V
    page->OnCommand(IDC_DCO_RANGE_0 + 1);
    std::vector<std::string> sent = f.Commands();
    // ... and the module window stops the output that no longer matches its settings.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], ":OUTP:CH2:RANG 5V");
    EXPECT_EQ(sent[1], ":OUTP:CH2:DATAT?");
    EXPECT_EQ(sent[2], ":OUTP:OPE OFF");
    EXPECT_EQ(f.rig.logger->Logger()->Value(":OUTP:CH2:RANG"), "5V");
    EXPECT_EQ(f.rig.Settings()->GetOutputBlock(1)->range, 13);
    // The module window was told: the output's loaded flag is cleared.
    EXPECT_EQ(f.rig.Settings()->GetRecord()->output.loadResult, 0);

    // The All box: every channel in order between one pause and one resume; "All" sends nothing.
    c.SetComboSelection(IDC_DCO_RANGE_ALL, 0);
    page->OnCommand(IDC_DCO_RANGE_ALL);
    EXPECT_TRUE(f.Commands().empty());
    c.SetComboSelection(IDC_DCO_RANGE_ALL, 4);  // 10V
    page->OnCommand(IDC_DCO_RANGE_ALL);
    sent = f.Commands();
    int ranges = 0;
    for (const std::string& l : sent) ranges += l.find(":RANG 10V") != std::string::npos;
    EXPECT_EQ(ranges, 8);
    EXPECT_EQ(f.rig.logger->Logger()->Value(":OUTP:CH8:RANG"), "10V");
    EXPECT_EQ(c.GetComboSelection(IDC_DCO_RANGE_ALL), 4);

    // A filter choice: one command, no read-back.
    c.SetComboSelection(IDC_DCO_FILTER_0, 3);  // 50HZ
    page->OnCommand(IDC_DCO_FILTER_0);
    sent = f.Commands();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], ":OUTP:CH1:FILT 50HZ");
    EXPECT_EQ(sent[1], ":OUTP:OPE OFF");
}

TEST(DcoAmpPage, TheSecondOutputUnitAddressesItsChannelsFromTen) {
    DcoFixture f("\"V,O,O\"");
    const int unit = f.DcoUnit(1);
    ASSERT_GE(unit, 0);
    CDlgDcoAmpMenu* page = f.OpenModuleWindow(unit);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_pRows->ToFlatOutputChannel(3), 13);
    f.Commands();
    f.ChildControls(*page).SetComboSelection(IDC_DCO_RANGE_0 + 3, 0);
    page->OnCommand(IDC_DCO_RANGE_0 + 3);
    const std::vector<std::string> sent = f.Commands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], ":OUTP:CH14:RANG 1V");
}

TEST(DcoAmpPage, WhileTheLoggerRecordsEveryEditableControlIsOff) {
    DcoFixture f;
    CDlgDcoAmpMenu* page = f.OpenModuleWindow(f.DcoUnit());
    ASSERT_NE(page, nullptr);
    CMemoryDialogControls& c = f.ChildControls(*page);
    f.rig.window->SetSlaveRunMode(kRunRecording);
    page->m_pRows->RefreshChannel(0);
    page->m_pRows->RefreshChannel(-1);
    for (int id : {IDC_DCO_KIND_0, IDC_DCO_RANGE_0, IDC_DCO_FILTER_0, IDC_DCO_KIND_ALL, IDC_DCO_RANGE_ALL})
        EXPECT_FALSE(c.IsEnabled(id)) << id;
    f.rig.window->SetSlaveRunMode(kRunFreeRun);
    page->m_pRows->RefreshChannel(0);
    EXPECT_TRUE(c.IsEnabled(IDC_DCO_RANGE_0));
}

// ---------------------------------------------------------------- the channel page

TEST(DcoChPage, EachOutputKindShowsItsFieldsWithTheRangesLimits) {
    DcoFixture f;
    CDlgDcoAmpMenu* page = f.OpenModuleWindow(f.DcoUnit());
    ASSERT_NE(page, nullptr);
    struct Case {
        int kind;
        int range;
        std::vector<int> shown, hidden;
        std::wstring amplitudeRange, offsetRange;
    };
    const Case cases[] = {
        {3,
         11,
         {IDC_DCOCH_OFFSET, 2049, 1523},
         {IDC_DCOCH_AMPLITUDE, IDC_DCOCH_FREQUENCY, IDC_DCOCH_PHASE, IDC_DCOCH_DUTY, IDC_DCOCH_FILE_CHANNEL},
         L"",
         L"(-1.0000 to 1.0000)"},
        {2,
         11,
         {IDC_DCOCH_FILE_CHANNEL, 2038},
         {IDC_DCOCH_AMPLITUDE, IDC_DCOCH_OFFSET, IDC_DCOCH_FREQUENCY, 2049, 1523},
         L"",
         L""},
        {7,
         11,
         {IDC_DCOCH_AMPLITUDE, IDC_DCOCH_PHASE, IDC_DCOCH_DUTY},
         {IDC_DCOCH_FILE_CHANNEL},
         L"(0.0000 to 2.0000)",
         L"(-1.0000 to 1.0000)"},
        {4,
         13,
         {IDC_DCOCH_AMPLITUDE, IDC_DCOCH_PHASE},
         {IDC_DCOCH_DUTY},
         L"(0.000 to 10.000)",
         L"(-5.000 to 5.000)"},
    };
    for (const Case& k : cases) {
        stOutputCh record;
        record.waveform = k.kind;
        record.range = k.range;
        f.rig.runner.actions[IDD_DCO_CH_MENU] = [&](CDlgCommonMenu& p) {
            IDialogControls& c = p.Controls();
            for (int id : k.shown) EXPECT_TRUE(c.IsShown(id)) << k.kind << " " << id;
            for (int id : k.hidden) EXPECT_FALSE(c.IsShown(id)) << k.kind << " " << id;
            if (!k.amplitudeRange.empty()) {
                EXPECT_EQ(c.GetText(2071), k.amplitudeRange);
            }
            if (!k.offsetRange.empty()) {
                EXPECT_EQ(c.GetText(2072), k.offsetRange);
            }
            if (k.kind == 2) {
                EXPECT_EQ(c.GetComboCount(IDC_DCOCH_FILE_CHANNEL), 100);
            }
            if (k.kind == 7) {
                EXPECT_EQ(c.GetText(2047), L"s");
                EXPECT_EQ(c.GetText(IDC_DCOCH_PHASE), L"0.00000");
            }
            p.OnCommand(kPageIdCancel);
        };
        CDlgDcoChMenu ch(&f.rig.host, 0, f.DcoUnit(), 0, &record, nullptr, &f.rig.rig.hub);
        EXPECT_EQ(f.rig.runner.RunModal(ch), kPageIdCancel);
    }
}

TEST(DcoChPage, TypedValuesAreCheckedAndSetWritesAndReadsTheChannelBack) {
    DcoFixture f;
    CDlgDcoAmpMenu* page = f.OpenModuleWindow(f.DcoUnit());
    ASSERT_NE(page, nullptr);
    CMemoryDialogControls& rows = f.ChildControls(*page);
    f.Commands();
    int boxes = 0;
    f.rig.runner.actions[IDD_DCO_CH_MENU] = [&](CDlgCommonMenu& p) {
        auto& ch = static_cast<CDlgDcoChMenu&>(p);
        IDialogControls& c = p.Controls();
        ch.m_items.SelectCode(IDC_DCOCH_KIND, 4);  // sine
        ch.OnCommand(IDC_DCOCH_KIND);
        EXPECT_TRUE(c.IsShown(IDC_DCOCH_FREQUENCY));
        // "1a": a message and a red mark; 20000 Hz: red without a message; Set refused.
        const size_t before = f.rig.host.modalStates.size();
        c.SetText(IDC_DCOCH_FREQUENCY, L"1a");
        ch.OnCommand(IDC_DCOCH_FREQUENCY);
        EXPECT_TRUE(ch.HasErrorMark(IDC_DCOCH_FREQUENCY));
        boxes = static_cast<int>(f.rig.host.modalStates.size() - before);
        c.SetText(IDC_DCOCH_FREQUENCY, L"20000");
        ch.OnCommand(IDC_DCOCH_FREQUENCY);
        EXPECT_TRUE(ch.HasErrorMark(IDC_DCOCH_FREQUENCY));
        ch.OnCommand(kPageIdOk);
        EXPECT_EQ(ch.EndResult(), 0);
        EXPECT_TRUE(f.Commands().empty());
        // Valid values: Set writes, reads back and ends the page.
        c.SetText(IDC_DCOCH_FREQUENCY, L"50");
        c.SetText(IDC_DCOCH_AMPLITUDE, L"1.5");
        c.SetText(IDC_DCOCH_OFFSET, L"");  // an emptied edit reads 0
        c.SetText(IDC_DCOCH_PHASE, L"-90");
        ch.OnCommand(kPageIdOk);
        EXPECT_EQ(ch.EndResult(), kPageIdOk);
    };
    page->OnCommand(IDC_DCO_KIND_0 + 2);
    EXPECT_EQ(boxes, 2);  // one message box: its modal bracket 1 and 0
    const std::vector<std::string> sent = f.Commands();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_NE(
        std::find(sent.begin(), sent.end(), ":OUTP:CH3:DATAT SINW,0.000000,1.500000,50.000000,-90.000000"),
        sent.end())
        << sent[0];
    const stOutputCh* cached = f.rig.Settings()->GetOutputBlock(2);
    EXPECT_EQ(cached->waveform, 4);
    EXPECT_DOUBLE_EQ(cached->values[2], 50.0);
    // The row shows the new kind.
    EXPECT_EQ(rows.GetText(IDC_DCO_KIND_0 + 2), page->GetRowText(FindTableRowById(4, WaveformTable)));
}

// ---------------------------------------------------------------- the file page

TEST(DcoFilePage, RowsWriteAtOnceAndTheSourceSwitchSendsNothing) {
    DcoFixture f;
    const int unit = f.DcoUnit();
    CDlgDcoAmpMenu* page = f.OpenModuleWindow(unit);
    ASSERT_NE(page, nullptr);
    stOutput& o = f.rig.Settings()->GetRecord()->output;
    o.fileSource = 1;
    SetOutputFileSecondPath(o, L"C:\\data\\run.QZV");
    o.sourceChannelCount = 3;
    f.Commands();
    f.rig.runner.actions[IDD_DCO_FILE_MENU] = [&](CDlgCommonMenu& p) {
        auto& file = static_cast<CDlgDcoFileMenu&>(p);
        IDialogControls& c = p.Controls();
        EXPECT_EQ(c.GetText(IDC_DCOFILE_PATH), L"C:\\data\\run.QZV");
        EXPECT_EQ(c.GetComboCount(IDC_DCOFILE_ALARM), 11);
        // Logger file instead of the PC's: the path and the file's facts go, nothing is sent.
        c.SetChecked(IDC_DCOFILE_PC, false);
        c.SetChecked(IDC_DCOFILE_LOGGER, true);
        file.OnCommand(IDC_DCOFILE_LOGGER);
        EXPECT_TRUE(f.Commands().empty());
        EXPECT_EQ(o.fileSource, 2);
        EXPECT_TRUE(c.GetText(IDC_DCOFILE_PATH).empty());
        EXPECT_EQ(c.GetText(IDC_DCOFILE_MAX_CHANNELS), L"----");
        // Off takes no alarm channel; the stop level offers its two holds and writes the chosen.
        o.stopAlarmChannel = 4;
        c.SetComboSelection(IDC_DCOFILE_ALARM, 0);
        file.OnCommand(IDC_DCOFILE_ALARM);
        EXPECT_EQ(o.stopAlarmChannel, -1);
        ASSERT_EQ(c.GetComboCount(IDC_DCOFILE_STOP_LEVEL), 2);
        const int level = o.stopLevel == 1 ? 2 : 1;
        c.SetComboSelection(IDC_DCOFILE_STOP_LEVEL, level - 1);
        file.OnCommand(IDC_DCOFILE_STOP_LEVEL);
        EXPECT_EQ(o.stopLevel, level);
        // Alarm channel 3 stops the output: written as channel index 2.
        c.SetComboSelection(IDC_DCOFILE_ALARM, 3);
        file.OnCommand(IDC_DCOFILE_ALARM);
        EXPECT_EQ(o.stopAlarmChannel, 2);
        // Points: 0 and 128000001 refused red, 5000 written and read back.
        for (const wchar_t* refused : {L"0", L"128000001"}) {
            c.SetText(IDC_DCOFILE_POINTS, refused);
            file.OnCommand(IDC_DCOFILE_POINTS);
            EXPECT_TRUE(file.HasErrorMark(IDC_DCOFILE_POINTS)) << refused;
        }
        c.SetText(IDC_DCOFILE_POINTS, L"5000");
        file.OnCommand(IDC_DCOFILE_POINTS);
        EXPECT_FALSE(file.HasErrorMark(IDC_DCOFILE_POINTS));
        EXPECT_EQ(o.dataPoints, 5000);
        p.OnCommand(kPageIdOk);
    };
    f.window->OnCommand(IDC_TABAMP_SETTING);
    EXPECT_EQ(f.rig.runner.runs.back(), IDD_DCO_FILE_MENU);
    EXPECT_EQ(f.rig.logger->Logger()->Value(":OUTP:POINT"), "5000");
    EXPECT_EQ(f.rig.logger->Logger()->Value(":OUTP:STOPA"), "CH3");
}

TEST(DcoFilePage, ALoggerFileIsSentWithItsDriveKindAndTheChannelsAreAssigned) {
    // The logger's internal RAM is source kind 2 (no path goes with it), another drive kind 3.
    struct Case {
        const wchar_t* path;
        std::string source;
    };
    const Case cases[] = {{L"\\RAM\\InternalRAM\\A.QZV", ":OUTP:SOUR MEM"},
                          {L"\\SD1\\B.QZV", ":OUTP:SOUR DISK,\"\\SD1\\B.QZV\""}};
    for (const Case& k : cases) {
        DcoFixture f;
        const int unit = f.DcoUnit();
        ASSERT_NE(f.OpenModuleWindow(unit), nullptr);
        stOutput& o = f.rig.Settings()->GetRecord()->output;
        o.fileSource = 2;
        // The chosen file's analog columns (its header is not read here: the logger has no such file).
        o.channelList.clear();
        f.Commands();
        CDlgDcoFileMenu file(&f.rig.host, unit, nullptr, &f.rig.rig.hub);
        file.m_chooseLoggerFile = [&](std::wstring& path) {
            path = k.path;
            return 1;
        };
        int asked = 0;
        file.m_askAssign = [&](const std::wstring&) { return ++asked, kPageIdOk; };
        f.rig.runner.actions[IDD_DCO_FILE_MENU] = [&](CDlgCommonMenu& p) { p.OnCommand(IDC_DCOFILE_BROWSE); };
        f.rig.runner.RunModal(file);
        const std::vector<std::string> sent = f.Commands();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0], k.source);
        EXPECT_EQ(asked, 1);
        // No analog columns: all eight channels written off.
        int off = 0;
        for (const std::string& l : sent) off += l.find(":DATAT OFF") != std::string::npos;
        EXPECT_EQ(off, 8);
    }
}

TEST(DcoFilePage, TheFilesAnalogColumnsFeedTheFirstChannels) {
    DcoFixture f;
    const int unit = f.DcoUnit();
    ASSERT_NE(f.OpenModuleWindow(unit), nullptr);
    stOutput& o = f.rig.Settings()->GetRecord()->output;
    o.fileSource = 2;
    SetOutputFileFirstPath(o, L"\\SD1\\C.QZV");
    CDlgDcoFileMenu file(&f.rig.host, unit, nullptr, &f.rig.rig.hub);
    f.rig.runner.actions[IDD_DCO_FILE_MENU] = [&](CDlgCommonMenu&) {
        o.channelList.clear();
        for (int n = 0; n < 3; ++n) {
            stDataColumn d;
            d.kind = kDataAnalog;
            d.number = n;
            d.unit = 0;
            d.channel = n;
            o.channelList.push_back(d);
        }
        file.m_askAssign = [](const std::wstring&) { return kPageIdOk; };
        f.Commands();
        file.AssignFileChannels();
    };
    f.rig.runner.RunModal(file);
    const std::vector<std::string> sent = f.Commands();
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[0], ":OUTP:CH1:DATAT FILED,CH1-1");
    EXPECT_EQ(sent[2], ":OUTP:CH3:DATAT FILED,CH1-3");
    EXPECT_EQ(sent[3], ":OUTP:CH4:DATAT OFF");
    EXPECT_EQ(f.rig.Settings()->GetOutputBlock(2)->waveform, 2);
}

// ---------------------------------------------------------------- from the pages to the logger

// The program's output sources in the command layers' host for one test.
struct ProgramSourcesInstalled {
    ProgramSourcesInstalled() : previous(GetSlaveCommandHost()) {
        SlaveCommandHost host = previous;
        host.outputSources = &sources;
        SetSlaveCommandHost(host);
    }
    ~ProgramSourcesInstalled() { SetSlaveCommandHost(previous); }
    CProgramOutputSources sources;
    SlaveCommandHost previous;
};

TEST(DcoPages, ASineSetOnTheChannelPageIsGeneratedAndLoadedIntoTheLogger) {
    ProgramSourcesInstalled installed;
    DcoFixture f;
    const int unit = f.DcoUnit();
    ASSERT_NE(f.OpenModuleWindow(unit), nullptr);
    CDlgDcoAmpMenu* page = dynamic_cast<CDlgDcoAmpMenu*>(f.window->ChildPage());
    stOutput& o = f.rig.Settings()->GetRecord()->output;
    o.fileSource = 1;
    // The first channel plays a 50 Hz sine of 1 V peak to peak.
    f.rig.runner.actions[IDD_DCO_CH_MENU] = [&](CDlgCommonMenu& p) {
        auto& ch = static_cast<CDlgDcoChMenu&>(p);
        ch.m_items.SelectCode(IDC_DCOCH_KIND, 4);
        ch.OnCommand(IDC_DCOCH_KIND);
        p.Controls().SetText(IDC_DCOCH_AMPLITUDE, L"1");
        p.Controls().SetText(IDC_DCOCH_FREQUENCY, L"50");
        ch.OnCommand(kPageIdOk);
    };
    page->OnCommand(IDC_DCO_KIND_0);
    ASSERT_EQ(f.rig.Settings()->GetOutputBlock(0)->waveform, 4);
    // The file page: 1 ms output sampling, 40 points.
    f.rig.runner.actions[IDD_DCO_FILE_MENU] = [&](CDlgCommonMenu& p) {
        auto& file = static_cast<CDlgDcoFileMenu&>(p);
        file.m_items.SelectCode(IDC_DCOFILE_SAMPLING, 12);
        file.OnCommand(IDC_DCOFILE_SAMPLING);
        p.Controls().SetText(IDC_DCOFILE_POINTS, L"40");
        file.OnCommand(IDC_DCOFILE_POINTS);
        p.OnCommand(kPageIdOk);
    };
    f.window->OnCommand(IDC_TABAMP_SETTING);
    ASSERT_EQ(o.samplingIndex, 12);
    ASSERT_EQ(o.dataPoints, 40);

    f.window->OnCommand(IDC_TABAMP_LOAD);
    ASSERT_TRUE(f.posts.PumpUntil(*f.window, [&] { return !f.window->m_lastLoadMessage.empty(); }));
    ASSERT_TRUE(WaitFor([&] { return !f.rig.Command()->IsOutputLoadRunning(); }));
    EXPECT_EQ(o.loadResult, 1);
    // 40 samples of one channel, high byte first: zero, the peak a quarter period (5 samples) in,
    // the trough at 15.
    const std::string data = f.rig.logger->Logger()->OutputData();
    ASSERT_EQ(data.size(), 80u);
    auto sample = [&](int n) {
        return static_cast<int16_t>((static_cast<uint8_t>(data[2 * n]) << 8) |
                                    static_cast<uint8_t>(data[2 * n + 1]));
    };
    const int peak = OutputRangeDigitsPerVolt(f.rig.Settings()->GetOutputBlock(0)->range) / 2;
    ASSERT_GT(peak, 0);
    EXPECT_EQ(sample(0), 0);
    EXPECT_NEAR(sample(5), peak, 1);
    EXPECT_NEAR(sample(15), -peak, 1);
    EXPECT_NEAR(sample(25), peak, 1);
    // A generator lives only while the data is built.
    EXPECT_EQ(f.rig.Settings()->GetOutputBlock(0)->generator, nullptr);
}

TEST(DcoPages, TheProgramSourcesGiveAGeneratorPerWaveAndRefuseAMissingFile) {
    CProgramOutputSources sources;
    stOutputCh record;
    for (int kind = 1; kind <= 7; ++kind) {
        record.waveform = kind;
        EXPECT_EQ(sources.MakeGenerator(record, 12) != nullptr, kind >= 3) << kind;
    }
    EXPECT_EQ(sources.OpenDataFile(L"no such folder/none.QZV"), nullptr);
}

}  // namespace
}  // namespace kx::test
