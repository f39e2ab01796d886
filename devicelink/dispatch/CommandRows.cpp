// The command table: every command id of the logger language in one row. A row gives the header
// literal ("%s" = the channel's unit-address pattern, "%d" = number and index + 1 filled by the runner),
// the set and query suffixes, the vocabulary table, where index and number come from, the mode, the
// records the exchange carries, and the rules of its set text and its reply.
#include <array>

#include "devicelink/dispatch/CommandRows.h"
#include "vocabulary/VocabularyTables.h"

namespace {

using kx::Address;
using kx::CommandRow;
using kx::Mode;
using kx::ReadRule;
using kx::Records;
using kx::RowHandler;
using kx::RowKind;
using kx::SendRule;
using kx::TableChoice;

constexpr const wchar_t* S = L" %s";  // set suffix
constexpr const wchar_t* Q = L"?";    // query suffix
constexpr const wchar_t* C = L"";     // the header is the whole command
constexpr const wchar_t* NO = nullptr;

constexpr Address A0 = Address::None, AU = Address::Unit, AF = Address::Fixed, AL = Address::Flat,
                  AUL = Address::UnitFlat, AN = Address::Number, ANU = Address::NumberUnit,
                  ANL = Address::NumberFlat, AFN = Address::FlatNumber, AAS = Address::AsIs;
constexpr Mode MR = Mode::Rule, MP = Mode::Plain, MS = Mode::Set, MQ = Mode::Query, MO = Mode::OutOnly,
               MF = Mode::Form;
constexpr Records RB = Records::Both, RI = Records::InpOnly, RO = Records::OutOnly, RN = Records::None;

// A row run as a prepared record.
CommandRow Row(int id, const wchar_t* header, const wchar_t* set, const wchar_t* query,
               const kx::VocabularyTable* table, Address address = A0, Mode mode = MR, Records records = RB,
               SendRule send = SendRule::Std, ReadRule read = ReadRule::Std) {
    return CommandRow{static_cast<int16_t>(id),
                      RowKind::Record,
                      header,
                      set,
                      query,
                      table,
                      address,
                      mode,
                      records,
                      send,
                      read};
}

CommandRow None(int id) {
    return CommandRow{static_cast<int16_t>(id),
                      RowKind::NoCommand,
                      nullptr,
                      nullptr,
                      nullptr,
                      nullptr,
                      A0,
                      MR,
                      RB,
                      SendRule::Std,
                      ReadRule::Std};
}

// A binary-block row; kKeep leaves the caller's field.
CommandRow Block(int id, RowKind kind, const wchar_t* query, int binKind, int word, int trailer, int freeRun,
                 int logFlag, int fixed = 0, bool wordInLength = false) {
    CommandRow row{static_cast<int16_t>(id),
                   kind,
                   query,
                   nullptr,
                   query ? C : nullptr,
                   nullptr,
                   A0,
                   Mode::Query,
                   RB,
                   SendRule::Std,
                   ReadRule::NoParse};
    row.binKind = static_cast<int8_t>(binKind);
    row.binWord = static_cast<int8_t>(word);
    row.binTrailer = static_cast<int8_t>(trailer);
    row.freeRun = static_cast<int8_t>(freeRun);
    row.logFlag = static_cast<int8_t>(logFlag);
    row.fixedLength = static_cast<int8_t>(fixed);
    row.wordInLength = wordInLength;
    return row;
}

// A row with its own steps; the other columns are what those steps read.
CommandRow Own(int id, RowHandler handler, const wchar_t* header = nullptr, const wchar_t* set = nullptr,
               const wchar_t* query = nullptr, const kx::VocabularyTable* table = nullptr,
               Address address = A0, Mode mode = MR, Records records = RB, SendRule send = SendRule::Std,
               ReadRule read = ReadRule::Std) {
    CommandRow row = Row(id, header, set, query, table, address, mode, records, send, read);
    row.kind = RowKind::Handler;
    row.handler = handler;
    return row;
}

CommandRow Chosen(CommandRow row, TableChoice choice) {
    row.choice = choice;
    return row;
}

constexpr int K = kx::kKeep;
constexpr int M = kx::kByModel;

}  // namespace

