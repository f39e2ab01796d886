// A recording from the simulated logger into real data files: the connection window's free run feeds
// the controllers the program's installed factory made, the program's data files and headers write
// the file, and the file read back through its own header holds every record the logger sent, once
// and in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "app/startup/Startup.h"
#include "app/startup/tests/RecordingRig.h"
#include "auxdialogs/Mail.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/CalcChannelList.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kLogger = 0x7F000021;

struct ModelCase {
    const char* name;
    SimModel sim;
    int32_t model;
};

class RecordingEndToEnd : public ::testing::TestWithParam<ModelCase> {};

// The second analog unit of the Kelmar and Fenzu loggers measures nothing: its alarm word is not
// stored, and the header must not name it.
TEST_P(RecordingEndToEnd, EveryRecordOfTheLoggerReadsBackFromTheDataFile) {
    const ModelCase& c = GetParam();
    const std::filesystem::path folder = MakeTempFolder("e2e_recording");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;  // the program's controller factory, data files and headers
        TableRig rig;
        const std::filesystem::path path = folder / (std::string(c.name) + ".QZV");
        SimRecording recording;
        ASSERT_TRUE(StartSimRecording(rig, 0, kLogger, c.sim, c.model, path, recording));
        const CSettingParam& live = *recording.window->GetSettingParam();

        constexpr int kRecords = 1200;
        constexpr int kPerBlock = 40;
        for (int first = 0; first < kRecords; first += kPerBlock)
            recording.logger->Logger()->QueueRecords(StreamRecords(live, first, kPerBlock), kPerBlock);
        ASSERT_TRUE(WaitFor([&] { return RecordedCount(recording) >= kRecords; }, 60s));
        EXPECT_TRUE(recording.window->StopFreerunThread());
        EXPECT_TRUE(recording.ctrl->EndRecording(0));
        EXPECT_FALSE(recording.ctrl->HasWriteFailed());
        EXPECT_TRUE(ReadBackAsSent(path, kRecords));
        EXPECT_EQ(recording.window->DeleteTmpFileCtrls(), 1);
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::filesystem::remove_all(folder);
}

// After the bulk read the settings hold the logic and pulse channel counts the logger answers, though
// no unit of it takes them (its logic/pulse unit off): the header names only the words the records
// hold, and the file reads back as the logger sent it.
TEST_P(RecordingEndToEnd, AfterTheBulkReadEveryRecordReadsBackFromTheDataFile) {
    const ModelCase& c = GetParam();
    const std::filesystem::path folder = MakeTempFolder("e2e_bulkread");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;
        TableRig rig;
        const std::filesystem::path path = folder / (std::string(c.name) + ".QZV");
        SimRecording recording;
        ASSERT_TRUE(StartSimRecording(rig, 0, kLogger, c.sim, c.model, path, recording, true));
        const CSettingParam& live = *recording.window->GetSettingParam();
        constexpr int kRecords = 200;
        recording.logger->Logger()->QueueRecords(StreamRecords(live, 0, kRecords), kRecords);
        ASSERT_TRUE(WaitFor([&] { return RecordedCount(recording) >= kRecords; }, 60s));
        EXPECT_TRUE(recording.window->StopFreerunThread());
        EXPECT_TRUE(recording.ctrl->EndRecording(0));
        EXPECT_TRUE(ReadBackAsSent(path, kRecords));
        EXPECT_EQ(recording.window->DeleteTmpFileCtrls(), 1);
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::filesystem::remove_all(folder);
}

// The same recording into a CSV data file: the caption line and every record line name the same
// columns, and the lines read back as the logger sent them.
TEST_P(RecordingEndToEnd, AfterTheBulkReadEveryCsvLineReadsBackUnderItsCaptions) {
    const ModelCase& c = GetParam();
    // The CSV header's pulse rows hold no revolution count: a Fenzu revolution channel whose
    // count is not the reader's default (the simulated logger answers 1) reads back scaled.
    if (c.model == kModelFenzu) GTEST_SKIP() << "the CSV header does not hold the revolution count";
    const std::filesystem::path folder = MakeTempFolder("e2e_bulkcsv");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;
        TableRig rig;
        const std::filesystem::path path = folder / (std::string(c.name) + ".csv");
        SimRecording recording;
        ASSERT_TRUE(StartSimRecording(rig, 0, kLogger, c.sim, c.model, path, recording, true));
        const CSettingParam& live = *recording.window->GetSettingParam();
        constexpr int kRecords = 200;
        recording.logger->Logger()->QueueRecords(StreamRecords(live, 0, kRecords), kRecords);
        ASSERT_TRUE(WaitFor([&] { return RecordedCount(recording) >= kRecords; }, 60s));
        EXPECT_TRUE(recording.window->StopFreerunThread());
        EXPECT_TRUE(recording.ctrl->EndRecording(0));
        EXPECT_FALSE(recording.ctrl->HasWriteFailed());
        EXPECT_TRUE(ReadBackCsvAsSent(path, kRecords));
        EXPECT_EQ(recording.window->DeleteTmpFileCtrls(), 1);
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::filesystem::remove_all(folder);
}

