/*
 * Checks how a text set reads its section of a layout file, places and colours its lines, and
 * draws them. A test calls Load to write the layout and make a window of 300 x 100, then Set to
 * build a text set on that window, and compares line records, return values or the text calls
 * recorded by the memory surface. Load has to come first, because Set needs both the window and
 * the layout file. Frame counter, print mode and help bar are steered through the fields of the
 * fake view in the fixture.
 */
#include "uikit/TextEx.h"

#include <gtest/gtest.h>

#include "platform/Text.h"
#include "uikit/HelpEx.h"
#include "uikit/TextReader.h"
#include "uikit/WindowEx.h"
#include "uikit/tests/ToolkitFixture.h"

using kx::kTextCentred;

namespace {

using kx::test::kAppLine;
using kx::test::Section;

// The three bytes are equal, so this value reads the same in either byte order. Other colours in
// these tests have the first part in the lowest byte.
constexpr int kWhite = 0xFFFFFF;

// Members are destroyed in reverse order, so the surface and the window go while the toolkit
// fixture still has its graphics and main surface in place. Keep fx as the first member.
struct TextFixture : ::testing::Test {
    kx::test::ToolkitFixture fx;
    std::unique_ptr<CWindowEx> window;
    kx::test::CMemorySurface target;

    // A window 300 x 100 without margins, and the layout text given.
    void Load(const std::string& sections) {
        // The application line stands in front, since the reader compares it only when it comes
        // before the section it looks for.
        fx.UseLayout(kAppLine + Section("Window_T", "[Size] 300, 100\n") + sections);
        window = std::make_unique<CWindowEx>(nullptr, &fx.Hub());
        ASSERT_TRUE(window->LoadLayout(nullptr, L"Window_T"));
        target.Create(32, &fx.Main(), 400, 200, L"target", 0);
    }
    // The result of LoadLayout is not looked at, so a section given up half way still yields a set
    // whose lines can be examined, as the limits test does. The set refers to the window of this
    // fixture, so Load must have run.
    std::unique_ptr<CTextEx> Set(const std::string& section) {
        auto set = std::make_unique<CTextEx>();
        set->LoadLayout(window.get(), kx::Utf8ToWide(section));
        return set;
    }
    // Where and in which colour the last text of a line was drawn.
    kx::test::TextCall Drawn(CTextEx& set, int line) {
        // Emptying the record first makes sure that the call returned belongs to this draw and not
        // to an earlier one. Shadow and outline are drawn before the text, so the last call is the
        // text itself. A line that draws nothing gives the marker text instead, which tests
        // compare against.
        target.m_textCalls.clear();
        set.DrawLine(line, &target);
        return target.m_textCalls.empty() ? kx::test::TextCall{L"<none>", 0, 0, 0, 0}
                                          : target.m_textCalls.back();
    }
};

TEST_F(TextFixture, TextIdEntriesPlaceLinesInSequence) {
    Load(Section("Text_A",
                 "[Max] 4\n[FontSize] 20\n[FontSizeW] 8\n[NextSpaceX] 3\n[TextID] Next, 10, 5, \"one\"\n"
                 "[TextID] Next, Next, Next, two\n[TextID] Next, Next, Join, three\n"
                 "[TextID] Next, Center, Center, four\n"));
    auto set = Set("Text_A");
    // Fatal, because the pointers from GetLine are used below without a test of their own.
    ASSERT_EQ(set->GetLineCount(), 4);
    const CTextExItem* l0 = set->GetLine(0);
    EXPECT_EQ(l0->text, L"one");  // one pair of quotes goes
    EXPECT_EQ(l0->x, 10);
    EXPECT_EQ(l0->y, 5);
    // After the first line the width is 0 again: "Next" steps by half the height plus the gap.
    EXPECT_EQ(set->GetLine(1)->x, 10 + 20 / 2 + 3);
    EXPECT_EQ(set->GetLine(1)->y, 5 + 20);
    EXPECT_EQ(set->GetLine(2)->x, 23 + 13);
    EXPECT_EQ(set->GetLine(2)->y, 25);
    // Center is kept as a marker and not as a coordinate, so the line stays centred when its text
    // changes later.
    EXPECT_EQ(set->GetLine(3)->x, kTextCentred);
    EXPECT_EQ(set->GetLine(3)->y, kTextCentred);
    EXPECT_EQ(set->GetLine(3)->state, 1);
}

TEST_F(TextFixture, NextAfterFontSizeWStepsByTheWidth) {
    Load(Section("Text_A", "[Max] 2\n[FontSizeW] 8\n[NextSpaceX] 2\n[TextID] 1, Next, 0, x\n"));
    auto set = Set("Text_A");
    EXPECT_EQ(set->GetLine(1)->x, 8 + 2);
}

TEST_F(TextFixture, EntriesOutsideTheLinesPlaceNothing) {
    Load(Section("Text_A",
                 "[TextID] 0, 1, 1, early\n[Max] 3\n[TextID] 5, 1, 1, late\n[TextID] -1, 1, 1, neg\n") +
         Section("Text_B",
                 "[Max] 2\n[Display] FALSE\n[TextID] 0, 1, 1, hidden\n[Display] maybe\n"
                 "[TextID] 1, 1, 1, still\n"));
    auto a = Set("Text_A");
    ASSERT_EQ(a->GetLineCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a->GetLine(i)->state, 0) << i;
    }
    auto b = Set("Text_B");
    // [Display] FALSE gives a placed line state 3 where it would otherwise get 1. State 0 is left
    // for lines that no entry has filled or that were cleared.
    EXPECT_EQ(b->GetLine(0)->state, 3);
    EXPECT_EQ(b->GetLine(1)->state, 3);  // another word keeps the value
}

