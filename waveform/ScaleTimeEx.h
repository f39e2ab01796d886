// The texts of the time axis under a Y-T window: two label rows with a label every 160 pixels, and
// two texts each for the times at the window's left and right edge. One per tab; the view fills a
// record with the window's time range and calls ComputeTimePosition and FormatTimeLabels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/TimeRecords.h"
#include "tabs/model/TabEx.h"

namespace kx {

inline constexpr int kTimeDivExternal = 38;  // external sampling: no time base

// One redraw's time range of a window and the texts made from it.
struct stScaleTimeText {
    int32_t timeDivIndex = 0;  // row of the sampling-interval table: time per 40-pixel division
    int32_t timeMode = 0;      // 3 date and time, 4 elapsed days and time, 5 sample numbers, else time
    int64_t startTime = 0;     // 100-ns units: absolute, or elapsed in mode 4 (may be negative)
    int64_t endTime = 0;
    stSystemTime start;
    stSystemTime end;
    int64_t labelStep = 0;
    int64_t firstLabelOffset = 0;
    int64_t startSample = 0;
    int64_t endSample = 0;
    int32_t labelPhase = 0;  // x of the first label slot, 0..160
    // What the view knows of the settings: the date-format code, the decimal mark (2 comma) and the
    // day text of elapsed times.
    int32_t dateFormatCode = 2;
    int32_t decimalMark = 1;
    std::wstring dayText;
    std::wstring labelsA, labelsB;
    // The same labels one by one (no blank fill), label k of its row for the slot at
    // label phase + 160 x k; row A is empty where the format has no upper text.
    std::vector<std::wstring> labelA, labelB;
    std::wstring startA, startB;
    std::wstring endA, endB;
};

}  // namespace kx

class CScaleTimeEx : public kx::ITabTimeScale {
public:
    CScaleTimeEx();

    void ComputeTimePosition(kx::stScaleTimeText& record) const;
    void FormatTimeLabels(kx::stScaleTimeText& record, int width, int live) const;

    // kx::ITabTimeScale: the accumulated advance of the tab's live frames.
    void ResetScroll() override { m_scroll = 0; }
    void AddScroll(int64_t pixels) override { m_scroll += pixels; }
    int64_t GetScroll() const override { return m_scroll; }
    // The label phase of a live tab: 160 - (accumulated scroll mod 160).
    int32_t LivePhase() const;

    const stFileTime& GetCreationTime() const { return m_created; }
    int GetCharWidth() const { return m_charWidth; }
    int GetLabelLength() const { return m_labelLength; }

private:
    int64_t m_scroll = 0;
    stFileTime m_created;
    int m_charWidth = 8;
    int m_labelLength = 7;
};
