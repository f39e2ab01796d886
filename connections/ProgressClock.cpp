/*
 * Turns the amounts set by the user of the clock, and a clock of whole seconds, into elapsed time,
 * estimated time left and rate. The user sets total and current and then calls Update, and the
 * text methods format the figures of the last update.
 */
#include "connections/ProgressClock.h"

#include <ctime>

#include "core/hub/DataEx.h"
#include "core/util/TextUtil.h"
#include "platform/Text.h"

int64_t stProgressClock::Now() {
    return static_cast<int64_t>(std::time(nullptr));
}

stProgressClock::stProgressClock() {
    Restart();
}

void stProgressClock::Restart() {
    RestartAt(Now());
}

void stProgressClock::RestartAt(int64_t now) {
    total = current = previous = rate = elapsed = remaining = 0;
    startTime = now;
}

void stProgressClock::Update() {
    UpdateAt(Now());
}

void stProgressClock::UpdateAt(int64_t now) {
    const int64_t e = now - startTime;
    if (e == lastElapsed) return;
    const int64_t before = lastElapsed;
    elapsed = e;
    lastElapsed = e;
    const auto t = static_cast<uint64_t>(total);
    const auto c = static_cast<uint64_t>(current);
    const auto ue = static_cast<uint64_t>(e);
    // Scales the elapsed time by total / current and takes off what has passed: 250 of 1000 after
    // 10 s gives 40 - 10 = 30.
    remaining = (c != 0 && total > current) ? static_cast<int64_t>(t * ue / c - ue) : 0;
    // The gap is cut to 32 bits and may then be 0, which must not reach the division.
    uint64_t d = static_cast<uint32_t>(static_cast<uint64_t>(e - before));
    if (d == 0) d = 1;
    rate = static_cast<int64_t>(static_cast<uint64_t>(current - previous) / d);
    previous = current;
}

std::wstring stProgressClock::GetRemainingText() const {
    const int64_t s = remaining < 0 ? 0 : remaining;
    return kx::FormatW(L"%02lld:%02lld:%02lld",
                       static_cast<long long>(s / 3600),
                       static_cast<long long>(s / 60 % 60),
                       static_cast<long long>(s % 60));
}

std::wstring stProgressClock::GetRateText(bool withRate) const {
    std::wstring text = GetText(1629) + GetRemainingText();
    if (withRate) text += L" (" + FormatByteCount(rate) + L" / s)";
    return text;
}
