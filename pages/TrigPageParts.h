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
inline constexpr int kDayCaptions[2][7] = {{1574, 1580, 1575, 1576, 1579, 1577, 1578},
                                           {1581, 1582, 1583, 1085, 1086, 1087, 1088}};
inline constexpr int kFieldCaptions[2][6] = {{2096, 2303, 2304, 2305, 2307, 2309},
                                             {2102, 2311, 2313, 2315, 2316, 2317}};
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
