#pragma once
// The X-Y vernier of the active window's current pen, as the view opens and applies it around the
// vernier page: the pen's X channel is the tab's current channel, its Y channel the next one; each
// channel's vernier lives in its logger's cached channel settings.
#include <array>
#include <optional>

#include "auxdialogs/XyPageForms.h"
#include "core/records/ChannelPos.h"

class CSettingParam;
class CTessaviewView;
struct stChannelSetting;

namespace kx {

struct VernierPlan {
    int window = -1;
    std::array<int, 2> slot{-1, -1};  // X, Y
    std::array<stChannelPos, 2> position{};
    std::array<VernierAxis, 2> axis{};
};

// A channel's cached settings by unit and channel; null outside the logger's units.
stChannelSetting* XyChannelSetting(CSettingParam& settings, const stChannelPos& position);

// None without a tab, a current channel with a channel after it, or their loggers' settings.
std::optional<VernierPlan> PrepareVernier(CTessaviewView& view);
// The page's vernier of an axis (0 X, 1 Y) into its channel's settings; false when it is outside
// 100..5000 or the channel's logger has gone.
bool ApplyVernier(CTessaviewView& view, const VernierPlan& plan, int axis, int32_t vernier);
// After the page: the current tabs of the four windows redrawn and rescaled, the X-Y cursor
// information restarted, the active window's X-Y scale redrawn.
void RefreshAfterVernier(CTessaviewView& view);

}  // namespace kx
