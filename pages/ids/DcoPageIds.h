#pragma once
// Control and template ids of the analog-output pages: the module page of an output unit, the
// channel page and the file page. Plain macros so the resource compiler reads them.

#define IDD_DCO_AMP_MENU 1551
#define IDD_DCO_CH_MENU 1553
#define IDD_DCO_FILE_MENU 1555

// module page: first control of each row column (row r uses the r-th entry of its list)
#define IDC_DCO_KIND_ALL 1919
#define IDC_DCO_KIND_0 1920
#define IDC_DCO_RANGE_ALL 1100
#define IDC_DCO_RANGE_0 1101
#define IDC_DCO_FILTER_ALL 1111
#define IDC_DCO_FILTER_0 1112
#define IDC_DCO_UNIT_0 1123
#define IDC_DCO_MESSAGE 2070

// channel page
#define IDC_DCOCH_UNIT 1964
#define IDC_DCOCH_CHANNEL 1965
#define IDC_DCOCH_KIND 2053
#define IDC_DCOCH_FILE_CHANNEL 2054
#define IDC_DCOCH_AMPLITUDE 2087
#define IDC_DCOCH_OFFSET 2089
#define IDC_DCOCH_FREQUENCY 2090
#define IDC_DCOCH_PHASE 2091
#define IDC_DCOCH_DUTY 2092
// the channel page's column heads, and each value's label, unit and limits
#define IDC_DCOCH_VALUE_HEAD 2049
#define IDC_DCOCH_UNIT_HEAD 1523
#define IDC_DCOCH_AMPLITUDE_LABEL 2038
#define IDC_DCOCH_AMPLITUDE_UNIT 2036
#define IDC_DCOCH_AMPLITUDE_LIMITS 2071
#define IDC_DCOCH_OFFSET_LABEL 2040
#define IDC_DCOCH_OFFSET_UNIT 2043
#define IDC_DCOCH_OFFSET_LIMITS 2072
#define IDC_DCOCH_FREQUENCY_LABEL 2045
#define IDC_DCOCH_FREQUENCY_UNIT 2046
#define IDC_DCOCH_FREQUENCY_LIMITS 2073
#define IDC_DCOCH_PHASE_LABEL 2048
#define IDC_DCOCH_PHASE_UNIT 2047
#define IDC_DCOCH_PHASE_LIMITS 2074
#define IDC_DCOCH_DUTY_LABEL 2050
#define IDC_DCOCH_DUTY_UNIT 2051
#define IDC_DCOCH_DUTY_LIMITS 2075

// file page
#define IDC_DCOFILE_PC 2055
#define IDC_DCOFILE_LOGGER 2056
#define IDC_DCOFILE_BROWSE 2058
#define IDC_DCOFILE_PATH 1013
#define IDC_DCOFILE_SAMPLING 2067
#define IDC_DCOFILE_POINTS 2068
#define IDC_DCOFILE_MAX_CHANNELS 2063
#define IDC_DCOFILE_SYNC 1323
#define IDC_DCOFILE_REPEAT 1334
#define IDC_DCOFILE_ALARM 1339
#define IDC_DCOFILE_STOP_LEVEL 1343
