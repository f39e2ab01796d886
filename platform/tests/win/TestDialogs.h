#pragma once
// Resource ids of the test dialog template.
#define IDD_TEST_FORM 100
#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_ENABLED 1003
#define IDC_UNIT 1004
