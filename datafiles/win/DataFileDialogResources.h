// Template and window-only control ids of the data-file dialogs (DataFileDialogs.rc). The forms'
// control ids are their own (ConvertDialogControl, CsvConfigControl).
#pragma once

#define IDD_DATAFILE_CONVERT 6101
#define IDD_DATAFILE_CSV_CONFIG 6102
#define IDD_DATAFILE_FILE_MENU 6103

// The conversion dialog's file list.
#define IDC_CONVERT_FILE_LIST 1024

// The drive browser.
#define IDC_FILE_MENU_TREE 6201
#define IDC_FILE_MENU_LIST 6202
#define IDC_FILE_MENU_TRANSFER 6203
#define IDC_FILE_MENU_DELETE 6204
#define IDC_FILE_MENU_NEW_FOLDER 6205
#define IDC_FILE_MENU_SELECT 6206
#define IDC_FILE_MENU_STATUS 6207
