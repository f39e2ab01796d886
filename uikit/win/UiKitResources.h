#pragma once
// Resource ids of the toolkit's dialog templates (UiKit.rc).
#define IDD_DEBUG_MONITOR 302
#define IDC_DEBUG_VALUES 1000
#define IDC_DEBUG_LOG 1001
#define IDC_DEBUG_ON 1002
#define IDC_DEBUG_CLEAR 1003
#define IDC_DEBUG_LEVEL 1327
