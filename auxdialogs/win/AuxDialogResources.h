#pragma once
// Resource ids of the auxiliary dialogs' templates (AuxDialogs.rc): the templates' own numbers.
#define IDD_AUX_WAIT 176
#define IDD_AUX_CALC_CHANNEL 183
#define IDD_AUX_VERNIER 185
#define IDD_AUX_CAMERA 204
#define IDD_AUX_HELP 206
#define IDD_AUX_MAIL 314
#define IDD_AUX_EXCEL 321
#define IDD_AUX_PROTECT 1512
#define IDD_AUX_SEARCH 1519
#define IDD_AUX_LANGUAGE 1522
#define IDD_AUX_DEBUG_COMMAND 1527
#define IDD_AUX_PRINT 1529
#define IDD_AUX_INPUT_STRING 1531
#define IDD_AUX_XY 1534
#define IDD_AUX_FFT 1536
#define IDD_AUX_DEBUG_LOG 175
// The program's icon (the frame's IDR_MAINFRAME), shown by the information window.
#define IDI_AUX_PROGRAM 128
