/*
 * Turns a window's time range into the texts of its axis: the two edge times and a row of labels
 * 160 pixels apart, as clock, date, elapsed days or sample numbers. ComputeTimePosition must run
 * first, since FormatTimeLabels places its time labels with the step and first offset left in the
 * record. Times are signed counts of 100 ns; a negative one is split into clock fields by its
 * magnitude, so a minus sign is separate text. The scroll of a live tab is summed in the object
 * and reduced to a label phase by LivePhase.
 */
#include "waveform/ScaleTimeEx.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "core/values/TimeText.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

constexpr int64_t kTicksPerDay = 10000LL * 86400000LL;
constexpr int kMaxLabelX = 7840;  // at most 50 labels

std::wstring Format(const wchar_t* format, ...) {
    wchar_t buffer[256];
    va_list args;
    va_start(args, format);
    std::vswprintf(buffer, 256, format, args);
    va_end(args);
    return buffer;
}

// The date of a calendar time in the order of the date-format code.
std::wstring DateOf(const stSystemTime& t, int32_t code) {
    switch (code) {
        case 1:
        case 6:
            return Format(L"%04d-%02d-%02d", t.year, t.month, t.day);
        case 5:
            return Format(L"%04d/%02d/%02d", t.year, t.month, t.day);
        case 3:
            return Format(L"%02d/%02d/%04d", t.day, t.month, t.year);
        case 4:
        case 8:
            return Format(L"%02d.%02d.%04d", t.day, t.month, t.year);
        default:
            return Format(L"%02d/%02d/%04d", t.month, t.day, t.year);
    }
}

// The calendar fields of a time of day from a (possibly negative) tick count.
stSystemTime ClockOf(int64_t ticks, bool absolute) {
    // An absolute time goes through the calendar conversion, which also fills the date fields that
    // DateOf reads. The other path sets just the clock and drops the sign and whole days:
    // -15000000 ticks give 1500 ms, that is second 1 and 500 milliseconds.
    if (absolute && ticks >= 0) return FieldsOfFileTime(stFileTime{static_cast<uint64_t>(ticks)});
    const uint64_t a = static_cast<uint64_t>(ticks < 0 ? -ticks : ticks);
    stSystemTime t;
    const uint64_t ms = a / 10000;
    t.milliseconds = static_cast<uint16_t>(ms % 1000);
    t.second = static_cast<uint16_t>(ms / 1000 % 60);
    t.minute = static_cast<uint16_t>(ms / 60000 % 60);
    t.hour = static_cast<uint16_t>(ms / 3600000 % 24);
    return t;
}

// The texts of one place: clock, milliseconds and microseconds, elapsed days, sample, date.
struct PlaceFormats {
    const wchar_t* clock;
    const wchar_t* fraction;
    const wchar_t* fractionComma;
    const wchar_t* days;
    const wchar_t* sample;
    const wchar_t* date;
};
constexpr PlaceFormats kStart{
    L"%ls%02d:%02d:%02d  ", L" .%03d %03d  ", L" ,%03d %03d  ", L"%ls%04lld%ls  ", L" %08lld  ", L"%ls "};
constexpr PlaceFormats kEnd{L" %ls%02d:%02d:%02d         ",
                            L"  .%03d %03d         ",
                            L"  ,%03d %03d         ",
                            L" %ls%04lld%ls         ",
                            L"  %08lld         ",
                            L" %ls        "};
constexpr PlaceFormats kLabel{
    L"%ls%02d:%02d:%02d ", L" .%03d %03d ", L" ,%03d %03d ", L"%ls%04lld%ls ", L" %08lld ", L"%ls"};
// A label of a slow division whose labels lie less than a second apart: the clock with tenths.
constexpr const wchar_t* kLabelTenths = L"%ls%02d:%02d:%02d%lc%d ";
constexpr int64_t kTicksPerSecond = 10000000;

}  // namespace

CScaleTimeEx::CScaleTimeEx() : m_created(GetLocalFileTime()) {}

int32_t CScaleTimeEx::LivePhase() const {
    // The second modulo brings a negative remainder back into 0..159, so the phase stays in
    // 1..160: scroll 0 gives 160, 170 gives 150 and -10 gives 10.
    return static_cast<int32_t>(160 - ((m_scroll % 160) + 160) % 160);
}

void CScaleTimeEx::ComputeTimePosition(stScaleTimeText& record) const {
    const VocabularyRow& row = FindTableRowById(record.timeDivIndex, SamplingIntervalTable);
    int64_t factor = 0;
    // The factor brings the row's value to microseconds, and the 10 below brings that to 100 ns
    // ticks. An unknown unit gives 0, so step and offset are 0 and the time labels repeat the
    // start time.
    switch (row.unit) {
        case 1:
            factor = 1;
            break;
        case 2:
            factor = 1000;
            break;
        case 3:
            factor = 1000000;
            break;
        default:
            factor = 0;
            break;
    }
    const int64_t division = static_cast<int64_t>(row.value) * factor * 10;
    record.labelStep = 4 * division;
    // Half the label's width is added so that the time belongs to the label's middle; multiplying
    // before dividing by 40 keeps precision. With a 100 ms division (1000000 ticks) and phase 160:
    // (7 * 8 / 2 + 160) * 1000000 / 40 = 4700000 ticks, or 470 ms.
    record.firstLabelOffset =
        (static_cast<int64_t>(m_labelLength * m_charWidth / 2) + record.labelPhase) * division / 40;
}

