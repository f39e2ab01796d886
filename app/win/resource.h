#pragma once
// Resource ids of Tessaview.
#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_TEXT 1000
#define IDS_OLE_FAILED 101
#define IDS_SOCKETS_FAILED 102
#define IDS_EDIT_MENU 300
#define AFX_IDW_PANE_FIRST 0xE900
// The frame's commands of Ctrl+O and Ctrl+P (the class library's open and print).
#define ID_FILE_OPEN 0xE101
#define ID_FILE_PRINT 0xE107
