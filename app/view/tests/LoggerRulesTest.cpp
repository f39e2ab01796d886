// The decisions of the connection screen, the slot captions, the dropped files and the group
// chains that need only their inputs.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "app/view/ViewLoggerRules.h"

namespace kx::view {
namespace {

TEST(LoggerRules, UnitColoursRepeatEveryTwentySlotsWithADarkOutline) {
    EXPECT_EQ(UnitColour(7), 227u | (0u << 8) | (142u << 16));
    EXPECT_EQ(UnitOutlineColour(UnitColour(7)), 56u | (0u << 8) | (35u << 16));
    EXPECT_EQ(UnitColour(27), UnitColour(7));
    EXPECT_EQ(UnitColour(0), 226u | (41u << 8) | (49u << 16));
}

TEST(LoggerRules, CaptionsNameModelLinkAndNumber) {
    struct Case {
        SlotCaptionInput in;
        std::wstring caption;
    };
    auto lan = [](int slot, int status, const std::wstring& host, uint32_t address) {
        SlotCaptionInput in;
        in.slot = slot;
        in.status = status;
        in.interfaceKind = 0;
        in.modelText = L"Kelmar";
        in.hostName = host;
        in.address = address;
        return in;
    };
    SlotCaptionInput usb = lan(2, 4, L"", 0);
    usb.interfaceKind = 1;
    usb.usbNumber = 3;
    SlotCaptionInput named = lan(0, 4, L"bench-7", 0);
    named.unitName = L"Oven";
    SlotCaptionInput demo;
    demo.slot = 1;
    demo.status = 4;
    demo.interfaceKind = 4;
    demo.path = L"C:\\Data\\a very long demonstration name.QZV";
    const Case cases[] = {
        {lan(4, 4, L"", 0x0A000005), L"Kelmar\nIP:10.0.0.5\nNo.5"},
        {lan(4, 4, L"bench-7", 0x0A000005), L"Kelmar\nbench-7\nNo.5"},
        {lan(9, 10, L"", 0xC0A80001), L"Kelmar\nIP:192.168.0.1"},  // found by the search: no number
        {lan(9, 11, L"", 0xC0A80001), L"Kelmar\nIP:192.168.0.1"},
        {usb, L"Kelmar\nUSB:3\nNo.3"},
        {named, L"Kelmar\nOven\nbench-7\nNo.1"},
        {demo, L"a very long demon...\nDemo\nNo.2"},
    };
    for (const Case& c : cases) EXPECT_EQ(SlotStatusCaption(c.in), c.caption);
}

TEST(LoggerRules, ConnectButtonLooksByState) {
    const std::map<int, std::array<int, 3>> expected = {{1, {6, 202, 1639}},
                                                        {2, {0, 203, 1641}},
                                                        {5, {4, 204, 1640}},
                                                        {6, {2, 205, 1642}},
                                                        {10, {2, 205, 1644}},
                                                        {12, {6, 202, 1643}},
                                                        {13, {2, 204, 1653}}};
    for (const auto& [state, look] : expected) {
        const ConnectButtonLook got = ConnectButtonLookOf(state);
        EXPECT_TRUE(got.changes) << state;
        EXPECT_EQ((std::array<int, 3>{got.pictureRow, got.captionId, got.hubCaptionId}), look) << state;
    }
    EXPECT_FALSE(ConnectButtonLookOf(4).changes);
    EXPECT_FALSE(ConnectButtonLookOf(8).changes);
    EXPECT_FALSE(ConnectButtonLookOf(0).changes);
}

TEST(LoggerRules, PassedFilesByTheTextsTheirPathHolds) {
    const std::map<std::wstring, PassedFileKind> cases = {
        {L"C:\\Data\\run 1.QZV", PassedFileKind::Data},
        {L"C:\\Data\\run.csv", PassedFileKind::Data},
        {L"C:\\Data\\list.dsa", PassedFileKind::DualSamplingList},
        {L"C:\\Wall\\sky.bmp", PassedFileKind::Bitmap},
        {L"C:\\Wall\\sky.bmp.qzv", PassedFileKind::Bitmap},  // ".BMP" is asked first
        {L"C:\\x.csv.d\\notes.txt", PassedFileKind::Data},   // anywhere in the path, as always
        {L"C:\\Messdaten\\Prüfstand ä\\Lauf.Qzv", PassedFileKind::Data},
        {L"C:\\Data\\notes.txt", PassedFileKind::Other},
        {L"", PassedFileKind::Other},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(PassedFileKindOf(path), kind);
    const std::wstring longPath = L"C:\\" + std::wstring(300, L'd') + L"\\rec.QZV";
    EXPECT_EQ(PassedFileKindOf(longPath), PassedFileKind::Data);
}

// The links of a table: -1 none, 179 head, a slot the one above.
class LinkTable {
public:
    LinkTable() { m_links.fill(-1); }
    int& operator[](int slot) { return m_links[static_cast<size_t>(slot)]; }
    ChainLinks Links() {
        return ChainLinks(
            [this](int slot) { return IsLoggerSlot(slot) ? m_links[static_cast<size_t>(slot)] : -1; },
            [this](int slot) { return m_hidden != slot; });
    }
    int m_hidden = -1;

private:
    std::array<int, kLoggerSlots> m_links{};
};

TEST(LoggerRules, ChainWalksFindHeadParentMemberAndTail) {
    LinkTable table;
    table[3] = kHubButton;
    table[7] = 3;
    table[12] = 7;
    const ChainLinks links = table.Links();
    EXPECT_EQ(links.FindChainHeadSlot(12), 3);
    EXPECT_EQ(links.FindChainHeadSlot(3), 3);
    EXPECT_EQ(links.FindLastLinkedSlot(3), 12);
    EXPECT_EQ(links.FindLastLinkedSlot(7), 12);
    EXPECT_EQ(links.GetParentSlot(12), 7);
    EXPECT_EQ(links.GetParentSlot(3), -1);
    EXPECT_EQ(links.FindLinkedSlot(3), 7);
    EXPECT_EQ(links.FindLinkedSlot(12), -1);
    // Slots outside the table and units in no chain.
    for (int slot : {-1, 50, 1000, 20}) {
        EXPECT_EQ(links.FindChainHeadSlot(slot), -1) << slot;
        EXPECT_EQ(links.FindLastLinkedSlot(slot), -1) << slot;
        EXPECT_EQ(links.GetParentSlot(slot), -1) << slot;
    }
    // A hidden member is not followed.
    table.m_hidden = 7;
    EXPECT_EQ(table.Links().FindLinkedSlot(3), -1);
}

TEST(LoggerRules, ChainWalksEndOnLoopsAndLinksOutsideTheTable) {
    LinkTable table;
    table[1] = 2;
    table[2] = 1;   // a loop from a damaged settings file: no head
    table[5] = 77;  // a link outside the table
    const ChainLinks links = table.Links();
    EXPECT_EQ(links.FindChainHeadSlot(1), -1);
    EXPECT_EQ(links.FindChainHeadSlot(5), -1);
    EXPECT_EQ(links.GetParentSlot(5), -1);
    table[8] = 8;  // hangs under itself
    EXPECT_EQ(table.Links().FindChainHeadSlot(8), -1);
    EXPECT_EQ(table.Links().FindLinkedSlot(8), -1);
}

TEST(LoggerRules, TwentyChainHeadPlaces) {
    std::array<int, kChainHeadPlaces> heads{};
    heads.fill(-1);
    for (int slot = 0; slot < kChainHeadPlaces; ++slot) EXPECT_EQ(AddChainHead(heads, slot), slot);
    EXPECT_EQ(AddChainHead(heads, 30), -1);  // all places used
    EXPECT_EQ(AddChainHead(heads, 4), -1);   // already entered
    EXPECT_EQ(RemoveChainHead(heads, 4), 4);
    EXPECT_EQ(RemoveChainHead(heads, 4), -1);
    EXPECT_EQ(RemoveChainHead(heads, -1), -1);
    EXPECT_EQ(AddChainHead(heads, 30), 4);
}

TEST(LoggerRules, LabelPlacesAtTheHubAndAboveTheirLogger) {
    const PointI hub{480, 40};
    const SizeI hubSize{16, 16};
    const SizeI label{16, 16};
    // Places 0..9 along the hub's bottom edge, 10..19 a row 152 pixels left and 11 lower.
    EXPECT_EQ(HeadLabelPlace(hub, hubSize, label, 0), (PointI{480, 40}));
    EXPECT_EQ(HeadLabelPlace(hub, hubSize, label, 3), (PointI{528, 40}));
    EXPECT_EQ(HeadLabelPlace(hub, hubSize, label, 12), (PointI{480 + 192 - 152, 51}));
    // Not in the table: 16 pixels left of place 0.
    EXPECT_EQ(HeadLabelPlace(hub, hubSize, label, -1), (PointI{464, 40}));
    EXPECT_EQ(HeadLabelPlace(hub, {32, 32}, label, 0), (PointI{480, 56}));
    EXPECT_EQ(LabelHomePlace({24, 96}, {48, 32}), (PointI{40, 64}));
}

TEST(LoggerRules, DropZonesOfTheHubAndOfALoggersIcon) {
    const PointI hub{480, 40};
    const SizeI hubSize{16, 16};
    const SizeI label{16, 16};
    // The hub's zone reaches one label width past its right edge and one label height below it.
    EXPECT_TRUE(InHubDropZone({480 + 16 + 16 - 1, 40}, label, hub, hubSize));
    EXPECT_FALSE(InHubDropZone({480 + 16 + 16, 40}, label, hub, hubSize));
    EXPECT_TRUE(InHubDropZone({480 - 15, 40 + 31}, label, hub, hubSize));
    EXPECT_FALSE(InHubDropZone({480 - 16, 40}, label, hub, hubSize));
    EXPECT_FALSE(InHubDropZone({480, 40 + 32}, label, hub, hubSize));
    // A logger's icon takes a label within twice its extent.
    const PointI icon{100, 200};
    const SizeI iconSize{16, 16};
    EXPECT_TRUE(NearIconButton({131, 231}, icon, iconSize));
    EXPECT_FALSE(NearIconButton({132, 200}, icon, iconSize));
    EXPECT_TRUE(NearIconButton({69, 169}, icon, iconSize));
    EXPECT_FALSE(NearIconButton({68, 200}, icon, iconSize));
    // Open intervals: buttons that only touch do not overlap.
    EXPECT_TRUE(ButtonsOverlap({0, 0}, {10, 10}, {9, 9}, {10, 10}));
    EXPECT_FALSE(ButtonsOverlap({0, 0}, {10, 10}, {10, 0}, {10, 10}));
    EXPECT_FALSE(ButtonsOverlap({0, 0}, {10, 10}, {0, 10}, {10, 10}));
}

TEST(LoggerRules, ButtonsMoveWithTheAreaAndLinesTakeTheirLinksColour) {
    // p x (new - extent) / (old - 1 - extent), truncated.
    EXPECT_EQ(RescaledCoordinate(488, 2048, 1024, 48), 488 * 2000 / 975);
    EXPECT_EQ(RescaledCoordinate(0, 2048, 1024, 48), 0);
    EXPECT_EQ(RescaledCoordinate(100, 500, 40, 48), 100);  // no area to scale from
    EXPECT_EQ(ConnectLineColour(0), 0xFF8000u);
    EXPECT_EQ(ConnectLineColour(2), 0xFF8000u);
    EXPECT_EQ(ConnectLineColour(5), 0xFF8000u);
    EXPECT_EQ(ConnectLineColour(1), 0xFF0000u);
    EXPECT_EQ(ConnectLineColour(3), 0xFFFF00u);
    EXPECT_EQ(ConnectLineColour(4), 0x40FF00u);
    EXPECT_EQ(ConnectLineColour(7), 0xC8C8C8u);
}

TEST(LoggerRules, IconCellsByKindLinkStateAndPairFlag) {
    struct Case {
        IconCellQuery q;
        PointI cell;
    };
    auto q = [](int kind, int state = 1, int dcf = -1, int flag = 0, bool window = true, int link = 0) {
        IconCellQuery query;
        query.kind = kind;
        query.linkState = state;
        query.dcf = dcf;
        query.flag = flag;
        query.hasWindow = window;
        query.cursorLinkMode = link;
        return query;
    };
    const Case cases[] = {
        {q(0, 1), {38, 14}},
        {q(0, 2), {38, 14}},
        {q(3, 4), {39, 14}},
        {q(0, 3), {39, 15}},  // reconnecting: the lower row
        {q(1), {37, 14}},
        {q(2), {46, 14}},
        {q(4), {39, 14}},
        {q(5, 1, 1, 1), {47, 14}},
        {q(5, 1, 1, 0), {42, 14}},
        {q(5, 1, 0), {48, 14}},
        {q(5, 1, -1, 0, true, 1), {49, 14}},
        {q(5, 1, -1, 0, false, 1), {42, 14}},
        {q(6), {41, 14}},
        {q(7, 3), {45, 14}},
        {q(8), {43, 14}},
        {q(9), {44, 14}},
        {q(10), {45, 15}},
        {q(12), {37, 14}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitIconCell(c.q), c.cell) << "kind " << c.q.kind << " state " << c.q.linkState;
}

TEST(LoggerRules, NeighbourWindowsOfTheCopyAndMoveCommands) {
    // A copy to the right from the right-hand window (code 3) goes to the left side (2 or 6).
    EXPECT_TRUE(IsNeighbourCode(3, 2, true));
    EXPECT_TRUE(IsNeighbourCode(3, 6, true));
    EXPECT_FALSE(IsNeighbourCode(3, 7, true));
    EXPECT_FALSE(IsNeighbourCode(2, 4, false));  // a side-by-side window has no lower neighbour
    EXPECT_TRUE(IsNeighbourCode(9, 7, false));
    EXPECT_TRUE(IsNeighbourCode(9, 4, false));
    EXPECT_TRUE(IsNeighbourCode(8, 9, true));
    EXPECT_FALSE(IsNeighbourCode(1, 2, true));  // one whole window: none
    EXPECT_FALSE(IsNeighbourCode(6, 0, true));
    // The move command applies to a placed window, or to a single window with more than one tab.
    EXPECT_FALSE(CanMoveTowards(1, true, 1));
    EXPECT_TRUE(CanMoveTowards(1, true, 2));
    EXPECT_TRUE(CanMoveTowards(3, true, 1));
    EXPECT_FALSE(CanMoveTowards(2, false, 1));
    EXPECT_TRUE(CanMoveTowards(5, false, 1));
}

}  // namespace
}  // namespace kx::view