TEST_F(TextFixture, ColoursFontsAndModes) {
    Load(Section("Text_A",
                 "[Max] 3\n[TextColor] Print\n[BackColor] 300, 2, 3\n[ShadowColor] Print\n[MoldColor] Reset\n"
                 "[BkMode] OPAQUE\n[KeyInput] 10Key\n[Font] BNP\n[FontSize] Size0\n[TextID] 0, 1, 1, a\n"
                 "[TextColor] Reset\n[BkMode] other\n[KeyInput] FullKey\n[Font] Courier\n[FontSize] Size3\n"
                 "[TextID] 1, 1, 1, b\n[KeyInput] nope\n[TextID] 2, 1, 1, c\n"));
    auto set = Set("Text_A");
    const CTextExItem* a = set->GetLine(0);
    // Print becomes a code that depends on its key: -2 for the text, -3 for the shadow. Being
    // negative, the codes cannot meet a colour built from three bytes.
    EXPECT_EQ(a->textColor, -2);
    // 300 is 0x12C, of which 0x2C remains as the lowest byte. 2 and 3 follow in the bytes above
    // it.
    EXPECT_EQ(a->backColor, 0x03022C);  // the low byte of each part
    EXPECT_EQ(a->shadowColor, -3);
    EXPECT_EQ(a->moldColor, -1);
    EXPECT_EQ(a->bkMode, 2);
    EXPECT_EQ(a->keyInputKind, 1);
    EXPECT_EQ(a->fontDesc.faceName, L"Consolas");              // first font description's second face
    // The expected height is worked out from a default FontSetting, so the test follows when the
    // default sizes change.
    EXPECT_EQ(a->fontDesc.height, FontSetting{}.Size(1) - 2);  // Size0
    const CTextExItem* b = set->GetLine(1);
    EXPECT_EQ(b->textColor, -1);
    EXPECT_EQ(b->bkMode, 1);
    EXPECT_EQ(b->keyInputKind, 2);
    EXPECT_EQ(b->fontDesc.faceName, L"Courier");
    EXPECT_EQ(b->fontDesc.height, FontSetting{}.Size(3));
    // An unknown word sets the input kind back to 0, although 2 was in force. [Display] differs
    // here: there an unknown word changes nothing.
    EXPECT_EQ(set->GetLine(2)->keyInputKind, 0);
}

TEST_F(TextFixture, LimitsOfTheFileEndTheSection) {
    Load(Section("Text_A", "[Max] 100000\n") + Section("Text_B",
                                                       "[Max] 2\n[TextID] 0, 1, 1, a\n[Offset] 1, 999999999\n"
                                                       "[TextID] 1, 1, 1, b\n"));
    // The count is refused as a whole and not cut down to the limit, so the set has no lines.
    EXPECT_EQ(Set("Text_A")->GetLineCount(), 0);
    auto b = Set("Text_B");
    EXPECT_EQ(b->GetLine(0)->state, 1);
    EXPECT_EQ(b->GetLine(1)->state, 0);  // reading stopped at the offset beyond the limits
}

