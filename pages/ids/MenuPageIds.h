#pragma once
// Control and template ids of the menu page family (settings main menu, alarm page, progress
// dialog). Plain macros so the resource compiler reads them.

#define IDD_MAIN_MENU 304
#define IDD_ALARM_MENU 319
#define IDD_PROGRESS_BAR 313

// settings main menu
#define IDC_MAIN_MODULE_0 1020
#define IDC_MAIN_MODULE_1 1024
#define IDC_MAIN_MODULE_2 1028
#define IDC_MAIN_MODULE_3 1029
#define IDC_MAIN_MODULE_4 1030
#define IDC_MAIN_MODULE_5 1031
#define IDC_MAIN_MODULE_6 1032
#define IDC_MAIN_MODULE_7 1033
#define IDC_MAIN_MODULE_8 1034
#define IDC_MAIN_MODULE_9 1035
#define IDC_MAIN_UNITNO_0 1779
#define IDC_MAIN_HEAD 1295
#define IDC_MAIN_AMP_LABEL 1622
#define IDC_MAIN_AMP 1262
#define IDC_MAIN_DATA 1036
#define IDC_MAIN_TRIG 1039
#define IDC_MAIN_ALARM 1055
#define IDC_MAIN_OPTION 1056
#define IDC_MAIN_MAIL 1038
#define IDC_MAIN_EXCEL 1057
#define IDC_MAIN_XY 1063
#define IDC_MAIN_IF 1066
#define IDC_MAIN_MARK 1059
#define IDC_MAIN_INFO 1060

// alarm page
#define IDC_ALARM_COMB_LABEL 1594
#define IDC_ALARM_COMB 1368
#define IDC_ALARM_HOLD_LABEL 1592
#define IDC_ALARM_HOLD 1373
#define IDC_ALARM_BURNOUT_LABEL 1593
#define IDC_ALARM_BURNOUT 1379
#define IDC_ALARM_LEVEL_LABEL 1596
#define IDC_ALARM_LEVEL 1280

// progress dialog
#define IDC_PROGRESS_BAR 1309
#define IDC_PROGRESS_TEXT 1321
#define IDC_PROGRESS_CANCEL 1303

#define IDC_PAGE_SELECTOR 2899
