/*
 * Works out how loggers, their links and their buttons look and where they sit: colours, captions,
 * icon cells, label positions and layout neighbours. The functions keep no state and answer from
 * their arguments and the constant tables here. The ChainLinks methods read the links afresh
 * through m_link and m_shown, and bound their walks so that a loop of links cannot hang them.
 * AddChainHead and RemoveChainHead do change something, the caller's array of places, where -1
 * marks a free one.
 */
#include "app/view/ViewLoggerRules.h"

#include <algorithm>
#include <cwctype>

#include "platform/Text.h"

namespace kx::view {

namespace {

// clang-format off
constexpr std::array<std::array<uint8_t, 3>, 20> kUnitColours = {{
    {226, 41, 49}, {0, 108, 188}, {72, 182, 68}, {168, 0, 168}, {224, 128, 16},
    {41, 184, 243}, {244, 188, 10}, {227, 0, 142}, {143, 94, 58}, {152, 216, 0},
    {240, 128, 128}, {34, 139, 34}, {70, 130, 180}, {0, 100, 0}, {255, 20, 147},
    {95, 158, 160}, {33, 205, 50}, {255, 1, 255}, {123, 104, 238}, {85, 107, 47}}};

struct LookRow {
    int state;
    int pictureRow;
    int captionId;
    int hubCaptionId;
};
// Looked up by state, and several states share a look, such as 3, 5 and 9. The closing row of
// zeros is never returned, because the search refuses state 0.
constexpr std::array<LookRow, 12> kLooks = {{
    {1, 6, 202, 1639}, {2, 0, 203, 1641}, {3, 4, 204, 1640}, {5, 4, 204, 1640},
    {9, 4, 204, 1640}, {6, 2, 205, 1642}, {7, 2, 205, 1644}, {10, 2, 205, 1644},
    {11, 2, 205, 1644}, {12, 6, 202, 1643}, {13, 2, 204, 1653}, {0, 0, 0, 0}}};
// clang-format on

uint32_t Rgb(unsigned r, unsigned g, unsigned b) {
    // Red goes in the lowest byte, the order of a Windows COLORREF: 226, 41, 49 gives 0x3129E2.
    return r | (g << 8) | (b << 16);
}

}  // namespace

uint32_t UnitColour(int slot) {
    // The second remainder keeps the index in 0 to 19 for negative slots too: -1 gives 19, while
    // 20 starts again at 0.
    const auto& c = kUnitColours[static_cast<size_t>(((slot % 20) + 20) % 20)];
    return Rgb(c[0], c[1], c[2]);
}

uint32_t UnitOutlineColour(uint32_t colour) {
    const unsigned r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    // Each part drops to a quarter, rounded down: 226, 41, 49 becomes 56, 10, 12.
    return Rgb(r * 64 / 256, g * 64 / 256, b * 64 / 256);
}

std::wstring AddressText(uint32_t address) {
    // The first number is taken from the top byte, so the address must be held with its first
    // octet highest.
    return FormatW(L"IP:%d.%d.%d.%d",
                   static_cast<int>((address >> 24) & 0xFF),
                   static_cast<int>((address >> 16) & 0xFF),
                   static_cast<int>((address >> 8) & 0xFF),
                   static_cast<int>(address & 0xFF));
}

std::wstring ShortFileName(const std::wstring& path, size_t limit) {
    const size_t cut = path.find_last_of(L"\\/");
    std::wstring name = cut == std::wstring::npos ? path : path.substr(cut + 1);
    // The limit counts the dots: with limit 10, a name of 14 characters keeps 7 and gets three
    // dots. Below 4 no character would be left beside the dots, and limit - 3 could wrap round as
    // an unsigned value, so the name stays whole.
    if (name.size() <= limit || limit < 4) return name;
    return name.substr(0, limit - 3) + L"...";
}

// Builds up to four lines: title, unit name, link, number. For kind 1 with model "M", unit "A",
// USB number 2 and slot 0 they read M, A, USB:2, No.1. Kind 4 takes its title from the file path
// instead of the model.
std::wstring SlotStatusCaption(const SlotCaptionInput& in) {
    std::wstring title = in.interfaceKind == 4 ? ShortFileName(in.path) : in.modelText;
    std::wstring link;
    switch (in.interfaceKind) {
        case 0:
        case 3:
            link = L"\n" + (in.hostName.empty() ? AddressText(in.address) : in.hostName);
            break;
        case 1:
            link = FormatW(L"\nUSB:%d", in.usbNumber);
            break;
        case 2:
            link = FormatW(L"\nCOM:%d", in.comNumber);
            break;
        case 4:
            link = L"\nDemo";
            break;
        default:
            link = L"\n" + ShortFileName(in.path);
            break;
    }
    // Added to the title, not the link, so the name stands above the link line; kind 5 goes
    // without it.
    if (!in.unitName.empty() && in.interfaceKind != 5) title += L"\n" + in.unitName;
    // Slots count from 0 but are shown from 1. Statuses 10 and 11 show no number.
    const std::wstring number = in.status == 10 || in.status == 11 ? L"" : FormatW(L"\nNo.%d", in.slot + 1);
    return title + link + number;
}

ConnectButtonLook ConnectButtonLookOf(int state) {
    for (const LookRow& row : kLooks)
        if (row.state == state && row.state != 0)
            return {true, row.pictureRow, row.captionId, row.hubCaptionId};
    return {};
}

PassedFileKind PassedFileKindOf(const std::wstring& path) {
    // Each text is looked for anywhere in the path, as the program always did: a folder named
    // "x.csv.d" makes its files data files.
    std::wstring upper = path;
    // Upper-cased first, so the searches below ignore case.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) {
        return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    });
    // The order of the tests decides when several texts occur: "shot.csv.bmp" is a bitmap, not
    // data.
    if (upper.find(L".BMP") != std::wstring::npos) return PassedFileKind::Bitmap;
    if (upper.find(L".QZV") != std::wstring::npos || upper.find(L".CSV") != std::wstring::npos)
        return PassedFileKind::Data;
    if (upper.find(L".DSA") != std::wstring::npos) return PassedFileKind::DualSamplingList;
    return PassedFileKind::Other;
}

