// The data page against the simulated logger over its model variants: the factory's class, the
// model's rows, a sampling change with the view's time axes, the data points and their units, the
// destination, ring and PC rows, and the checks of typed paths before any command.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <typeinfo>

#include "core/hub/DataEx.h"
#include "core/hub/LanguageEx.h"
#include "pages/DataPage.h"
#include "pages/DataPageMakers.h"
#include "pages/ExternalPage.h"
#include "pages/MainMenu.h"
#include "pages/ids/DataPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

bool PickRow(CDlgCommonMenu& page, int comboId, const std::wstring& text) {
    IDialogControls& c = page.Controls();
    for (int i = 0; i < c.GetComboCount(comboId); ++i)
        if (c.GetComboItemText(comboId, i) == text) return c.SetComboSelection(comboId, i);
    return false;
}

std::vector<std::wstring> Items(CDlgCommonMenu& page, int comboId) {
    std::vector<std::wstring> items;
    for (int i = 0; i < page.Controls().GetComboCount(comboId); ++i)
        items.push_back(page.Controls().GetComboItemText(comboId, i));
    return items;
}

// The text a page shows for a vocabulary code.
std::wstring Text(CDlgCommonMenu& page, const VocabularyTable& table, int code) {
    for (const VocabularyRow& row : table)
        if (row.code == code) return page.GetRowText(row);
    return std::wstring();
}

