// The camera pane of a live tab: a connected simulated logger sampling once a second, a camera
// folder of real picture files in the test's folder, the pane switched on from the window's menu;
// clicks on the camera buttons step from picture to picture and move the cursor, and the composed
// back buffer shows the picture of the cursor's time, its caption, or the no-picture mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/view/SystemMessages.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewListParts.h"
#include "app/view/ports/ViewPorts.h"
#include "app/view/tests/DisplayRigs.h"
#include "auxdialogs/CameraSnapshots.h"
#include "core/hub/DataEx.h"
#include "core/values/TimeText.h"
#include "menus/MenuHost.h"
#include "tabs/TabParts.h"
#include "uikit/TextEx.h"

namespace kx::test {
namespace {

// A 24-bit picture file of one colour (COLORREF), as a camera might leave it.
void WriteCameraBmp(const std::filesystem::path& path, int width, int height, uint32_t colour) {
    const int stride = (width * 3 + 3) & ~3;
    std::string data(static_cast<size_t>(stride) * static_cast<size_t>(height), '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            char* p = &data[static_cast<size_t>(y * stride + x * 3)];
            p[0] = static_cast<char>(BlueOf(colour));
            p[1] = static_cast<char>(GreenOf(colour));
            p[2] = static_cast<char>(RedOf(colour));
        }
    auto u32 = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string file = "BM";
    u32(file, static_cast<uint32_t>(54 + data.size()));
    u32(file, 0);
    u32(file, 54);
    u32(file, 40);
    u32(file, static_cast<uint32_t>(width));
    u32(file, static_cast<uint32_t>(height));
    u16(file, 1);
    u16(file, 24);
    for (int i = 0; i < 6; ++i) u32(file, 0);
    std::ofstream(path, std::ios::binary) << file << data;
}

// The test's picture decoder: 24-bit files as the system's decoder gives them (0xAARRGGBB, top row
// first); anything else cannot be decoded.
bool ReadCameraBmp(const std::wstring& path, int& width, int& height, std::vector<uint32_t>& pixels) {
    std::wstring native = path;
#ifndef _WIN32
    std::replace(native.begin(), native.end(), L'\\', L'/');  // the program's paths are Windows paths
#endif
    std::ifstream in(std::filesystem::path(native), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(file[at + i])) << (8 * i);
        return v;
    };
    if (file.size() < 54 || file.compare(0, 2, "BM") != 0 || (u32(28) & 0xFFFF) != 24) return false;
    width = static_cast<int>(u32(18));
    height = static_cast<int>(u32(22));
    const int stride = (width * 3 + 3) & ~3;
    if (width <= 0 || height <= 0 || file.size() < 54 + static_cast<size_t>(stride) * height) return false;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const uint8_t*>(
                &file[54 + static_cast<size_t>((height - 1 - y) * stride + x * 3)]);
            pixels[static_cast<size_t>(y * width + x)] =
                0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        }
    return true;
}

int CountInCameraPane(const ISurface& s, const CWindowEx& pane, uint32_t colour) {
    const PointI at = pane.GetScreenPos();
    int count = 0;
    for (int y = at.y; y < at.y + pane.GetHeight(); ++y)
        for (int x = at.x; x < at.x + pane.GetWidth(); ++x)
            if (s.GetPixel(x, y) == colour) ++count;
    return count;
}

constexpr uintptr_t kCameraLeftButton = 0x0001;
constexpr uint32_t kCameraMarkRed = Rgb(230, 40, 40);
constexpr uint32_t kCameraCaptionRed = Rgb(255, 0, 0);
constexpr uint32_t kCameraCaptionYellow = Rgb(255, 255, 0);
const uint32_t kCameraPictureColours[3] = {Rgb(0, 200, 0), Rgb(0, 0, 210), Rgb(200, 120, 0)};