int ChainLinks::FindChainHeadSlot(int slot) const {
    if (!IsLoggerSlot(slot)) return -1;
    int current = slot;
    // Follows the links upwards until one is the hub. With slot 3 linked to 1 and 1 to the hub,
    // the walk from 3 reads 1, then the hub, and returns 1. An open end or a way back to the start
    // gives -1.
    for (int steps = 0; steps <= kLoggerSlots; ++steps) {
        const int link = m_link(current);
        if (link == kHubButton) return current;
        if (!IsLoggerSlot(link) || link == slot) return -1;
        current = link;
    }
    return -1;  // a loop that does not pass the start
}

int ChainLinks::GetParentSlot(int slot) const {
    if (!IsLoggerSlot(slot)) return -1;
    const int link = m_link(slot);
    return IsLoggerSlot(link) ? link : -1;
}

int ChainLinks::FindLinkedSlot(int slot) const {
    if (!IsLoggerSlot(slot)) return -1;
    // Links are stored upwards only, so the slot below is found by searching them all. Hidden
    // slots are passed over, and the lowest shown match decides.
    for (int i = 0; i < kLoggerSlots; ++i) {
        if (m_link(i) != slot || !m_shown(i)) continue;
        return i == slot ? -1 : i;
    }
    return -1;
}

int ChainLinks::FindLastLinkedSlot(int slot) const {
    // Starts from the chain's head, so every slot of an unbranched chain gets the same answer:
    // with 5 linked to 3, 3 to 1 and 1 to the hub, asking for 3 gives 5. A head with nothing
    // linked to it is its own last slot.
    int current = FindChainHeadSlot(slot);
    if (current < 0) return -1;
    for (int steps = 0; steps < kLoggerSlots; ++steps) {
        const int next = FindLinkedSlot(current);
        if (next < 0) break;
        current = next;
    }
    return current;
}

int AddChainHead(std::array<int, kChainHeadPlaces>& heads, int slot) {
    // A slot already listed gives -1, the same answer as a full array, so the caller cannot tell
    // the two apart.
    if (std::find(heads.begin(), heads.end(), slot) != heads.end()) return -1;
    for (size_t i = 0; i < heads.size(); ++i)
        if (heads[i] == -1) {
            // The first gap is filled and the other heads keep their places: adding 9 to 4, -1, 7
            // puts it at place 1.
            heads[i] = slot;
            return static_cast<int>(i);
        }
    return -1;
}

int RemoveChainHead(std::array<int, kChainHeadPlaces>& heads, int slot) {
    for (size_t i = 0; i < heads.size(); ++i)
        if (heads[i] == slot && slot != -1) {
            heads[i] = -1;
            return static_cast<int>(i);
        }
    return -1;
}

bool ButtonsOverlap(PointI a, SizeI aExtent, PointI b, SizeI bExtent) {
    // Strict comparisons: buttons that only share an edge do not overlap, such as one at x 0 with
    // width 10 and one at x 10.
    return a.x < b.x + bExtent.cx && b.x < a.x + aExtent.cx && a.y < b.y + bExtent.cy &&
           b.y < a.y + aExtent.cy;
}

bool InHubDropZone(PointI label, SizeI labelExtent, PointI hub, SizeI hubExtent) {
    // Tests the label's top left corner, in a zone one label larger than the hub on each side.
    // With the hub at x 100, 50 wide, and a label 20 wide, x from 81 to 169 counts.
    return hub.x - labelExtent.cx < label.x && label.x < hub.x + hubExtent.cx + labelExtent.cx &&
           hub.y - labelExtent.cy < label.y && label.y < hub.y + hubExtent.cy + labelExtent.cy;
}

