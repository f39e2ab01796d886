// One channel record of a tab: which unit and column its samples come from, how it is shown (band,
// span, colours and pens) and what the drawers remember of it between frames.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CSettingParam;
struct stCalcChannel;

namespace kx {

inline constexpr uint32_t kGreyColour = 0x808080;
// Pen styles as the drawing surfaces take them (solid 0, dotted 2).
inline constexpr int kTabPenSolid = 0;
inline constexpr int kTabPenDot = 2;
inline constexpr int kLogicBitPens = 16;
inline constexpr int32_t kUnsetReference = 0x7FFFFFFE;

constexpr uint32_t Rgb24(int r, int g, int b) noexcept {
    return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) |
           (static_cast<uint32_t>(b & 0xFF) << 16);
}

// A pen as the drawers use it: colour (COLORREF), width and style.
struct stPen {
    uint32_t colour = kGreyColour;
    int32_t width = 1;
    int32_t style = kTabPenSolid;
    bool operator==(const stPen&) const = default;
};

// The pen set of a channel: dotted pen of the width, pens of width 2 and 1, a thick pen of width + 4
// and a solid brush, all of the pen colour.
struct stPenSet {
    stPen dotted;
    stPen wide{kGreyColour, 2, kTabPenSolid};
    stPen thin;
    stPen thick{kGreyColour, 5, kTabPenSolid};
    uint32_t brush = kGreyColour;
    bool valid = false;
};

// Up to 16 colours kept with a channel, with their pens.
struct stColourList {
    int32_t count = 0;
    uint32_t colour = kGreyColour;
    int32_t flag = 0;
    std::array<uint32_t, kLogicBitPens> entries{};
};

// Kind classes of the data-order kinds: 1 values, 2 logic words, 3 alarm words, 4 alarm outputs,
// 5 marks, 0 others.
int KindClass(int32_t dataOrderKind);

// What the drawers remember of a channel between frames, per window kind (main, focus).
struct stRememberedValues {
    int32_t first = 0;
    int32_t second = 0;
    int32_t rows[2] = {0, 0};
    int32_t minMax = 0;
    bool valid = false;
};

// What an analog channel's text by its range factor (A, B, B - A, a statistic) was made from: the
// raw value, the unit type, input type and range of the channel, the range check and the decimal
// mark. The text is a function of these alone, so the list keeps it while they stay the same. valid:
// the entry's text is the one made from these (any other write of that text clears it), so a kept
// text is neither copied nor compared. Small: a frame reads every entry's memos.
struct stFactorText {
    int32_t raw = 0;
    int32_t unitType = 0;
    int32_t inputType = 0;
    int32_t range = 0;
    int8_t decimalMark = 0;
    int8_t option = 0;
    int8_t result = 0;
    bool rangeCheckOff = false;
    bool valid = false;
    // The entry's text is the no-value text, written by the list (any other write clears it).
    bool noValue = false;
};

// The same for the shown value's text and its unit text where the value is a range number (the
// converter's RangeNumberForm): then they are made from the fields of stFactorText (option unused)
// and the channel's scaling switch alone. valid: the entry's value and unit texts are the ones made
// from these; the unit text is made from all but the raw value, the range check and the mark.
// divisor and exponent: the form of the unit type, input type, range and scaling switch.
struct stShownText {
    stFactorText value;
    int32_t scalingFunction = 0;
    int32_t exponent = 0;
    double divisor = 1.0;
};

// The divisor and exponent of the texts by factor (stValueFac::RawValueForm) of a unit type, input
// type and range; known: made from these.
struct stRangeForm {
    int32_t unitType = 0;
    int32_t inputType = 0;
    int32_t range = 0;
    int32_t exponent = 0;
    double divisor = 1.0;
    bool known = false;
};

// The channel list's cached information of a channel: the texts and alarm bits of its entry, filled
// and drawn by the list. What every frame reads and writes lies together first (the pass over a
// thousand entries waits on memory), the FFT texts last.
struct stChannelInfo {
    // The factor texts' slots: A, B, B - A, then the five statistics.
    enum : size_t { kFactorA, kFactorB, kFactorDifference, kFactorStatistics, kFactorSlots = 8 };

