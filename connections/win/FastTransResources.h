#pragma once
// Template and control ids of the high-speed transfer dialog.
#define IDD_FAST_TRANS 186
#define IDC_FAST_STATUS 2752
#define IDC_FAST_COUNTS 2754
#define IDC_FAST_ELAPSED 2756
#define IDC_FAST_REMAINING 2758
#define IDC_FAST_LIST 2748
#define IDC_FAST_STOP 1268
#define IDC_FAST_PROGRESS 1879
#define IDC_FAST_FOLDER 2258
#define IDC_FAST_OPEN 2206