TEST_F(TextFixture, MarkupSetsColoursAndTheHelpBar) {
    Load(Section("Text_A", "[Max] 2\n[TextID] 0, 1, 1, x\n"));
    auto set = Set("Text_A");
    set->PutText(0, L"$<TC255,0,0>Alarm", 1, 1, 0, 0, 1);
    EXPECT_EQ(set->GetLine(0)->text, L"Alarm");
    // The first part goes into the lowest byte, so 255,0,0 is 0x0000FF.
    EXPECT_EQ(set->ResolveTextColor(0), 0x0000FF);

    set->SetText(1, L"$<TC255,0,0Alarm");
    EXPECT_EQ(set->GetLine(1)->text, L"$<TC255,0,0Alarm");  // no ">": the text as it came
    set->SetText(1, L"$<BC1,2,3>a$<BC4,5,6>b");
    EXPECT_EQ(set->GetLine(1)->text, L"ab");
    // Tags take effect from left to right, so the later one remains: 4,5,6 is 0x060504.
    EXPECT_EQ(set->GetLine(1)->backColor, 0x060504);
    // A tag joined across a removed one is removed as well.
    EXPECT_EQ(set->ConvertMarkup(1, L"$<B$<BC1>C2>x"), L"x");
    // Taking out the inner tag joins the pieces around it into a BC2 tag, which sets 2. A number
    // on its own is used as the colour value.
    EXPECT_EQ(set->GetLine(1)->backColor, 2);
    // A tag handled before an unterminated one keeps its effect; the text comes back whole.
    EXPECT_EQ(set->ConvertMarkup(1, L"$<BC9>x$<TC1,1"), L"$<BC9>x$<TC1,1");
    EXPECT_EQ(set->GetLine(1)->backColor, 9);

    // The WC and BR tags act on the help bar and not on the line. The bar is found through the
    // view, so it has to be set there before the conversions.
    CHelpEx help(&fx.Hub());
    fx.view.help = &help;
    EXPECT_EQ(set->ConvertMarkup(0, L"$<WC0,0,200>bar"), L"bar");
    // 200 is 0xC8 and stands third, so it lands in the highest of the three bytes.
    EXPECT_EQ(help.GetTargetColour(), 0xC80000u);
    set->ConvertMarkup(0, L"$<BR99>");
    EXPECT_EQ(help.GetSequence(), -1);  // only the six sequences exist
    set->ConvertMarkup(0, L"$<BR1>");
    EXPECT_EQ(help.GetSequence(), 1);
    // A fourth number is ignored, and one number alone is returned unchanged.
    EXPECT_EQ(ParseRgbText(L"1,2,3,4"), 0x030201u);
    EXPECT_EQ(ParseRgbText(L"7"), 7u);
}

TEST_F(TextFixture, SegmentsAndCentring) {
    Load(Section("Text_A", "[Max] 3\n[FontSize] 10\n[TextID] 0, Center, Center, one\\n\n"));
    auto set = Set("Text_A");
    set->SetText(0, L"one\n");
    // A line feed at the end opens no further segment.
    EXPECT_EQ(set->CountSegments(0), 1);
    set->SetText(0, L"ab\nlonger");
    EXPECT_EQ(set->CountSegments(0), 2);
    // The parts of a line are numbered from 1, so 2 is the text after the line feed and 3 lies
    // past the end.
    EXPECT_EQ(set->GetSegmentText(0, 2), L"longer");
    EXPECT_EQ(set->GetSegmentText(0, 3), L"");
    EXPECT_EQ(set->GetWidestSegment(0), 2);
    // 10 high fonts measure 5 per character: the wider segment (30) centres the line.
    const auto call = Drawn(*set, 0);
    // The longer part has 6 characters of 5 each, so x is (300 - 30) / 2 = 135. With two segments
    // of height 10, y is (100 - 20) / 2 = 40.
    EXPECT_EQ(call.x, (300 - 30) / 2);
    EXPECT_EQ(call.y, (100 - 10 * 2) / 2);
    // A line number outside the set still gets an answer: one segment, and an empty text.
    EXPECT_EQ(set->CountSegments(-1), 1);
    EXPECT_EQ(set->GetText(-1, 0), L"");
}

