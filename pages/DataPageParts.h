#pragma once
// What the data page's files share: the small readers and texts of its rows.
#include <cstdint>
#include <string>

#include "pages/AmpChoiceTables.h"
#include "vocabulary/VocabularyRow.h"

namespace kx::datapage {

// The code lists of the model rows (in list order).
// clang-format off
inline constexpr int kSampKelmar[] = {1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                               26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
inline constexpr int kSampHovra[] = {4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 23, 24, 25, 26, 27, 28, 29, 36};
inline constexpr int kSampIstel[] = {1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 23, 24, 25, 26, 27, 28,
                              29, 36};
inline constexpr int kSampArvex[] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
inline constexpr int kSampFenzu[] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                              36};
inline constexpr int kRecordOnOff[] = {2, 1};
inline constexpr int kDestKelmar[] = {2, 3, 6, 7};
inline constexpr int kDestHovra[] = {2, 3, 8, 1};
inline constexpr int kDestArvex[] = {3, 8};
inline constexpr int kDestBortz[] = {4, 5};
inline constexpr int kDestIstel[] = {2, 3, 6, 8, 1};
inline constexpr int kDestLumsar[] = {3, 6};
inline constexpr int kNameAutoUser[] = {1, 2};
inline constexpr int kNameAll[] = {1, 2, 3};
inline constexpr int kRingOffOn[] = {1, 2};
inline constexpr int kRingRelay[] = {1, 2, 3};
inline constexpr int kDataOffOn[] = {1, 2};
inline constexpr int kPartitions[] = {1, 2, 4, 8};  // the memory partitions (CountStepTable codes)
inline constexpr int kFormats[] = {1, 2};
// clang-format on

// Capture kind of a destination code: 1 off, 2 internal RAM, 3 a file on a drive, 4 the PC.
int CaptureKindOf(int code);
// The drive token of a destination code; empty when the table has none.
std::wstring DriveTokenOf(int code);
const VocabularyRow* SamplingRow(int code);
// The leading digits of a text; false without any or beyond the range.
bool LeadingInt64(const std::wstring& text, int64_t& out);
// Seconds as "hh:mm:ss" (hours not wrapped).
std::wstring Hms(int64_t seconds);
// "h:mm:ss" (hours not wrapped) into seconds; false for anything else.
bool ParseHmsSeconds(const std::wstring& text, int64_t& seconds);
// A text with the count the logger kept in place of its "%d" (after it when it has none).
std::wstring KeptCountText(std::wstring text, int reported);

}  // namespace kx::datapage
