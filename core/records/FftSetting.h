// FFT settings of a tab: the fields the condition files keep.
#pragma once

#include <cstdint>

#include "core/records/ChannelRecords.h"

struct stFftTrace {
    int32_t values1[3] = {0, 0, 0};
    int8_t byte1 = 0;
    int32_t values2[3] = {0, 0, 0};
    int8_t byte2 = 0;
    uint8_t byte3 = 0;
    stRgb color;
    double level = -1.0;
    bool operator==(const stFftTrace&) const = default;
};

struct stFftSetting {
    int32_t header = 0;
    int32_t data = 0, count = 0, window = 0, aveMode = 0, aveCount = 0, form = 0, func = 0, axisX = 0,
            axisY = 0, peakHold = 0, nyquist = 0, trigCh = 0, trigDetect = 0, trigLevel = 0;
    int32_t peakFilter[2] = {0, 0};
    stFftTrace trace[4];
    bool operator==(const stFftSetting&) const = default;

    stFftSetting() {
        static const stRgb kColors[4] = {{226, 41, 49}, {0, 108, 188}, {72, 182, 68}, {168, 0, 168}};
        for (int i = 0; i < 4; ++i) trace[i].color = kColors[i];
    }
};