// A negative x from the layout counts from the right side of the window, here 300 - 50 + 17 - 10 =
// 257. SetX ends that anchoring, after which the same -10 is a plain coordinate.
TEST_F(TextFixture, AnchoredAndPlacedPositions) {
    Load(Section("Text_A", "[Max] 1\n[FontSize] 10\n[TextID] 0, -10, 5, 0123456789\n"));
    auto set = Set("Text_A");
    // Text 50 wide in a window 300 wide without margins.
    EXPECT_EQ(Drawn(*set, 0).x, 300 - 50 + 17 - 10);
    EXPECT_EQ(set->SetX(0, -10), 1);
    EXPECT_EQ(Drawn(*set, 0).x, -10);
    EXPECT_EQ(set->SetX(-1, 3), 0);
}

// A colour code is resolved anew at each call, from the state of the view and the settings. The
// same line therefore changes from white to 0 without being touched, once printing is on and
// PrintBack is set.
TEST_F(TextFixture, ColourCodesFollowPrinting) {
    Load(Section("Text_A", "[Max] 1\n[TextID] 0, 1, 1, t\n"));
    auto set = Set("Text_A");
    EXPECT_EQ(set->ResolveTextColor(0), kWhite);  // code -2 on screen
    fx.view.printing = true;
    EXPECT_EQ(set->ResolveTextColor(0), kWhite);  // printing without the white background
    // This record belongs to the hub that the tests share. The next ToolkitFixture puts it back to
    // its defaults.
    fx.Hub().GetIniFile()->PrintBack = 1;
    EXPECT_EQ(set->ResolveTextColor(0), 0);
    set->SetTextColor(0, -1);
    EXPECT_EQ(set->ResolveTextColor(0), kWhite);
    set->SetTextColor(0, -3);
    EXPECT_EQ(set->ResolveTextColor(0), -1);  // not drawn
    EXPECT_EQ(Drawn(*set, 0).text, L"<none>");
    // In this state a shadow or outline colour is not taken over: the setters store -1 instead.
    // SetMoldColor also reports the value it stored through its last argument.
    set->SetShadowColor(0, 0x123456);
    EXPECT_EQ(set->GetLine(0)->shadowColor, -1);
    int32_t stored = 0;
    set->SetMoldColor(0, 7, &stored);
    EXPECT_EQ(stored, -1);
}

// The calls are recorded in painting order: the shadow, four outline copies shifted by one, and
// the text on top. With the text at 20, 20 the copy below it has y 21 and the copy to its left has
// x 19.
TEST_F(TextFixture, ShadowOutlineAndShadeAreDrawn) {
    Load(Section("Text_A", "[Max] 1\n[FontSize] 10\n[TextID] 0, 20, 20, W\n"));
    auto set = Set("Text_A");
    set->SetTextColor(0, 0x00FF00);
    set->SetShadowColor(0, 0x0000FF);
    set->SetMoldColor(0, 0xFF0000);
    target.m_textCalls.clear();
    set->DrawLine(0, &target);
    ASSERT_EQ(target.m_textCalls.size(), 6u);
    EXPECT_EQ(target.m_textCalls[0].x, 22);  // shadow two to the right when there is an outline
    EXPECT_EQ(target.m_textCalls[0].colour, 0x0000FFu);
    EXPECT_EQ(target.m_textCalls[1].y, 21);
    EXPECT_EQ(target.m_textCalls[4].x, 19);
    EXPECT_EQ(target.m_textCalls[5].colour, 0x00FF00u);
    set->SetShade(50);
    // Half of 0xFF is 127.5, which comes out rounded up as 0x80.
    EXPECT_EQ(Drawn(*set, 0).colour, 0x008000u);
}

TEST_F(TextFixture, BlinkingLinesSkipEightFrames) {
    Load(Section("Text_A", "[Max] 1\n[TextID] 0, 1, 1, b\n"));
    auto set = Set("Text_A");
    set->GetLine(0)->blink = 1;
    int drawn = 0;
    // The frame counter moves only when the loop sets it. Of 16 frames eight must show the text;
    // the test leaves open which ones.
    for (int frame = 0; frame < 16; ++frame) {
        fx.view.frame = frame;
        drawn += Drawn(*set, 0).text == L"b" ? 1 : 0;
    }
    EXPECT_EQ(drawn, 8);
}

