/*
 * Defines the numeric command ids as two macro lists that are expanded by whatever macro is passed
 * in as X. Below, both lists feed one enum, so a row added to either becomes a kCmd constant
 * without further edits. The rows carry explicit numbers, so their order and the gaps between them
 * do not affect the ids. Each row but the last of a list must end in a backslash. A line comment
 * between rows would swallow the rows after it, because lines are joined before comments are
 * removed.
 */
#pragma once
// The command ids of the dispatcher by their names in the command table: one list, from which the
// table of names (CommandIdNameTable) is built too, so a name and its id cannot drift apart. Code
// that calls FunctionCall names the command (kx::kCmdMeasOutpAck), never a bare number.
#include <cstdint>

// X(id, name in the code, the table's text)
// clang-format off
#define KX_COMMAND_IDS(X) \
    X(0, FuncNop, "FUNC_NOP") \
    X(1, ComAck, "COM_ACK") \
    X(2, ComCls, "COM_CLS") \
    X(3, ComEse, "COM_ESE") \
    X(4, ComEsr, "COM_ESR") \
    X(5, ComSre, "COM_SRE") \
    X(6, ComStb, "COM_STB") \
    X(7, ComIdn, "COM_IDN") \
    X(8, ComOpt, "COM_OPT") \
    X(9, ComSav, "COM_SAV") \
    X(10, AmpUnit, "AMP_UNIT") \
    X(11, AmpChx, "AMP_CHX") \
    X(12, AmpChxType, "AMP_CHX_TYPE") \
    X(13, AmpChxInp, "AMP_CHX_INP") \
    X(14, AmpChxTempi, "AMP_CHX_TEMPI") \
    X(15, AmpChxRang, "AMP_CHX_RANG") \
    X(16, AmpChxTempr, "AMP_CHX_TEMPR") \
    X(17, AmpChxFilt, "AMP_CHX_FILT") \
    X(18, AmpChxAzeroSet, "AMP_CHX_AZERO_SET") \
    X(19, AmpChxAzeroRes, "AMP_CHX_AZERO_RES") \
    X(20, AmpChxAzeroMan, "AMP_CHX_AZERO_MAN") \
    X(21, AmpChxAzerpPoint, "AMP_CHX_AZERP_POINT") \
    X(22, AmpChxRangi, "AMP_CHX_RANGI") \
    X(23, AmpChxHpf, "AMP_CHX_HPF") \
    X(24, AmpChxAbal, "AMP_CHX_ABAL") \
    X(25, AmpChxShcal, "AMP_CHX_SHCAL") \
    X(26, AmpChxBtype, "AMP_CHX_BTYPE") \
    X(27, AmpChxWire, "AMP_CHX_WIRE") \
    X(28, AmpChxGager, "AMP_CHX_GAGER") \
    X(29, AmpChxBridger, "AMP_CHX_BRIDGER") \
    X(30, AmpChxTedsSet, "AMP_CHX_TEDS_SET") \
    X(31, AmpChxTedsRes, "AMP_CHX_TEDS_RES") \
    X(32, AmpChxTedsSave, "AMP_CHX_TEDS_SAVE") \
    X(33, AmpChxTedsLoad, "AMP_CHX_TEDS_LOAD") \
    X(34, AmpChxBpow, "AMP_CHX_BPOW") \
    X(35, AmpChxBvolt, "AMP_CHX_BVOLT") \
    X(36, AmpChxAppcurr, "AMP_CHX_APPCURR") \
    X(37, AmpChxSensi, "AMP_CHX_SENSI") \
    X(38, AmpChxCalc, "AMP_CHX_CALC") \
    X(39, AmpChxRatedcapa, "AMP_CHX_RATEDCAPA") \
    X(40, AmpChxCfac, "AMP_CHX_CFAC") \
    X(41, AmpChxRatedout, "AMP_CHX_RATEDOUT") \
    X(42, AmpChxRatedunit, "AMP_CHX_RATEDUNIT") \
    X(43, AmpChxPola, "AMP_CHX_POLA") \
    X(44, AmpChxAtemp, "AMP_CHX_ATEMP") \
    X(45, AmpChxVolt, "AMP_CHX_VOLT") \
    X(46, AmpChxPowf, "AMP_CHX_POWF") \
    X(47, AmpChxClampm, "AMP_CHX_CLAMPM") \
    X(48, AmpChxSubs, "AMP_CHX_SUBS") \
    X(49, AmpChxCo2cal, "AMP_CHX_CO2CAL") \
    X(50, AmpChxBurn, "AMP_CHX_BURN") \
    X(51, AmpChxSens, "AMP_CHX_SENS") \
    X(52, AmpChxLoss, "AMP_CHX_LOSS") \
    X(53, AnnChxStr, "ANN_CHX_STR") \
    X(54, AnnLogixStr, "ANN_LOGIX_STR") \
    X(55, AnnPulxStr, "ANN_PULX_STR") \
    X(56, SpanChxSet, "SPAN_CHX_SET") \
    X(57, SpanChxVal, "SPAN_CHX_VAL") \
    X(58, ScalChxFunc, "SCAL_CHX_FUNC") \
    X(59, ScalChxSet, "SCAL_CHX_SET") \
    X(60, ScalChxVal, "SCAL_CHX_VAL") \
    X(62, CalcChxFunc, "CALC_CHX_FUNC") \
    X(63, CalcChxOpe, "CALC_CHX_OPE") \
    X(64, CalcChxScal, "CALC_CHX_SCAL") \
    X(65, CalcChxSpan, "CALC_CHX_SPAN") \
    X(66, CalcChxVal, "CALC_CHX_VAL") \
    X(75, LogipulChxFunc, "LOGIPUL_CHX_FUNC") \
    X(76, LogipulChxFunc2, "LOGIPUL_CHX_FUNC2") \
    X(77, LogipulFunc, "LOGIPUL_FUNC") \
    X(78, LogicUnit, "LOGIC_UNIT") \
    X(79, LogicChxFilt, "LOGIC_CHX_FILT") \
    X(80, PulUnit, "PUL_UNIT") \
    X(81, PulChx, "PUL_CHX") \
    X(82, PulChxFunc, "PUL_CHX_FUNC") \
    X(83, PulChxSlop, "PUL_CHX_SLOP") \
    X(84, PulChxSpan, "PUL_CHX_SPAN") \
    X(85, PulChxFilt, "PUL_CHX_FILT") \
    X(86, PulChxScalFunc, "PUL_CHX_SCAL_FUNC") \
    X(87, PulChxScalSet, "PUL_CHX_SCAL_SET") \
    X(88, PulChxAnn, "PUL_CHX_ANN") \
    X(89, PulChxClr, "PUL_CHX_CLR") \
    X(90, PulChxRpmc, "PUL_CHX_RPMC") \
    X(91, DataSamp, "DATA_SAMP") \
    X(92, DataPulses, "DATA_PULSES") \
    X(93, DataRec, "DATA_REC") \
    X(95, DataName, "DATA_NAME") \
    X(96, DataPref, "DATA_PREF") \
    X(94, DataCapt, "DATA_CAPT") \
    X(97, DataPoint, "DATA_POINT") \
    X(98, DataRing, "DATA_RING") \
    X(99, DataRingrelay, "DATA_RINGRELAY") \
    X(100, DataRingrelaym, "DATA_RINGRELAYM") \
    X(101, DataRingrelayt, "DATA_RINGRELAYT") \
    X(102, DataForm, "DATA_FORM") \
    X(103, DataExt, "DATA_EXT") \
    X(104, DataAcc, "DATA_ACC") \
    X(105, DataAsav, "DATA_ASAV") \
    X(106, DataMemPart, "DATA_MEM_PART") \
    X(107, DataMemOverw, "DATA_MEM_OVERW") \
    X(108, DataMemNext, "DATA_MEM_NEXT") \
    X(109, DataMemKind, "DATA_MEM_KIND") \
    X(110, DataMemClr, "DATA_MEM_CLR") \
    X(112, DataRelayMemoryloop, "DATA_RELAY_MEMORYLOOP") \
    X(113, DataRecordTime, "DATA_RECORD_TIME") \
    X(114, DataRelayt, "DATA_RELAYT") \
    X(115, DualsFunc, "DUALS_FUNC") \
    X(116, DualsAsav, "DUALS_ASAV") \
    X(117, DualsCapt, "DUALS_CAPT") \
    X(118, DualsCurrSamp, "DUALS_CURR_SAMP") \
    X(119, DualsCurrCapt, "DUALS_CURR_CAPT") \
    X(120, DualsCurrTimerRep, "DUALS_CURR_TIMER_REP") \
    X(121, DualsCurrTimerSsSour, "DUALS_CURR_TIMER_SS_SOUR") \
    X(122, DualsStat, "DUALS_STAT") \
    X(123, DualsEventSamp, "DUALS_EVENT_SAMP") \
    X(124, DualsEventCapt, "DUALS_EVENT_CAPT") \
    X(125, DualsEventPoint, "DUALS_EVENT_POINT") \
    X(126, DualsWaitSet, "DUALS_WAIT_SET") \
    X(127, DualsWaitClr, "DUALS_WAIT_CLR") \
    X(128, FormChxCol, "FORM_CHX_COL") \
    X(129, FormLogixCol, "FORM_LOGIX_COL") \
    X(130, FormPulxCol, "FORM_PULX_COL") \
    X(131, FormXyxXaxis, "FORM_XYX_XAXIS") \
    X(132, FormXyxYaxis, "FORM_XYX_YAXIS") \
    X(133, FormXyxTrace, "FORM_XYX_TRACE") \
    X(134, FormXyxCol, "FORM_XYX_COL") \
    X(135, TrigRep, "TRIG_REP") \
    X(137, TrigRepTime, "TRIG_REP_TIME") \
    X(136, ReigRepMode, "REIG_REP_MODE") \
    X(138, TrigPret, "TRIG_PRET") \
    X(139, TrigPretSet, "TRIG_PRET_SET") \
    X(140, TrigPretMode, "TRIG_PRET_MODE") \
    X(141, TrigSsSour, "TRIG_SS_SOUR") \
    X(143, TrigSsComb, "TRIG_SS_COMB") \
    X(144, TrigSsChxSet, "TRIG_SS_CHX_SET") \
    X(145, TrigSsChxVal, "TRIG_SS_CHX_VAL") \
    X(146, TrigSsPulxSet, "TRIG_SS_PULX_SET") \
    X(147, TrigSsLogixSet, "TRIG_SS_LOGIX_SET") \
    X(148, TimerSsMode, "TIMER_SS_MODE") \
    X(149, AlarmChxSet, "ALARM_CHX_SET") \
    X(150, AlarmChxVal, "ALARM_CHX_VAL") \
    X(151, AlarmChxOutp, "ALARM_CHX_OUTP") \
    X(152, AlarmPulxSet, "ALARM_PULX_SET") \
    X(153, AlarmPulxOutp, "ALARM_PULX_OUTP") \
    X(154, AlarmLogixSet, "ALARM_LOGIX_SET") \
    X(155, AlarmLogixOutp, "ALARM_LOGIX_OUTP") \
    X(156, AlarmComb, "ALARM_COMB") \
    X(157, AlarmCan, "ALARM_CAN") \
    X(158, AlarmOutp, "ALARM_OUTP") \
    X(159, AlarmExec, "ALARM_EXEC") \
    X(160, MarkStart, "MARK_START") \
    X(161, MarkTrig, "MARK_TRIG") \
    X(162, MarkAlarm, "MARK_ALARM") \
    X(163, MarkSetxMess, "MARK_SETX_MESS") \
    X(164, MarkSetxExec, "MARK_SETX_EXEC") \
    X(165, MeasStart, "MEAS_START") \
    X(166, MeasStop, "MEAS_STOP") \
    X(167, MeasTime, "MEAS_TIME") \
    X(168, MeasCapt, "MEAS_CAPT") \
    X(169, MeasTrig, "MEAS_TRIG") \
    X(170, MeasWaitSet, "MEAS_WAIT_SET") \
    X(171, MeasWaitClr, "MEAS_WAIT_CLR") \
    X(172, MeasOutpClr, "MEAS_OUTP_CLR") \
    X(173, MeasOutpAck, "MEAS_OUTP_ACK") \
    X(174, MeasOutpAckData, "MEAS_OUTP_ACK_DATA") \
    X(175, MeasOutpRetr, "MEAS_OUTP_RETR") \
    X(176, MeasOutpStop, "MEAS_OUTP_STOP") \
    X(177, MeasOutpHead, "MEAS_OUTP_HEAD") \
    X(178, MeasOutpStat, "MEAS_OUTP_STAT") \
    X(179, MeasOutpOne, "MEAS_OUTP_ONE") \
    X(180, MeasOutpRec, "MEAS_OUTP_REC") \
    X(181, MeasOutpOrder, "MEAS_OUTP_ORDER") \
    X(210, MeasRecName, "MEAS_REC_NAME,") \
    X(211, SyncMas, "SYNC_MAS") \
    X(212, SyncReady, "SYNC_READY") \
    X(213, SyncStart, "SYNC_START") \
    X(214, SyncStop, "SYNC_STOP") \
    X(215, SyncSlave, "SYNC_SLAVE") \
    X(216, SyncMac, "SYNC_MAC") \
    X(217, TransSour, "TRANS_SOUR") \
    X(218, TransOutpHead, "TRANS_OUTP_HEAD") \
    X(219, TransOutpDataSet, "TRANS_OUTP_DATA_SET") \
    X(220, TransOutpDataHead, "TRANS_OUTP_DATA_HEAD") \
    X(221, TransOutpDataData, "TRANS_OUTP_DATA_DATA") \
    X(222, TransId, "TRANS_ID") \
    X(223, TransOpen, "TRANS_OPEN") \
    X(224, TransClose, "TRANS_CLOSE") \
    X(225, CaptRam, "CAPT_RAM") \
    X(226, CaptData, "CAPT_DATA") \
    X(227, CaptSize, "CAPT_SIZE") \
    X(228, CaptHead, "CAPT_HEAD") \
    X(229, FileSave, "FILE_SAVE") \
    X(230, FileLoad, "FILE_LOAD") \
    X(231, FileCd, "FILE_CD") \
    X(232, FileMd, "FILE_MD") \
    X(233, FileRd, "FILE_RD") \
    X(234, FileRm, "FILE_RM") \
    X(235, FileMv, "FILE_MV") \
    X(236, FileCp, "FILE_CP") \
    X(237, FileSpace, "FILE_SPACE") \
    X(238, FileDrive, "FILE_DRIVE") \
    X(239, FileList, "FILE_LIST") \
    X(240, FileListForm, "FILE_LIST_FORM") \
    X(241, FileListFilt, "FILE_LIST_FILT") \
    X(242, FileTransSour, "FILE_TRANS_SOUR") \
    X(243, FileTransOutpSet, "FILE_TRANS_OUTP_SET") \
    X(244, FileTransOutpHead, "FILE_TRANS_OUTP_HEAD") \
    X(245, FileTransOutpData, "FILE_TRANS_OUTP_DATA") \
    X(246, FileTransSize, "FILE_TRANS_SIZE") \
    X(247, FileTransOpen, "FILE_TRANS_OPEN") \
    X(248, FileTransClose, "FILE_TRANS_CLOSE") \
    X(249, IfGroup, "IF_GROUP") \
    X(250, IfNlc, "IF_NLC") \
    X(251, IfId, "IF_ID") \
    X(252, IfIp, "IF_IP") \
    X(253, IfSubn, "IF_SUBN") \
    X(254, IfPort, "IF_PORT") \
    X(255, IfGatew, "IF_GATEW") \
    X(256, IfDns, "IF_DNS") \
    X(257, IfKeepa, "IF_KEEPA") \
    X(258, IfNot, "IF_NOT") \
    X(259, IfDhcp, "IF_DHCP") \
    X(260, IfName, "IF_NAME") \
    X(261, IfReset, "IF_RESET") \
    X(262, IfMac, "IF_MAC") \
    X(263, IfConif, "IF_CONIF") \
    X(264, IfNagle, "IF_NAGLE") \
    X(265, InfoCh, "INFO_CH") \
    X(266, InfoPz, "INFO_PZ") \
    X(267, InfoWl, "INFO_WL") \
    X(268, InfoRt, "INFO_RT") \
    X(269, InfoAmp, "INFO_AMP") \
    X(270, InfoTyp, "INFO_TYP") \
    X(271, InfoLogipul, "INFO_LOGIPUL") \
    X(272, InfoLogi, "INFO_LOGI") \
    X(273, InfoPul, "INFO_PUL") \
    X(274, InfoOpt, "INFO_OPT") \
    X(275, InfoVerSys, "INFO_VER_SYS") \
    X(276, InfoVerMain, "INFO_VER_MAIN") \
    X(277, InfoVerRevi, "INFO_VER_REVI") \
    X(278, InfoVerPat, "INFO_VER_PAT") \
    X(279, InfoVerOs, "INFO_VER_OS") \
    X(280, OptGroup, "OPT_GROUP") \
    X(281, OptDate, "OPT_DATE") \
    X(282, OptTemp, "OPT_TEMP") \
    X(283, OptInit, "OPT_INIT") \
    X(284, OptPow, "OPT_POW") \
    X(285, OptTunit, "OPT_TUNIT") \
    X(286, OptAlmhld, "OPT_ALMHLD") \
    X(287, OptBurn, "OPT_BURN") \
    X(288, OptBurnAll, "OPT_BURN_ALL") \
    X(289, OptAcc, "OPT_ACC") \
    X(290, OptAlmbo, "OPT_ALMBO") \
    X(291, OptChf, "OPT_CHF") \
    X(292, OptIfc, "OPT_IFC") \
    X(293, OptStrunit, "OPT_STRUNIT") \
    X(294, StatFilt, "STAT_FILT") \
    X(295, StatEese, "STAT_EESE") \
    X(296, StatEesr, "STAT_EESR") \
    X(297, StatCond, "STAT_COND") \
    X(298, StatErr, "STAT_ERR") \
    X(299, StatRem, "STAT_REM") \
    X(300, StatLock, "STAT_LOCK") \
    X(301, StatRec, "STAT_REC") \
    X(311, DispMode, "DISP_MODE") \
    X(312, DispZone, "DISP_ZONE") \
    X(313, DispCh, "DISP_CH") \
    X(314, DispRepl, "DISP_REPL") \
    X(315, OutpCh, "OUTP_CH") \
    X(316, OutpSync, "OUTP_SYNC") \
    X(317, OutpRep, "OUTP_REP") \
    X(318, OutpStopa, "OUTP_STOPA") \
    X(319, OutpStopl, "OUTP_STOPL") \
    X(320, OutpLoad, "OUTP_LOAD") \
    X(321, OutpLoadExec, "OUTP_LOAD_EXEC") \
    X(322, OutpLoadAbort, "OUTP_LOAD_ABORT") \
    X(323, OutpOpe, "OUTP_OPE") \
    X(324, OutpSamp, "OUTP_SAMP") \
    X(325, OutpPoint, "OUTP_POINT") \
    X(326, OutpSour, "OUTP_SOUR") \
    X(327, OutpTrans, "OUTP_TRANS") \
    X(328, OutpTransClr, "OUTP_TRANS_CLR") \
    X(329, OutpTransCh, "OUTP_TRANS_CH") \
    X(330, OutpTransInp, "OUTP_TRANS_INP") \
    X(331, OutpTransInpBinary, "OUTP_TRANS_INP_BINARY") \
    X(332, OutpTransInpCsum, "OUTP_TRANS_INP_CSUM") \
    X(333, OutpTransAbort, "OUTP_TRANS_ABORT") \
    X(334, OutpChx, "OUTP_CHX") \
    X(335, OutpChxDatat, "OUTP_CHX_DATAT") \
    X(336, OutpChxRang, "OUTP_CHX_RANG") \
    X(337, OutpChxFilt, "OUTP_CHX_FILT") \
    X(338, ExTimediv, "EX_TIMEDIV") \
    X(339, ExTimedivTimeline, "EX_TIMEDIV_TIMELINE") \
    X(340, ExMeasOutpAckRead, "EX_MEAS_OUTP_ACK_READ") \
    X(341, ExMeasOutpAckAllread, "EX_MEAS_OUTP_ACK_ALLREAD") \
    X(342, ExFreerunPause, "EX_FREERUN_PAUSE") \
    X(343, ExFreerunRestart, "EX_FREERUN_RESTART") \
    X(344, ExOrderFormat, "EX_ORDER_FORMAT") \
    X(345, ExPcfilebinaryRead, "EX_PCFILEBINARY_READ") \
    X(346, ExPcfilebinaryReadTimeline, "EX_PCFILEBINARY_READ_TIMELINE") \
    X(347, ExDevicefilebinaryOpen, "EX_DEVICEFILEBINARY_OPEN") \
    X(348, ExDevicefilebinaryRead, "EX_DEVICEFILEBINARY_READ") \
    X(349, ExDevicefilebinaryReadTimeline, "EX_DEVICEFILEBINARY_READ_TIMELINE") \
    X(350, ExCursorRead, "EX_CURSOR_READ") \
    X(351, ExCursorReadReview, "EX_CURSOR_READ_REVIEW") \
    X(352, ExStatcalcRead, "EX_STATCALC_READ") \
    X(353, ExCursorMoveMinmax, "EX_CURSOR_MOVE_MINMAX") \
    X(354, ExTmpfilecreateview, "EX_TMPFILECREATEVIEW") \
    X(356, FuncMax, "FUNC_MAX")

