// The recording-start summary: golden texts of each section kind, and the OK/Cancel answer.
#include <gtest/gtest.h>

#include "connections/ConfirmText.h"
#include "connections/tests/ConnectionRig.h"
#include "core/hub/HubInterfaces.h"
#include "core/hub/tests/NullHubSeams.h"
#include "core/records/DeviceSetting.h"

using namespace kx;
using namespace kx::test;

namespace {

// Checks the summary shown before a recording starts, by comparing whole texts built from a
// settings record. Text ids are rendered as "T" plus the number, and the time and space texts as
// short tags, so an expected string shows which text was asked for, with which arguments and in
// which order. Each case changes a few fields of a common base record and thereby selects other
// sections. The second test goes through the hub and its message box, and checks the returned
// answer and the modal-state messages to the view.
const std::wstring kSep = L"-------------------------------\n";

class CTaggedTexts : public IRecordingConfirmTexts {
public:
    // The count is made visible: the expected texts have R-1 where data goes to a file and R5000
    // where a number of points is captured.
    std::wstring GetRecordableTimeText(int64_t count) override { return L"R" + std::to_wstring(count); }
    // Row 0 is the first half of dual sampling and row 1 the second, so D1/5000 means the second
    // half with 5000 points.
    std::wstring GetDualRecordableTimeText(int row, int64_t count) override {
        return L"D" + std::to_wstring(row) + L"/" + std::to_wstring(count);
    }
    std::wstring GetCaptureFreeSpaceText() override { return L"FREE"; }
    std::wstring GetFirstDualSpaceText() override { return L"S1"; }
    std::wstring GetSecondDualSpaceText() override { return L"S2"; }
};

// The main view: records the modal-state messages around the box.
class CModalView : public CNullHubView {
public:
    intptr_t SendViewMessage(uint32_t msg, uintptr_t wParam, intptr_t) override {
        if (msg == WM_APP_MODAL_STATE) states.push_back(static_cast<int>(wParam));
        return 0;
    }
    std::vector<int> states;
};

// Replaces the text lookup, so the expected strings do not depend on the wording of any language.
std::wstring Tag(int id) {
    return L"T" + std::to_wstring(id);
}

// A logger recording to its own medium (capture medium 1), triggers off, no timer.
stDeviceSetting BaseRecord() {
    stDeviceSetting r;
    r.modelId = kModelKelmar;
    r.captureMode = 2;
    r.captureDrive = 1;
    r.dataFormat = 1;  // QZV, text 905
    r.fileNameType = 2;
    r.dataPath = L"C:\\data\\run";
    // Shows up only where a count is captured, as "T302: 5000" and in the recordable time.
    r.dataPoints = 5000;
    r.samplingIndex = 7;
    r.trigRepeat = kSwitchOff;
    r.dualTrigRepeat = kSwitchOff;
    r.trigSource[0].source = 1;  // OFF, text 915
    r.trigSource[1].source = 1;
    // Printed as T334 only in the cases where a trigger source is on; with both sources off the
    // line is absent.
    r.ringCount = 3;
    r.timerMode = 1;
    r.dualSampling = kSwitchOff;
    r.pcAutoRecord = kSwitchOn;
    r.pcAutoWord = 2;  // CSV, text 906
    // With 2 the folder is shown alone; with 1 "<AUTO.CSV>" follows it, the extension coming from
    // pcAutoWord. fileNameType does the same for dataPath.
    r.pcAutoName = 2;
    r.pcSaveFolder = L"D:\\pc";
    return r;
}

// T390 stands for a switch that is off and T391 for one that is on, here for the trigger repeat.
const std::wstring kTriggersOff = L"T214: T915\nT215: T915\nT336: T390\n";
const std::wstring kQuestion = kSep + L"T1166";

struct Case {
    const char* name;
    // A plain function pointer: the lambdas in the table can capture nothing and work on the
    // record they are given.
    void (*setup)(stDeviceSetting&);
    std::wstring expected;
};

}  // namespace