TEST_F(TextFixture, AMeasurementOfZeroIsRepeatedAFewTimesOnly) {
    Load(Section("Text_A", "[Max] 1\n[TextID] 0, 1, 1, x\n"));
    auto set = Set("Text_A");
    // Extents are measured on the content surface of the window and not on the target. The cast
    // works because the fixture installed the memory graphics before the window was made.
    auto* content = dynamic_cast<kx::test::CMemorySurface*>(window->GetContentSurface());
    ASSERT_NE(content, nullptr);
    content->m_measureZero = true;
    // Starting again from 0 leaves out what loading the window and the set has measured.
    content->m_measureCalls = 0;
    set->SetText(0, L"a\nb\nc");
    // Segments 0 to 3 are not empty: at most five measurements each, and no wait between them.
    EXPECT_EQ(content->m_measureCalls, 4 * 5);
    // When the tries are used up, the zero is taken as the extent.
    EXPECT_EQ(set->GetTextExtentOf(0, 1), (kx::SizeI{0, 0}));
}

TEST_F(TextFixture, SettersRaiseTheWindowOnlyOnAChange) {
    Load(Section("Text_A", "[Max] 2\n[TextID] 0, 1, 1, x\n"));
    auto set = Set("Text_A");
    set->SetPosition(0, 1, 1);  // ends the anchoring: a change
    EXPECT_EQ(window->GetRedraw(), 1);
    // The flag stays up until it is cleared, so it must go down before the next calls can show
    // anything.
    window->ClearRedraw();
    // These four calls write what the line already holds, so none of them may raise the window.
    set->SetTextColor(0, -2);
    set->SetOffset(0, 0, 0);
    set->SetText(0, L"x");
    set->SetPosition(0, 1, 1);
    EXPECT_EQ(window->GetRedraw(), 0);
    set->SetOffsetX(0, 4);
    EXPECT_EQ(window->GetRedraw(), 1);
    window->ClearRedraw();
    set->SetLineState(1, 3);  // marks the line, not the window
    EXPECT_EQ(window->GetRedraw(), 0);
    EXPECT_EQ(set->GetLine(1)->dirty, 1);
    set->SetTextId(-1);
    EXPECT_EQ(set->GetLine(0)->textId, -1);
}

TEST_F(TextFixture, ClearAndRecount) {
    Load(Section("Text_A", "[Max] 2\n[TextColor] 1, 2, 3\n[TextID] 0, 5, 6, x\n"));
    auto set = Set("Text_A");
    // Clearing resets state, text, anchoring and shade, but not the colours: 1, 2, 3 from the
    // layout is still 0x030201.
    set->ClearLine(0, 0);
    const CTextExItem* l = set->GetLine(0);
    EXPECT_EQ(l->state, 0);
    EXPECT_EQ(l->text, L"");
    EXPECT_EQ(l->anchorMode, 1);
    EXPECT_EQ(l->shade, 100);
    EXPECT_EQ(l->textColor, 0x030201);  // colours stay
    EXPECT_EQ(set->GetText(0, 0), L"");
    set->SetLineCount(5);
    EXPECT_EQ(set->GetLineCount(), 5);
    EXPECT_EQ(set->GetLine(4)->state, 0);
    EXPECT_EQ(set->GetInputStartMessage(), -1);
}

TEST_F(TextFixture, AFontThatCannotBeMadeLeavesALineWithoutText) {
    Load(Section("Text_A", "[Max] 1\n[Font] NoSuchFontAtAll\n[TextID] 0, 1, 1, x\n"));
    auto set = Set("Text_A");
    // A missing font does not show in the state, which is that of a placed line. It shows in the
    // empty text and in the 0 that PutText returns.
    EXPECT_EQ(set->GetLine(0)->state, 1);
    EXPECT_EQ(set->GetText(0, 0), L"");
    EXPECT_EQ(set->PutText(0, L"y", 0, 0, 0, 0, 1), 0);
}

}  // namespace
