// The shipped Res files: every section of the layout reads to its end, the shortcut tables are
// complete, the skin has its tiles where the layout looks for them, and the help texts exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "platform/Text.h"
#include "tests/common/SourceFolders.h"
#include "uikit/ButtonEx.h"
#include "uikit/HelpEx.h"
#include "uikit/ShortcutKeyTable.h"
#include "uikit/TextEx.h"
#include "uikit/TextReader.h"
#include "uikit/WindowEx.h"
#include "uikit/tests/ToolkitFixture.h"

namespace {

struct ShippedFixture : ::testing::Test {
    kx::test::ToolkitFixture fx;
    void SetUp() override {
        kx::SetLayoutFilePathOverride(std::wstring(kx::test::UikitResFolder()) + L"ResourceFile.txt");
        kx::SetShortcutFilePathOverride(std::wstring(kx::test::UikitResFolder()) + L"ShortcutKeyFile.txt");
    }
};

TEST_F(ShippedFixture, EveryLayoutSectionReads) {
    for (const wchar_t* name :
         {L"Window_Help", L"Window_Demo", L"Window_Bench", L"Window_CtrlPanel", L"Window_ConText"}) {
        CWindowEx w(nullptr, &fx.Hub());
        EXPECT_TRUE(w.LoadLayout(nullptr, name)) << kx::WideToUtf8(name);
    }
    const struct {
        const wchar_t* name;
        int count;
    } sets[] = {{L"Button_System", 27},
                {L"Button_Demo", 6},
                {L"Button_Bench", 200},
                {L"Button_CtrlPanel_Connect", 8},
                {L"Button_CtrlPanel_Main", 8},
                {L"Button_CtrlPanel_Debug", 23},
                {L"Button_CtrlPanel_Remote", 4},
                {L"Button_ConText", 120}};
    for (const auto& s : sets) {
        CButtonEx set(nullptr, L"", nullptr, -1, &fx.Hub());
        EXPECT_EQ(set.LoadLayout(s.name), 1) << kx::WideToUtf8(s.name);
        EXPECT_EQ(set.GetCount(), s.count) << kx::WideToUtf8(s.name);
    }
    CButtonEx system(nullptr, L"Button_System", nullptr, -1, &fx.Hub());
    for (int i = 0; i < 27; ++i) {
        EXPECT_NE(system.GetButtonState(i), kButtonFree) << i;
        // Every system button's name is a language text: its balloon shows that text.
        EXPECT_NE(fx.Hub().GetTextId(system.GetButtonName(i)), -1) << i;
    }
    EXPECT_EQ(system.GetRecord(6)->kind, kStretchBarH);
    EXPECT_EQ(system.GetRecord(9)->kind, kStretchBarW);
    CWindowEx demo(nullptr, &fx.Hub());
    ASSERT_TRUE(demo.LoadLayout(nullptr, L"Window_Demo"));
    EXPECT_EQ(demo.AddTextSet(L"Text_Demo", 0), 0);
    EXPECT_EQ(demo.GetTextSet(0)->GetLineCount(), 5);
    EXPECT_EQ(demo.GetTextSet(0)->GetKeyInputKind(1), 1);
    EXPECT_NE(demo.GetCaptionTextId(), -1);
}

// A button's label is looked up among the language texts by its text; one that is not there shows
// as "Error Code=-1" on the button.
TEST_F(ShippedFixture, EveryLabelOfTheLayoutIsALanguageText) {
    std::ifstream file(std::filesystem::path(std::wstring(kx::test::UikitResFolder()) + L"ResourceFile.txt"));
    ASSERT_TRUE(file.good());
    std::string line;
    int labels = 0;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("[Text] ", 0) != 0 || line.size() == 7) continue;
        const std::wstring label = kx::Utf8ToWide(line.substr(7));
        ++labels;
        EXPECT_NE(fx.Hub().GetTextId(label), -1) << line;
    }
    EXPECT_GT(labels, 0);
}