bool Sent(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// A data page of the rig's logger over memory controls, initialised.
struct DataPageUnderTest {
    explicit DataPageUnderTest(PageRig& rig) {
        page = CreateDataMenu(&rig.host);
        if (!page) return;
        AddTemplateControls(controls, *page->Template());
        controls.AddControl(0, ControlKind::Static);
        page->SetControls(&controls);
        initialised = page->OnInitDialog();
    }
    ~DataPageUnderTest() {
        if (page) page->OnDestroy();
    }
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgDataMenu> page;
    int initialised = 0;
};

struct DataModelCase {
    const char* name;
    SimModel sim;
    int modelId;
    const char* identity;  // empty: the simulated model's own
    const char* version;
    const std::type_info& page;
    int firstSampling;
    int destinations;
    int recordRows;
    bool extLabel;
};

const DataModelCase kDataModels[] = {
    {"Kelmar", SimModel::Kelmar, 4, "", "\"1.60\"", typeid(CDlgDataMenu), 1, 4, 2, false},
    {"KelmarPlus", SimModel::Kelmar, 4, "", "\"1.71\"", typeid(CDlgDataMenuKelmarPlus), 1, 4, 3, false},
    {"Arvex", SimModel::Arvex, 1, "", "\"1.20\"", typeid(CDlgDataMenuArvex), 15, 2, 2, true},
    {"Bortz",
     SimModel::Kelmar,
     5,
     "KX,Bortz,B0000001,1.30",
     "\"1.30\"",
     typeid(CDlgDataMenuArvex),
     15,
     2,
     2,
     true},
    {"Hovra",
     SimModel::Kelmar,
     3,
     "KX,Hovra,H0000001,1.10",
     "\"1.10\"",
     typeid(CDlgDataMenuHovra),
     4,
     4,
     0,
     false},
    {"Istel",
     SimModel::Kelmar,
     7,
     "KX,Istel,I0000001,1.10",
     "\"1.10\"",
     typeid(CDlgDataMenuIstel),
     1,
     5,
     16,
     false},
    {"Cimra", SimModel::Cimra, 10, "", "\"1.10\"", typeid(CDlgDataMenuCimra), 15, 2, 2, true},
    {"Fenzu", SimModel::Fenzu, 11, "", "\"1.05\"", typeid(CDlgDataMenuCimra), 14, 2, 2, true},
};

// The case's logger sampling at 100 ms, recording on, to the capture given.
PageRig ModelRig(const DataModelCase& c, const char* capture) {
    return PageRig(c.sim, c.modelId, [&c, capture](CSimLogger& logger) {
        if (*c.identity) logger.SetIdentity(c.identity);
        logger.SetValue(":INFO:VER:MAIN", c.version);
        logger.SetValue(":DATA:SAMP", "100MS");
        logger.SetValue(":DATA:REC", "ON");
        logger.SetValue(":DATA:CAPT", capture);
    });
}

class DataPageModels : public ::testing::TestWithParam<DataModelCase> {};

// Every variant: the factory's class, the model's sampling and destination rows, the recording
// switch (none for the models without one; KelmarPlus adds dual sampling, Istel's row is the
// pulse-data interval at the sampling's multiples), the external-clock label of the DATA_EXT line, and the
// transfer-after row only where the model has it.
TEST_P(DataPageModels, TheFactoryAndTheModelsRows) {
    const DataModelCase& c = GetParam();
    PageRig rig = ModelRig(c, "DISK,\"\\MEM\\\"");
    ASSERT_NE(rig.window, nullptr);
    DataPageUnderTest t(rig);
    ASSERT_NE(t.page, nullptr);
    const CDlgDataMenu& made = *t.page;
    EXPECT_EQ(typeid(made), c.page);
    ASSERT_EQ(t.initialised, 1);
    const std::vector<std::wstring> sampling = Items(*t.page, IDC_DATA_SAMPLING);
    ASSERT_FALSE(sampling.empty());
    EXPECT_EQ(sampling.front(), Text(*t.page, SamplingIntervalTable, c.firstSampling));
    EXPECT_EQ(t.controls.GetComboItemText(IDC_DATA_SAMPLING, t.controls.GetComboSelection(IDC_DATA_SAMPLING)),
              Text(*t.page, SamplingIntervalTable, 18));
    EXPECT_EQ(t.controls.GetComboCount(IDC_DATA_DEST), c.destinations);
    EXPECT_EQ(t.controls.GetComboCount(IDC_DATA_RECORD), c.recordRows);
    if (c.recordRows == 0) {
        EXPECT_FALSE(t.controls.IsEnabled(IDC_DATA_RECORD));
    }
    EXPECT_EQ(t.controls.IsShown(IDC_DATA_SAMPLING_EXT), false);  // external sampling is off
    const bool transfer = c.modelId == 10 || c.modelId == 11;
    EXPECT_EQ(t.controls.IsShown(IDC_DATA_TRANSFER), transfer);
    EXPECT_EQ(t.controls.IsShown(IDC_DATA_TRANSFER_LABEL), transfer);
    EXPECT_EQ(t.controls.GetComboCount(IDC_DATA_PC_ENABLE), 2);
    EXPECT_EQ(t.controls.GetComboCount(IDC_DATA_PC_FORMAT), 2);
}

// What the page's rows write, of the record and of the logger.
std::vector<std::wstring> RowValues(PageRig& rig) {
    const stDeviceSetting* r = rig.Settings()->GetRecord();
    std::vector<std::wstring> values;
    for (int v : {r->samplingIndex,
                  r->dataRec,
                  r->captureDrive,
                  r->dataFormat,
                  r->fileNameType,
                  r->ringMode,
                  r->relayKind,
                  r->pcAutoRecord,
                  r->pcAutoWord,
                  r->pcAutoName,
                  r->pcAutoCopy})
        values.push_back(std::to_wstring(v));
    values.push_back(r->dataPath);
    values.push_back(r->pcSaveFolder);
    for (const char* key : {":DATA:SAMP", ":DATA:REC", ":DATA:CAPT", ":DATA:FORM", ":DATA:RINGRELAY"}) {
        const std::string v = rig.logger->Logger()->Value(key);
        values.emplace_back(v.begin(), v.end());
    }
    return values;
}

// Every combo row taken back as it was filled (from settings its lists offer: the Bortz line
// records to its cards): the commands go out, and the settings and the logger keep their values.
TEST_P(DataPageModels, EachComboRowAppliesWhatItWasFilledWith) {
    const DataModelCase& c = GetParam();
    PageRig rig = ModelRig(c, c.modelId == kModelBortz ? "DISK,\"\\SD1\\\"" : "DISK,\"\\MEM\\\"");
    ASSERT_NE(rig.window, nullptr);
    DataPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    const int rows[] = {IDC_DATA_SAMPLING,
                        IDC_DATA_RECORD,
                        IDC_DATA_DEST,
                        IDC_DATA_FORMAT,
                        IDC_DATA_NAME,
                        IDC_DATA_RING_MODE,
                        IDC_DATA_PC_ENABLE,
                        IDC_DATA_PC_FORMAT,
                        IDC_DATA_PC_NAME,
                        IDC_DATA_TRANSFER};
    const std::vector<std::wstring> before = RowValues(rig);
    rig.Lines();
    int applied = 0;
    for (int id : rows)
        if (t.controls.IsShown(id) && t.controls.IsEnabled(id) && t.controls.GetComboSelection(id) >= 0) {
            t.page->OnCommand(id);
            ++applied;
        }
    EXPECT_GE(applied, 5);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:SAMP "));
    EXPECT_EQ(RowValues(rig), before);
}

INSTANTIATE_TEST_SUITE_P(Models, DataPageModels, ::testing::ValuesIn(kDataModels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataPage, ASamplingChangeIsSentAndTheViewReappliesBothTimeAxes) {
    PageRig rig(SimModel::Kelmar, 4, [](CSimLogger& l) { l.SetValue(":DATA:SAMP", "100MS"); });
    ASSERT_NE(rig.window, nullptr);
    DataPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    rig.Lines();
    rig.host.timeAxes.clear();
    ASSERT_TRUE(PickRow(*t.page, IDC_DATA_SAMPLING, Text(*t.page, SamplingIntervalTable, 15)));
    t.page->OnCommand(IDC_DATA_SAMPLING);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:SAMP 10MS"));
    EXPECT_EQ(rig.logger->Logger()->Value(":DATA:SAMP"), "10MS");
    const stDeviceSetting* r = rig.Settings()->GetRecord();
    EXPECT_EQ(r->samplingIndex, 15);
    ASSERT_EQ(rig.host.timeAxes.size(), 2u);
    EXPECT_EQ(rig.host.timeAxes[0], (std::array<int, 3>{-1, 0, r->timeDivA}));
    EXPECT_EQ(rig.host.timeAxes[1], (std::array<int, 3>{-1, 1, r->timeDivB}));
    // The combo shows the logger's interval after the refresh.
    EXPECT_EQ(t.controls.GetComboItemText(IDC_DATA_SAMPLING, t.controls.GetComboSelection(IDC_DATA_SAMPLING)),
              Text(*t.page, SamplingIntervalTable, 15));
    // A queued DATA_SAMP that has run refreshes the axes again; another command only frees its block.
    rig.host.timeAxes.clear();
    t.page->OnUnitCommandDone(92, std::make_unique<stFunctionParam>());
    EXPECT_TRUE(rig.host.timeAxes.empty());
    t.page->OnUnitCommandDone(91, nullptr);
    EXPECT_EQ(rig.host.timeAxes.size(), 2u);
}

TEST(DataPage, TheArvexLineSwitchesExternalSamplingThroughItsOwnCommand) {
    PageRig rig(SimModel::Arvex, 1, [](CSimLogger& l) {
        l.SetValue(":DATA:SAMP", "100MS");
        l.SetValue(":DATA:REC", "ON");
        l.SetValue(":DATA:CAPT", "DISK,\"\\MEM\\\"");
    });
    ASSERT_NE(rig.window, nullptr);
    DataPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    int externalPages = 0;
    t.page->m_runExternalPage = [&](CDlgDataMenu&) { return ++externalPages; };
    rig.Lines();
    ASSERT_TRUE(PickRow(*t.page, IDC_DATA_SAMPLING, Text(*t.page, SamplingIntervalTable, 36)));
    t.page->OnCommand(IDC_DATA_SAMPLING);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:EXT ON"));
    EXPECT_EQ(externalPages, 1);
    // External sampling: the clock label shows, the unit combo offers points only.
    EXPECT_TRUE(t.controls.IsShown(IDC_DATA_SAMPLING_EXT));
    EXPECT_EQ(t.controls.GetComboCount(IDC_DATA_POINT_UNIT), 1);
    EXPECT_EQ(DataPointUnit(), 0);
    ASSERT_TRUE(PickRow(*t.page, IDC_DATA_SAMPLING, Text(*t.page, SamplingIntervalTable, 23)));
    t.page->OnCommand(IDC_DATA_SAMPLING);
    const std::vector<std::string> lines = rig.Lines();
    const auto ext = std::find(lines.begin(), lines.end(), ":DATA:EXT OFF");
    const auto samp =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l == ":DATA:SAMP 1S"; });
    ASSERT_NE(ext, lines.end());
    ASSERT_NE(samp, lines.end());
    EXPECT_LT(ext - lines.begin(), samp - lines.begin());
}