void CScaleTimeEx::FormatTimeLabels(stScaleTimeText& record, int width, int live) const {
    static const std::wstring kBlanks(53, L' ');
    // With the default sizes this is 160 / 8 - 7 = 13 blanks; the clamp keeps the length within
    // kBlanks.
    const int fillLength = std::max(0, std::min<int>(160 / m_charWidth - m_labelLength, 53));
    const std::wstring fill = kBlanks.substr(0, static_cast<size_t>(fillLength));
    // On a live elapsed axis nothing may lie after time 0, so later edges are pulled back to 0 in
    // the record itself; the label times get the same limit in the loop.
    if (live == 1 && record.timeMode == 4) {
        if (record.startTime > 0) record.startTime = 0;
        if (record.endTime > 0) record.endTime = 0;
    }
    const bool absolute = record.timeMode != 4;
    record.start = ClockOf(record.startTime, absolute);
    record.end = ClockOf(record.endTime, absolute);
    record.labelsA.clear();
    record.labelsB.clear();
    record.labelA.clear();
    record.labelB.clear();
    // Without a time base just the start sample is shown. The per-label lists stay empty here.
    if (record.timeDivIndex == kTimeDivExternal) {
        record.startA = Format(L"%010lld", static_cast<long long>(record.startSample));
        record.startB = std::wstring(10, L' ');
        record.labelsA = record.labelsB = std::wstring(10, L' ');
        record.endA = record.endB = std::wstring(11, L' ');
        return;
    }
    const bool comma = record.decimalMark == 2;
    const bool slow = record.timeDivIndex >= 18;
    // Text A and B of one time at one place.
    auto texts = [&](const PlaceFormats& f, int64_t time, int64_t sample, std::wstring& a, std::wstring& b) {
        const wchar_t* sign = time < 0 ? L"-" : L" ";
        const stSystemTime t = ClockOf(time, absolute);
        const uint64_t magnitude = static_cast<uint64_t>(time < 0 ? -time : time);
        if (record.timeMode == 5) {
            a = Format(f.sample, static_cast<long long>(sample));
            b.clear();
            return;
        }
        // A slow axis puts days or date in text A and the clock in text B. In mode 4, 36 hours
        // before zero become day 1 with a minus sign in A and 12:00:00 in B, because ClockOf wraps
        // hours at 24.
        if (slow) {
            if (record.timeMode == 4)
                a = Format(
                    f.days, sign, static_cast<long long>(magnitude / kTicksPerDay), record.dayText.c_str());
            else if (record.timeMode == 3)
                a = Format(f.date, DateOf(t, record.dateFormatCode).c_str());
            else
                a.clear();
            b = Format(f.clock, L" ", t.hour, t.minute, t.second);
            return;
        }
        // 12345678 ticks give 00:00:01 here and 234 and 567 below, the milliseconds and
        // microseconds left after whole seconds.
        a = Format(f.clock, sign, t.hour, t.minute, t.second);
        b = Format(comma ? f.fractionComma : f.fraction,
                   static_cast<int>(magnitude / 10000 % 1000),
                   static_cast<int>(magnitude / 10 % 1000));
    };
    texts(kStart, record.startTime, record.startSample, record.startA, record.startB);
    texts(kEnd, record.endTime, record.endSample, record.endA, record.endB);
    for (int x = 0; x <= width && x <= kMaxLabelX; x += 160) {
        const int k = x / 160;
        int64_t time = record.startTime + record.firstLabelOffset + k * record.labelStep;
        if (live == 1 && record.timeMode == 4 && time > 0) time = 0;
        if (record.timeMode == 5) {
            const double span = static_cast<double>(record.endSample - record.startSample);
            const double at = static_cast<double>(record.labelPhase + 40 + 160 * k);
            // Interpolates between the edge samples, with 0.5 added for rounding. For samples 0 to
            // 1000 over 800 pixels and phase 160, label 0 sits at 200 and shows 250. A width of 0
            // cannot be divided by, so it takes the start sample.
            const int64_t sample = width > 0
                                       ? static_cast<int64_t>(record.startSample + 0.5 + at * span / width)
                                       : record.startSample;
            std::wstring a = Format(kLabel.sample, static_cast<long long>(sample)) + fill;
            if (a.size() > 21) a.resize(21);
            record.labelsA += a;
            record.labelsB += fill;
            record.labelA.push_back(Format(kLabel.sample, static_cast<long long>(sample)));
            record.labelB.emplace_back();
            continue;
        }
        std::wstring a, b;
        texts(kLabel, time, 0, a, b);
        // At 100 and 200 ms per division labels are 400 and 800 ms apart: in whole seconds
        // neighbours would read alike, so they carry the tenths.
        if (slow && record.labelStep > 0 && record.labelStep < kTicksPerSecond) {
            const stSystemTime t = ClockOf(time, absolute);
            const uint64_t magnitude = static_cast<uint64_t>(time < 0 ? -time : time);
            // Replaces the whole-second text B: 4000000 ticks end in .4, from 4000000 / 1000000 %
            // 10.
            b = Format(kLabelTenths,
                       L" ",
                       t.hour,
                       t.minute,
                       t.second,
                       comma ? L',' : L'.',
                       static_cast<int>(magnitude / (kTicksPerSecond / 10) % 10));
        }
        if (slow) {
            if (record.timeMode == 4 || record.timeMode == 3) record.labelsA += a + fill;
            record.labelsB += b + fill;
        } else {
            record.labelsA += a + fill;
            record.labelsB += b + fill;
        }
        record.labelA.push_back(slow && record.timeMode != 4 && record.timeMode != 3 ? std::wstring() : a);
        record.labelB.push_back(b);
    }
}
