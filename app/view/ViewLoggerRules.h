#pragma once
// The decisions of the connection screen, the slot statuses, the group chains and the dropped files
// that need nothing but their inputs: captions, colours, connect-button looks, file kinds and the
// chain walks over a table of links.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "uikit/Graphics.h"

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

// ---- the connection screen's geometry (positions are top-left corners, extents the drawn sizes)

// Two buttons overlap when their open intervals meet on both axes.
bool ButtonsOverlap(PointI a, SizeI aExtent, PointI b, SizeI bExtent);
// A label dropped on the hub: its corner within one label extent of the hub on every side (open).
bool InHubDropZone(PointI label, SizeI labelExtent, PointI hub, SizeI hubExtent);
// A label dropped on a logger: its corner within twice the extent of the logger's icon button.
bool NearIconButton(PointI label, PointI icon, SizeI iconExtent);
// The label of a ready chain head at place 0..19 of the head table (-1: not entered, 16 pixels left
// of place 0): places 0..9 along the hub's bottom edge, 10..19 a row 152 pixels left and 11 lower.
PointI HeadLabelPlace(PointI hub, SizeI hubExtent, SizeI labelExtent, int place);
// A label's home over its logger button: 8 pixels left of its centre, 32 above it.
PointI LabelHomePlace(PointI logger, SizeI loggerExtent);
// One coordinate of a button moved from an area of oldSize to newSize.
int RescaledCoordinate(int position, int newSize, int oldSize, int extent);
// The colour of a logger's connection line by its interface kind (0x00BBGGRR).
uint32_t ConnectLineColour(int interfaceKind);

// What a logger's icon cell is chosen from.
struct IconCellQuery {
    int kind = 0;            // 0..10 (tab kinds or the connection screen's)
    int linkState = 1;       // the connection window's link state (1 without one)
    bool hasWindow = false;  // the slot has a connection window
    int dcf = -1;            // the saved entry's pair flag (-1 without an entry or key)
    int flag = 0;
    int cursorLinkMode = 0;
};
// The cell (column, row) of the icon sheet: logger icons in columns 37..49 of rows 14 and 15.
PointI UnitIconCell(const IconCellQuery& query);

// ---- tab copies and moves between windows

// Whether a window of layout code `other` is the right (or lower) neighbour of one of `code`.
bool IsNeighbourCode(int code, int other, bool right);
// Whether the move command to the right (lower) neighbour applies to a window of that code.
bool CanMoveTowards(int code, bool right, int tabCount);

}  // namespace kx::view
