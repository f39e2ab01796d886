// Date patterns by language, and the camera pictures of a folder: names of every kind, a folder
// tree scanned for a recording's span, the search by time and the steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "auxdialogs/CameraSnapshots.h"
#include "auxdialogs/DateFormat.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "core/values/TimeText.h"

namespace kx::test {
namespace {

TEST(DateFormat, LanguagesOrderTheirDates) {
    struct Case {
        int code;
        const wchar_t* want;
    };
    const Case cases[] = {{1, L"2019-10-20"},
                          {2, L"10/20/2019"},
                          {3, L"20/10/2019"},
                          {4, L"20.10.2019"},
                          {5, L"2019/10/20"},
                          {6, L"2019-10-20"},
                          {7, L"10/20/2019"},
                          {8, L"20.10.2019"},
                          {0, L"10/20/2019"},
                          {9, L"10/20/2019"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateBySetting(2019, GetDateFormatPattern(c.code), 10, 20, c.code), c.want) << c.code;
    EXPECT_EQ(GetDefaultDatePattern(), L"%02d/%02d/%04d");
    // A pattern that is not one of the table's is never used as a format.
    EXPECT_EQ(FormatDateBySetting(2019, L"%s%n", 10, 20, 1), L"2019-10-20");
}

stCameraSettings Configured() {
    stCameraSettings s;
    s.func = 1;
    s.analyze = 1;
    return s;
}

int Year2026() {
    return 2026;
}

TEST(CameraSnapshots, NamesOfEveryKind) {
    struct Case {
        const wchar_t* name;
        int analyze;
        int64_t want;
    };
    const Case cases[] = {
        // Configured positions (the default sample name).
        {L"ImageTest_2019-10-20_12-34-56.jpg", 1, 201910201234},
        {L"ImageTest_2019-02-29_12-34-56.jpg", 1, -1},  // no leap day in 2019
        {L"ImageTest_2020-02-29_12-34-56.jpg", 1, 202002291234},
        {L"ImageTesX_2019-10-20_12-34-56.jpg", 1, -1},  // header differs
        {L"ImageTest_2019-10-20_12-34-56.JPG", 1, -1},  // listed, but ".jpg" only in lower case
        {L"ImageTest_2019-13-20_12-34-56.jpg", 1, -1},
        {L"ImageTest_2019-10-20_24-34-56.jpg", 1, -1},
        {L"ImageTest_2028-10-20_12-34-56.jpg", 1, -1},  // after next year
        {L"ImageTest_1925-10-20_12-34-56.jpg", 1, -1},  // more than a hundred years ago
        {L"ImageTest_1926-10-20_12-34-56.jpg", 1, 192610201234},
        {L"ImageTest_2019-1x-20_12-34-56.jpg", 1, -1},
        {L"Image.jpg", 1, -1},  // parts beyond the name
        // Built-in kinds.
        {L"photo_20191020_123456.jpg", 0, 201910201234},
        {L"Image_20191020-123456.jpg", 0, 201910201234},
        {L"P1910201234abcd.jpg", 0, 201910201234},
        {L"photo_2019102x_123456.jpg", 0, -1},
        {L"photo_20191020_123456.jpeg", 0, -1},
    };
    for (const Case& c : cases) {
        stCameraSettings s = Configured();
        s.analyze = c.analyze;
        CCameraSnapshotList list(s, Year2026);
        EXPECT_EQ(list.ParseCameraFileTime(c.name), c.want) << std::string(c.name, c.name + wcslen(c.name));
    }
    // Year size 2: the century of this year.
    stCameraSettings s = Configured();
    s.fileName = L"Cam_19-10-20_12-34.jpg";
    s.positions = {4, 7, 0, 10, 13, 16, 0, 0};
    s.sizes = {2, 2, 0, 2, 2, 2, 0, 3};
    CCameraSnapshotList twoDigits(s, Year2026);
    EXPECT_EQ(twoDigits.ParseCameraFileTime(L"Cam_19-10-20_12-34.jpg"), 201910201234);
    EXPECT_EQ(twoDigits.ParseCameraFileTime(L"Cam_28-10-20_12-34.jpg"), -1);

    // A name with none of the prefixes makes the rest of the scan take the configured positions.
    CCameraSnapshotList mixed(Configured(), Year2026);
    mixed.SetNameKind(4);
    EXPECT_EQ(mixed.ParseCameraFileTime(L"ImageTest_2019-10-20_12-34-56.jpg"), 201910201234);
    EXPECT_EQ(mixed.NameKind(), 0);
    EXPECT_EQ(mixed.ParseCameraFileTime(L"photo_20191020_123456.jpg"), -1);
}

stFileTime FileTimeOf(int64_t stamp) {
    stFileTime ft;
    MakeFileTime(ft, stamp);
    return ft;
}

// A folder tree of pictures: those of the span, sorted; others, other extensions and names that
// do not fit are left out.
TEST(CameraSnapshots, ScanListsTheSpanSortedByTime) {
    TempFolder folder;
    CreateFolders(folder.File(L"sub\\deeper"));
    for (const wchar_t* name : {L"photo_20191020_130000.jpg",
                                L"sub\\photo_20191020_123456.jpg",
                                L"sub\\deeper\\photo_20191020_121500.jpg",
                                L"photo_20191020_120000.JPG",
                                L"photo_20191021_000000.jpg",
                                L"photo_20191020_115900.jpg",
                                L"notes.txt",
                                L"photo_garbage.jpg",
                                L"photo_20191020_140000.jpg.bak"})
        WriteBytes(folder.File(name), "x");
    stCameraSettings s = Configured();
    s.analyze = 0;
    CCameraSnapshotList list(s, Year2026);
    ASSERT_TRUE(list.ScanCameraFolder(folder.Path(), FileTimeOf(201910201200), FileTimeOf(201910202359)));
    const std::vector<stCameraSnapshot> got = list.Snapshots();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].time, 201910201215);
    EXPECT_EQ(got[0].path, folder.File(L"sub\\deeper\\photo_20191020_121500.jpg"));
    EXPECT_EQ(got[1].time, 201910201234);
    EXPECT_EQ(got[2].time, 201910201300);