// The control panel's buttons lie inside its window: a button past its edge is cut off on the screen
// (the Start button at the panel's right end showed a sliver of itself).
TEST_F(ShippedFixture, EveryControlPanelButtonLiesInsideThePanel) {
    CWindowEx panel(nullptr, &fx.Hub());
    ASSERT_TRUE(panel.LoadLayout(nullptr, L"Window_CtrlPanel"));
    for (const wchar_t* name :
         {L"Button_CtrlPanel_Connect", L"Button_CtrlPanel_Main", L"Button_CtrlPanel_Remote"}) {
        CButtonEx set(nullptr, L"", nullptr, -1, &fx.Hub());
        ASSERT_EQ(set.LoadLayout(name), 1) << kx::WideToUtf8(name);
        for (int i = 0; i < set.GetCount(); ++i) {
            if (set.GetButtonState(i) == kButtonFree) continue;
            const kx::PointI at = set.GetButtonXY(i);
            const kx::SizeI size = set.GetButtonExtent(i);
            EXPECT_LE(at.x + size.cx, panel.GetWidth()) << kx::WideToUtf8(name) << " button " << i;
            EXPECT_LE(at.y + size.cy, panel.GetHeight()) << kx::WideToUtf8(name) << " button " << i;
        }
    }
}

TEST_F(ShippedFixture, ShortcutTablesAreComplete) {
    ShortcutKeyTable table(&fx.Hub());
    ASSERT_EQ(table.GetCount(0), 6);
    ASSERT_EQ(table.GetCount(1), 59);
    for (int t = 0; t < 2; ++t) {
        std::set<std::tuple<int, int, int>> keys;
        for (int i = 0; i < table.GetCount(t); ++i) {
            int ctrl = 0, shift = 0, key = 0;
            ASSERT_TRUE(table.GetEntry(t, i, ctrl, shift, key)) << "table " << t << " action " << i;
            EXPECT_TRUE(keys.insert({ctrl, shift, key}).second)
                << "table " << t << " action " << i << " shares a key";
            // Ctrl+Shift with L, M and F1 to F4 are the diagnostic log's.
            const bool logKey = key == 'L' || key == 'M' || (key >= 0x70 && key <= 0x73);
            EXPECT_FALSE(ctrl && shift && logKey) << "table " << t << " action " << i;
        }
    }
}

TEST_F(ShippedFixture, SkinHasItsTiles) {
    kx::test::CMemoryGraphics graphics;
    auto skin = graphics.LoadBitmapFile(std::wstring(kx::test::UikitResFolder()) + L"System.bmp", &fx.Main());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetWidth(), 2048);
    EXPECT_EQ(skin->GetHeight(), 944);
    auto opaque = [&](int column, int row, int x, int y) {
        return skin->GetPixel(column * 16 + x, row * 16 + y) != static_cast<int64_t>(kx::kSkinKeyColour);
    };
    EXPECT_TRUE(opaque(1, 0, 8, 8));    // title of the blue frame
    EXPECT_TRUE(opaque(1, 2, 8, 8));    // its background
    EXPECT_TRUE(opaque(0, 4, 1, 8));    // its left side
    EXPECT_FALSE(opaque(0, 4, 10, 8));  // beside the border: transparent
    EXPECT_TRUE(opaque(6, 1, 8, 8));    // background of the small frame
    EXPECT_FALSE(opaque(12, 1, 8, 8));  // the help strip lets its bar through
    EXPECT_TRUE(opaque(0, 9, 8, 8));    // push button, pointer over
    EXPECT_TRUE(opaque(24, 10, 8, 8));  // vertical knob
    EXPECT_TRUE(opaque(26, 15, 8, 8));  // and its track
    EXPECT_TRUE(opaque(0, 18, 8, 8));   // information icon

    // The control panel's background, its start button, the first menu-entry icon.
    EXPECT_TRUE(opaque(63, 0, 8, 8));
    EXPECT_TRUE(opaque(90, 29, 8, 8));
    EXPECT_TRUE(opaque(111, 19, 8, 8));
}