const kx::CommandRow* CDeviceCommand::FindRow(int id) {
    using D = CDeviceCommand;
    using SR = SendRule;
    using RR = ReadRule;
    // clang-format off
    static const CommandRow kRows[] = {
        // Common commands.
        None(1),
        Row(2, L"*CLS", C, NO, nullptr, A0, MP),
        None(3), None(4), None(5), None(6),
        Own(7, &D::Idn, L"*IDN", NO, Q),
        None(8),
        Row(9, L"*SAV", C, NO, nullptr, A0, MP),

        // Input modules.
        Own(10, &D::PackedUnitQuery, L":AMP:"),
        Row(11, L":AMP:%s", NO, Q, nullptr, AU),
        Row(12, L":AMP:%s:TYP", S, Q, &UnitTypeTable, AU),
        Row(13, L":AMP:%s:INP", S, Q, &InputTypeTable, AU),
        Row(14, L":AMP:%s:TEMPI", S, Q, &RangeTable, AU),
        Row(15, L":AMP:%s:RANG", S, Q, &RangeTable, AU),
        Row(16, L":AMP:%s:TEMPR", S, Q, &RangeTable, AU),
        Row(17, L":AMP:%s:FILT", S, Q, &FilterTable, AU),
        Row(18, L":AMP:%s:AZERO SET", C, NO, nullptr, AU),
        Row(19, L":AMP:%s:AZERO RES", C, NO, nullptr, AU),
        Own(20, &D::ManualZero, L":AMP:%s:AZERO MAN", NO, NO, nullptr, AU),
        Own(21, &D::ZeroPoint, L":AMP:%s:AZERO POINT", NO, Q, nullptr, AU),
        Row(22, L":AMP:%s:RANGI", NO, Q, nullptr, AU),
        Row(23, L":AMP:%s:HPF", S, Q, &FilterTable, AU),
        Own(24, &D::SetResetSwitch, L":AMP:%s:ABAL", NO, Q, nullptr, AU),
        Own(25, &D::SetResetSwitch, L":AMP:%s:SHCAL", NO, Q, nullptr, AU),
        Row(26, L":AMP:%s:BTYPE", S, Q, &BridgeTypeTable, AU),
        Row(27, L":AMP:%s:WIRE", S, Q, &WireCountTable, AU),
        Row(28, L":AMP:%s:GAGER", S, Q, nullptr, AU),
        Row(29, L":AMP:%s:BRIDGER", S, Q, nullptr, AU),
        Row(30, L":AMP:%s:TEDS", L" SET", Q, nullptr, AU, MF),
        Row(31, L":AMP:%s:TEDS RES", C, NO, nullptr, AU),
        Row(32, L":AMP:%s:TEDS SAVE", C, NO, nullptr, AU, MR, RB, SR::TedsName, RR::FirstRest),
        Row(33, L":AMP:%s:TEDS LOAD", C, NO, nullptr, AU, MR, RB, SR::TedsName, RR::FirstRest),
        Row(34, L":AMP:%s:BPOW", S, Q, &VoltCurrentTable, AU),
        Row(35, L":AMP:%s:BVOLT", S, Q, &BridgeVoltageTable, AU),
        Row(36, L":AMP:%s:APPCURR", S, Q, &CurrentRangeTable, AU),
        Row(37, L":AMP:%s:SENSI", S, Q, nullptr, AU),
        Row(38, L":AMP:%s:CAL", L" %s,%s,%s", Q, nullptr, AU, MR, RB, SR::Fields3Q, RR::Three),
        Row(39, L":AMP:%s:RATEDCAPA", L" %s,%s", Q, nullptr, AU, MR, RB, SR::Fields2, RR::Rated),
        Row(40, L":AMP:%s:CFAC", L" %s,%s", Q, nullptr, AU, MR, RB, SR::Cfac, RR::Rated),
        Row(41, L":AMP:%s:RATEDOUT", L" %s,%s", Q, nullptr, AU, MR, RB, SR::Fields2, RR::Rated),
        Row(42, L":AMP:%s:RATEDUNIT", S, Q, &SensitivityUnitTable, AU),
        Row(43, L":AMP:%s:POLA", S, Q, &PolarityTable, AU),
        Row(44, L":AMP:%s:ATEMP", L" %s,%s", Q, &HiLoTable, AU, MR, RB, SR::ArgStr2, RR::FirstRest),
        Row(45, L":AMP:%s:VOLT", S, Q, nullptr, AU),
        Row(46, L":AMP:%s:POWF", S, Q, nullptr, AU),
        Row(47, L":AMP:%s:CLAMPM", S, Q, &AcWiringTable, AU),
        Row(48, L":AMP:%s:SUBS", S, Q, &DetectionKindTable, AU),
        Row(49, L":AMP:%s:CO2CAL", S, Q, &OffOnTable, AU),
        Row(50, L":AMP:%s:BURN", NO, Q, &OffOnTable, AU),
        Row(51, L":AMP:%s:MICSENS", S, Q, nullptr, AU, MR, RB, SR::Str2),
        Row(52, L":AMP:%s:MICLOSS", S, Q, nullptr, AU, MR, RB, SR::Str2),

        // Annotation, span, scaling, calculation.
        Row(53, L":ANN:%s", S, Q, nullptr, AU),
        Row(54, L":ANN:LOGI%d", S, Q, nullptr, AF),
        Row(55, L":ANN:PUL%d", S, Q, nullptr, AF),
        Row(56, L":SPAN:%s:SET", L" %s,%s", Q, nullptr, AU, MR, RB, SR::Fields2, RR::Three),
        Row(57, L":SPAN:%s:VAL", L" %s,%s", Q, nullptr, AU, MR, RB, SR::Fields2, RR::Three),
        Row(58, L":SCAL:%s:FUNC", S, Q, &OffOnTable, AU),
        Row(59, L":SCAL:%s:SET", L" %s,%s,%s,%s,%s", Q, nullptr, AU, MR, RB, SR::Scal5, RR::Scal5),
        Row(60, L":SCAL:%s:VAL", L" %s,%s,%s,%s,%s,%s", Q, nullptr, AU, MR, RB, SR::Scal6, RR::Scal6),
        Row(61, L":SCAL:%s:INTEG", S, Q, &VibrationKindTable, AU),
        None(62), None(63), None(64), None(65), None(66),
        Row(67, L":CALC:OFF", C, NO, nullptr, A0, MR, RI),
        Row(68, L":CALC:CALC%d:FUNC", S, Q, &OffOnTable, AL),
        None(69), None(70), None(71),
        Row(72, L":CALC:CALC%d:EXTOPE", L" ,,,,,", Q, nullptr, AL),
        Row(73, L":CALC:CALC%d:SCAL", L" ", Q, nullptr, AL),
        None(74),

        // Logic and pulse.
        Row(75, L":LOGIPUL:AMP%d:FUNC", S, Q, &LogicPulseTable, AL),
        Row(76, L":LOGIPUL:AMP%d", S, Q, &LogicPulseTable, AL),
        Row(77, L":LOGIPUL:FUNC", S, Q, &LogicPulseTable),
        Own(78, &D::PackedUnitQuery, L":LOGI:"),
        Row(79, L":LOGI:CH%d:FILT", S, Q, &FilterTable, AL),
        Own(80, &D::PackedUnitQuery, L":PUL:"),
        Row(81, L":PUL:%s", NO, Q, nullptr, AUL),
        Row(82, L":PUL:%s:FUNC", S, Q, &InputTypeTable, AUL),
        Row(83, L":PUL:%s:SLOP", S, Q, &HiLoEdgeTable, AUL),
        Row(84, L":PUL:%s:SPAN", L" %s,%s", Q, nullptr, AUL, MR, RB, SR::Fields2, RR::Three),
        Row(85, L":PUL:%s:FILT", S, Q, &OffOnTable, AUL),
        Row(86, L":PUL:%s:SCAL:FUNC", S, Q, &OffOnTable, AUL),
        Row(87, L":PUL:%s:SCAL:SET", L" %s,%s,%s", Q, nullptr, AUL, MR, RB, SR::Fields3Q, RR::PulScal),
        Row(88, L":PUL:%s:ANN", L" \"%s\"", Q, nullptr, AUL, MR, RB, SR::Annotation),
        Row(89, L":PUL:%s:CLR", C, NO, nullptr, AUL, MP, RI),
        Row(90, L":PUL:%s:RPMC", S, Q, nullptr, AUL),

        // Data, memory, dual sampling.
        Row(91, L":DATA:SAMP", S, Q, &SamplingIntervalTable),
        Row(92, L":DATA:PULSES", S, Q, &SamplingIntervalTable),
        Row(93, L":DATA:REC", S, Q, &OffOnTable),
        Row(94, L":DATA:CAPT", S, Q, &SaveDestinationTable, A0, MR, RB, SR::CodeQuoted, RR::FirstRest),
        Row(95, L":DATA:NAME", S, Q, &FileNameModeTable),
        Row(96, L":DATA:PREF", S, Q, &OffOnTable, A0, MR, RB, SR::Std, RR::Pref),
        Row(97, L":DATA:POINT", S, Q, nullptr, A0, MR, RB, SR::Str1),
        Row(98, L":DATA:RING", S, Q, &OffOnTable, A0, MR, RB, SR::Ring, RR::FirstRest),
        Row(99, L":DATA:RINGRELAY", S, Q, &AlarmOutputModeTable, A0, MR, RB, SR::RingRelay, RR::FirstRest),
        Row(100, L":DATA:RINGRELAY:RELAYM", S, Q, &AlarmOutputModeTable, A0, MR, RB, SR::RingRelayM, RR::FirstRest),
        None(101),
        Row(102, L":DATA:FORM", S, Q, &FileFormatTable),
        Row(103, L":DATA:EXT", S, Q, &OffOnTable),
        Row(104, L":DATA:ACC", S, Q, &OffOnTable, A0, MR, RB, SR::Std, RR::AccRest),
        Own(105, &D::AutoSave, L":DATA:ASAV "),
        Row(106, L":DATA:MEM:PART", S, Q, &CountStepTable),
        Row(107, L":DATA:MEM:OVERW", S, Q, &OffOnTable),
        Row(108, L":DATA:MEM:NEXT", NO, Q, &GroupNumberTable),
        Row(109, L":DATA:MEM:KIND %d", NO, Q, &AutoSaveTable, AAS),
        Row(110, L":DATA:MEM:CLR", C, NO, nullptr, A0, MP),
        Row(111, L":DATA:ALARMR", S, Q, &OffOnTable),
        Row(112, L":DATA:RELAYMEML", S, Q, &OffOnTable),
        Row(113, L":DATA:RECORDABLET", NO, Q, nullptr, A0, MQ, RO),
        Row(114, L":DATA:RELAYT", NO, Q, nullptr, A0, MQ, RO),
        Row(115, L":DUALS:FUNC", S, Q, &OffOnTable),
        Row(116, L":DUALS:ASAV", S, Q, &CaptureModeTable),
        Row(117, L":DUALS:CAPT", NO, Q, nullptr, A0, MR, RO, SR::Std, RR::AllQuotes),
        Row(118, L":DUALS:CURR:SAMP", S, Q, &SamplingIntervalTable),
        Row(119, L":DUALS:CURR:CAPT", S, Q, &StorageMediaTable, A0, MR, RB, SR::Media, RR::FirstRest),
        Row(120, L":DUALS:CURR:TIMER:REP", S, Q, &OffOnTable),
        Chosen(Row(121, L":DUALS:CURR:TIMER:COND%d:SOUR", S, Q, &TriggerSourceTable, AN, MR, RB, SR::TokenStr2, RR::Source), TableChoice::Str3Off),
        Row(122, L":DUALS:STAT", NO, Q, nullptr, A0, MR, RO, SR::Std, RR::DualsStat),
        Row(123, L":DUALS:EVENT:SAMP", S, Q, &SamplingIntervalTable),
        Row(124, L":DUALS:EVENT:CAPT", S, Q, &StorageMediaTable, A0, MR, RB, SR::Media, RR::FirstRest),
        Row(125, L":DUALS:EVENT:POINT", S, Q, nullptr),
        Row(126, L":DUALS:WAIT:SET", S, Q, nullptr, A0, MR, RB, SR::OnOffCode, RR::OnExact),
        Row(127, L":DUALS:WAIT:CLR", C, NO, nullptr, A0, MP),

        // Display colours and X-Y forms.
        Row(128, L":FORM:%s:COL", S, Q, nullptr, AU, MR, RB, SR::Colour, RR::Colour),
        Row(129, L":FORM:LOGI%d:COL", S, Q, nullptr, AL, MR, RB, SR::Colour, RR::Colour),
        Row(130, L":FORM:PUL%d:COL", S, Q, nullptr, AL, MR, RB, SR::Colour, RR::Colour),
        Row(131, L":FORM:XY%d:XAXIS", S, Q, nullptr, AL),
        Row(132, L":FORM:XY%d:YAXIS", S, Q, nullptr, AL),
        Row(133, L":FORM:XY%d:TRACE", S, Q, &OffOnTable, AL),
        Row(134, L":FORM:XY%d:COL", S, Q, nullptr, AL, MR, RB, SR::Colour, RR::Colour),

        // Triggers, timers, alarms, marks.
        Row(135, L":TRIG:REP", S, Q, &OffOnTable),
        Row(136, L":TRIG:REPEATM", S, Q, &TriggerRepeatTable),
        Row(137, L":TRIG:REP", L" %s,%s", Q, &OffOnTable, A0, MR, RB, SR::ArgStr2, RR::AccRest),
        Row(138, L":TRIG:PRET", S, Q, nullptr, A0, MR, RB, SR::Str1),
        Row(139, L":TRIG:PRET:SET", S, Q, nullptr, A0, MR, RB, SR::Str1),
        Row(140, L":TRIG:PRET:MODE", S, Q, &PreTriggerTable),
        Chosen(Row(141, L":TRIG:COND%d:SOUR", S, Q, &TriggerSourceTable, AN, MR, RB, SR::TokenStr2, RR::Source), TableChoice::ModelStr3Off),
        Row(142, L":TRIG:COND%d:DATER", S, Q, &TriggerDateRepeatTable, AN),
        Row(143, L":TRIG:COND%d:COMB", S, Q, &TriggerCombinationTable, AN),
        Row(144, L":TRIG:COND%d:%s:SET", S, Q, &TriggerModeTable, ANU, MR, RB, SR::Level, RR::Level),
        Row(145, L":TRIG:COND%d:%s:VAL", S, Q, &TriggerModeTable, ANU, MR, RB, SR::Level, RR::Level),
        Row(146, L":TRIG:COND%d:PUL%d:SET", S, Q, &TriggerModeTable, ANL, MR, RB, SR::Level, RR::Level),
        Row(147, L":TRIG:COND%d:LOGI%d:SET", S, Q, &TriggerModeTable, ANL),
        Row(148, L":TIMER:COND%d:MODE", S, Q, &TimerModeTable, ANL, MR, RB, SR::TimerMode, RR::TimerMode),
        Row(149, L":ALARM:%s:SET", S, Q, &TriggerModeTable, AU, MR, RB, SR::AlarmLevel, RR::Level),
        Row(150, L":ALARM:%s:VAL", S, Q, &TriggerModeTable, AU, MR, RB, SR::AlarmLevel, RR::Level),
        Row(151, L":ALARM:%s:OUTP", S, Q, &AlarmTargetTable, AU),
        Row(152, L":ALARM:PUL%d:SET", S, Q, &TriggerModeTable, AL, MR, RB, SR::AlarmLevel, RR::Level),
        Row(153, L":ALARM:PUL%d:OUTP", S, Q, &AlarmTargetTable, AL),
        Row(154, L":ALARM:LOGI%d:SET", S, Q, &TriggerModeTable, AL),
        Row(155, L":ALARM:LOGI%d:OUTP", S, Q, &AlarmTargetTable, AL),
        Row(156, L":ALARM:COMB", S, Q, &AlarmCombinationTable),
        Row(157, L":ALARM:CAN", C, NO, nullptr, A0, MP, RN),
        Row(158, L":ALARM:OUTP", S, Q, &AlarmCombinationTable),
        Row(159, L":ALARM:EXEC", S, Q, &AlarmCombinationTable),
        Row(160, L":MARK:START", S, Q, &OffOnTable),
        Row(161, L":MARK:TRIG", S, Q, &OffOnTable),
        Row(162, L":MARK:ALARM", S, Q, &OffOnTable),
        Row(163, L":MARK:SET%d:MESS", S, Q, nullptr, AL),
        Row(164, L":MARK:SET%d:EXEC", C, NO, nullptr, AL, MP, RN),

        // Measurement, data stream, synchronisation.
        Own(165, &D::MeasStart, L":MEAS:START", C),
        Row(166, L":MEAS:STOP", C, NO, nullptr, A0, MP, RN),
        Own(167, &D::MeasTime, L":MEAS:TIME", NO, Q),
        None(168), None(169),
        Row(170, L":MEAS:WAIT:SET", S, Q, &OffOnTable),
        Row(171, L":MEAS:WAIT:CLR", C, NO, nullptr, A0, MP, RN),
        Own(172, &D::StreamClear, L":MEAS:OUTP:CLR?"),
        Block(173, RowKind::Header, L":MEAS:OUTP:ACK?", 1, 0, K, 1, 0),
        Block(174, RowKind::Body, nullptr, 1, 0, 0, 1, 0),
        Block(175, RowKind::Header, L":MEAS:OUTP:RETR?", 1, 0, K, K, 0),
        None(176), None(177),
        Own(178, &D::StreamStatus, L":MEAS:OUTP:STAT", NO, Q),
        None(179),
        Row(180, L":MEAS:OUTP:REC", NO, Q, nullptr),
        Row(181, L":MEAS:OUTP:ORDER", NO, Q, nullptr),
        Block(182, RowKind::Header, L":MEAS:OUTP:DATA?", 1, 0, K, 1, 0),
        Block(183, RowKind::Header, L":MEAS:OUTP:DATAN?", 1, 4, K, 1, 0, 0, true),
        Block(184, RowKind::Body, nullptr, 1, 0, 0, 1, 0),
        Own(185, &D::DataAck, L":MEAS:OUTP:DATAACK", NO, Q),
        Row(186, L":MEAS:STOPNW", C, NO, nullptr, A0, MP, RN),
        Own(187, &D::StreamClear, L":MEAS:OUTP:DATA:CLR?"),
        Block(188, RowKind::Header, L":MEAS:OUTP:DATA:ACK?", 1, 0, K, 1, 0),
        Block(189, RowKind::Body, nullptr, 1, 0, 0, 1, 0),
        None(190),
        Own(191, &D::StreamStatus, L":MEAS:OUTP:DATA:STAT", NO, Q),
        None(192), None(193), None(194), None(195),
        Row(196, L":MEAS:OUTP:DATA:REC", NO, Q, nullptr),
        Row(197, L":MEAS:OUTP:DATA:ORDER", NO, Q, nullptr),
        None(198), None(199),
        Block(200, RowKind::Header, L":MEAS:OUTP:DATA:RETR?", 1, 0, K, K, 0),
        Own(201, &D::StreamClear, L":MEAS:OUTP:MINMAX:CLR?"),
        Block(202, RowKind::Header, L":MEAS:OUTP:MINMAX:ACK?", 1, 0, K, 1, 0),
        Block(203, RowKind::Body, nullptr, 1, 0, 0, 1, 0),
        None(204),
        Own(205, &D::StreamStatus, L":MEAS:OUTP:MINMAX:STAT", NO, Q),
        Row(206, L":MEAS:OUTP:MINMAX:SET", S, Q, nullptr),
        Row(207, L":MEAS:OUTP:MINMAX:REC", NO, Q, nullptr),
        Row(208, L":MEAS:OUTP:MINMAX:ORDER", NO, Q, nullptr),
        None(209),
        Row(210, L":MEAS:RECFILE", NO, Q, nullptr, A0, MQ, RO),
        Row(211, L":SYNC:MAS", NO, Q, &YesNoTable, A0, MO, RO),
        Row(212, L":SYNC:READY", NO, Q, nullptr, A0, MO, RO),
        Row(213, L":SYNC:START", C, NO, nullptr, A0, MP, RN),
        Row(214, L":SYNC:STOP", C, NO, nullptr, A0, MP, RN),
        Row(215, L":SYNC:SLAVE", NO, Q, nullptr, A0, MO, RO),
        Row(216, L":SYNC:MAC", NO, Q, nullptr, A0, MO, RO),

        // Transfer, capture, logger files.
        Own(217, &D::TransferSource, L":TRANS:SOUR", NO, Q, nullptr, A0, MR, RB, SR::Std, RR::TransSour),
        Block(218, RowKind::Header, L":TRANS:OUTP:HEAD?", 1, 2, K, K, 1),
        Row(219, L":TRANS:OUTP:DATA", S, NO, nullptr, A0, MS, RI, SR::Range),
        Block(220, RowKind::Header, L":TRANS:OUTP:DATA?", 1, M, K, K, 1),
        Block(221, RowKind::Body, nullptr, 1, K, M, K, 1),
        Row(222, L":TRANS:ID", S, Q, nullptr, A0, MR, RB, SR::CodeNumber),
        Block(223, RowKind::Fixed, L":TRANS:OPEN?", K, K, K, K, 1, 3),
        Block(224, RowKind::Fixed, L":TRANS:CLOSE?", K, K, K, K, 1, 2),
        Row(225, L":CAPT:MEM", S, Q, nullptr, AL),
        Own(226, &D::CaptureData, L":CAPT:DATA", S, Q),
        Row(227, L":CAPT:SIZE", NO, Q, nullptr, A0, MQ),
        Own(228, &D::CaptureHead, L":CAPT:HEAD", NO, Q),
        Row(229, L":FILE:SAVE", S, NO, nullptr, A0, MS),
        Row(230, L":FILE:LOAD", S, NO, nullptr, A0, MS),
        Row(231, L":FILE:CD", S, Q, nullptr),
        Row(232, L":FILE:MD", S, NO, nullptr, A0, MS),
        Row(233, L":FILE:RD", S, NO, nullptr, A0, MS),
        Row(234, L":FILE:RM", S, NO, nullptr, A0, MS),
        None(235), None(236),
        Row(237, L":FILE:SPACE", NO, Q, nullptr, A0, MQ, RO),
        Row(238, L":FILE:DRIVE", NO, Q, nullptr, A0, MQ, RO),
        Own(239, &D::FileList, L":FILE:LIST", NO, Q),
        Row(240, L":FILE:LIST:FORM", S, Q, &FileListFormTable),
        Row(241, L":FILE:LIST:FILT", S, Q, nullptr, A0, MR, RB, SR::ListFilter),
        Row(242, L":FILE:TRANS:SOUR", S, Q, nullptr),
        Own(243, &D::FileRange, L":FILE:TRANS:OUTP", S, NO, nullptr, A0, MS, RI, SR::Range),
        Block(244, RowKind::Header, L":FILE:TRANS:OUTP?", 1, 2, K, K, 1),
        Block(245, RowKind::Body, nullptr, 1, K, 0, K, 1),
        Row(246, L":FILE:TRANS:SIZE", NO, Q, nullptr, A0, MQ, RO),
        Block(247, RowKind::Fixed, L":FILE:TRANS:OPEN?", K, K, K, K, 1, 3),
        Block(248, RowKind::Fixed, L":FILE:TRANS:CLOSE?", K, K, K, K, 1, 2),

        // Interface, information, options. ":IF:NLC" and ":IF:NOT" carry their token after the header.
        Row(249, L":IF:ID?;IP?;SUBN?;PORT?;GATEW?;DNS?;KEEPA?;DHCP?;NAME?;MAC?", NO, C, nullptr),
        Row(250, L":IF:NLC", S, Q, &LineEndTable),
        Row(251, L":IF:ID", S, Q, nullptr),
        Row(252, L":IF:IP", S, Q, nullptr, A0, MR, RB, SR::Fields4, RR::Fields4),
        Row(253, L":IF:SUBN", S, Q, nullptr, A0, MR, RB, SR::Fields4, RR::Fields4),
        Row(254, L":IF:PORT", S, Q, nullptr),
        Row(255, L":IF:GATEW", S, Q, nullptr, A0, MR, RB, SR::Fields4, RR::Fields4),
        Row(256, L":IF:DNS", S, Q, nullptr, A0, MR, RB, SR::Fields4, RR::Fields4),
        Row(257, L":IF:KEEPA", S, Q, &NotifyIntervalTable),
        Row(258, L":IF:NOT", S, NO, &NotifyIntervalTable, A0, MS, RI),
        Row(259, L":IF:DHCP", S, Q, &OffOnTable),
        Row(260, L":IF:NAME", S, Q, nullptr),
        Own(261, &D::InterfaceReset, L":IF:RES", NO, Q),
        Row(262, L":IF:MAC", NO, Q, nullptr, A0, MQ, RO),
        Row(263, L":IF:CONIF", NO, Q, &InterfaceKindTable, A0, MQ, RO),
        Row(264, L":IF:NAGLE", S, Q, &OffOnTable),
        Row(265, L":INFO:CH", NO, Q, nullptr, A0, MQ, RO),
        Row(266, L":INFO:PZ", NO, Q, nullptr, A0, MQ, RO),
        Row(267, L":INFO:WL", NO, Q, nullptr, A0, MQ, RO),
        Own(268, &D::RelayInfo, L":INFO:RT", NO, Q),
        Row(269, L":INFO:AMP", NO, Q, nullptr, A0, MQ, RO),
        Row(270, L":INFO:TYP", NO, Q, nullptr, A0, MQ, RO),
        Row(271, L":INFO:LOGIPUL", NO, Q, nullptr, A0, MQ, RO),
        Row(272, L":INFO:LOGI", NO, Q, nullptr, A0, MQ, RO),
        Row(273, L":INFO:PUL", NO, Q, nullptr, A0, MQ, RO),
        None(274),
        Row(275, L":INFO:VER:SYS", NO, Q, nullptr, A0, MQ, RO),
        Row(276, L":INFO:VER:MAIN", NO, Q, nullptr, A0, MQ, RO),
        Row(277, L":INFO:VER:REVI", NO, Q, nullptr, A0, MQ, RO),
        Row(278, L":INFO:VER:PAT", NO, Q, nullptr, A0, MQ, RO),
        Row(279, L":INFO:VER:OS", NO, Q, nullptr, A0, MQ, RO),
        Row(280, L":OPT:POW?;TUNIT?;ALMHLD?;ALMBO?;BURN?;ACC?;TEMP?", NO, C, nullptr),
        Row(281, L":OPT:DATE", S, Q, nullptr),
        Row(282, L":OPT:TEMP", S, Q, &OffOnTable),
        Row(283, L":OPT:INIT", NO, Q, nullptr, A0, MO, RO),
        Row(284, L":OPT:POW", S, Q, &OffOnTable),
        Row(285, L":OPT:TUNIT", S, Q, &TempUnitTable),
        Row(286, L":OPT:ALMHLD", S, Q, &OffOnTable),
        Row(287, L":OPT:BURN", S, Q, &OffOnTable),
        Row(288, L":OPT:BURN", NO, Q, nullptr),
        Row(289, L":OPT:ACC", S, Q, &LineFrequencyTable),
        Row(290, L":OPT:ALMBO", S, Q, &OffOnTable),
        Row(291, L":OPT:CHF", S, Q, &ChannelNumberingTable),
        Row(292, L":OPT:IFC", S, Q, &ChannelNumberingTable),
        Row(293, L":OPT:STRUNIT", S, Q, &StrainUnitTable),

        // Status, display, output units.
        Row(294, L":STAT:FILT%d", S, Q, &EdgeTable, AFN, MR, RB, SR::IndexAsIs),
        Row(295, L":STAT:EESE", S, Q, nullptr, A0, MR, RB, SR::Str1),
        Row(296, L":STAT:EESR", NO, Q, nullptr, A0, MO, RO),
        Row(297, L":STAT:COND", NO, Q, nullptr, A0, MO, RO),
        Row(298, L":STAT:ERR", NO, Q, nullptr, A0, MQ, RO),
        Own(299, &D::SetWithOwnOut, L":STAT:REM", S, NO, &OffOnTable, A0, MS),
        None(300),
        Row(301, L":STAT:REC", NO, Q, nullptr, A0, MO, RO),
        Row(302, L":STAT:RLOCK:START", C, NO, nullptr, A0, MP, RN),
        Row(303, L":STAT:RLOCK:STOP", C, NO, nullptr, A0, MP, RN),
        Row(304, L":STAT:RLOCK:CAN", C, NO, nullptr, A0, MP, RN),
        Row(305, L":STAT:RSTART:START", C, NO, nullptr, A0, MP, RN),
        Row(306, L":STAT:RSTART:STOP", C, NO, nullptr, A0, MP, RN),
        Row(307, L":STAT:RSTART:CAN", C, NO, nullptr, A0, MP, RN),
        Own(308, &D::RemotePeriod, L":STAT:RGET:PER "),
        Row(309, L":STAT:RGET:START", C, NO, nullptr, A0, MP, RN),
        Row(310, L":STAT:RGET:STOP", C, NO, nullptr, A0, MP, RN),
        Own(311, &D::SetWithOwnOut, L":DISP:MODE", S, Q, &DisplayModeTable, A0, MS),
        None(312), None(313),
        Row(314, L":DISP:REPL:STOP", C, NO, nullptr, A0, MP, RN),
        Own(315, &D::PackedUnitQuery, L":OUTP:"),
        Row(316, L":OUTP:SYNC", S, Q, &OffOnShortTable),
        Row(317, L":OUTP:REP", S, Q, &OffOnShortTable),
        Row(318, L":OUTP:STOPA", S, Q, nullptr, AL),
        Row(319, L":OUTP:STOPL", S, Q, &OutputHoldTable),
        Row(320, L":OUTP:LOAD", NO, Q, nullptr),
        Row(321, L":OUTP:LOAD EXEC", C, NO, nullptr),
        Row(322, L":OUTP:LOAD ABORT", C, NO, nullptr),
        Row(323, L":OUTP:OPE", S, Q, &OffOnShortTable),
        Row(324, L":OUTP:SAMP", S, Q, &SamplingIntervalTable),
        Row(325, L":OUTP:POINT", S, Q, nullptr),
        Row(326, L":OUTP:SOUR", S, Q, &SaveDestinationTable, A0, MR, RB, SR::CodeQuoted, RR::FirstRest),
        None(327),
        Row(328, L":OUTP:TRANS:CLR", C, NO, nullptr, A0, MP, RN),
        Row(329, L":OUTP:TRANS:CH%d", S, Q, &OffOnShortTable, AL),
        Row(330, L":OUTP:TRANS:INP %s?", C, NO, nullptr),
        Own(331, &D::OutputRawWrite),
        Block(332, RowKind::Body, nullptr, K, K, K, K, 1),
        Row(333, L":OUTP:TRANS:ABORT", C, NO, nullptr, A0, MP, RN),
        None(334),
        Row(335, L":OUTP:CH%d:DATAT", S, Q, &WaveformTable, AL, MR, RB, SR::Waveform, RR::Waveform),
        Row(336, L":OUTP:CH%d:RANG", S, Q, &RangeTable, AL),
        Row(337, L":OUTP:CH%d:FILT", S, Q, &FilterTable, AL),

        // Internal commands: recorded data, logger files, cursors, temporary files.
        Own(338, &D::TimeDiv),
        Own(339, &D::TimeDiv),
        Own(340, &D::AckBlock),
        None(341), None(342), None(343), None(344),
        Own(345, &D::RecordedSeek),
        Own(346, &D::RecordedSeek),
        Own(347, &D::DeviceFileOpen),
        Own(348, &D::DeviceFileRead),
        Own(349, &D::DeviceFileRead),
        Own(350, &D::CursorRead),
        Own(351, &D::CursorRead),
        Own(352, &D::StatisticsRead),
        Own(353, &D::CursorMoveMinMax),
        Own(354, &D::TmpFileCreateView),
    };
    // clang-format on
    static const std::array<const CommandRow*, kx::kRowIdEnd> kIndex = [] {
        std::array<const CommandRow*, kx::kRowIdEnd> index{};
        for (const CommandRow& row : kRows) index[static_cast<size_t>(row.id)] = &row;
        return index;
    }();
    if (id < 0 || id >= static_cast<int>(kIndex.size())) return nullptr;
    return kIndex[static_cast<size_t>(id)];
}