// Conversions between points and times, and the range texts: a sampling without time (none, the
// MAX code) never divides, a step below one unit reads 1.
TEST(DataPage, PointsAndTimesConvertWithoutDividingByZero) {
    struct Case {
        const wchar_t* text;
        int unit;
        int index;
        int64_t points;
    } cases[] = {
        {L"50", 0, 15, 50},
        {L"100", 2, 15, 10},
        {L"2", 1, 23, 2},
        {L"7", 3, 1, 7},
        {L"5", 1, 0, -1},
        {L"5", 2, 37, -1},
        {L"", 0, 15, -1},
        {L"x", 2, 15, -1},
        {L"99999999999999999999", 3, 1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PointsFromText(c.text, c.unit, c.index), c.points) << c.text;
    EXPECT_EQ(FormatPoints(2, 1000, 15), L"10000");
    EXPECT_EQ(FormatPoints(1, 1000, 0), L"0");
    EXPECT_EQ(FormatPointRange(2, 10, 2000000, 15), L"(100 to 20000000 step=10)");
    EXPECT_EQ(FormatPointRange(1, 10, 2000000, 1), L"(1 to 2 step=1)");
    EXPECT_EQ(FormatPointRange(3, 10, 100, 0), L"(0 to 0 step=1)");
    EXPECT_EQ(FormatPointRange(0, 10, 100, 0), L"(10 to 100 step=1)");
    EXPECT_EQ(FormatPointRange(4, 10, 100, 15), L"");
}

TEST(DataPage, DataPointsOutsideTheLimitsTurnRedAndAreNotSent) {
    PageRig rig(SimModel::Kelmar, 4, [](CSimLogger& l) {
        l.SetValue(":INFO:VER:MAIN", "\"1.60\"");
        l.SetValue(":DATA:SAMP", "10MS");
        l.SetValue(":DATA:CAPT", "MEM");
        l.SetValue(":DATA:REC", "ON");
    });
    ASSERT_NE(rig.window, nullptr);
    SetDataPointUnit(0);
    DataPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    EXPECT_TRUE(t.controls.IsEnabled(IDC_DATA_POINTS));  // internal RAM
    EXPECT_FALSE(t.controls.IsEnabled(IDC_DATA_FORMAT));
    EXPECT_EQ(t.controls.GetText(IDC_DATA_POINT_RANGE), L"(10 to 2000000 step=1)");
    rig.Lines();
    t.controls.SetText(IDC_DATA_POINTS, L"5");
    t.page->OnCommand(IDC_DATA_POINTS);
    EXPECT_TRUE(t.page->IsMarkedInvalid(IDC_DATA_POINTS));
    EXPECT_FALSE(Sent(rig.Lines(), ":DATA:POINT"));
    t.controls.SetText(IDC_DATA_POINTS, L"50");
    t.page->OnCommand(IDC_DATA_POINTS);
    EXPECT_FALSE(t.page->IsMarkedInvalid(IDC_DATA_POINTS));
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:POINT 50"));
    // The unit "ms": the range and the edit in milliseconds at 10ms.
    t.controls.SetComboSelection(IDC_DATA_POINT_UNIT, 2);
    t.page->OnCommand(IDC_DATA_POINT_UNIT);
    EXPECT_EQ(t.controls.GetText(IDC_DATA_POINT_RANGE), L"(100 to 20000000 step=10)");
    EXPECT_EQ(t.controls.GetText(IDC_DATA_POINTS), L"500");
    SetDataPointUnit(0);
}

// Paths typed into the browsers: the logger's name rules and the PC folder checks.
TEST(DataPage, TypedPathsAreCheckedByTheRules) {
    struct Case {
        const wchar_t* path;
        int naming;
        bool safe;
    } cases[] = {
        {L"\\MEM\\", 1, true},
        {L"\\SD1\\TEST_1\\", 1, true},
        {L"\\SD1\\TEST\\DATA-1.QZV", 2, true},
        {L"\\SD1\\DATA.CSV", 3, true},
        {L"\\SD1\\DATA.CSV", 1, false},
        {L"\\SD1\\", 2, false},
        {L"\\SD1\\A;:DATA:REC OFF.QZV", 2, false},
        {L"\\SD1\\A\".QZV", 2, false},
        {L"\\SD1\\..\\", 1, false},
        {L"\\SD1\\DATA.TXT", 2, false},
        {L"\\RAM\\", 1, false},
        {L"SD1\\", 1, false},
        {L"\\XYZ\\", 1, false},
        {L"\\SD1\\A\r\n.QZV", 2, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSafeLoggerDataPath(c.path, c.naming), c.safe) << c.naming;

    UniqueTempFolder folder("kx-datapage");
    const std::wstring made = (folder.Path() / "new" / "deeper").wstring();
    EXPECT_TRUE(CheckPcDataPath(made, 1, true));
    EXPECT_TRUE(std::filesystem::is_directory(made));
    EXPECT_FALSE(CheckPcDataPath((folder.Path() / "absent").wstring(), 1, false));
    EXPECT_TRUE(CheckPcDataPath((folder.Path() / "DATA.QZV").wstring(), 2, false));
    EXPECT_FALSE(CheckPcDataPath(L"relative", 1, true));
    EXPECT_FALSE(CheckPcDataPath((folder.Path() / "a|b").wstring(), 1, true));
    EXPECT_FALSE(CheckPcDataPath((folder.Path() / "x" / ".." / "y").wstring(), 1, true));
    EXPECT_FALSE(CheckPcDataPath(L"", 1, true));
}

TEST(DataPage, AnUnsafeDestinationFromTheBrowserNeverReachesTheLogger) {
    PageRig rig(SimModel::Kelmar, 4, [](CSimLogger& l) {
        l.SetValue(":DATA:CAPT", "DISK,\"\\SD\\DATA.QZV\"");
        l.SetValue(":DATA:REC", "ON");
    });
    ASSERT_NE(rig.window, nullptr);
    DataPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    const std::wstring before = rig.Settings()->GetRecord()->dataPath;
    // The view's drive browser, for a folder and a QZV file name (the naming is not automatic).
    rig.host.loggerDestination = L"\\SD\\X;*RST.QZV";
    rig.Lines();
    t.page->OnCommand(IDC_DATA_PATH_BROWSE);
    ASSERT_EQ(rig.host.destinationRequests.size(), 1u);
    EXPECT_EQ(rig.host.destinationRequests[0], (std::array<int, 3>{-1, 2, 1}));
    EXPECT_FALSE(Sent(rig.Lines(), ":DATA:CAPT"));
    EXPECT_EQ(rig.Settings()->GetRecord()->dataPath, before);
    EXPECT_EQ(t.page->m_strDataPath, before);
    const std::wstring offered = L"\\SD\\RUN\\TEST.QZV";
    rig.host.loggerDestination = offered;
    t.page->OnCommand(IDC_DATA_PATH_BROWSE);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:CAPT"));
    EXPECT_EQ(rig.Settings()->GetRecord()->dataPath, offered);
    EXPECT_EQ(t.controls.GetText(IDC_DATA_PATH), offered);
}

TEST(DataPage, RecordingOffHidesTheDeviceRowsAndThePcRowsFollowTheirSwitch) {
    PageRig rig(SimModel::Kelmar, 4, [](CSimLogger& l) {
        l.SetValue(":INFO:VER:MAIN", "\"1.60\"");
        l.SetValue(":DATA:CAPT", "DISK,\"\\SD\\\"");
        l.SetValue(":DATA:REC", "OFF");
    });
    ASSERT_NE(rig.window, nullptr);
    DataPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    for (int id : {IDC_DATA_DEST,
                   IDC_DATA_FORMAT,
                   IDC_DATA_NAME,
                   IDC_DATA_PATH,
                   IDC_DATA_POINTS,
                   IDC_DATA_RING_GROUP,
                   IDC_DATA_RAM_GROUP,
                   IDC_DATA_REMAIN})
        EXPECT_FALSE(t.controls.IsShown(id)) << id;
    // PC enable OFF disables the PC format, naming and folder rows; ON enables them.
    UniqueTempFolder folder("kx-datapage-pc");
    ASSERT_TRUE(PickRow(*t.page, IDC_DATA_PC_ENABLE, Text(*t.page, OffOnTable, 1)));
    t.page->OnCommand(IDC_DATA_PC_ENABLE);
    EXPECT_EQ(rig.Settings()->GetRecord()->pcAutoRecord, 1);
    for (int id : {IDC_DATA_PC_FORMAT, IDC_DATA_PC_NAME, IDC_DATA_PC_PATH, IDC_DATA_PC_BROWSE})
        EXPECT_FALSE(t.controls.IsEnabled(id)) << id;
    ASSERT_TRUE(PickRow(*t.page, IDC_DATA_PC_ENABLE, Text(*t.page, OffOnTable, 2)));
    t.page->OnCommand(IDC_DATA_PC_ENABLE);
    for (int id : {IDC_DATA_PC_FORMAT, IDC_DATA_PC_NAME, IDC_DATA_PC_PATH, IDC_DATA_PC_BROWSE})
        EXPECT_TRUE(t.controls.IsEnabled(id)) << id;
    // A chosen PC file with USER naming; AUTO moves its name aside, USER brings it back as CSV.
    t.page->m_nPcNameType = 2;
    t.page->m_nPcFileFormat = 1;
    const std::wstring file = (folder.Path() / "sub").wstring() + L"\\RUN.QZV";
    t.page->m_choosePcFile = [&](std::wstring& path,
                                 const std::wstring& ext,
                                 const std::wstring& name,
                                 const std::wstring& filter) {
        EXPECT_EQ(ext, L"QZV");
        EXPECT_EQ(name, L"DEFAULT.QZV");
        EXPECT_EQ(filter, L"QZV File(*.QZV)|*.QZV");
        path = file;
        return 1;
    };
    t.page->OnCommand(IDC_DATA_PC_BROWSE);
    EXPECT_EQ(rig.Settings()->GetRecord()->pcSaveFolder, file);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "sub"));
    ASSERT_TRUE(PickRow(*t.page, IDC_DATA_PC_NAME, Text(*t.page, FileNameModeTable, 1)));
    t.page->OnCommand(IDC_DATA_PC_NAME);
    EXPECT_EQ(t.page->m_strPcFileName, L"RUN.QZV");
    EXPECT_EQ(t.page->m_strPcFolder.find(L"RUN"), std::wstring::npos);
    // A folder the program cannot use is refused: the stored folder stays.
    const std::wstring kept = rig.Settings()->GetRecord()->pcSaveFolder;
    t.page->m_choosePcFolder = [](std::wstring& path, const std::wstring&) {
        path = L"relative\\folder";
        return 1;
    };
    t.page->OnCommand(IDC_DATA_PC_BROWSE);
    EXPECT_EQ(rig.Settings()->GetRecord()->pcSaveFolder, kept);
}

