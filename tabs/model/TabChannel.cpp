/*
 * Sorts data kinds into classes and implements the channel record's calculated-channel look-ups,
 * its pens and its reset. SetPens fills the whole set from one colour and width, and GetBitPen
 * makes its pens on request from the colour list.
 */
#include "tabs/model/TabChannel.h"

#include "core/records/DataColumn.h"
#include "settings/SettingParam.h"

namespace kx {

int KindClass(int32_t kind) {
    switch (kind) {
        case kDataAnalog:
        case kDataPulse:
            return 1;
        case kDataLogic:
        // This kind goes with the logic words, not with the alarm kinds below.
        case kDataAlarmPErmak:
            return 2;
        case kDataAlarmCh:
        case kDataAlarmLp:
        case kDataAlarmL:
        case kDataAlarmP:
            return 3;
        case kDataAlarmOut:
            return 4;
        case kDataMark:
            return 5;
        default:
            return 0;
    }
}

}  // namespace kx

const stCalcChannel* CTabChannel::GetCalcChannelRecord(const CSettingParam* unitSettings) const {
    if (calcIndex < 0 || !unitSettings) return nullptr;
    if (static_cast<size_t>(calcIndex) >= unitSettings->calcChannels.size()) return nullptr;
    return &unitSettings->calcChannels[static_cast<size_t>(calcIndex)];
}

int CTabChannel::IsCalcActive(const CSettingParam* unitSettings) const {
    if (calcIndex == -1) return 0;
    // A calculated channel without a unit slot counts as active, with no settings needed.
    if (deviceSlot == -1) return 1;
    const stCalcChannel* calc = GetCalcChannelRecord(unitSettings);
    return calc && calc->enabled == 1 ? 1 : 0;
}

void CTabChannel::SetPens(int width, uint32_t colour) {
    penColour = colour;
    penWidth = width;
    pens.dotted = {colour, width, kx::kTabPenDot};
    pens.wide = {colour, 2, kx::kTabPenSolid};
    pens.thin = {colour, 1, kx::kTabPenSolid};
    // Width 3 gives a thick pen of 7.
    pens.thick = {colour, width + 4, kx::kTabPenSolid};
    pens.brush = colour;
    pens.valid = true;
}

void CTabChannel::SetPensLogic(int width, uint32_t colour) {
    SetPens(width, colour);
    // This must follow SetPens, which sets the dotted pen to the channel's colour.
    pens.dotted = {0xFFFFFF, width, kx::kTabPenDot};
}

void CTabChannel::ReleasePens() {
    // penColour and penWidth stay, so SetPens can be called with them again.
    pens = kx::stPenSet{};
}

bool CTabChannel::GetBitPen(int bit, kx::stPen& pen) const {
    if (bit < 0 || bit >= kx::kLogicBitPens) return false;
    const uint32_t colour =
        bit < colourList.count ? colourList.entries[static_cast<size_t>(bit)] : channelColour;
    pen = {colour, 1, kx::kTabPenSolid};
    return true;
}

void CTabChannel::Clear() {
    *this = CTabChannel{};
    channelNumber = -1;
    groupKey = -1;
    deviceEntry = -1;
    stretchTop = 0;
    stretchBottom = 40;
}
