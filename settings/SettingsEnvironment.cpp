/*
 * An atomic pointer holds the installed environment without owning it; the value look-up loads it
 * once and answers 0 when null.
 */
#include "settings/SettingsEnvironment.h"

#include <atomic>

namespace {
std::atomic<ISettingsEnvironment*> g_env{nullptr};
}

void kx::SetSettingsEnvironment(ISettingsEnvironment* env) {
    g_env.store(env);
}

ISettingsEnvironment* kx::GetSettingsEnvironment() {
    return g_env.load();
}

int32_t GetActiveCalcChannelValue() {
    ISettingsEnvironment* env = g_env.load();
    return env ? env->GetActiveCalcChannelValue() : 0;
}