TEST(CameraPane, TheCameraButtonsStepThroughThePicturesAndTheCursorAndThePaneShowsThePictureOfItsTime) {
    LiveRig r;
    r.logger->Logger()->SetValue(":DATA:SAMP", "1S");
    r.rig.system.decoder = ReadCameraBmp;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    CDataEx& hub = r.rig.startup->Hub();
    const std::filesystem::path images = r.rig.folder.File("Camera");
    std::filesystem::create_directories(images);
    {
        const SettingsWriteScope hold(hub.LockSettings());
        hub.GetIniFile()->CameraFunc = 1;
        hub.GetIniFile()->CameraPath = images.wstring();
    }
    // Five minutes of records, a second each.
    const int current = r.tab->GetCurrentChannel();
    ASSERT_GE(current, 0);
    ASSERT_TRUE(WaitFor([&] {
        r.Frame(50);
        return r.tab->dataCount[static_cast<size_t>(current)] >= 300;
    }));
    // Three pictures, one, two and three minutes after the minute the logger started in.
    const stFileTime start{
        static_cast<uint64_t>(view.GetSettingParamOfSlot(LiveRig::kSlot)->GetStartTimeEx(0, 1))};
    stSystemTime minute = FieldsOfFileTime(start);
    minute.second = minute.milliseconds = 0;
    std::vector<int64_t> stamps;
    for (int i = 0; i < 3; ++i) {
        const stFileTime taken{FileTimeOfFields(minute).value + static_cast<uint64_t>(i + 1) * 600000000ull};
        const stSystemTime t = FieldsOfFileTime(taken);
        int64_t stamp = 0;
        FileTimeToDecimalStamp(taken, stamp);
        stamps.push_back(stamp);
        WriteCameraBmp(
            images / FormatA("photo_%04d%02d%02d_%02d%02d00.jpg", t.year, t.month, t.day, t.hour, t.minute),
            32,
            24,
            kCameraPictureColours[i]);
    }
    // The camera pane from the window's menu.
    const int w = r.tab->windowIndex;
    ASSERT_EQ(view.Ports().MenuHost().ToggleChildWindowWave(w, 6), 1);
    r.Frame(0);
    r.Frame(0);
    WindowRecord& record = view.Record(w);
    CWindowEx* pane = record.panes[kPaneSlotCamera];
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->GetShowState(), 1);
    ASSERT_NE(record.cameraButtons, nullptr);
    ASSERT_NE(record.texts[5], nullptr);
    ISurface& back = *view.GetViewSurface();
    // Nothing looked up yet: the no-picture mark with its red caption.
    EXPECT_EQ(view.FileCommands().CameraPaneList(w).NoPictureShown(), 1);
    EXPECT_GT(CountInCameraPane(back, *pane, kCameraMarkRed), 20);
    EXPECT_GT(CountInCameraPane(back, *pane, kCameraCaptionRed), 0);
    EXPECT_EQ(record.texts[5]->GetLine(0)->text, hub.GetText(1980));

    auto* parts = dynamic_cast<CTabParts*>(r.tab->GetParts());
    ASSERT_NE(parts, nullptr);
    auto cursorStamp = [&] {
        int64_t stamp = -1;
        FileTimeToDecimalStamp(stFileTime{static_cast<uint64_t>(view.GetCursorAbsoluteTime(w, L"A"))}, stamp);
        return stamp;
    };
    // A click as the user makes it: over the button, pressed and let go.
    auto click = [&](int button) {
        int x = 0, y = 0;
        ASSERT_TRUE(FindButtonPoint(*view.Hub(), *record.cameraButtons, button, x, y)) << button;
        r.Pointer(sys::kWmMouseMove, 0, x, y);
        r.Pointer(sys::kWmLButtonDown, kCameraLeftButton, x, y);
        r.Pointer(sys::kWmLButtonUp, 0, x, y);
        r.Frame(0);
    };
    // The picture shown once the loader has it and a frame has drawn it.
    auto shows = [&](int i) {
        return WaitFor([&] {
            r.Frame(0);
            return parts->GetImageKey() == stamps[static_cast<size_t>(i)] &&
                   CountInCameraPane(back, *pane, kCameraPictureColours[i]) >
                       pane->GetWidth() * pane->GetHeight() / 4;
        });
    };
    struct Step {
        int button, index;
    };
    // Forward from none to the first picture, on to the second, back to the first.
    for (const Step& step : {Step{1, 0}, Step{1, 1}, Step{0, 0}}) {
        click(step.button);
        EXPECT_EQ(r.tab->cameraSnapshot, step.index);
        EXPECT_EQ(r.tab->cameraStamp, stamps[static_cast<size_t>(step.index)]);
        EXPECT_EQ(cursorStamp(), stamps[static_cast<size_t>(step.index)])
            << "the cursor at the picture's time";
        ASSERT_TRUE(shows(step.index)) << step.index << ": loaded " << parts->GetImageKey() << ", mark "
                                       << view.FileCommands().CameraPaneList(w).NoPictureShown();
        EXPECT_EQ(view.FileCommands().CameraPaneList(w).NoPictureShown(), 0);
        EXPECT_EQ(record.texts[5]->GetLine(0)->text, CameraCaption(stamps[static_cast<size_t>(step.index)]));
        EXPECT_EQ(record.texts[5]->GetLine(1)->text, L"");
    }
    // Back from the first picture: nothing moves.
    const int64_t atFirst = view.GetWaveCursorA(w);
    click(0);
    EXPECT_EQ(r.tab->cameraSnapshot, 0);
    EXPECT_EQ(view.GetWaveCursorA(w), atFirst);
    // Held long enough for five pictures: the last one, and no further. With the yellow grid on, the
    // newly loaded picture also asks its tab's waves to be drawn again.
    view.Ports().MenuHost().ToggleYellowGrid();
    EXPECT_EQ(view.YellowGrid(), 1);
    EXPECT_EQ(view.StepCameraSnapshot(w, 1, 60), 1);
    EXPECT_EQ(r.tab->cameraSnapshot, 2);
    EXPECT_EQ(cursorStamp(), stamps[2]);
    ASSERT_TRUE(WaitFor([&] { return parts->GetImageKey() == stamps[2]; }));
    r.tab->SetScreenRedraw(0, 0);
    view.DrawCameraSnapshot(w);
    EXPECT_EQ(r.tab->GetScreenRedraw(0), 1);
    r.tab->SetScreenRedraw(0, 0);
    view.DrawCameraSnapshot(w);
    EXPECT_EQ(r.tab->GetScreenRedraw(0), 0) << "a picture asks once";
    view.Ports().MenuHost().ToggleYellowGrid();
    EXPECT_EQ(view.YellowGrid(), 0);
    ASSERT_TRUE(shows(2));
    EXPECT_EQ(view.StepCameraSnapshot(w, 3, 0), 0);
    // The cursor moved on by hand past the last picture: that picture, with how much earlier it was.
    view.MoveWaveCursorA(view.GetWaveCursorA(w) + 90, w);
    view.ListParts().OnCursorColumnChanged(w, 0);
    ASSERT_TRUE(WaitFor([&] {
        r.Frame(0);
        return parts->GetSearchResult() == 1 && CountInCameraPane(back, *pane, kCameraCaptionYellow) > 0;
    }));
    const SnapshotDifference d = DifferenceOf(stamps[2], parts->GetSearchedStamp());
    EXPECT_EQ(record.texts[5]->GetLine(1)->text,
              FillTwoIntegers(hub.GetText(1981), d.days * 24 + d.hours, d.minutes));
    EXPECT_GE(d.minutes, 1);
    EXPECT_GT(CountInCameraPane(back, *pane, kCameraPictureColours[2]), 0);
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
