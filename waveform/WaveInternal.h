// Small shared helpers of the drawers' sources (not a public header of the library).
#pragma once

#include <cstdint>

#include "core/records/DataColumn.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabChannel.h"
#include "uikit/Graphics.h"
#include "uikit/WindowEx.h"

class CMasterTable;
class CTabEx;

namespace kx {

class IChannelStatistics;

// The pulse function "count" (PulseFunctionTable).
inline constexpr int32_t kPulseCount = 26;

// A window in ring-scroll mode shows a stretch of the past chosen with its scroll bar; outside it,
// it follows the newest data.
inline bool IsReviewMode(const CWindowEx& window) {
    return window.GetScrollModeX() == 1;
}

// A layer of a window cleared to what its composition leaves out: the window's transparent colour,
// else the layer's own key (the window's ground colour would cover the layers and content below).
inline void ClearLayerToKey(const CWindowEx& window, ISurface* layer) {
    if (!layer) return;
    const int64_t key = window.GetTransparentColour();
    layer->FillRect(key == -1 ? static_cast<int64_t>(layer->GetBackgroundColour()) : key, 0, 0, 0, 0);
}

// The class of a column of a unit's records: 1 values, 2 logic words, 3 alarm words, 4 alarm
// outputs, 5 marks, 0 others; -1 when the column does not exist.
inline int ItemClass(const CSettingParam* settings, int column) {
    if (!settings || !settings->GetRecord() || column < 0 || column >= settings->GetRecord()->dataOrderCount)
        return -1;
    return KindClass(settings->GetDataOrderEntry(column).kind);
}

// The channel kind of a tab channel (1 analog, 2 pulse, 3 logic).
inline int ChannelKindOf(const CTabChannel& c) {
    return c.dataOrderKind == kDataPulse ? 2 : c.dataOrderKind == kDataLogic ? 3 : 1;
}

// The statistics object that computes an active calculated channel's values: the one of the display
// controller the channel's rows come from (a group member's, else its logger's own). Null for a
// channel without an active definition, so a plain channel costs one test.
IChannelStatistics* CalcStatisticsOf(CMasterTable* table, const CTabEx& tab, const CTabChannel& channel,
                                     const CSettingParam* settings);

}  // namespace kx