TEST(DataPage, RingCountsOutsideTheLimitsAreMarkedAndTheRamDestinationEndsARelay) {
    PageRig rig(SimModel::Kelmar, 4, [](CSimLogger& l) {
        l.SetValue(":DATA:CAPT", "DISK,\"\\SD\\\"");
        l.SetValue(":DATA:REC", "ON");
        l.SetValue(":DATA:RINGRELAY", "RING,5000");
    });
    ASSERT_NE(rig.window, nullptr);
    DataPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    EXPECT_TRUE(t.controls.IsShown(IDC_DATA_RING_MODE));  // the logger answers the ring/relay query
    EXPECT_FALSE(t.controls.IsShown(IDC_DATA_RING_OFF));
    EXPECT_EQ(t.controls.GetText(IDC_DATA_RING_LIMITS), L"(1000 to 2000000)");
    rig.Lines();
    t.controls.SetText(IDC_DATA_RING_COUNT, L"999");
    t.page->OnCommand(IDC_DATA_RING_COUNT);
    EXPECT_TRUE(t.page->IsMarkedInvalid(IDC_DATA_RING_COUNT));
    EXPECT_FALSE(Sent(rig.Lines(), ":DATA:RINGRELAY"));
    t.controls.SetText(IDC_DATA_RING_COUNT, L"1000");
    t.page->OnCommand(IDC_DATA_RING_COUNT);
    EXPECT_FALSE(t.page->IsMarkedInvalid(IDC_DATA_RING_COUNT));
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:RINGRELAY RING,1000"));
    // \RAM on a logger in relay mode switches the ring/relay mode off.
    rig.logger->Logger()->SetValue(":DATA:RINGRELAY", "RELAYT");
    ASSERT_TRUE(PickRow(*t.page, IDC_DATA_DEST, Text(*t.page, DrivePathTable, 2)));
    t.page->OnCommand(IDC_DATA_DEST);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:RINGRELAY OFF"));
    EXPECT_TRUE(t.controls.IsEnabled(IDC_DATA_POINTS));
    EXPECT_FALSE(t.controls.IsEnabled(IDC_DATA_FORMAT));
}

