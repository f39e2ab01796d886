#pragma once
// Control ids of the strain-bridge family's dialogs: the balance of all units, the matrix button
// dialog and the TEDS page (templates in pages/win/BridgePages.rc).

#define IDD_DCB_LUMP_MENU 180
#define IDD_MATRIX_BUTTON 1543
#define IDD_TEDS_MENU 1545

// The balance of all units: buttons and the right block's headers.
#define IDC_LUMP_EXECUTE 2149
#define IDC_LUMP_RESET 2151
#define IDC_LUMP_STOP 1264
#define IDC_LUMP_REVERSAL 2770
#define IDC_LUMP_ALL_ON 2782
#define IDC_LUMP_ALL_OFF 2209
#define IDC_LUMP_NOTE 2234
#define IDC_LUMP_LEFT_UNIT_TITLE 2147
#define IDC_LUMP_LEFT_NAME_TITLE 2201
#define IDC_LUMP_LEFT_CHANNEL_TITLE 2095
#define IDC_LUMP_RIGHT_UNIT_TITLE 2194
#define IDC_LUMP_RIGHT_NAME_TITLE 1624
#define IDC_LUMP_RIGHT_CHANNEL_TITLE 2202

// The matrix button dialog: buttons from 1544, row labels from 1594.
#define IDC_MATRIX_BUTTON_0 1544
#define IDC_MATRIX_BUTTON_LAST 1593
#define IDC_MATRIX_ROW_0 1594

// The TEDS page.
#define IDC_TEDS_UNIT 1964
#define IDC_TEDS_CHANNEL 1965
#define IDC_TEDS_GET 1994
#define IDC_TEDS_CANCEL 1996
#define IDC_TEDS_SAVE_PATH 2007
#define IDC_TEDS_SAVE_BROWSE 2002
#define IDC_TEDS_SAVE 2003
#define IDC_TEDS_LOAD_PATH 1210
#define IDC_TEDS_LOAD_BROWSE 2006
#define IDC_TEDS_LOAD 2008
#define IDC_TEDS_GET_LABEL 2000
#define IDC_TEDS_CANCEL_LABEL 2001
#define IDC_TEDS_SAVE_LABEL 1997
#define IDC_TEDS_SAVE_NAME_LABEL 1999
#define IDC_TEDS_LOAD_LABEL 2004
#define IDC_TEDS_LOAD_NAME_LABEL 2005

// The bridge settings page of one channel.
#define IDD_DCB_MENU 1538
#define IDC_DCB_UNIT 1964
#define IDC_DCB_CHANNEL 1965
#define IDC_DCB_ABAL_EXECUTE 1916
#define IDC_DCB_ABAL_RESET 1934
#define IDC_DCB_SHCAL_EXECUTE 1944
#define IDC_DCB_SHCAL_RESET 1952
#define IDC_DCB_SENSOR 1943
#define IDC_DCB_STRAIN_UNIT 1357
#define IDC_DCB_ABAL_LABEL 1907
#define IDC_DCB_SHCAL_LABEL 1939
#define IDC_DCB_SENSOR_LABEL 1941
#define IDC_DCB_STRAIN_UNIT_LABEL 1961