    // A link back to the top is not followed (where the system lets a test make one).
    std::error_code error;
    std::filesystem::create_directory_symlink(
        ToFsPath(folder.Path()), ToFsPath(folder.File(L"sub\\loop")), error);
    std::vector<std::wstring> all;
    EXPECT_TRUE(ListFilesByExtension(folder.Path(), all, L""));
    EXPECT_EQ(all.size(), 9u);

    // The camera function off: nothing is listed.
    s.func = 0;
    CCameraSnapshotList off(s, Year2026);
    EXPECT_FALSE(off.ScanCameraFolder(folder.Path(), FileTimeOf(201910201200), FileTimeOf(201910202359)));
    EXPECT_EQ(off.Count(), 0);
    // A folder that is not there gives an empty list.
    EXPECT_TRUE(
        list.ScanCameraFolder(folder.File(L"none"), FileTimeOf(201910201200), FileTimeOf(201910202359)));
    EXPECT_EQ(list.Count(), 0);
}

TEST(CameraSnapshots, SearchByTimeAndSteps) {
    TempFolder folder;
    for (const wchar_t* name : {L"photo_20191020_120000.jpg",
                                L"photo_20191020_130000.jpg",
                                L"photo_20191020_140000.jpg",
                                L"photo_20191020_150000.jpg"})
        WriteBytes(folder.File(name), "x");
    stCameraSettings s = Configured();
    s.analyze = 0;
    CCameraSnapshotList list(s, Year2026);
    int index = 99;
    EXPECT_EQ(list.FindCameraSnapshotByTime(201910201200, index), 2);  // empty
    EXPECT_EQ(index, -1);
    EXPECT_EQ(list.StepCameraSnapshotForward(0, 1), -1);
    ASSERT_TRUE(list.ScanCameraFolder(folder.Path(), FileTimeOf(201910200000), FileTimeOf(201910202359)));
    struct Case {
        int64_t stamp;
        int result, index;
    };
    const Case cases[] = {{201910201100, 2, 0},
                          {201910201200, 0, 0},
                          {201910201230, 1, 0},
                          {201910201300, 0, 1},
                          {201910201359, 1, 1},
                          {201910201400, 0, 2},
                          {201910201500, 0, 3},
                          {201910201600, 1, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(list.FindCameraSnapshotByTime(c.stamp, index), c.result) << c.stamp;
        EXPECT_EQ(index, c.index) << c.stamp;
        EXPECT_EQ(list.LastResult(), c.result);
    }
    EXPECT_EQ(list.StepCameraSnapshotForward(3, 1), 3);
    EXPECT_EQ(list.StepCameraSnapshotForward(1, 2), 3);
    EXPECT_EQ(list.StepCameraSnapshotForward(0, 10), 3);
    EXPECT_EQ(list.StepCameraSnapshotBack(1, 5), 0);
    EXPECT_EQ(list.StepCameraSnapshotBack(3, 2), 1);
}

TEST(CameraSnapshots, FitAndCaption) {
    const SnapshotRect r = FitSnapshot(640, 480, 320, 320);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.width, r.height}), (std::vector<int>{0, 40, 320, 240}));
    const SnapshotRect tall = FitSnapshot(100, 400, 300, 200);
    EXPECT_EQ((std::vector<int>{tall.left, tall.top, tall.width, tall.height}),
              (std::vector<int>{125, 0, 50, 200}));
    EXPECT_EQ(FitSnapshot(0, 10, 10, 10).width, 0);
    EXPECT_EQ(CameraCaption(201910201234), L"10/20/2019 12:34");  // no language texts: code 2
    const SnapshotDifference d = DifferenceOf(201910201234, 201910221000);
    EXPECT_EQ(d.days, 1);
    EXPECT_EQ(d.hours, 21);
    EXPECT_EQ(d.minutes, 26);
    EXPECT_EQ(d.seconds, 0);
    // Across a leap day and a year end, and before 1970 (which the C library's calendar refuses on
    // Windows).
    const SnapshotDifference leap = DifferenceOf(202002281230, 202003011245);
    EXPECT_EQ(leap.days, 2);
    EXPECT_EQ(leap.minutes, 15);
    EXPECT_EQ(DifferenceOf(201912312359, 202001010001).minutes, 2);
    const SnapshotDifference old = DifferenceOf(160101010001, 160101010104);
    EXPECT_EQ(old.hours, 1);
    EXPECT_EQ(old.minutes, 3);
}

// The elapsed-time text of the language files: only its integer fields are filled, so a text with
// other conversions never reads arguments that are not there.
TEST(CameraSnapshots, TheEarlierTextFillsOnlyItsTwoIntegers) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* want;
    };
    const Case cases[] = {{L"Taken %d h %02d min earlier", L"Taken 45 h 07 min earlier"},
                          {L"%d:%02d", L"45:07"},
                          {L"%3d|%d", L" 45|7"},
                          {L"%s %d %n %02d %d", L"%s 45 %n 07 %d"},
                          {L"100% %d", L"100% 45"},
                          {L"trailing %", L"trailing %"},
                          {L"", L""}};
    for (const Case& c : cases) EXPECT_EQ(FillTwoIntegers(c.pattern, 45, 7), c.want) << c.pattern;
    EXPECT_EQ(FillTwoIntegers(L"%03d", -5, 0), L"-05");
}

}  // namespace
}  // namespace kx::test
