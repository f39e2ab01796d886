/*
 * Turns a date into text in two steps: DateOrderOf maps a code to an order, and the text functions
 * switch on that order, with Mdy as their default branch. The numbers are formatted as given, with
 * no check of their range.
 */
#include "core/util/DateStamp.h"

#include "platform/Text.h"

namespace kx {

DateOrder DateOrderOf(int32_t code) noexcept {
    if (code == 1 || code == 5 || code == 6) return DateOrder::Ymd;
    if (code == 3 || code == 4 || code == 8) return DateOrder::Dmy;
    return DateOrder::Mdy;
}

std::wstring DateText(DateOrder order, int year, int month, int day) {
    switch (order) {
        case DateOrder::Ymd:
            return kx::FormatW(L"%04d-%02d-%02d", year, month, day);
        case DateOrder::Dmy:
            return kx::FormatW(L"%02d-%02d-%04d", day, month, year);
        default:
            return kx::FormatW(L"%02d-%02d-%04d", month, day, year);
    }
}

std::wstring DateStampText(DateOrder order, int year, int month, int day, int hour, int minute, int second) {
    // Hyphens part the time too, since Windows allows no colon in a file name.
    return DateText(order, year, month, day) + kx::FormatW(L"_%02d-%02d-%02d", hour, minute, second);
}

std::wstring ShortDateText(DateOrder order, int year, int month, int day) {
    // 2005 gives 5, padded to "05" below; 9 March 2005 in Dmy is "090305".
    const int yy = year % 100;
    switch (order) {
        case DateOrder::Ymd:
            return kx::FormatW(L"%02d%02d%02d", yy, month, day);
        case DateOrder::Dmy:
            return kx::FormatW(L"%02d%02d%02d", day, month, yy);
        default:
            return kx::FormatW(L"%02d%02d%02d", month, day, yy);
    }
}

}  // namespace kx
