// Files handed to the view: dropped or passed files by their kind and the screen shown, and the
// converted files of a job, which arrive as a data block's number and never as a pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewDataBlocks.h"
#include "app/view/tests/DisplayRigs.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "connections/MasterTable.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "uikit/BitmapImage.h"

namespace kx::test {
namespace {

// A 24-bit bitmap file of one colour.
void WriteBitmap(const std::filesystem::path& path, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    const int row = (width * 3 + 3) / 4 * 4;
    const uint32_t size = 54 + static_cast<uint32_t>(row * height);
    std::string data(size, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    data[0] = 'B';
    data[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    data[26] = 1;
    data[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = 54 + static_cast<size_t>(y * row + x * 3);
            data[at] = static_cast<char>(b);
            data[at + 1] = static_cast<char>(g);
            data[at + 2] = static_cast<char>(r);
        }
    std::ofstream(path, std::ios::binary) << data;
}

int LayerOf(CWindowEx& window, const wchar_t* name) {
    for (int slot = 0; slot < kWindowLayerSlots; ++slot)
        if (ISurface* layer = window.GetLayer(slot); layer && layer->GetName() == name) return slot;
    return -1;
}

TEST(PassedFiles, TheScreenAndTheFileKindDecideWhatOpens) {
    CViewRig rig;
    const auto wide = [&](const std::string& name) { return Utf8ToWide(rig.folder.File(name).string()); };
    WriteBitmap(rig.folder.File("Test stand wall.bmp"), 8, 4, 10, 200, 30);
    const std::wstring wall = wide("Test stand wall.bmp");
    const std::wstring first = wide("Run 1.QZV");
    const std::wstring second = rig.folder.File(std::string(200, 'x') + ".QZV").wstring();
    ASSERT_GT(MakeLongRecording(first, rig.folder.File("Copy1.QZV").wstring(), 0), 0);
    ASSERT_GT(MakeLongRecording(second, rig.folder.File("Copy2.QZV").wstring(), 0), 0);
    rig.Start();
    CTessaviewView& view = rig.View();
    // The connection screen: a bitmap becomes the wallpaper, data files open for review in order,
    // anything else is refused with its message.
    view.OpenDroppedFiles({wall, first, second, rig.folder.File("notes.txt").wstring()});
    EXPECT_EQ(view.Hub()->GetIniFile()->WallBmp, wall);
    ASSERT_NE(ViewTestAccess::WindowConnect(view), nullptr);
    const int layer = LayerOf(*ViewTestAccess::WindowConnect(view), L"WallpaperLayer");
    ASSERT_GE(layer, 0);
    // The picture covers the layer (stretched), under the connection lines' layer.
    ISurface* picture = ViewTestAccess::WindowConnect(view)->GetLayer(layer);
    ASSERT_NE(ViewTestAccess::Wallpaper(view), nullptr);
    EXPECT_EQ(ViewTestAccess::Wallpaper(view)->GetWidth(), 8);
    view.OnDraw();  // the screen's next frame
    EXPECT_NE(picture->GetPixel(picture->GetWidth() / 2, picture->GetHeight() / 2), int64_t{kSkinKeyColour});
    EXPECT_LT(layer, LayerOf(*ViewTestAccess::WindowConnect(view), L"WindowConnectLineLayer"));
    CMasterTable* table = view.GetMasterTable();
    const int firstSlot = table->FindFileSlot(first);
    const int secondSlot = table->FindFileSlot(second);
    EXPECT_GE(firstSlot, 0);
    EXPECT_GE(secondSlot, 0);
    ASSERT_EQ(rig.platform->Boxes().size(), 1u);
    EXPECT_EQ(rig.platform->Boxes()[0], view.Hub()->GetText(1969));

    // The multi-window screen: a bitmap is refused, a data file opens.
    view.OpenPassedFile(3, rig.folder.File("sky.bmp").wstring());
    EXPECT_EQ(rig.platform->Boxes().size(), 2u);
    EXPECT_EQ(view.Hub()->GetIniFile()->WallBmp, wall);
}

TEST(PassedFiles, ConvertedFilesComeAsADataBlockNumberOnly) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    // Anything but a data block's number does nothing (a pointer from another process included).
    int32_t bait = 0;
    for (const intptr_t lParam :
         {intptr_t{-1}, intptr_t{100}, reinterpret_cast<intptr_t>(&bait), intptr_t{7}}) {
        EXPECT_EQ(rig.Dispatch(WM_APP_CONVERTED_FILES, 1, lParam), 0);
        EXPECT_EQ(rig.Dispatch(WM_APP_CONVERTED_FILES, static_cast<uintptr_t>(-1), lParam), 0);
        EXPECT_EQ(view.CountOpenTabs(), 0);
    }
    // A job of two files: each is opened for review and its row marked; the end of the job asks
    // and, answered OK, opens them again and frees the block.
    const int block = view.DataBlocks().Alloc();
    ASSERT_GE(block, 0);
    DataRecord* records = view.DataBlocks().Get(block);
    records[0] = DataRecord{};
    const std::wstring a = rig.folder.File("a.QZV").wstring();
    ASSERT_GT(MakeLongRecording(a, rig.folder.File("Copy.QZV").wstring(), 0), 0);
    records[0].strPath = a;
    records[1].strPath = rig.folder.File("b.QZV").wstring();  // not there
    records[2].endMarker = -1;
    EXPECT_EQ(rig.Dispatch(WM_APP_CONVERTED_FILES, 1, block), 0);
    EXPECT_GE(view.GetMasterTable()->FindFileSlot(a), 0);
    EXPECT_EQ(records[0].text12, L"Open");
    EXPECT_EQ(records[1].text12, L"Err");
    EXPECT_FALSE(view.Connection().IsRequested());
    EXPECT_EQ(rig.Dispatch(WM_APP_CONVERTED_FILES, static_cast<uintptr_t>(-1), block), 0);
    EXPECT_EQ(view.DataBlocks().Get(block), nullptr);
}

}  // namespace
}  // namespace kx::test