// The title buttons of the windows show what they do: only the help button carries the skin's
// question mark (every further title button showed it), a menu button the menu glyph, the event
// steps the arrows; every one an opaque tile of the skin.
TEST_F(ShippedFixture, TheSystemButtonsShowTheirOwnGlyphs) {
    kx::test::CMemoryGraphics graphics;
    auto skin = graphics.LoadBitmapFile(std::wstring(kx::test::UikitResFolder()) + L"System.bmp", &fx.Main());
    ASSERT_NE(skin, nullptr);
    CButtonEx system(nullptr, L"Button_System", nullptr, -1, &fx.Hub());
    ASSERT_EQ(system.GetCount(), 27);
    const kx::PointI help = system.GetButtonImagePoint(3);
    const kx::PointI menu = system.GetButtonImagePoint(18);
    for (int i = 0; i < 27; ++i) {
        if (i == 3 || system.GetRecord(i)->kind != system.GetRecord(0)->kind) continue;
        const kx::PointI at = system.GetButtonImagePoint(i);
        EXPECT_FALSE(at.x == help.x && at.y == help.y) << "button " << i << " shows the help glyph";
        EXPECT_NE(skin->GetPixel(at.x + 8, at.y + 1), static_cast<int64_t>(kx::kSkinKeyColour)) << i;
        const std::wstring name = system.GetButtonName(i);
        if (name.find(L"menu") != std::wstring::npos && i != 2) {
            EXPECT_TRUE(at.x == menu.x && at.y == menu.y) << "button " << i;
        }
    }
    EXPECT_EQ(system.GetButtonImagePoint(21).x, system.GetButtonImagePoint(7).x);  // left
    EXPECT_EQ(system.GetButtonImagePoint(22).x, system.GetButtonImagePoint(8).x);  // right
}

// The channel list's two switches lie in the list's own coordinates (placed beside an entry, they
// scroll with it; in the window's they sat on its title bar) and show an off and an on face of
// their own, not the help button's question mark.
TEST_F(ShippedFixture, TheChannelListsSwitchesLieInTheListAndShowOffAndOn) {
    kx::test::CMemoryGraphics graphics;
    auto skin = graphics.LoadBitmapFile(std::wstring(kx::test::UikitResFolder()) + L"System.bmp", &fx.Main());
    ASSERT_NE(skin, nullptr);
    CButtonEx system(nullptr, L"Button_System", nullptr, -1, &fx.Hub());
    CButtonEx list(nullptr, L"Button_ChList", nullptr, -1, &fx.Hub());
    ASSERT_GE(list.GetCount(), 2);
    EXPECT_EQ(list.GetLayer(), 0);
    const kx::PointI help = system.GetButtonImagePoint(3);
    for (int i = 0; i < 2; ++i) {
        const kx::PointI at = list.GetButtonImagePoint(i);
        EXPECT_FALSE(at.x == help.x && at.y == help.y) << "switch " << i << " shows the help glyph";
        const int width = list.GetRecord(i)->width;
        bool differ = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < width; ++x) {
                // The image point counts tiles.
                const int64_t off = skin->GetPixel(at.x * 16 + x, at.y * 16 + y),
                              on = skin->GetPixel(at.x * 16 + width + x, at.y * 16 + y);
                EXPECT_NE(off, static_cast<int64_t>(kx::kSkinKeyColour)) << i;
                differ = differ || off != on;
            }
        EXPECT_TRUE(differ) << "switch " << i << " looks alike on and off";
    }
}

TEST_F(ShippedFixture, HelpTextsExist) {
    CHelpEx help(&fx.Hub());
    const int regions[] = {7, 8, 12, 13, 14, 15, 17, 23, 24, 25, 30, 31, 32, 44, 48, 54, 55, 56, 57, 59};
    for (int kind : regions) {
        const std::wstring text = help.GetRegionHelpText(kind);
        EXPECT_FALSE(text.empty() || text[0] == L'#') << kind;
    }
    for (int index = 0; index < 6; ++index) {
        const std::wstring text = help.GetButtonHelpText(0, nullptr, 0, index);
        EXPECT_FALSE(text.empty() || text[0] == L'#') << index;
    }
}

}  // namespace
