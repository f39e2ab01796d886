#pragma once
// Control and template ids of the amp page family (amp page, module window). Shared by the page
// logic, the templates (.rc) and the tests; plain macros so the resource compiler reads them.

#define IDD_AMP_MENU 308
#define IDD_AMP_MENU_BRIDGE 190
#define IDD_AMP_MENU_ISTEL 2740
#define IDD_TAB_AMP_MENU 322

// amp page: title statics
#define IDC_AMP_TITLE_CHANNEL 1509
#define IDC_AMP_TITLE_ANNOTATION 1511
#define IDC_AMP_TITLE_ALL 1513
#define IDC_AMP_TITLE_INPUT 1516
#define IDC_AMP_TITLE_RANGE 1518
#define IDC_AMP_TITLE_SENSOR 1520
#define IDC_AMP_TITLE_FILTER 1521
#define IDC_AMP_TITLE_UNIT 1523
#define IDC_AMP_TITLE_SPAN 1526
#define IDC_AMP_TITLE_SCALING 1530
#define IDC_AMP_TITLE_OTHER 1532
// header ("ALL") row
#define IDC_AMP_INPUT_ALL 1089
#define IDC_AMP_RANGE_ALL 1100
#define IDC_AMP_FILTER_ALL 1111
#define IDC_AMP_LPFHPF_ALL 2009
#define IDC_AMP_SPAN_ALL 1138
#define IDC_AMP_SCALCHECK_ALL 1152
#define IDC_AMP_SCALING_ALL 1163
#define IDC_AMP_OTHER_ALL 1186
// first control of each row column (row r = first + r)
#define IDC_AMP_COLOUR_0 1311
#define IDC_AMP_ANNOTATION_0 1075
#define IDC_AMP_INPUT_0 1090
#define IDC_AMP_RANGE_0 1101
#define IDC_AMP_FILTER_0 1112
#define IDC_AMP_LPFHPF_0 2010
#define IDC_AMP_UNIT_0 1123
#define IDC_AMP_SPAN_0 1139
#define IDC_AMP_SCALCHECK_0 1153
#define IDC_AMP_SCALING_0 1164
#define IDC_AMP_OTHER_0 1174
#define IDC_AMP_SCROLL 1638
// channel statics and sensor buttons are not in a run of ids
#define IDC_AMP_LABEL_0 1061
#define IDC_AMP_LABEL_1 1064
#define IDC_AMP_LABEL_2 1067
#define IDC_AMP_LABEL_3 1068
#define IDC_AMP_LABEL_4 1069
#define IDC_AMP_LABEL_5 1070
#define IDC_AMP_LABEL_6 1071
#define IDC_AMP_LABEL_7 1072
#define IDC_AMP_LABEL_8 1073
#define IDC_AMP_LABEL_9 1074
#define IDC_AMP_SENSOR_0 1185
#define IDC_AMP_SENSOR_1 1188
#define IDC_AMP_SENSOR_2 1191
#define IDC_AMP_SENSOR_3 1193
#define IDC_AMP_SENSOR_4 1195
#define IDC_AMP_SENSOR_5 1197
#define IDC_AMP_SENSOR_6 1199
#define IDC_AMP_SENSOR_7 1201
#define IDC_AMP_SENSOR_8 1203
#define IDC_AMP_SENSOR_9 1205

#define IDC_PAGE_SELECTOR 2899

// module window
#define IDC_TABAMP_TAB 1506
#define IDC_TABAMP_MODULE_0 1644
#define IDC_TABAMP_MAIN_MODULE 1654
#define IDC_TABAMP_LPKIND 1353
#define IDC_TABAMP_LPPROGRESS 1876
#define IDC_TABAMP_MODULE_LIST 2116
#define IDC_TABAMP_MODULE_LIST_LABEL 2118
#define IDC_TABAMP_OUTPUT_LABEL 2031
#define IDC_TABAMP_OUTPUT_FILE 2032
#define IDC_TABAMP_SETTING 2058
#define IDC_TABAMP_LOAD 1273
#define IDC_TABAMP_OUTPUT 1261
#define IDC_TABAMP_LOADPROGRESS 1878

// module page of the Bortz family (the amp page's columns, a sensor combo column and the AC choice)
#define IDD_AMP_MENU_BORTZ 1560
#define IDC_BORTZ_SENSOR_ALL 2119
#define IDC_BORTZ_SENSOR_0 2120
#define IDC_BORTZ_EXTRA 2130

// ambient-temperature page of the Bortz temperature-humidity modules
#define IDD_ATEMP_MENU 1562
#define IDC_ATEMP_UNIT 1964
#define IDC_ATEMP_CHANNEL 1965
#define IDC_ATEMP_SLOPE_LABEL 2131
#define IDC_ATEMP_SLOPE 2132
#define IDC_ATEMP_VALUE_LABEL 2133
#define IDC_ATEMP_VALUE 2134
#define IDC_ATEMP_LIMIT 2135
#define IDC_ATEMP_OK 3
