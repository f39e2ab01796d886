#pragma once
// Resource ids of the dialog that hosts the small controls in the tests.
#define IDD_CONTROLS_TEST 400
#define IDC_TEST_NUM 1101
#define IDC_TEST_COMBO 1102
#define IDC_TEST_PROGRESS 1103
#define IDC_TEST_LIST 1104
