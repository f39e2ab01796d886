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
