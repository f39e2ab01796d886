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
constexpr std::array<LookRow, 12> kLooks = {{
    {1, 6, 202, 1639}, {2, 0, 203, 1641}, {3, 4, 204, 1640}, {5, 4, 204, 1640},
    {9, 4, 204, 1640}, {6, 2, 205, 1642}, {7, 2, 205, 1644}, {10, 2, 205, 1644},
    {11, 2, 205, 1644}, {12, 6, 202, 1643}, {13, 2, 204, 1653}, {0, 0, 0, 0}}};
// clang-format on

uint32_t Rgb(unsigned r, unsigned g, unsigned b) {
    return r | (g << 8) | (b << 16);
}

}  // namespace

uint32_t UnitColour(int slot) {
    const auto& c = kUnitColours[static_cast<size_t>(((slot % 20) + 20) % 20)];
    return Rgb(c[0], c[1], c[2]);
}

uint32_t UnitOutlineColour(uint32_t colour) {
    const unsigned r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return Rgb(r * 64 / 256, g * 64 / 256, b * 64 / 256);
}

std::wstring AddressText(uint32_t address) {
    return FormatW(L"IP:%d.%d.%d.%d",
                   static_cast<int>((address >> 24) & 0xFF),
                   static_cast<int>((address >> 16) & 0xFF),
                   static_cast<int>((address >> 8) & 0xFF),
                   static_cast<int>(address & 0xFF));
}

std::wstring ShortFileName(const std::wstring& path, size_t limit) {
    const size_t cut = path.find_last_of(L"\\/");
    std::wstring name = cut == std::wstring::npos ? path : path.substr(cut + 1);
    if (name.size() <= limit || limit < 4) return name;
    return name.substr(0, limit - 3) + L"...";
}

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
    if (!in.unitName.empty() && in.interfaceKind != 5) title += L"\n" + in.unitName;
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
    std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) {
        return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    });
    if (upper.find(L".BMP") != std::wstring::npos) return PassedFileKind::Bitmap;
    if (upper.find(L".QZV") != std::wstring::npos || upper.find(L".CSV") != std::wstring::npos)
        return PassedFileKind::Data;
    if (upper.find(L".DSA") != std::wstring::npos) return PassedFileKind::DualSamplingList;
    return PassedFileKind::Other;
}

int ChainLinks::FindChainHeadSlot(int slot) const {
    if (!IsLoggerSlot(slot)) return -1;
    int current = slot;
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
    for (int i = 0; i < kLoggerSlots; ++i) {
        if (m_link(i) != slot || !m_shown(i)) continue;
        return i == slot ? -1 : i;
    }
    return -1;
}

int ChainLinks::FindLastLinkedSlot(int slot) const {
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
    if (std::find(heads.begin(), heads.end(), slot) != heads.end()) return -1;
    for (size_t i = 0; i < heads.size(); ++i)
        if (heads[i] == -1) {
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

}  // namespace kx::view