// KelmarPlus relay rows: RELAYT shows the RELAY row with its time; a time outside 00:01:00 to
// 24:00:00 or not h:mm:ss is marked and unsent; another kind is sent without a value and the
// size row takes its place; sizes under 100 MB are refused; RING brings the count back.
TEST(DataPage, TheKelmarPlusRelayRowsSendTheirKindTimeAndSize) {
    PageRig rig(SimModel::KelmarPlus, 4, [](CSimLogger& l) {
        l.SetValue(":DATA:CAPT", "DISK,\"\\MEM\\\"");
        l.SetValue(":DATA:REC", "ON");
        l.SetValue(":DATA:RINGRELAY", "RELAYT,3600S");
    });
    ASSERT_NE(rig.window, nullptr);
    DataPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    ASSERT_NE(dynamic_cast<CDlgDataMenuKelmarPlus*>(t.page.get()), nullptr);
    CDlgDataMenu& page = *t.page;
    EXPECT_EQ(t.controls.GetComboSelection(IDC_DATA_RING_MODE), 2);
    EXPECT_TRUE(t.controls.IsShown(IDC_DATA_RELAY_KIND));
    EXPECT_EQ(
        t.controls.GetComboItemText(IDC_DATA_RELAY_KIND, t.controls.GetComboSelection(IDC_DATA_RELAY_KIND)),
        Text(page, AlarmOutputModeTable, 4));
    EXPECT_TRUE(t.controls.IsShown(IDC_DATA_RELAY_TIME));
    EXPECT_FALSE(t.controls.IsShown(IDC_DATA_RELAY_SIZE));
    EXPECT_FALSE(t.controls.IsShown(IDC_DATA_RING_COUNT));
    EXPECT_EQ(t.controls.GetText(IDC_DATA_RELAY_TIME), L"01:00:00");
    EXPECT_EQ(t.controls.GetText(IDC_DATA_RELAY_LIMITS), L"00:01:00 to 24:00:00");

    struct TimeEntry {
        const wchar_t* text;
        bool red;
    };
    for (const TimeEntry& e : {TimeEntry{L"00:00:59", true},
                               TimeEntry{L"24:00:01", true},
                               TimeEntry{L"1:75:00", true},
                               TimeEntry{L"2h", true},
                               TimeEntry{L"02:00:00", false}}) {
        rig.Lines();
        t.controls.SetText(IDC_DATA_RELAY_TIME, e.text);
        page.OnCommand(IDC_DATA_RELAY_TIME);
        EXPECT_EQ(page.IsMarkedInvalid(IDC_DATA_RELAY_TIME), e.red);
        EXPECT_EQ(Sent(rig.Lines(), ":DATA:RINGRELAY RELAYT,7200"), !e.red);
    }
    EXPECT_EQ(rig.Settings()->GetRecord()->relayTime, 7200);

    ASSERT_TRUE(PickRow(page, IDC_DATA_RELAY_KIND, Text(page, AlarmOutputModeTable, 5)));
    page.OnCommand(IDC_DATA_RELAY_KIND);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:RINGRELAY RELAYC"));
    EXPECT_TRUE(t.controls.IsShown(IDC_DATA_RELAY_SIZE));
    EXPECT_FALSE(t.controls.IsShown(IDC_DATA_RELAY_TIME));
    EXPECT_TRUE(t.controls.IsShown(IDC_DATA_RELAY_MB));
    EXPECT_EQ(t.controls.GetText(IDC_DATA_RELAY_LIMITS), L"100 - 512 MB");  // capped by the free space
    t.controls.SetText(IDC_DATA_RELAY_SIZE, L"50");
    page.OnCommand(IDC_DATA_RELAY_SIZE);
    EXPECT_TRUE(page.IsMarkedInvalid(IDC_DATA_RELAY_SIZE));
    EXPECT_FALSE(Sent(rig.Lines(), ":DATA:RINGRELAY"));
    t.controls.SetText(IDC_DATA_RELAY_SIZE, L"200");
    page.OnCommand(IDC_DATA_RELAY_SIZE);
    EXPECT_FALSE(page.IsMarkedInvalid(IDC_DATA_RELAY_SIZE));
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:RINGRELAY RELAYC,200MB"));
    EXPECT_EQ(rig.Settings()->GetRecord()->relayCapacity, 200);

    ASSERT_TRUE(PickRow(page, IDC_DATA_RING_MODE, Text(page, AlarmOutputModeTable, 2)));
    page.OnCommand(IDC_DATA_RING_MODE);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:RINGRELAY RING"));
    EXPECT_TRUE(t.controls.IsShown(IDC_DATA_RING_COUNT));
    EXPECT_TRUE(t.controls.IsEnabled(IDC_DATA_RING_COUNT));
    EXPECT_FALSE(t.controls.IsShown(IDC_DATA_RELAY_KIND));
    EXPECT_FALSE(t.controls.IsShown(IDC_DATA_RELAY_SIZE));
}

// Istel at 20 us on the internal RAM: the pulse-data intervals are the multiples of 20 us; four
// partitions give each a quarter of the points; the format, name and path rows are the memory
// partition (asked first), overwrite and clear.
TEST(DataPage, TheIstelRamRowsAreThePulseIntervalAndTheMemoryRows) {
    PageRig rig(
        SimModel::Kelmar,
        7,
        [](CSimLogger& l) {
            l.SetIdentity("KX,Istel,I0000001,1.10");
            l.SetValue(":INFO:VER:MAIN", "\"1.10\"");
            l.SetValue(":DATA:SAMP", "20US");
            l.SetValue(":DATA:CAPT", "MEM");
            l.SetValue(":DATA:PULSES", "1MS");
            l.SetValue(":DATA:MEM:PART", "4");
            l.SetValue(":DATA:POINT", "2000000");
        },
        false);  // a RAM capture this fast has no free run to wait for
    ASSERT_NE(rig.window, nullptr);
    SetDataPointUnit(0);
    DataPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    ASSERT_NE(dynamic_cast<CDlgDataMenuIstel*>(t.page.get()), nullptr);
    CDlgDataMenu& page = *t.page;
    const std::vector<std::wstring> pulses = Items(page, IDC_DATA_RECORD);
    ASSERT_GE(pulses.size(), 5u);
    const std::vector<std::wstring> first(pulses.begin(), pulses.begin() + 5);
    EXPECT_EQ(first,
              (std::vector<std::wstring>{Text(page, SamplingIntervalTable, 5),
                                         Text(page, SamplingIntervalTable, 7),
                                         Text(page, SamplingIntervalTable, 9),
                                         Text(page, SamplingIntervalTable, 11),
                                         Text(page, SamplingIntervalTable, 12)}));
    EXPECT_EQ(t.controls.GetComboItemText(IDC_DATA_RECORD, t.controls.GetComboSelection(IDC_DATA_RECORD)),
              Text(page, SamplingIntervalTable, 12));
    EXPECT_EQ(t.controls.GetText(IDC_DATA_POINT_RANGE), L"(10 to 1000000 step=1)");
    EXPECT_EQ(t.controls.GetText(IDC_DATA_POINTS), L"1000000");  // a quarter of the memory at most
    EXPECT_TRUE(t.controls.IsShown(IDC_DATA_BLOCKS));
    EXPECT_TRUE(t.controls.IsShown(IDC_DATA_PATH_EXEC));
    EXPECT_FALSE(t.controls.IsShown(IDC_DATA_PATH));
    EXPECT_EQ(Items(page, IDC_DATA_FORMAT).size(), 4u);

    rig.Lines();
    ASSERT_TRUE(PickRow(page, IDC_DATA_RECORD, Text(page, SamplingIntervalTable, 9)));
    page.OnCommand(IDC_DATA_RECORD);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:PULSES 200US"));
    ASSERT_TRUE(PickRow(page, IDC_DATA_FORMAT, Text(page, CountStepTable, 2)));
    page.OnCommand(IDC_DATA_FORMAT);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:MEM:PART 2"));
    EXPECT_EQ(t.controls.GetText(IDC_DATA_POINT_RANGE), L"(10 to 2000000 step=1)");
    ASSERT_TRUE(PickRow(page, IDC_DATA_NAME, Text(page, OffOnTable, 2)));
    page.OnCommand(IDC_DATA_NAME);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:MEM:OVERW ON"));
    page.OnCommand(IDC_DATA_PATH_EXEC);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:MEM:CLR"));
}