// The bridge input page of one channel.
#define IDD_DCB_INPUT 1541
#define IDC_DCBIN_UNIT 1964
#define IDC_DCBIN_CHANNEL 1965
#define IDC_DCBIN_INPUT 1011
#define IDC_DCBIN_SWITCH_0 1966
#define IDC_DCBIN_LINE1 1982
#define IDC_DCBIN_LINE2 1979
#define IDC_DCBIN_SETTING 1983
#define IDC_DCBIN_RESIST_CHOICE 1976
#define IDC_DCBIN_RESIST_EDIT 1978
#define IDC_DCBIN_RESIST_RANGE 2082
#define IDC_DCBIN_SENSOR_RANGE 2083
#define IDC_DCBIN_POWER 1985
#define IDC_DCBIN_VOLTAGE_LABEL 1986
#define IDC_DCBIN_VOLTAGE 1987
#define IDC_DCBIN_CURRENT 1991
#define IDC_DCBIN_TEDS 1975
#define IDC_DCBIN_CALC 1993
#define IDC_DCBIN_REVERSE 1998
#define IDC_DCBIN_OHM_LABEL 1523  // the resistance's unit beside its edit
#define IDC_DCBIN_CURRENT_LABEL 1990
#define IDC_DCBIN_TEDS_LABEL 1974
#define IDC_DCBIN_REVERSE_LABEL 1995
#define IDC_DCBIN_INPUT_LABEL 1516
#define IDC_DCBIN_NOTE 1973  // what the chosen bridge type connects
#define IDC_DCBIN_LINE1_LABEL 1981
#define IDC_DCBIN_LINE2_LABEL 1980
#define IDC_DCBIN_GAGE_LABEL 1977
#define IDC_DCBIN_POWER_LABEL 1984
#define IDC_DCBIN_RESIST_LABEL 1988
#define IDC_DCBIN_CALC_LABEL 1992

// The alarm level grid of the module window's alarm tab.
#define IDD_ALARM_LEVEL_MENU 1507
#define IDC_ALEVEL_SCROLL 1643
// the alarm level grid's column titles
#define IDC_ALEVEL_TITLE_ANNOTATION 1511
#define IDC_ALEVEL_TITLE_INPUT 1516
#define IDC_ALEVEL_TITLE_UNIT 1523
#define IDC_ALEVEL_TITLE_UPPER 1535
#define IDC_ALEVEL_TITLE_LOWER 1537
#define IDC_ALEVEL_TITLE_SETTING 1540
#define IDC_ALEVEL_TITLE_OUTPUT 1590

// The auto zero page (and the burnout check page over its template).
#define IDD_AUTO_ZERO_MENU 312
#define IDC_AZERO_UNIT 1212
#define IDC_AZERO_CHANNEL 1213
#define IDC_AZERO_EXECUTE 1218
// the labels of the execute, reset and value rows (the AC and CO2 sub-dialogs' too)
#define IDC_AZERO_EXECUTE_LABEL 1626
#define IDC_AZERO_RESET_LABEL 1627
#define IDC_AZERO_VALUE_LABEL 1628
#define IDC_AZERO_RESET 1219
#define IDC_AZERO_OFFSET 1215
#define IDC_AZERO_LIMITS 2306
#define IDC_AZERO_INPUT_LABEL 1516
#define IDC_AZERO_INPUT 1011
#define IDC_AZERO_RANGE_LABEL 2743
#define IDC_AZERO_RANGE 1330
#define IDC_AZERO_OFFSET_SHOWN 1216  // the offset shown where it is not typed
#define IDC_AZERO_MESSAGE 2747       // the sensor's connection message
#define IDC_AZERO_SENSITIVITY_LIMITS 2853
// the extra fields the Other pages over the template show: an AC page's voltage and power factor,
// a charge channel's applied current, sensitivity and sensor (TEDS or bridge input) button
#define IDC_AZERO_AUX1_LABEL 1630  // the labels of the three extra rows
#define IDC_AZERO_AUX2_LABEL 1632
#define IDC_AZERO_AUX3_LABEL 1634
#define IDC_AZERO_VOLTAGE 1221
#define IDC_AZERO_VOLTAGE_LIMITS 1224
#define IDC_AZERO_FACTOR 1217
#define IDC_AZERO_FACTOR_LIMITS 1228
#define IDC_AZERO_CURRENT 1345
#define IDC_AZERO_SENSOR 1222

// The microphone page of a charge/voltage amplifier channel (the auto zero page's fields, and its own).
#define IDD_MIC_MENU 189
#define IDC_MIC_UNIT_LABEL 2753
#define IDC_MIC_UNIT 2755
#define IDC_MIC_LOSS_LABEL 2759
#define IDC_MIC_LOSS 2757
#define IDC_MIC_SENSITIVITY_LIMITS 2761
#define IDC_MIC_LOSS_LIMITS 2763
