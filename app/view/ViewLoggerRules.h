#pragma once
// The decisions of the connection screen, the slot statuses, the group chains and the dropped files
// that need nothing but their inputs: captions, colours, connect-button looks, file kinds and the
// chain walks over a table of links.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kx::view {

inline constexpr int kLoggerSlots = 50;
inline constexpr int kHubButton = 179;  // also the link word of a chain head
inline constexpr int kTrashButton = 180;
inline constexpr int kLabelButtonBase = 51;
inline constexpr int kIconButtonBase = 102;
inline constexpr int kChainHeadPlaces = 20;

inline bool IsLoggerSlot(int64_t slot) {
    return slot >= 0 && slot < kLoggerSlots;
}

// A button set holds the button.
template <class ButtonSet>
bool HasButton(const ButtonSet* set, int index) {
    return set != nullptr && index >= 0 && index < set->GetCount();
}

// The caption colour of a slot's logger button (0x00BBGGRR) and its outline, 64/256 of the colour.
uint32_t UnitColour(int slot);
uint32_t UnitOutlineColour(uint32_t colour);

// What a slot's caption is built from.
struct SlotCaptionInput {
    int slot = -1;
    int status = 0;
    int interfaceKind = -1;
    std::wstring modelText;  // the model text of the slot (the file name for a demonstration)
    std::wstring unitName;
    std::wstring hostName;
    uint32_t address = 0;  // first octet in the high byte
    int usbNumber = 0;
    int comNumber = 0;
    std::wstring path;  // file units
};
// The caption of a slot's logger button after a status change (title, link line, number line).
std::wstring SlotStatusCaption(const SlotCaptionInput& in);
// "IP:a.b.c.d", first octet first.
std::wstring AddressText(uint32_t address);
// The file-name part of a path shortened to `limit` characters with "...".
std::wstring ShortFileName(const std::wstring& path, size_t limit = 20);

// The connect button's look of a connect state: picture row, caption and hub caption text ids;
// changes false for the states that keep the current look (4, 8).
struct ConnectButtonLook {
    bool changes = false;
    int pictureRow = 6;
    int captionId = 202;
    int hubCaptionId = 1639;
};
ConnectButtonLook ConnectButtonLookOf(int state);

// A dropped or passed file by the texts its upper-cased path contains (".BMP" asked first).
enum class PassedFileKind { Bitmap, Data, DualSamplingList, Other };
PassedFileKind PassedFileKindOf(const std::wstring& path);

// The group chains over the slots' link words (-1 none, 179 head, 0..49 the slot above).
class ChainLinks {
public:
    using LinkOf = std::function<int(int slot)>;
    using IsShown = std::function<bool(int slot)>;
    ChainLinks(LinkOf link, IsShown shown) : m_link(std::move(link)), m_shown(std::move(shown)) {}
    // -1 for slot -1, a link of -1 or a loop back to the start; a head answers itself.
    int FindChainHeadSlot(int slot) const;
    // The link when it names a slot, else -1.
    int GetParentSlot(int slot) const;
    // The first shown slot hanging under the slot (not the slot itself); -1 when none.
    int FindLinkedSlot(int slot) const;
    // The chain's tail; -1 without a head.
    int FindLastLinkedSlot(int slot) const;

private:
    LinkOf m_link;
    IsShown m_shown;
};

// The chain-head table: 20 places, -1 free.
int AddChainHead(std::array<int, kChainHeadPlaces>& heads, int slot);
int RemoveChainHead(std::array<int, kChainHeadPlaces>& heads, int slot);

}  // namespace kx::view