// Closing the page drains the logger's command queue first, so a command it queued reports while
// the page still exists; the result message reaches the page through its window's messages.
TEST(DataPage, ClosingThePageDrainsTheQueueAndQueuedResultsReachIt) {
    PageRig rig(SimModel::Kelmar, 4, [](CSimLogger& l) { l.SetValue(":DATA:SAMP", "100MS"); });
    ASSERT_NE(rig.window, nullptr);
    auto t = std::make_unique<DataPageUnderTest>(rig);
    ASSERT_EQ(t->initialised, 1);
    rig.host.timeAxes.clear();
    t->page->OnAppMessage(WM_APP_PAGE_COMMAND_DONE, 91, reinterpret_cast<intptr_t>(new stFunctionParam()));
    EXPECT_EQ(rig.host.timeAxes.size(), 2u);
    std::atomic<bool> ran{false};
    ASSERT_TRUE(rig.window->QueueJob([&] { ran = true; }));
    const auto start = std::chrono::steady_clock::now();
    t.reset();
    EXPECT_TRUE(ran.load());
    EXPECT_FALSE(rig.window->Queue().IsDrainAll());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(DataPage, TheMainMenuOpensTheDataPageOfTheSelectedLogger) {
    PageRig rig;
    ASSERT_NE(rig.window, nullptr);
    InstallDataPageMakers();
    EXPECT_TRUE(IsSettingScreenBuilt(2));
    EXPECT_FALSE(IsSettingScreenBuilt(12));
    bool ran = false;
    rig.runner.actions[IDD_DATA_MENU] = [&](CDlgCommonMenu& page) {
        ran = dynamic_cast<CDlgDataMenu*>(&page) != nullptr;
    };
    OpenSettingScreen(rig.host, 2, &rig.runner);
    EXPECT_TRUE(ran);
    SetPageMaker(CDlgDataMenu::kOwnCode, nullptr);
}

TEST(DataPage, TheExternalSamplingPageSwitchesAccAndShowsTheMaximum) {
    PageRig rig(SimModel::Arvex, 1, [](CSimLogger& l) {
        l.SetValue(":DATA:SAMP", "100MS");
        l.SetValue(":DATA:ACC", "OFF");
    });
    ASSERT_NE(rig.window, nullptr);
    stDeviceSetting* r = rig.Settings()->GetRecord();
    r->dataAcc = 1;
    r->dataAccCode = 7;  // 100us
    // Choosing "External" on the data page runs the page through the page runner.
    DataPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    std::wstring shownMax;
    bool accOn = false;
    rig.runner.actions[IDD_EXT_MENU] = [&](CDlgCommonMenu& page) {
        shownMax = page.Controls().GetText(IDC_EXT_MAX);
        EXPECT_FALSE(page.Controls().IsShown(IDC_EXT_ENABLE));
        accOn = PickRow(page, IDC_EXT_ACC, Text(page, OffOnTable, 2));
        page.OnCommand(IDC_EXT_ACC);
    };
    rig.Lines();
    ASSERT_TRUE(PickRow(*t.page, IDC_DATA_SAMPLING, Text(*t.page, SamplingIntervalTable, 36)));
    t.page->OnCommand(IDC_DATA_SAMPLING);
    EXPECT_EQ(rig.runner.runs, (std::vector<int>{IDD_EXT_MENU}));
    EXPECT_EQ(shownMax, t.page->GetTextById(647));
    EXPECT_TRUE(accOn);
    const std::vector<std::string> lines = rig.Lines();
    EXPECT_TRUE(Sent(lines, ":DATA:EXT ON"));
    EXPECT_TRUE(Sent(lines, ":DATA:ACC ON"));
    EXPECT_TRUE(Sent(lines, ":DATA:ACC?"));
    EXPECT_EQ(r->dataAcc, 2);
}

// The Ermak line by its firmware generation: the first firmware keeps the ring row of the base
// page and AUTO/USER naming; the RT firmware (and Lumsar) the mode combo whose RELAY row starts
// relay by size with 1000 MB, RING sends the stored count; Lumsar reads its relay rows from the
// logger and has no memory-loop row.
struct ErmakLineCase {
    const char* name;
    int modelId;
    const char* identity;
    const char* version;
    const std::type_info& page;
    int namings;
    bool modeCombo;
};

const ErmakLineCase kErmakLine[] = {
    {"Ermak", 6, "KX,Ermak,E0000001,1.30", "\"1.30\"", typeid(CDlgDataMenuErmak), 2, false},
    {"ErmakRT", 6, "KX,Ermak,E0000002,1.60", "\"1.60\"", typeid(CDlgDataMenuErmakRT), 3, true},
    {"Lumsar", 9, "KX,Lumsar,L0000001,1.20", "\"1.20\"", typeid(CDlgDataMenuLumsar), 3, true},
};

class DataPageErmakLine : public ::testing::TestWithParam<ErmakLineCase> {};

TEST_P(DataPageErmakLine, TheRingAndRelayRowsFollowTheGeneration) {
    const ErmakLineCase& c = GetParam();
    PageRig rig(SimModel::Kelmar, c.modelId, [&](CSimLogger& l) {
        l.SetIdentity(c.identity);
        l.SetValue(":INFO:VER:MAIN", c.version);
        l.SetValue(":DATA:SAMP", "100MS");
        l.SetValue(":DATA:REC", "ON");
        l.SetValue(":DATA:CAPT", "DISK,\"\\SD1\\\"");
        l.SetValue(":DATA:RINGRELAY", "RELAY");
        l.SetValue(":DATA:RINGRELAY:RELAYM", "RELAYT,7200");
    });
    ASSERT_NE(rig.window, nullptr);
    DataPageUnderTest t(rig);
    ASSERT_NE(t.page, nullptr);
    const CDlgDataMenu& made = *t.page;
    ASSERT_EQ(typeid(made), c.page);
    ASSERT_EQ(t.initialised, 1);
    CDlgDataMenu& page = *t.page;
    EXPECT_EQ(t.controls.GetComboCount(IDC_DATA_NAME), c.namings);
    EXPECT_FALSE(t.controls.IsShown(IDC_DATA_LOOP));  // no memory-loop list on these models
    if (!c.modeCombo) {
        // The first firmware: no relay rows, the relay kind list stays empty.
        EXPECT_FALSE(t.controls.IsShown(IDC_DATA_RELAY_KIND));
        EXPECT_EQ(t.controls.GetComboCount(IDC_DATA_RELAY_KIND), 0);
        return;
    }
    // Relay by time: the RELAY row with the kind and its time.
    EXPECT_EQ(t.controls.GetComboSelection(IDC_DATA_RING_MODE), 2);
    EXPECT_TRUE(t.controls.IsShown(IDC_DATA_RELAY_KIND));
    EXPECT_EQ(t.controls.GetComboCount(IDC_DATA_RELAY_KIND), 2);
    EXPECT_EQ(t.controls.GetText(IDC_DATA_RELAY_TIME), L"02:00:00");
    EXPECT_EQ(t.controls.GetText(IDC_DATA_RELAY_LIMITS), L"01:00:00 to 24:00:00");
    // A time below the models' hour is marked and not sent; a valid one goes through the relay
    // memory command.
    rig.Lines();
    t.controls.SetText(IDC_DATA_RELAY_TIME, L"00:59:59");
    page.OnCommand(IDC_DATA_RELAY_TIME);
    EXPECT_TRUE(page.IsMarkedInvalid(IDC_DATA_RELAY_TIME));
    EXPECT_FALSE(Sent(rig.Lines(), ":DATA:RINGRELAY"));
    t.controls.SetText(IDC_DATA_RELAY_TIME, L"03:00:00");
    page.OnCommand(IDC_DATA_RELAY_TIME);
    EXPECT_FALSE(page.IsMarkedInvalid(IDC_DATA_RELAY_TIME));
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:RINGRELAY:RELAYM RELAYT,10800"));
    EXPECT_EQ(rig.Settings()->GetRecord()->relayTime, 10800);
    // RING sends the stored count; the RELAY row relay by size with 1000 MB.
    const int storedCount = rig.Settings()->GetRecord()->ringCount;
    ASSERT_TRUE(PickRow(page, IDC_DATA_RING_MODE, Text(page, AlarmOutputModeTable, 2)));
    page.OnCommand(IDC_DATA_RING_MODE);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:RINGRELAY RING," + std::to_string(storedCount)));
    EXPECT_TRUE(t.controls.IsEnabled(IDC_DATA_RING_COUNT));
    EXPECT_FALSE(t.controls.IsShown(IDC_DATA_RELAY_KIND));
    ASSERT_TRUE(PickRow(page, IDC_DATA_RING_MODE, Text(page, AlarmOutputModeTable, 3)));
    page.OnCommand(IDC_DATA_RING_MODE);
    const std::vector<std::string> relay = rig.Lines();
    EXPECT_TRUE(Sent(relay, ":DATA:RINGRELAY RELAY"));
    EXPECT_TRUE(Sent(relay, ":DATA:RINGRELAY:RELAYM RELAYC,1000"));
    EXPECT_TRUE(t.controls.IsShown(IDC_DATA_RELAY_SIZE));
    EXPECT_EQ(t.controls.GetText(IDC_DATA_RELAY_SIZE), L"1000");
}

INSTANTIATE_TEST_SUITE_P(Models, DataPageErmakLine, ::testing::ValuesIn(kErmakLine),
                         [](const auto& info) { return std::string(info.param.name); });

// The generation flag of an Ermak as the page takes it from the logger's main version text: the
// A02 mark first (whatever the version), then the version. An A02 unit gets the Ermak page, and
// its relay time goes through the relay memory command, never the ring/relay one.
TEST(DataPage, TheErmakGenerationTakesTheA02MarkBeforeTheVersion) {
    struct Case {
        const char* version;
        int flag;
        const std::type_info& page;
    };
    const Case cases[] = {
        {"1.70A02", 2, typeid(CDlgDataMenuErmak)},
        {"1.20A02", 2, typeid(CDlgDataMenuErmak)},
        {"A02-1.00", 2, typeid(CDlgDataMenuErmak)},
        {"1.20", 1, typeid(CDlgDataMenuErmak)},
        {"1.70", 3, typeid(CDlgDataMenuErmakRT)},
        {"0.99", 3, typeid(CDlgDataMenuErmakRT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        PageRig rig(SimModel::Kelmar, 6, [&](CSimLogger& l) {
            l.SetIdentity(std::string("KX,Ermak,E0000004,") + c.version);
            l.SetValue(":INFO:VER:MAIN", std::string("\"") + c.version + "\"");
            l.SetValue(":DATA:RINGRELAY", "RELAY");
            l.SetValue(":DATA:RINGRELAY:RELAYM", "RELAYT,7200");
        });
        ASSERT_NE(rig.window, nullptr);
        EXPECT_EQ(DataPageGenerationFlag(rig.host.GetSlaveCommandOfSlot(-1), 6), c.flag);
        DataPageUnderTest t(rig);
        ASSERT_NE(t.page, nullptr);
        const CDlgDataMenu& made = *t.page;
        EXPECT_EQ(typeid(made), c.page);
        if (c.flag != 2) continue;
        rig.Lines();
        t.page->OnCommand(IDC_DATA_RELAY_TIME);
        const std::vector<std::string> lines = rig.Lines();
        EXPECT_FALSE(Sent(lines, ":DATA:RINGRELAY RELAY")) << (lines.empty() ? "" : lines.front());
    }
}

// The hub's language texts with given ids (the rest empty), for texts a page compares.
std::string LanguageTableBytes(const std::map<int, std::wstring>& texts) {
    std::wstring table;
    const int last = texts.empty() ? 0 : texts.rbegin()->first;
    for (int id = 1; id <= last; ++id) {
        const auto found = texts.find(id);
        const std::wstring text = found == texts.end() ? std::wstring(L"-") : found->second;
        table += text;
        for (int language = 1; language <= 8; ++language) table += L",\t" + text;
        table += L"\n";
    }
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : table) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return bytes;
}

// Cimra in relay by size: the memory-loop row offers OFF and ON; switching it on while the
// remaining time is unlimited (text 2044) is refused with text 2037 and the loop goes off again;
// a relay size change under memory loop with an unlimited time puts the previous size back.
TEST(DataPage, CimraRefusesAMemoryLoopWithoutAnEnd) {
    PageRig rig(SimModel::Cimra, 10, [](CSimLogger& l) {
        l.SetValue(":DATA:SAMP", "100MS");
        l.SetValue(":DATA:REC", "ON");
        l.SetValue(":DATA:CAPT", "DISK,\"\\MEM\\\"");
        l.SetValue(":DATA:RINGRELAY", "RELAY");
        l.SetValue(":DATA:RINGRELAY:RELAYM", "RELAYC,500");
        l.SetValue(":DATA:RELAYMEML", "OFF");
        l.SetValue(":FILE:SPACE", "1073741824");  // 1024 MB: the relay sizes up to 1024
    });
    ASSERT_NE(rig.window, nullptr);
    CDataEx hub;
    auto page = CreateDataMenu(&rig.host, nullptr, &hub);
    ASSERT_NE(dynamic_cast<CDlgDataMenuCimra*>(page.get()), nullptr);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, *page->Template());
    controls.AddControl(0, ControlKind::Static);
    page->SetControls(&controls);
    ASSERT_EQ(page->OnInitDialog(), 1);
    // The remaining time the logger's settings give now is the "unlimited" text of the language.
    std::wstring unlimited;
    ASSERT_EQ(rig.Command()->GetRecordTimeText(-1, unlimited), 1);
    ASSERT_FALSE(unlimited.empty());
    const std::string bytes = LanguageTableBytes({{2037, L"Memory loop needs an end"}, {2044, unlimited}});
    ASSERT_NE(hub.GetLanguage(), nullptr);
    hub.GetLanguage()->LoadFromBytes(bytes.data(), bytes.size(), 2);
    ASSERT_EQ(hub.GetText(2044), unlimited);
    EXPECT_EQ(controls.GetComboSelection(IDC_DATA_RING_MODE), 2);
    EXPECT_TRUE(controls.IsShown(IDC_DATA_RELAY_SIZE));
    EXPECT_EQ(controls.GetText(IDC_DATA_RELAY_SIZE), L"500");
    ASSERT_TRUE(controls.IsShown(IDC_DATA_LOOP));
    ASSERT_EQ(controls.GetComboCount(IDC_DATA_LOOP), 2);  // OFF, ON
    EXPECT_EQ(controls.GetComboSelection(IDC_DATA_LOOP), 0);
    rig.host.modalStates.clear();
    controls.SetComboSelection(IDC_DATA_LOOP, 1);
    page->OnCommand(IDC_DATA_LOOP);
    EXPECT_EQ(rig.host.modalStates, (std::vector<int>{1, 0}));  // the message box of text 2037
    EXPECT_EQ(controls.GetComboSelection(IDC_DATA_LOOP), 0);
    int loop = 0;
    rig.Command()->GetRelayMemoryLoop(loop, 0);
    EXPECT_EQ(loop, 1);

    // A size change while the loop shows ON and the time stays unlimited: the previous size returns.
    controls.SetComboSelection(IDC_DATA_LOOP, 1);
    rig.Lines();
    controls.SetText(IDC_DATA_RELAY_SIZE, L"300");
    page->OnCommand(IDC_DATA_RELAY_SIZE);
    const std::vector<std::string> lines = rig.Lines();

    EXPECT_TRUE(Sent(lines, ":DATA:RINGRELAY:RELAYM RELAYC,300"));
    EXPECT_TRUE(Sent(lines, ":DATA:RINGRELAY:RELAYM RELAYC,500"));
    EXPECT_EQ(controls.GetText(IDC_DATA_RELAY_SIZE), L"500");
    EXPECT_EQ(rig.Settings()->GetRecord()->relayCapacity, 500);
    page->OnDestroy();
}

// The range texts of the four point units, each its own operation.
TEST(DataPage, TheFourPointRangeTextsRoundTheirLimitsInward) {
    // 10 ms: 10 to 2,000,000 points.
    EXPECT_EQ(FormatPointRangeCount(10, 2000000), L"(10 to 2000000 step=1)");
    EXPECT_EQ(FormatPointRangeMilliseconds(10, 2000000, 15), L"(100 to 20000000 step=10)");
    EXPECT_EQ(FormatPointRangeSeconds(10, 2000000, 15), L"(1 to 20000 step=1)");
    EXPECT_EQ(FormatPointRangeMicroseconds(10, 2000000, 15), L"(100000 to 20000000000 step=10000)");
    // 1 us in seconds: a step under one unit shows 1, the lower limit rounds up.
    EXPECT_EQ(FormatPointRangeSeconds(10, 2000000, 1), L"(1 to 2 step=1)");
    EXPECT_EQ(FormatPointRange(7, 10, 20, 15), L"");
}

// Choices of single page classes: under an external clock Hovra records to its internal RAM only;
// a format Cimra sends shows the relay capacity (the size as a time) again.
TEST(DataPage, HovraUnderAnExternalClockOffersTheRamOnlyAndACimraFormatShowsTheRelayCapacityAgain) {
    {
        PageRig rig(
            SimModel::Kelmar,
            3,
            [](CSimLogger& l) {
                l.SetIdentity("KX,Hovra,H0000001,1.10");
                l.SetValue(":INFO:VER:MAIN", "\"1.10\"");
                l.SetValue(":DATA:SAMP", "EXT");
                l.SetValue(":DATA:CAPT", "MEM");
            },
            false);
        ASSERT_NE(rig.window, nullptr);
        DataPageUnderTest t(rig);
        ASSERT_EQ(t.initialised, 1);
        ASSERT_EQ(rig.Command()->EffectiveSamplingIndex(), 36);
        ASSERT_EQ(t.controls.GetComboCount(IDC_DATA_DEST), 1);
        EXPECT_EQ(t.controls.GetComboItemText(IDC_DATA_DEST, 0), Text(*t.page, DrivePathTable, 2));
    }
    PageRig rig(SimModel::Cimra, 10, [](CSimLogger& l) {
        l.SetValue(":DATA:SAMP", "100MS");
        l.SetValue(":DATA:REC", "ON");
        l.SetValue(":DATA:CAPT", "DISK,\"\\MEM\\\"");
        l.SetValue(":DATA:RINGRELAY", "RELAY");
        l.SetValue(":DATA:RINGRELAY:RELAYM", "RELAYC,500");
        l.SetValue(":FILE:SPACE", "1073741824");
    });
    ASSERT_NE(rig.window, nullptr);
    DataPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    ASSERT_TRUE(t.controls.IsShown(IDC_DATA_RELAY_CAPA));
    t.controls.SetText(IDC_DATA_RELAY_CAPA, L"-");
    ASSERT_EQ(t.controls.GetComboCount(IDC_DATA_FORMAT), 2);
    t.controls.SetComboSelection(IDC_DATA_FORMAT, 1 - t.controls.GetComboSelection(IDC_DATA_FORMAT));
    t.page->OnCommand(IDC_DATA_FORMAT);
    EXPECT_TRUE(Sent(rig.Lines(), ":DATA:FORM"));
    std::wstring capacity;
    rig.Command()->GetRelayTimeText(capacity);
    EXPECT_NE(capacity, L"-");
    EXPECT_EQ(t.controls.GetText(IDC_DATA_RELAY_CAPA), capacity);
}

// Hovra and Istel warn when a medium cannot record at the sampling (text 1163): Hovra's CSV file
// on \MEM needs 10 ms, its binary file 1 ms, its \RAM anything; Istel's \RAM anything, its drives
// 1 ms. A Hovra naming or path change sends the file format again.
TEST(DataPage, HovraAndIstelWarnOfASamplingTheMediumCannotRecord) {
    struct Case {
        int modelId;
        const char* identity;
        const char* sampling;
        int fileKind;
        int medium;
        bool warned;
    };
    const Case cases[] = {
        {3, "KX,Hovra,H0000001,1.10", "5MS", 2, 3, true},
        {3, "KX,Hovra,H0000001,1.10", "10MS", 2, 3, false},
        {3, "KX,Hovra,H0000001,1.10", "5MS", 1, 3, false},
        {3, "KX,Hovra,H0000001,1.10", "100US", 1, 2, false},
        {7, "KX,Istel,I0000001,1.10", "1US", 1, 2, false},
        {7, "KX,Istel,I0000001,1.10", "500US", 1, 3, true},
        {7, "KX,Istel,I0000001,1.10", "1MS", 1, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identity) + " " + c.sampling + " medium " + std::to_string(c.medium));
        PageRig rig(
            SimModel::Kelmar,
            c.modelId,
            [&](CSimLogger& l) {
                l.SetIdentity(c.identity);
                l.SetValue(":INFO:VER:MAIN", "\"1.10\"");
                l.SetValue(":DATA:SAMP", c.sampling);
                l.SetValue(":DATA:CAPT", "MEM");
            },
            false);
        ASSERT_NE(rig.window, nullptr);
        DataPageUnderTest t(rig);
        ASSERT_EQ(t.initialised, 1);
        rig.Settings()->GetRecord()->fileKind = c.fileKind;
        rig.host.modalStates.clear();
        t.page->OnCaptureMediumChanged(c.medium);
        EXPECT_EQ(rig.host.modalStates.size(), c.warned ? 2u : 0u);
        if (c.modelId == 3) {
            rig.Lines();
            EXPECT_EQ(t.page->AfterFileSettingsChanged(), 1);
            EXPECT_TRUE(Sent(rig.Lines(), ":DATA:FORM"));
        }
    }
}

}  // namespace
}  // namespace kx::test
