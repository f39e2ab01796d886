/*
 * Record look-ups of ISettingParam built on its virtual GetRecord and ToUnitChannel, and the
 * process-wide provider of default settings.
 */
#include "core/records/SettingParamIface.h"

#include <atomic>

#include "core/records/RecordAccess.h"

using namespace kx;

namespace {
// Atomic, so registering on one thread while another reads is no data race.
std::atomic<DefaultSettingParamFn> g_defaultProvider{nullptr};
}

const stUnitSetting& ISettingParam::UnitAt(int unit) const {
    const stDeviceSetting* rec = GetRecord();
    if (!rec) return DefaultUnitSettingA();
    return GetUnitSetting(*rec, unit);
}

const stChannelSetting& ISettingParam::ChannelAt(int unit, int channel) const {
    const stDeviceSetting* rec = GetRecord();
    if (!rec) return DefaultChannelSetting();
    return GetChannelSetting(*rec, unit, channel);
}

const stChannelSetting& ISettingParam::ChannelAtFlat(int flat) const {
    // An unmapped number gives -1 indexes, which ChannelAt answers with the default channel.
    const stChannelPos p = ToUnitChannel(flat);
    return ChannelAt(p.unit, p.channel);
}

void kx::RegisterDefaultSettingParam(DefaultSettingParamFn fn) {
    g_defaultProvider.store(fn);
}

const ISettingParam* kx::DefaultSettingParamOrNull() {
    // Loaded once, so the null test and the call see the same pointer.
    DefaultSettingParamFn fn = g_defaultProvider.load();
    return fn ? &fn() : nullptr;
}
