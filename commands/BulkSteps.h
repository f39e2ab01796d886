// Small steps the bulk reads and writes of every model family share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "commands/CommandProgress.h"
#include "core/records/ChannelPos.h"
#include "core/records/DeviceSetting.h"

namespace kx {

// One step of a bulk write's progress, when it has one.
inline void Step(stCommandProgress* progress) {
    if (progress) progress->Advance();
}

// A colour as the logger's word: red in the low byte.
inline uint32_t ColourWord(const stRgb& c) {
    return static_cast<uint32_t>(c.red) | (static_cast<uint32_t>(c.green) << 8) |
           (static_cast<uint32_t>(c.blue) << 16);
}

// The saved channel at the position; null outside the record's units and channels.
inline const stChannelSetting* SavedChannel(const stDeviceSetting& r, const stChannelPos& pos) {
    if (pos.unit < 0 || pos.channel < 0 || static_cast<size_t>(pos.unit) >= r.units.size()) return nullptr;
    const auto& channels = r.units[static_cast<size_t>(pos.unit)].channels;
    if (static_cast<size_t>(pos.channel) >= channels.size()) return nullptr;
    return &channels[static_cast<size_t>(pos.channel)];
}

}  // namespace kx