    uint32_t titleColour = 0;
    int32_t shownAlarm = 0;
    int32_t aAlarm = 0;
    int32_t bAlarm = 0;
    std::wstring title;
    std::wstring valueText;
    std::wstring annotation;
    std::wstring unitText;
    std::wstring xyPrefix;
    std::wstring aText, bText, differenceText;
    std::wstring minimumText, maximumText, averageText, peakToPeakText;
    std::wstring rmsText;
    std::array<stFactorText, kFactorSlots> factorTexts;
    stShownText shownText;
    stRangeForm factorForm;
    stColourList bitColours;
    std::wstring overallText;
    std::array<std::wstring, 10> peakLevels;
    std::array<std::wstring, 10> peakFrequencies;
};

}  // namespace kx

class CTabChannel {
public:
    CTabChannel() = default;

    // The calculated channel's record of the unit while the channel shows one (calc index other than
    // -1); null otherwise.
    const stCalcChannel* GetCalcChannelRecord(const CSettingParam* unitSettings) const;
    // 1 while the record shows a calculated channel that is active (its unit has it enabled).
    int IsCalcActive(const CSettingParam* unitSettings) const;
    int32_t GetValueA() const { return valueA; }
    int32_t GetValueB() const { return valueB; }
    void SetValueA(int32_t v) { valueA = v; }
    void SetValueB(int32_t v) { valueB = v; }
    uint32_t GetChannelColour() const { return channelColour; }
    // The pen and brush the drawers use: the width-2 pen and the brush of the set.
    const kx::stPen& GetDrawPen() const { return pens.wide; }
    uint32_t GetDrawBrush() const { return pens.brush; }
    void SetPens(int width, uint32_t colour);
    void SetPensLogic(int width, uint32_t colour);
    void ReleasePens();
    // The pen of logic bit i (bits 0..15: the colour list's entry, else the channel's colour); false
    // for a bit without a pen.
    bool GetBitPen(int bit, kx::stPen& pen) const;
    void CopyFrom(const CTabChannel& other) { *this = other; }
    // Back to the cleared values.
    void Clear();

    // ---- the record's fields ----
    int64_t addId = 0;
    int32_t marked = 0;
    int32_t filterVisible = 0;
    int32_t columnOwner = 0;
    int32_t effective = 1;     // first switch word (first edit-scale value)
    int32_t secondSwitch = 0;  // second edit-scale value
    std::wstring deviceName;
    int32_t deviceEntry = -1;
    int32_t modelId = 0;
    int32_t deviceSlot = -1;
    // Where the samples lie: the value column of a display point's row (the temporary-file item),
    // the bit of a logic column (item position) and the status column.
    int32_t tmpFileItem = -1;
    int32_t itemPosition = -1;
    int32_t statusItem = -1;
    int32_t dataOrderIndex = -1;
    int32_t layout[4] = {-1, -1, -1, -1};
    int32_t dataOrderKind = 0;
    int32_t displayOn = 0;
    int32_t channelNumber = -1;
    int32_t groupKey = -1;
    int32_t calcIndex = -1;
    int32_t alarmItem = -1;  // column of the channel's alarm bits, -1 none (read by the drawers)
    int32_t alarmBit = -1;   // bit of the channel in that column
    int32_t kindItem = -1;
    int32_t channelItem = -1;
    uint32_t unitColour = kx::kGreyColour;
    uint32_t channelColour = kx::kGreyColour;
    kx::stColourList colourList;
    uint32_t penColour = kx::kGreyColour;
    int32_t penWidth = 1;
    kx::stPenSet pens;
    int32_t stretchTop = 0;
    int32_t stretchBottom = 40;
    int32_t valueA = 0;
    int32_t valueB = 0;
    int32_t referenceValues[6] = {kx::kUnsetReference,
                                  kx::kUnsetReference,
                                  kx::kUnsetReference,
                                  kx::kUnsetReference,
                                  kx::kUnsetReference,
                                  kx::kUnsetReference};
    int32_t editScaleValue = 0;
    std::wstring texts[3];  // the middle one is the label drawn for the channel
    int32_t recompute = 1;  // the channel list's information must be taken again
    kx::stChannelInfo info;
    int32_t positionPair[2] = {0, 0};
    int64_t highestPosition = 0;

    // ---- what the drawers read and write ----
    int32_t logicShift = 0;  // logic channels: the bit shown
    int32_t logicBits = 0;   // logic channels drawn as a stack of this many bits
    int32_t paintState = 0;  // file tabs: 0, 1 or 2
    int32_t waveformShown = 1;
    int32_t scaleShown = 1;
    int32_t scalePosition = 0;
    int32_t zeroRow = -1;
    int32_t repaint = 0;
    int32_t stretchLineValues[2] = {0, 0};
    std::wstring name;
    std::wstring annotation;
    kx::stRememberedValues remembered[2];  // main window, focus window
};