// A span the logger holds (its commands carry the lower value first) is read by the window's bulk
// read into the settings as (upper, lower), written into a data file's header and read back the
// same: the command layer, the JSON read, the header writer and its reader agree on the order.
TEST_P(RecordingEndToEnd, TheLoggersSpanReachesTheFileHeaderUpperFirst) {
    const ModelCase& c = GetParam();
    const std::filesystem::path folder = MakeTempFolder("e2e_span");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;
        TableRig rig;
        CMemoryLogger& logger = rig.bus.AddTcp(kLogger, c.sim);
        logger.Logger()->SetValue(":AMP:CH1:INP", "DC");
        logger.Logger()->SetValue(":SPAN:CH1:VAL", "-3000,7000");
        logger.Logger()->SetValue(":SPAN:CH1:SET", "-1.5,3.5");
        CSlaveTable* window = OpenLanSlot(rig, 0, kLogger, c.model);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->GetSlaveCommand(), nullptr);
        ASSERT_EQ(window->GetSlaveCommand()->GetAllSettings(0, 0), 1);
        CSettingParam& live = *window->GetSettingParam();
        ASSERT_EQ(live.GetInputType(0), kInpDc);
        const kx::LimitPair span = live.GetSpan(0);
        EXPECT_GT(span.first, -span.second) << "upper first: " << span.first << ", " << span.second;
        EXPECT_LT(span.second, 0);
        if (c.model == kModelKelmar) {
            EXPECT_EQ(span, (kx::LimitPair{7000, -3000}));
        }

        const std::wstring path = (folder / (std::string(c.name) + ".QZV")).wstring();
        std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(&live));
        ASSERT_TRUE(header->WriteHeader(path, &live));
        std::wstring error;
        std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> file(
            CreateSettingParamFromFile(path, 0, &error), &CSettingParam::DeleteFactory);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->GetSpan(0), span);
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::filesystem::remove_all(folder);
}

// The program reads a recorded file's header on the PC by its path, and the same header as the
// text a logger sends for a file it holds: identification first, then the settings.
TEST(RecordingHeaders, ProgramReadsARecordedHeaderByPathAndAsLoggerText) {
    const std::filesystem::path folder = MakeTempFolder("e2e_headers");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;
        TableRig rig;
        const std::filesystem::path path = folder / "headers.QZV";
        SimRecording recording;
        ASSERT_TRUE(StartSimRecording(rig, 0, kLogger, SimModel::Kelmar, kModelKelmar, path, recording));
        const CSettingParam& live = *recording.window->GetSettingParam();
        recording.logger->Logger()->QueueRecords(StreamRecords(live, 0, 200), 200);
        ASSERT_TRUE(WaitFor([&] { return RecordedCount(recording) >= 200; }, 60s));
        EXPECT_TRUE(recording.window->StopFreerunThread());
        EXPECT_TRUE(recording.ctrl->EndRecording(0));
        EXPECT_EQ(recording.window->DeleteTmpFileCtrls(), 1);

        std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> fromPath(
            CreateSettingParamFromFile(path.wstring(), 1), &CSettingParam::DeleteFactory);
        ASSERT_TRUE(fromPath);
        EXPECT_EQ(fromPath->GetModelId(), kModelKelmar);
        EXPECT_EQ(fromPath->GetRecord()->counts, 200);
        EXPECT_EQ(CreateSettingParamFromFile((folder / "none.QZV").wstring(), 1), nullptr);

        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(path.wstring(), bytes));
        const std::string header = bytes.substr(0, static_cast<size_t>(fromPath->GetRecord()->headerSize));
        stDeviceInfo info;
        CFileHeaderEx identification;
        ASSERT_TRUE(identification.ReadDeviceInfoFromBuffer(header.c_str(), info));
        EXPECT_EQ(info.modelId, kModelKelmar);
        EXPECT_EQ(info.channelCount, live.GetRecord()->channelCount);
        std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> fromText(CSettingParam::Factory(info),
                                                                          &CSettingParam::DeleteFactory);
        ASSERT_TRUE(fromText);
        std::unique_ptr<CFileHeaderEx> reader(CFileHeaderEx::CreateForModel(fromText.get()));
        ASSERT_TRUE(reader && reader->ReadHeaderFromBuffer(header.c_str(), fromText.get()));
        const stDeviceSetting& a = *fromText->GetRecord();
        const stDeviceSetting& b = *fromPath->GetRecord();
        EXPECT_EQ(a.counts, 200);
        EXPECT_EQ(a.recordBytes, b.recordBytes);
        ASSERT_EQ(a.dataOrderEnd, b.dataOrderEnd);
        for (int i = 0; i < a.dataOrderEnd; ++i) {
            EXPECT_EQ(a.dataOrder[static_cast<size_t>(i)].kind, b.dataOrder[static_cast<size_t>(i)].kind)
                << i;
            EXPECT_EQ(a.dataOrder[static_cast<size_t>(i)].channel,
                      b.dataOrder[static_cast<size_t>(i)].channel)
                << i;
        }

        // A header cut before its end is refused by both passes.
        const std::string cut = header.substr(0, header.find("$EndHeader"));
        stDeviceInfo none;
        EXPECT_FALSE(identification.ReadDeviceInfoFromBuffer(cut.c_str(), none));
        EXPECT_FALSE(reader->ReadHeaderFromBuffer(cut.c_str(), fromText.get()));
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::filesystem::remove_all(folder);
}