bool NearIconButton(PointI label, PointI icon, SizeI iconExtent) {
    // Compares corner with corner, within two icon sizes each way: for an icon at x 100, 32 wide,
    // x from 37 to 163 is near.
    return icon.x - 2 * iconExtent.cx < label.x && label.x < icon.x + 2 * iconExtent.cx &&
           icon.y - 2 * iconExtent.cy < label.y && label.y < icon.y + 2 * iconExtent.cy;
}

PointI HeadLabelPlace(PointI hub, SizeI hubExtent, SizeI labelExtent, int place) {
    // A place out of range becomes -1, which puts the label one step of 16 left of the hub.
    const int k = place < 0 || place >= kChainHeadPlaces ? -1 : place;
    PointI at{hub.x + 16 * k, hub.y + hubExtent.cy - labelExtent.cy};
    // Places from 10 on form a second row, 11 lower and shifted by half a step: place 10 lands at
    // hub.x + 160 - 152, that is hub.x + 8.
    if (k >= 10) {
        at.x -= 152;
        at.y += 11;
    }
    return at;
}

PointI LabelHomePlace(PointI logger, SizeI loggerExtent) {
    return {logger.x + loggerExtent.cx / 2 - 8, logger.y - 32};
}

int RescaledCoordinate(int position, int newSize, int oldSize, int extent) {
    // The room the item had to move in, its own extent taken off. With old size 801, new size 1500
    // and extent 100, position 350 becomes 350 * 1400 / 700 = 700.
    const int64_t from = static_cast<int64_t>(oldSize) - 1 - extent;
    // An item as large as the old area had no room to scale from; returning here also avoids a
    // division by zero.
    if (from <= 0) return position;
    return static_cast<int>(static_cast<int64_t>(position) * (static_cast<int64_t>(newSize) - extent) / from);
}

uint32_t ConnectLineColour(int interfaceKind) {
    switch (interfaceKind) {
        case 0:
        case 2:
        case 5:
            return 0xFF8000;
        case 1:
            return 0xFF0000;
        case 3:
            return 0xFFFF00;
        case 4:
            return 0x40FF00;
        default:
            return 0xC8C8C8;
    }
}

PointI UnitIconCell(const IconCellQuery& q) {
    int column = 0;
    // Link state 3 picks the second row, except for kinds 7 and 10, which share column 8 and set
    // the row themselves.
    int row = q.linkState == 3 ? 1 : 0;
    switch (q.kind) {
        case 0:
        case 3:
            column = q.linkState == 1 || q.linkState == 2 ? 1 : 2;
            break;
        case 1:
            column = 0;
            break;
        case 2:
            column = 9;
            break;
        case 4:
            column = 2;
            break;
        case 5:
            if (q.dcf == 1)
                column = q.flag == 1 ? 10 : 5;
            else if (q.dcf == 0)
                column = 11;
            else
                column = q.hasWindow && q.cursorLinkMode != 0 ? 12 : 5;
            break;
        case 6:
            column = 4;
            break;
        case 7:
            column = 8;
            row = 0;
            break;
        case 8:
            column = 6;
            break;
        case 9:
            column = 7;
            break;
        case 10:
            column = 8;
            row = 1;
            break;
        default:
            column = 0;
            break;
    }
    // The columns and rows above are offsets from cell 37, 14: kind 2 in link state 3 gives 46,
    // 15.
    return {37 + column, 14 + row};
}

namespace {

// The right and lower neighbours of the layout codes 2..9 (0: none).
struct NeighbourRow {
    int code;
    std::array<int, 2> right;
    std::array<int, 2> lower;
};
// Codes 2 and 3 have right neighbours only, 4 and 5 lower ones only, 6 to 9 both. Zeros fill the
// missing sides.
constexpr std::array<NeighbourRow, 8> kNeighbours = {{{2, {3, 7}, {0, 0}},
                                                      {3, {2, 6}, {0, 0}},
                                                      {4, {0, 0}, {5, 8}},
                                                      {5, {0, 0}, {6, 4}},
                                                      {6, {3, 7}, {5, 8}},
                                                      {7, {2, 6}, {9, 5}},
                                                      {8, {3, 9}, {6, 4}},
                                                      {9, {2, 8}, {7, 4}}}};

}  // namespace

bool IsNeighbourCode(int code, int other, bool right) {
    // Must come first: a code of 0 would otherwise match the zeros that fill the table.
    if (other <= 0) return false;
    for (const NeighbourRow& row : kNeighbours) {
        if (row.code != code) continue;
        const auto& codes = right ? row.right : row.lower;
        return codes[0] == other || codes[1] == other;
    }
    return false;
}

bool CanMoveTowards(int code, bool right, int tabCount) {
    // The same split of codes as in kNeighbours. Where the layout has no neighbour that way, more
    // than one tab is needed: code 2 downwards is refused with one tab and allowed with two.
    const bool placed =
        right ? (code == 2 || code == 3 || (code >= 6 && code <= 9)) : (code >= 4 && code <= 9);
    return placed || tabCount > 1;
}

}  // namespace kx::view
