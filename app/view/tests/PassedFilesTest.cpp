// Files handed to the view: dropped or passed files by their kind and the screen shown, and the
// converted files of a job, which arrive as a data block's number and never as a pointer.
#include <gtest/gtest.h>

#include <string>

#include "app/view/tests/ViewRig.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"

namespace kx::test {
namespace {

TEST(PassedFiles, TheScreenAndTheFileKindDecideWhatOpens) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    rig.trace.Clear();
    // The connection screen: a bitmap becomes the wallpaper, data files open for review in order,
    // anything else is refused with its message.
    view.OpenDroppedFiles({L"C:\\Bilder\\Prüfstand Wand.bmp",
                           L"C:\\Mess daten\\Lauf ä 1.QZV",
                           L"C:\\Data\\" + std::wstring(250, L'x') + L".csv",
                           L"C:\\Data\\notes.txt"});
    EXPECT_EQ(view.m_pDataEx->GetIniFile()->WallBmp, L"C:\\Bilder\\Prüfstand Wand.bmp");
    const int wall = rig.trace.Find("SetWallpaper");
    const int first = rig.trace.Find("ReviewFile Lauf ä 1.QZV");
    const int second = rig.trace.Find("ReviewFile " + std::string(250, 'x') + ".csv");
    EXPECT_GE(wall, 0);
    EXPECT_GT(first, wall);
    EXPECT_GT(second, first);
    ASSERT_EQ(rig.platform->Boxes().size(), 1u);
    EXPECT_EQ(rig.platform->Boxes()[0], view.m_pDataEx->GetText(1969));

    // The multi-window screen: a bitmap is refused, a data file opens.
    rig.trace.Clear();
    view.OpenPassedFile(3, L"C:\\Bilder\\sky.bmp");
    view.OpenPassedFile(3, L"C:\\Data\\list.DSA");
    EXPECT_EQ(rig.platform->Boxes().size(), 2u);
    EXPECT_TRUE(rig.trace.Has("ReviewFile list.DSA"));
    EXPECT_FALSE(rig.trace.Has("SetWallpaper"));
}

TEST(PassedFiles, ConvertedFilesComeAsADataBlockNumberOnly) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    // Anything but a data block's number does nothing (a pointer from another process included).
    int32_t bait = 0;
    for (const intptr_t lParam :
         {intptr_t{-1}, intptr_t{100}, reinterpret_cast<intptr_t>(&bait), intptr_t{7}}) {
        rig.trace.Clear();
        EXPECT_EQ(rig.Dispatch(WM_APP_CONVERTED_FILES, 1, lParam), 0);
        EXPECT_EQ(rig.Dispatch(WM_APP_CONVERTED_FILES, static_cast<uintptr_t>(-1), lParam), 0);
        EXPECT_FALSE(rig.trace.Has("ReviewFile a.QZV"));
    }
    // A job of two files: each is opened for review and its row marked; the end of the job asks
    // and, answered OK, opens them again and frees the block.
    const int block = view.AllocDataBlock();
    ASSERT_GE(block, 0);
    DataRecord* records = view.m_pDataBlock[static_cast<size_t>(block)];
    records[0] = DataRecord{};
    records[0].strPath = L"C:\\Data\\a.QZV";
    records[1].strPath = L"C:\\Data\\b.QZV";
    records[2].endMarker = -1;
    rig.trace.Clear();
    EXPECT_EQ(rig.Dispatch(WM_APP_CONVERTED_FILES, 1, block), 0);
    EXPECT_TRUE(rig.trace.Has("ReviewFile a.QZV"));
    EXPECT_TRUE(rig.trace.Has("ReviewFile b.QZV"));
    EXPECT_EQ(records[0].text12, L"Err");  // the replay is not here: the files do not open
    EXPECT_EQ(view.m_bAutoConnectRequested.load(), 0);
    rig.trace.Clear();
    EXPECT_EQ(rig.Dispatch(WM_APP_CONVERTED_FILES, static_cast<uintptr_t>(-1), block), 0);
    EXPECT_TRUE(rig.trace.Has("ReviewFile b.QZV"));
    EXPECT_EQ(view.m_pDataBlock[static_cast<size_t>(block)], nullptr);
}

}  // namespace
}  // namespace kx::test