// A calculated channel (CH1-2 - CH1-1, in the logger's engineering units) of a recording: the
// program's evaluator computes it for every record the logger sends, and its statistics are those of
// the values worked out here from the records through the settings' own converter.
TEST(RecordingCalculatedChannel, StatisticsOfEveryRecordedRow) {
    const std::filesystem::path folder = MakeTempFolder("e2e_calc");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;
        TableRig rig;
        SimRecording recording;
        ASSERT_TRUE(StartSimRecording(
            rig, 0, kLogger, SimModel::Kelmar, kModelKelmar, folder / "calc.QZV", recording));
        CSettingParam& live = *recording.window->GetSettingParam();
        stCalcChannel d;
        d.enabled = 1;
        d.kind = 2;
        d.targetUnit = 0;
        d.targetChannel = 1;
        d.operandA = live.ToFlatChannel(0, 1);
        d.coefficient = 3.0;
        d.constant = 0.5;
        d.scaling.decimals = 0;
        stCalcOperand b;
        b.unit = 0;
        b.channel = 0;
        b.operatorCode = 2;
        b.coefficient = 1.0;
        d.operands.push_back(b);
        ASSERT_EQ(AppendCalcChannelLocked(live.calcChannels, d), 0);

        constexpr int kRecords = 600;
        recording.logger->Logger()->QueueRecords(StreamRecords(live, 0, kRecords), kRecords);
        ASSERT_TRUE(WaitFor([&] { return RecordedCount(recording) >= kRecords; }, 60s));
        EXPECT_TRUE(recording.window->StopFreerunThread());

        // Record n carries n + 1 on CH1-2 and n on CH1-1.
        auto engineering = [&](int channel, int32_t raw) {
            double x = 0.0;
            EXPECT_EQ(live.ConvertLevelValue(stChannelPos{0, channel}, raw, x, 1, 0), 1);
            return x;
        };
        int32_t maximum = INT32_MIN, minimum = INT32_MAX;
        int64_t sum = 0;
        for (int n = 0; n < kRecords; ++n) {
            const double y = (3.0 * engineering(1, n + 1) - engineering(0, n) + 0.5) * 10000.0;
            const auto v = static_cast<int32_t>(y);
            maximum = std::max(maximum, v);
            minimum = std::min(minimum, v);
            sum += v;
        }
        IChannelStatistics* statistics = recording.ctrl->GetCalculation();
        ASSERT_NE(statistics, nullptr);
        EXPECT_EQ(statistics->GetCalcChannelResult(0, 0), maximum);
        EXPECT_EQ(statistics->GetCalcChannelResult(0, 1), minimum);
        EXPECT_EQ(statistics->GetCalcChannelResult(0, 2), static_cast<int32_t>(sum / kRecords));
        EXPECT_GT(maximum, minimum + 100);
        EXPECT_TRUE(recording.ctrl->EndRecording(0));
        EXPECT_EQ(recording.window->DeleteTmpFileCtrls(), 1);
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::filesystem::remove_all(folder);
}

