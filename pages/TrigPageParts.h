#pragma once
// What the trigger page's files share: the control ids of the two conditions.
#include "core/records/TimeRecords.h"
#include "pages/ids/TrigPageIds.h"

namespace kx::trigpage {

inline constexpr int kSourceCombo[2] = {IDC_TRIG_START_SOURCE, IDC_TRIG_STOP_SOURCE};
inline constexpr int kCombCombo[2] = {IDC_TRIG_START_COMB, IDC_TRIG_STOP_COMB};
inline constexpr int kLevelButton[2] = {IDC_TRIG_START_LEVELS, IDC_TRIG_STOP_LEVELS};
inline constexpr int kAlarmCombo[2] = {IDC_TRIG_START_ALARM, IDC_TRIG_STOP_ALARM};
inline constexpr int kDatePicker[2] = {IDC_TRIG_START_DATE, IDC_TRIG_STOP_DATE};
inline constexpr int kTimePicker[2] = {IDC_TRIG_START_TIME, IDC_TRIG_STOP_TIME};
inline constexpr int kWeekTime[2] = {IDC_TRIG_START_WEEKTIME, IDC_TRIG_STOP_WEEKTIME};
inline constexpr int kFirstDay[2] = {IDC_TRIG_START_DAY_0, IDC_TRIG_STOP_DAY_0};
inline constexpr int kElapsed[2] = {IDC_TRIG_START_ELAPSED, IDC_TRIG_STOP_ELAPSED};
inline constexpr int kDateRepeat[2] = {IDC_TRIG_START_DATEREP, IDC_TRIG_STOP_DATEREP};
inline constexpr int kDayCaptions[2][7] = {{IDC_TRIG_START_SUN_LABEL,
                                            IDC_TRIG_START_MON_LABEL,
                                            IDC_TRIG_START_TUE_LABEL,
                                            IDC_TRIG_START_WED_LABEL,
                                            IDC_TRIG_START_THU_LABEL,
                                            IDC_TRIG_START_FRI_LABEL,
                                            IDC_TRIG_START_SAT_LABEL},
                                           {IDC_TRIG_STOP_SUN_LABEL,
                                            IDC_TRIG_STOP_MON_LABEL,
                                            IDC_TRIG_STOP_TUE_LABEL,
                                            IDC_TRIG_STOP_WED_LABEL,
                                            IDC_TRIG_STOP_THU_LABEL,
                                            IDC_TRIG_STOP_FRI_LABEL,
                                            IDC_TRIG_STOP_SAT_LABEL}};
inline constexpr int kFieldCaptions[2][6] = {{IDC_TRIG_START_YEAR_CAPTION,
                                              IDC_TRIG_START_MONTH_CAPTION,
                                              IDC_TRIG_START_DAY_CAPTION,
                                              IDC_TRIG_START_HOUR_CAPTION,
                                              IDC_TRIG_START_MINUTE_CAPTION,
                                              IDC_TRIG_START_SECOND_CAPTION},
                                             {IDC_TRIG_STOP_YEAR_CAPTION,
                                              IDC_TRIG_STOP_MONTH_CAPTION,
                                              IDC_TRIG_STOP_DAY_CAPTION,
                                              IDC_TRIG_STOP_HOUR_CAPTION,
                                              IDC_TRIG_STOP_MINUTE_CAPTION,
                                              IDC_TRIG_STOP_SECOND_CAPTION}};
inline constexpr int kFieldIds[2][6] = {{IDC_TRIG_START_FIELD_YEAR,
                                         IDC_TRIG_START_FIELD_MONTH,
                                         IDC_TRIG_START_FIELD_DAY,
                                         IDC_TRIG_START_FIELD_HOUR,
                                         IDC_TRIG_START_FIELD_MINUTE,
                                         IDC_TRIG_START_FIELD_SECOND},
                                        {IDC_TRIG_STOP_FIELD_YEAR,
                                         IDC_TRIG_STOP_FIELD_MONTH,
                                         IDC_TRIG_STOP_FIELD_DAY,
                                         IDC_TRIG_STOP_FIELD_HOUR,
                                         IDC_TRIG_STOP_FIELD_MINUTE,
                                         IDC_TRIG_STOP_FIELD_SECOND}};
inline constexpr int kFieldSpins[2][6] = {{IDC_TRIG_START_SPIN_YEAR,
                                           IDC_TRIG_START_SPIN_MONTH,
                                           IDC_TRIG_START_SPIN_DAY,
                                           IDC_TRIG_START_SPIN_HOUR,
                                           IDC_TRIG_START_SPIN_MINUTE,
                                           IDC_TRIG_START_SPIN_SECOND},
                                          {IDC_TRIG_STOP_SPIN_YEAR,
                                           IDC_TRIG_STOP_SPIN_MONTH,
                                           IDC_TRIG_STOP_SPIN_DAY,
                                           IDC_TRIG_STOP_SPIN_HOUR,
                                           IDC_TRIG_STOP_SPIN_MINUTE,
                                           IDC_TRIG_STOP_SPIN_SECOND}};
// Each date field's spin range and the digits its edit takes (year .. second).
struct DateFieldLimit {
    int low;
    int high;
    int digits;
};
inline constexpr DateFieldLimit kFieldLimits[6] = {
    {0, 9999, 4}, {1, 12, 2}, {1, 31, 2}, {0, 23, 2}, {0, 59, 2}, {0, 59, 2}};

// A file time as calendar fields, and back.
inline stSystemTime SystemTimeOf(const stFileTime& time) {
    stSystemTime st;
    FileTimeToSystemTimeKx(time, st);
    return st;
}

inline stFileTime FileTimeOf(const stSystemTime& st) {
    stFileTime ft;
    SystemTimeToFileTimeKx(st, ft);
    return ft;
}

}  // namespace kx::trigpage