TEST(ConfirmText, SectionsByDestinationMediumDualSamplingAndTimer) {
    const Case cases[] = {
        {"pc destination",
         [](stDeviceSetting& r) {
             r.captureMode = 1;
             r.pcAutoName = 1;
         },
         L"T1164\n" + kSep + L"T300: T390\n" + kSep + L"PCT303: T906\nPCT305: D:\\pc<AUTO.CSV>\n" + kSep +
             kTriggersOff + kQuestion},
        {"pc saving off shows 390 and no format line",
         [](stDeviceSetting& r) {
             // PC saving is the only destination here, so with it off T300 and T305 both show T390
             // and the T303 format line disappears.
             r.captureMode = 1;
             r.pcAutoRecord = kSwitchOff;
         },
         L"T1164\n" + kSep + L"T300: T390\n" + kSep + L"PCT305: T390\n" + kSep + kTriggersOff + kQuestion},
        {"other medium with automatic name, then the pc lines",
         [](stDeviceSetting& r) { r.fileNameType = 1; },
         L"T1164\n" + kSep +
             L"T300: T391\nT301: C:\\data\\run<AUTO.QZV>\nT303: T905\n\nT152: R-1\nT308: FREE\n" + kSep +
             L"PCT303: T906\nPCT305: D:\\pc\n" + kSep + kTriggersOff + kQuestion},
        {"medium 7 ends after its separator",
         [](stDeviceSetting& r) { r.captureDrive = 7; },
         L"T1164\n" + kSep + L"T300: T391\nT301: C:\\data\\run\nT303: T905\n\nT152: R-1\nT308: FREE\n" +
             kSep + kTriggersOff + kQuestion},
        {"count-based capture with a repeat count",
         [](stDeviceSetting& r) {
             // Medium 2 changes the heading from T1164 to T1165 and leaves out the PC lines,
             // although pcAutoRecord is still on in the base record.
             r.captureDrive = 2;
             r.trigSource[0].source = 2;  // AMP, text 916
             r.trigRepeat = kSwitchOn;
         },
         L"T1165\n" + kSep + L"T300: T899\nT302: 5000\n\nT152: R5000\n" + kSep +
             L"T214: T916\nT215: T915\nT334: 3\nT336: T391\n" + kQuestion},
        {"external sampling leaves out the recordable time",
         [](stDeviceSetting& r) {
             r.captureDrive = 2;
             // Only the T152 line goes; the blank line before it stays.
             r.externalSampling = kSwitchOn;
         },
         L"T1165\n" + kSep + L"T300: T899\nT302: 5000\n\n" + kSep + kTriggersOff + kQuestion},
        {"dual sampling, second half to files",
         [](stDeviceSetting& r) {
             r.dualSampling = kSwitchOn;
             r.dualSamplingIndex = 3;   // text 643
             r.eventSamplingIndex = 5;  // text 645
             r.currentPath = L"E:\\a";
             r.eventPath = L"E:\\b";
             // With dual sampling on, this field selects the heading: 1 gives T1164 and 2 gives
             // T1165, while captureDrive stays 1 in both cases.
             r.eventCaptDest = 1;
         },
         L"T1892\nT1164\n" + kSep +
             L"T1894\nT79: T643\nT301: E:\\a\nT152: D0/-1\nT308: S1\n\nT1893\nT79: T645\n" +
             L"T301: E:\\b\nT152: D1/-1\nT308: S2\n" + kSep + kTriggersOff + kQuestion},
        {"dual sampling, second half counted, dual repeat decides",
         [](stDeviceSetting& r) {
             r.dualSampling = kSwitchOn;
             r.dualSamplingIndex = 3;
             r.eventSamplingIndex = 5;
             r.currentPath = L"E:\\a";
             r.fileNameType = 1;
             r.eventCaptDest = 2;
             // trigRepeat remains off, so the expected "T336: T391" can only come from the dual
             // switch.
             r.dualTrigRepeat = kSwitchOn;
         },
         L"T1892\nT1165\n" + kSep +
             L"T1894\nT79: T643\nT301: E:\\a<AUTO.QZV>\nT152: D0/-1\nT308: S1\n\nT1893\n" +
             L"T79: T645\nT300: T899\nT302: 5000\nT152: D1/5000\n" + kSep +
             L"T214: T915\nT215: T915\nT336: T391\n" + kQuestion},
        {"timer section of model 3, repeat count times 10",
         [](stDeviceSetting& r) {
             // For this model the base ringCount of 3 is shown as 30. The line appears because a
             // trigger source is on, even with the repeat off.
             r.modelId = kModelHovra;
             r.captureDrive = 2;
             r.trigSource[0].source = 2;
             // Any timer lines at all need a mode other than the base record's 1; here the mode
             // text is followed by both times, one per line.
             r.timerMode = 4;  // MIN, text 937
             r.timer[0].minutes.SetFromText(L"05:07");
             r.timer[1].minutes.SetFromText(L"00:00");
         },
         L"T1165\n" + kSep + L"T300: T899\nT302: 5000\n\nT152: R5000\n" + kSep +
             L"T214: T916\nT215: T915\nT334: 30\nT336: T390\n" + kSep + L"T338: T937\n 05:07\n 00:00\n" +
             kQuestion},
    };
    CTaggedTexts texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case keeps one setup from leaking into the next.
        stDeviceSetting r = BaseRecord();
        c.setup(r);
        EXPECT_EQ(BuildRecordingConfirmText(r, texts, Tag), c.expected);
    }
}

TEST(ConfirmText, TheBoxAnswerDecidesAndIsBracketedAsModal) {
    auto platform = std::make_shared<CBoxPlatform>();
    CDataEx hub(platform, L"");
    CModalView view;
    hub.SetView(&view);
    CTaggedTexts texts;
    const stDeviceSetting r = BaseRecord();
    // The answers are used up in order, one per box, so the two calls below must each show exactly
    // one.
    platform->answers = {1, 2};  // OK, then Cancel
    EXPECT_TRUE(MakeRecordingConfirmText(hub, r, texts));
    EXPECT_FALSE(MakeRecordingConfirmText(hub, r, texts));
    const auto boxes = platform->Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // This call takes no lookup function, so only parts independent of the wording are sought: the
    // data path and the separator.
    EXPECT_NE(boxes[0].find(L"C:\\data\\run"), std::wstring::npos);
    EXPECT_NE(boxes[0].find(kSep), std::wstring::npos);
    // Each call sends 1 and then 0, on Cancel as well as OK; a missing 0 would leave the view in
    // its modal state.
    EXPECT_EQ(view.states, (std::vector<int>{1, 0, 1, 0}));
    // The view is declared after the hub and so destroyed first; detaching it keeps the hub from
    // holding a dangling pointer.
    hub.SetView(nullptr);
}