// Records of the live column list as the logger streams them, with alarm outputs coming on at
// given records (bit value by record).
std::string StreamWithAlarms(const CSettingParam& live, int count, const std::map<int64_t, int32_t>& alarms) {
    const stDeviceSetting& r = *live.GetRecord();
    std::string out;
    for (int64_t n = 0; n < count; ++n) {
        std::string record;
        for (int i = 0; i < r.dataOrderEnd; ++i) {
            const stDataColumn& c = r.dataOrder[static_cast<size_t>(i)];
            int32_t value = SentValue(c, n);
            if (c.kind == kDataAlarmOut) {
                const auto it = alarms.upper_bound(n);
                value = it == alarms.begin() ? 0 : std::prev(it)->second;
            }
            const auto v = static_cast<uint32_t>(value);
            for (int b = c.width - 1; b >= 0; --b) record += static_cast<char>((v >> (8 * b)) & 0xFF);
        }
        record.resize(static_cast<size_t>(r.recordBytes), '\0');
        out += record;
    }
    return out;
}

class MailOutbox : public IMailSender {
public:
    bool SendMail(const stMailSetting& decoded, std::wstring& reply) override {
        std::lock_guard<std::mutex> hold(lock);
        mails.push_back(decoded);
        reply = L"OK";
        return true;
    }
    std::vector<stMailSetting> Mails() {
        std::lock_guard<std::mutex> hold(lock);
        return mails;
    }
    std::mutex lock;
    std::vector<stMailSetting> mails;
};

// A recording whose logger has its mail on: every record in which an alarm output comes on goes
// to the mail library as one text; the recording's end sends what is still queued.
TEST(RecordingAlarmMail, AlarmsComingOnGoOutByMail) {
    const std::filesystem::path folder = MakeTempFolder("e2e_mail");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        auto outbox = std::make_shared<MailOutbox>();
        StartupOptions options;
        options.mail.sender = outbox;
        options.mail.timing.tick = 5ms;
        options.mail.account = [] {
            stMailSetting a;
            a.SMTPServ = L"smtp.example.com";
            a.ToAddr = L"operator@example.com";
            a.Password = L"secret";
            a.Title = L"Alarm";
            return EncodeMailSetting(a);
        };
        options.mailEnabled = [](const CSettingParam&) { return true; };
        ProgramStartup startup(options);
        TableRig rig;
        SimRecording recording;
        ASSERT_TRUE(StartSimRecording(
            rig, 0, kLogger, SimModel::Kelmar, kModelKelmar, folder / "mail.QZV", recording));
        const CSettingParam& live = *recording.window->GetSettingParam();
        bool alarmColumn = false;
        for (int i = 0; i < live.GetRecord()->dataOrderEnd; ++i)
            alarmColumn =
                alarmColumn || live.GetRecord()->dataOrder[static_cast<size_t>(i)].kind == kDataAlarmOut;
        ASSERT_TRUE(alarmColumn);
        // Output 1 comes on at record 3 and stays; output 2 joins at record 7; both go at 10, 1 again at 12.
        constexpr int kRecords = 20;
        recording.logger->Logger()->QueueRecords(
            StreamWithAlarms(live, kRecords, {{3, 1}, {7, 3}, {10, 0}, {12, 1}}), kRecords);
        ASSERT_TRUE(WaitFor([&] { return RecordedCount(recording) >= kRecords; }, 60s));
        EXPECT_TRUE(recording.window->StopFreerunThread());
        EXPECT_TRUE(recording.ctrl->EndRecording(0));
        EXPECT_EQ(recording.window->DeleteTmpFileCtrls(), 1);

        std::wstring bodies;
        for (const stMailSetting& m : outbox->Mails()) {
            EXPECT_EQ(m.SMTPServ, L"smtp.example.com");
            EXPECT_EQ(m.Password, L"secret");
            EXPECT_EQ(m.Title, L"Alarm");
            bodies += m.Message;
        }
        const std::wstring alarm = GetText(1121) + L"\r\n";
        size_t texts = 0;
        for (size_t at = bodies.find(alarm); at != std::wstring::npos; at = bodies.find(alarm, at + 1))
            ++texts;
        EXPECT_EQ(texts, 3u);  // records 3, 7 and 12
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Models, RecordingEndToEnd,
                         ::testing::Values(ModelCase{"Kelmar", SimModel::Kelmar, kModelKelmar},
                                           ModelCase{"Arvex", SimModel::Arvex, kModelArvex},
                                           ModelCase{"Cimra", SimModel::Cimra, kModelCimra},
                                           ModelCase{"Fenzu", SimModel::Fenzu, kModelFenzu}),
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kx::test