// Commands the table leaves without a name (their names read FUNC_NOP): named here after their
// command texts, and kept out of CommandIdNameTable.
#define KX_UNNAMED_COMMAND_IDS(X) \
    X(61, ScalChxInteg) \
    X(142, TrigCondDater) \
    X(182, MeasOutpData) \
    X(183, MeasOutpDataN) \
    X(184, MeasOutpDataBody) \
    X(185, MeasOutpDataAck) \
    X(187, MeasOutpDataClr) \
    X(201, MeasOutpMinmaxClr) \
    X(202, MeasOutpMinmaxAck) \
    X(203, MeasOutpMinmaxAckData) \
    X(206, MeasOutpMinmaxSet) \
    X(302, StatRlockStart) \
    X(303, StatRlockStop) \
    X(304, StatRlockCan) \
    X(305, StatRstartStart) \
    X(306, StatRstartStop) \
    X(307, StatRstartCan) \
    X(308, StatRgetPer) \
    X(309, StatRgetStart) \
    X(310, StatRgetStop)
// clang-format on

namespace kx {

// clang-format off
enum CommandId : int32_t {
// Pastes the row's name onto kCmd and drops the text, which the enum has no use for: X(173,
// MeasOutpAck, "MEAS_OUTP_ACK") becomes kCmdMeasOutpAck = (173), with its comma. The text
// parameter must stay even though it is unused, since the rows pass three arguments. The macro is
// undefined right after the expansion, so it does not leak into files that include this header.
#define KX_COMMAND_ID_ENUMERATOR(id, name, text) kCmd##name = (id),
    // The number comes from the row and not from its place, which is why 94 may follow 96 and 136
    // may follow 137. Numbers in neither list, such as 67 to 74 or 355, get no enumerator. Both
    // lists land in the same enum, so a name used twice fails to compile, but a number used twice
    // is accepted silently and makes two names for one command. Check both lists before taking a
    // free number. The trailing comma of the last row is what lets the second list follow
    // directly.
    KX_COMMAND_IDS(KX_COMMAND_ID_ENUMERATOR)
#undef KX_COMMAND_ID_ENUMERATOR
#define KX_UNNAMED_COMMAND_ID_ENUMERATOR(id, name) kCmd##name = (id),
    KX_UNNAMED_COMMAND_IDS(KX_UNNAMED_COMMAND_ID_ENUMERATOR)
#undef KX_UNNAMED_COMMAND_ID_ENUMERATOR
};
// clang-format on

}  // namespace kx
