// FFT settings of a tab: the fields the condition files keep.
#pragma once

#include <cstdint>

#include "core/records/ChannelRecords.h"

// One of the four traces. The condition files' "CH%d" lines name the fields by position; the
// accessors give them the names the FFT analysis uses.
struct stFftTrace {
    int32_t values1[3] = {0, 0, 0};  // on, channel A, channel B (0-based flat channels)
    int8_t byte1 = 0;                // reserved: kept and saved
    int32_t values2[3] = {0, 0, 0};  // RMS (0 peak, 1 RMS), processing of A, processing of B
    int8_t byte2 = 0;                // Parzen bandwidth code 0..17
    uint8_t byte3 = 0;               // decibel kind: 1 plain, 2 sound pressure
    stRgb color;
    double level = -1.0;  // overall value, -1.0 none
    bool operator==(const stFftTrace&) const = default;

    int32_t& On() { return values1[0]; }
    int32_t On() const { return values1[0]; }
    int32_t& ChannelA() { return values1[1]; }
    int32_t ChannelA() const { return values1[1]; }
    int32_t& ChannelB() { return values1[2]; }
    int32_t ChannelB() const { return values1[2]; }
    int32_t& Rms() { return values2[0]; }
    int32_t Rms() const { return values2[0]; }
    int32_t& ProgA() { return values2[1]; }
    int32_t ProgA() const { return values2[1]; }
    int32_t& ProgB() { return values2[2]; }
    int32_t ProgB() const { return values2[2]; }
    int8_t& Parzen() { return byte2; }
    int8_t Parzen() const { return byte2; }
    uint8_t& DbKind() { return byte3; }
    uint8_t DbKind() const { return byte3; }
    double& OverallValue() { return level; }
    double OverallValue() const { return level; }
};

struct stFftSetting {
    int32_t header = 0;  // frequency-range code (the logger's own FFT frequency setting)
    int32_t data = 0, count = 0, window = 0, aveMode = 0, aveCount = 0, form = 0, func = 0, axisX = 0,
            axisY = 0, peakHold = 0, nyquist = 0, trigCh = 0, trigDetect = 0, trigLevel = 0;
    int32_t peakFilter[2] = {0, 0};
    stFftTrace trace[4];
    bool operator==(const stFftSetting&) const = default;

    // The defaults; every trace's decibel kind starts plain (1).
    stFftSetting() {
        for (auto& t : trace) t.byte3 = 1;
        SetDefaults();
    }

    // Writes the defaults into an existing record (the reset of a saved entry and of the FFT
    // settings page). The decibel kinds stay: they follow the loggers' input types.
    void SetDefaults() {
        static const stRgb kColors[4] = {{226, 41, 49}, {0, 108, 188}, {72, 182, 68}, {168, 0, 168}};
        header = 18;
        data = count = window = aveMode = 0;
        aveCount = 2;
        form = 0;
        func = 2;
        axisX = 0;
        axisY = 1;
        peakHold = nyquist = trigCh = trigDetect = trigLevel = 0;
        peakFilter[0] = 2;
        peakFilter[1] = 6;
        for (int i = 0; i < 4; ++i) {
            stFftTrace& t = trace[i];
            t.values1[0] = i == 0 ? 1 : 0;
            t.values1[1] = t.values1[2] = 0;
            t.byte1 = 0;
            t.values2[0] = 1;
            t.values2[1] = t.values2[2] = 0;
            t.byte2 = 0;
            t.color = kColors[i];
            t.level = -1.0;
        }
    }

    int32_t& FrequencyRange() { return header; }
    int32_t FrequencyRange() const { return header; }
};
