// The demonstration data: a recording of the simulated logger that reads back through its own
// header with the waves it was given, record for record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/demo/DemoRecording.h"
#include "app/startup/Startup.h"
#include "core/records/TimeRecords.h"
#include "core/util/ProgramFolders.h"
#include "datafiles/DataFileEx.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"

namespace kx::demo {
namespace {

TEST(DemoRecording, HoldsFourChannelsOfItsWavesRecordForRecord) {
    test::UniqueTempFolder folder("kx-demo-test");
    SetSpecialFolderOverride(kCsidlPersonal, folder.Path().wstring());
    const std::wstring path = folder.File("Demo.QZV").wstring();
    {
        ProgramStartup startup;
        ASSERT_EQ(MakeDemoRecording(path, 1200), L"");
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> file(CreateSettingParamFromFile(path, 0),
                                                                  &CSettingParam::DeleteFactory);
    ASSERT_TRUE(file);
    const stDeviceSetting& r = *file->GetRecord();
    EXPECT_EQ(r.counts, 1200);
    // The header's start and stop are the time it was made, in local time like a recording's.
    const int64_t now = static_cast<int64_t>(LocalFileTimeNow().value);
    constexpr int64_t kMinute = 60LL * 10000000LL;
    EXPECT_GT(r.startTime, now - 5 * kMinute);
    EXPECT_LE(r.startTime, now);
    EXPECT_GE(r.stopTime, r.startTime);
    EXPECT_LE(r.stopTime, now);
    std::vector<int> analog;
    for (int i = 0; i < r.dataOrderEnd; ++i)
        if (r.dataOrder[static_cast<size_t>(i)].kind == kDataAnalog) analog.push_back(i);
    ASSERT_EQ(analog.size(), static_cast<size_t>(kDemoChannels));
    CDataFileEx reader;
    ASSERT_EQ(reader.Open(path, 1, file.get()), 1);
    std::vector<int32_t> values(static_cast<size_t>(1200 * r.dataOrderEnd));
    int count = 1200;
    ASSERT_EQ(reader.Read(0, count, values.data(), nullptr), 1);
    ASSERT_EQ(count, 1200);
    for (int n = 0; n < 1200; ++n)
        for (int c = 0; c < kDemoChannels; ++c)
            ASSERT_EQ(values[static_cast<size_t>(n * r.dataOrderEnd + analog[static_cast<size_t>(c)])],
                      DemoWave(c, n))
                << "record " << n << ", channel " << c;
    // The waves are clear ones: full swings within the range, a square of two levels.
    EXPECT_EQ(DemoWave(0, kDemoPeriod / 4), 15000);
    EXPECT_EQ(DemoWave(2, 0), 12000);
    EXPECT_EQ(DemoWave(2, kDemoPeriod / 2), -12000);
    // Each channel's span, as the logger gave it, holds its whole wave and is not much wider: a
    // screen shows the waves whole over most of their bands.
    for (int c = 0; c < kDemoChannels; ++c) {
        const stDataColumn& column = r.dataOrder[static_cast<size_t>(analog[static_cast<size_t>(c)])];
        const LimitPair span = file->GetSpanAt(column.unit, column.channel);
        EXPECT_GE(span.first, DemoWave(0, kDemoPeriod / 4)) << "channel " << c;
        EXPECT_LE(span.second, DemoWave(0, 3 * kDemoPeriod / 4)) << "channel " << c;
        EXPECT_LE(span.first - span.second, 3 * 2 * DemoWave(0, kDemoPeriod / 4)) << "channel " << c;
    }
}

}  // namespace
}  // namespace kx::demo
