#pragma once
// Resource ids of the tabs' dialog templates (TabsWin.rc); the control ids are the module list's.
#define IDD_AMP_VIEWER 191
#define IDC_AMP_LIST 2749
#define IDC_AMP_EXPORT 2774
#define IDC_AMP_MODULE 2765
#define IDC_AMP_PAGE 2899
