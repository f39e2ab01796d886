// The key dispatcher of the settings pass: one case per key id, either a key
// parser of the sections or a value stored here.
#include <algorithm>

#include "core/values/TimeText.h"
#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

// Counts characters after the quotes and each "Ver" found are gone, so neither uses up the limit.
constexpr size_t kMaxVersionText = 15;
constexpr int64_t kMaxOutputPoints = 128000000;

// Turns a text into the code of its table row. The row is used without a test, so a text the table
// does not hold gets the code of whatever row FindTableRowByText returns for it; no case below
// refuses a line because of an unknown word.
int32_t CodeOf(std::wstring_view text, const VocabularyTable& table) {
    return FindTableRowByText(text, table).code;
}

// A version text: quotes and every "Ver" removed, trimmed, at most 15 characters.
std::wstring VersionText(std::wstring_view token) {
    // RemoveHeaderQuotes comes first so that the search and the trim work on the bare text;
    // "Ver01.23" in quotes ends as 01.23.
    std::wstring text = RemoveHeaderQuotes(token);
    // The search resumes at the place of the erased text, where the following characters have
    // moved up, so "VerVer2" loses both. The match is case-sensitive: "VER" stays.
    for (size_t p = text.find(L"Ver"); p != std::wstring::npos; p = text.find(L"Ver", p)) text.erase(p, 3);
    std::wstring out(TrimHeaderText(text));
    // Cut to the field, then trimmed again: a cut that ends in blanks would not read back.
    if (out.size() > kMaxVersionText) out = std::wstring(TrimHeaderText(out.substr(0, kMaxVersionText)));
    return out;
}

// Hours, minutes and seconds with the sign the writers put before them.
int64_t SignedHmsSeconds(std::wstring_view token) {
    // Quotes go before blanks, so blanks inside the quotes are trimmed too and the sign, if there
    // is one, is the first character. The named string owns its characters, which the erase below
    // needs.
    std::wstring text(TrimHeaderText(RemoveHeaderQuotes(token)));
    bool negative = false;
    // The sign is cut off before parsing and put back on the total, because it belongs to the
    // whole time and not to the hours alone. One minute thirty with a minus gives 90 and then -90;
    // a plus is dropped.
    if (!text.empty() && (text.front() == L'-' || text.front() == L'+')) {
        negative = text.front() == L'-';
        text.erase(0, 1);
    }
    // Starts at zero because the result of ParseHmsText is not looked at: a text that sets nothing
    // yields 0 seconds.
    int64_t seconds = 0;
    ParseHmsText(text, seconds);
    return negative ? -seconds : seconds;
}

// Keys whose target is the application record or a saved entry, or that the
// calculated-channel and dual-sampling path readers apply.
bool IsConditionKey(int32_t id) {
    // The ranges leave gaps on purpose of the switch below: 411 to 413, 415 to 417 and 421 to 423
    // are not condition keys, and all of them except 411 have a case there. An id added inside
    // these ranges never reaches the switch, so a new case for it needs a change here as well.
    return (id >= 248 && id <= 410) || id == 414 || (id >= 418 && id <= 420) || id >= 424;
}

}  // namespace

// Handles one header line whose key has already been resolved to keyId. Condition keys leave at
// once for ReadConditionKey; the others either store a value in the settings record or pass the
// whole line to a section reader. Where a reader's result is returned, that reader decides between
// true and false. Values stored here are accepted with true even when odd, with the header size as
// the one exception.
bool CFileHeaderEx::ReadHeader(std::wstring_view line, int32_t keyId) {
    // Stands before the settings test, so condition keys are passed on even when there are no
    // settings to fill.
    if (IsConditionKey(keyId)) return ReadConditionKey(line, keyId);
    // Without settings the remaining keys are skipped and count as accepted, so their values are
    // not checked either.
    if (m_settings == nullptr) return true;
    // Asked for only after the test above, so a skipped line never requests a writable record.
    stDeviceSetting& rec = WritableRecord();
    CHeaderTokens tokens = Tokens(line);
    // The first value; "only": applied only when it is the line's last value.
    auto value = [&tokens]() { return tokens.Next(); };
    switch (keyId) {
        // ---- "$CheckSum", "$Common" ----
        case 2: {
            // A hexadecimal number, read digit by digit: "1A" gives 1, then 1 * 16 + 10 = 26. The
            // first other character ends it, and an empty text gives 0.
            const std::wstring text(value());
            uint32_t v = 0;
            for (wchar_t c : TrimHeaderText(text)) {
                int digit = -1;
                if (c >= L'0' && c <= L'9') digit = c - L'0';
                if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
                if (c >= L'a' && c <= L'f') digit = c - L'a' + 10;
                if (digit < 0) break;
                // Unsigned arithmetic keeps overflow defined: more than eight digits wrap, and the
                // last eight remain.
                v = v * 16u + static_cast<uint32_t>(digit);
            }
            // The field is signed but keeps the same 32 bits, so FFFFFFFF is stored as -1. Compare
            // it as a bit pattern, not by size.
            rec.checkSum = static_cast<int32_t>(v);
            return true;
        }
        case 6: {
            const int32_t v = HeaderInt(value());
            // Only 0 to 3 are kept; a value outside, such as 4 or -1, becomes 0 and the line still
            // counts as accepted.
            rec.shrink = v >= 0 && v <= 3 ? v : 0;
            return true;
        }
        case 7: {
            const int32_t v = HeaderInt(value());
            // Zero or a negative size refuses the line and leaves the earlier headerSize in place.
            // This is the only value stored in this method that can make it return false.
            if (v <= 0) return false;
            rec.headerSize = v;
            return true;
        }
        case 8:
            return ReadModel(line);
        case 14:
            // For this key and the others that end in a plain true after a reader call, the reader
            // does not decide the result; the line is accepted in any case.
            ReadUnitCount(line, nullptr);
            return true;
        case 15:
            ReadUnitOrder(line, nullptr);
            return true;
        case 26:
            rec.versionSys = VersionText(value());
            return true;
        case 27:
            ReadFirmware(line);
            return true;
        case 28:
            rec.versionRevi = VersionText(value());
            return true;
        case 29:
            rec.versionOs = VersionText(value());
            return true;
        case 30:
            rec.versionSub = VersionText(value());
            return true;
        // ---- "$$Data" ----
        case 33:
            ReadDataType(line);
            return true;
        case 35:
            ReadDataOrder(line);
            return true;
        case 39:
            ReadAcMode(line);
            return true;
        case 41:
            ReadSampling(line);
            return true;
        case 42:
        case 43:
        case 208:
            // Three ids write this one field, so when a header holds more than one of them the
            // last line read wins.
            rec.dataPulses = CodeOf(value(), SamplingIntervalTable);
            return true;
        case 44:
            rec.externalSampling = CodeOf(value(), OffOnTable);
            return true;
        case 45:
            rec.externalFilter = CodeOf(value(), OffOnTable);
            return true;
        case 46:
        case 233:
            // Only the exact text F selects 2. Everything else, an empty value included, becomes
            // 1, so the field never ends up without a unit.
            rec.tempUnit = value() == L"F" ? 2 : 1;
            return true;
        case 47:
            rec.counts = HeaderInt64(value());
            return true;
        case 48:
            rec.triggerPosition = HeaderInt64(value());
            return true;
        // ---- "$$Time", "$Strain", "$$Calibration", "$$Other", "$Mic", "$Amp" ----
        case 52:
            return ReadStartTime(line);
        case 53:
            return ReadStopTime(line);
        case 54:
            return ReadTriggerTime(line);
        case 57:
            return ReadStrainChannel(line);
        case 59:
            return ReadCalibrationChannel(line);
        case 61:
            rec.strainUnit = CodeOf(value(), StrainUnitTable);
            return true;
        case 62:
            rec.strainAdjust = CodeOf(value(), OffOnTable);
            return true;
        case 64:
            return ReadMicChannel(line);
        case 66:
            return ReadAmpChannel(line);
        // ---- "$LogiPul", "$Pulse", "$Logic" ----
        case 68:
            return ReadLogicPulseFunction(line);
        case 70:
            return ReadPulseLine(line);
        case 72:
            return ReadLogicFilters(line);
        case 73:
            return ReadLogicColours(line);
        case 74:
        case 76:
            return ReadLogicLine(line);
        // ---- "$Measure" ----
        case 79:
        case 80:
            return ReadSpanLine(line);
        case 82:
            return ReadScaleLine(line);
        case 84:
            return ReadPulseScaleLine(line);
        case 86:
            return ReadCalculationLine(line);
        case 88:
            return ReadSetupLine(line);
        // ---- "$Alarm" ----
        case 90:
            return ReadAlarmLine(line);
        case 92:
            return ReadPulseAlarmLine(line);
        case 94:
            return ReadAlarmPattern(line);
        case 95:
            return ReadAlarmPorts(line);
        case 96:
            return ReadLogicAlarmLine(line);
        case 98:
            rec.alarmMode = CodeOf(value(), AlarmCombinationTable);
            return true;
        case 99:
            rec.alarmCombination = CodeOf(value(), AlarmCombinationTable);
            return true;
        // ---- "$Trigger" ----
        case 102:
            return ReadTriggerRepeat(line);
        case 103:
            // The quotes are taken off before the lookup, since the table is searched by the text
            // itself.
            rec.repeatMode = CodeOf(RemoveHeaderQuotes(value()), TriggerRepeatTable);
            return true;
        case 104:
            rec.trigRepeatTime = SignedHmsSeconds(value());
            return true;
        case 105:
        case 106:
            rec.preTrigger = HeaderInt(value());
            return true;
        case 107:
            rec.preTriggerMode = CodeOf(RemoveHeaderQuotes(value()), PreTriggerTable);
            return true;
        // ---- "$Timer" ----
        case 163:
            rec.timerMode = CodeOf(value(), TimerModeTable);
            return true;
        case 165:
        case 169:
            // The timer keys come as two runs, 165 to 167 and 169 to 171, read by the same three
            // functions; the last argument is 0 for the first run and 1 for the second.
            return ReadTimerDate(line, keyId == 165 ? 0 : 1);
        case 166:
        case 170:
            return ReadTimerTime(line, keyId == 166 ? 0 : 1);
        case 167:
        case 171:
            return ReadTimerMinute(line, keyId == 167 ? 0 : 1);
        // ---- "$Annotation", "$Mark" ----
        case 173:
            return ReadAnnotationLine(line);
        case 175:
            return ReadPulseAnnotationLine(line);
        case 177:
            return ReadLogicAnnotationLine(line);
        case 179:
            return ReadUserMarkLine(line);
        case 180:
        case 181:
        case 182:
            // The ids are consecutive, so the subtraction gives the switch index 0, 1 or 2.
            // Renumbering one of them would break this.
            return ReadMarkSwitch(line, keyId - 180);
        // ---- "$Waveform", "$XY" ----
        case 192:
            return ReadLineColour(line);
        case 194:
        case 203:
            return ReadXyPenLine(line);
        case 196:
            return ReadXyPenColour(line);
        case 198:
            return ReadXyAppLine(line);
        case 200: {
            // The value has to be taken before Last is asked, as the question is whether anything
            // follows it. If something does, xyOrigin keeps its earlier value. Otherwise Center
            // gives 1, blank gives 0 and any other word gives 2.
            const std::wstring v = RemoveHeaderQuotes(value());
            // The writers print an origin other than 1 and 2 as nothing: nothing reads back as 0.
            if (tokens.Last()) rec.xyOrigin = v == L"Center" ? 1 : TrimHeaderText(v).empty() ? 0 : 2;
            return true;
        }
        case 201: {
            const std::wstring v = RemoveHeaderQuotes(value());
            // The same last-value rule as for the origin, but with two outcomes: a blank value
            // gives 0 just like any word other than On.
            if (tokens.Last()) rec.xyPenDown = v == L"On" ? 1 : 0;
            return true;
        }
        // ---- "$Memory" ----
        case 209:
            rec.dataPoints = HeaderInt(value());
            // Id 209 lies outside the ranges of IsConditionKey, so the early exit does not catch
            // it. The line serves twice: its value goes into the record here, and the same line is
            // handed on. The result of that call is dropped, so it cannot refuse the line.
            ReadConditionKey(line, keyId);
            return true;
        case 210:
            rec.captureMode = CodeOf(value(), SaveDestinationTable);
            return true;
        case 211:
            return ReadCaptureDestination(line);
        case 212:
            rec.fileNameType = CodeOf(RemoveHeaderQuotes(value()), FileNameModeTable);
            return true;
        case 213:
            rec.memoryPartition = CodeOf(value(), CountStepTable);
            return true;
        case 214:
            rec.memoryOverwrite = CodeOf(value(), OffOnTable);
            return true;
        case 215:
            rec.playRamBlock = CodeOf(value(), GroupNumberTable);
            return true;
        case 216:
            rec.dataRec = CodeOf(value(), OffOnTable);
            return true;
        case 217:
            rec.dataFormat = CodeOf(value(), FileFormatTable);
            return true;
        case 223:
            return ReadRingCapture(line);
        case 224:
            rec.ringCount = HeaderInt(value());
            return true;
        case 225:
            rec.relayKind = CodeOf(value(), AlarmOutputModeTable);
            return true;
        case 226:
            rec.relayTime = HeaderInt(value());
            return true;
        case 227:
            rec.relayCapacity = HeaderInt(value());
            return true;
        case 228:
            rec.relayMemoryLoop = CodeOf(value(), OffOnTable);
            return true;
        // ---- "$Option" ----
        case 230:
            rec.optPower = CodeOf(value(), OffOnTable);
            return true;
        case 231:
            rec.optTemp = CodeOf(value(), OffOnTable);
            return true;
        case 232:
            rec.burnout = CodeOf(value(), OffOnTable);
            return true;
        case 234:
            rec.alarmBurnout = CodeOf(value(), OffOnTable);
            return true;
        case 235:
            rec.alarmHold = CodeOf(value(), OffOnTable);
            return true;
        case 236:
            rec.optAcc = CodeOf(value(), LineFrequencyTable);
            return true;
        // ---- "$Dco" ----
        case 238:
            rec.output.synchronize = CodeOf(value(), OffOnShortTable);
            return true;
        case 239:
            rec.output.repeat = CodeOf(value(), OffOnShortTable);
            return true;
        case 240: {
            // Upper case makes "Off" and "OFF" equal and lets a channel name be written in either
            // case.
            const std::wstring v = UpperHeaderText(value());
            int flat = 0;
            // -1 means that no channel is chosen; an empty value and OFF both lead here. A text
            // that is neither of these nor a channel name leaves the earlier channel unchanged,
            // and the line is still accepted.
            if (v.empty() || v == L"OFF")
                rec.output.stopAlarmChannel = -1;
            else if (ParseCsvChannelName(v, flat))
                rec.output.stopAlarmChannel = flat;
            return true;
        }
        case 241:
            rec.output.stopLevel = CodeOf(value(), OutputHoldTable);
            return true;
        case 242:
            // RAM in any letter case gives 2; every other text, an empty one included, gives 3.
            rec.output.outputSource = UpperHeaderText(value()) == L"RAM" ? 2 : 3;
            return true;
        case 243:
            return ReadDcoFileName(line);
        case 244:
            rec.output.samplingIndex = CodeOf(value(), SamplingIntervalTable);
            return true;
        case 245:
            // A larger count is lowered to the limit rather than refused: 200000000 is stored as
            // 128000000. The value is read as 64 bits, so the comparison happens before any
            // narrowing.
            rec.output.dataPoints = std::min<int64_t>(HeaderInt64(value()), kMaxOutputPoints);
            return true;
        case 247:
            return ReadDcoFormLine(line);
        // ---- "$DualSampling": the settings' switches and choices ----
        case 412:
            // The ids missing between these cases, 414 and 418 to 420, are condition keys and have
            // left the method at its first line.
            rec.dualSampling = CodeOf(RemoveHeaderQuotes(value()), OffOnTable);
            return true;
        case 413:
            rec.dualWaitSet[0] = CodeOf(RemoveHeaderQuotes(value()), OffOnTable);
            return true;
        case 415:
            rec.dualSamplingIndex = CodeOf(RemoveHeaderQuotes(value()), SamplingIntervalTable);
            return true;
        case 416:
            rec.currentCaptDest = CodeOf(RemoveHeaderQuotes(value()), StorageMediaTable);
            return true;
        case 417:
            rec.currentDriveType = CodeOf(RemoveHeaderQuotes(value()), DrivePathTable);
            return true;
        case 421:
            rec.eventSamplingIndex = CodeOf(RemoveHeaderQuotes(value()), SamplingIntervalTable);
            return true;
        case 422:
            rec.eventCaptDest = CodeOf(RemoveHeaderQuotes(value()), StorageMediaTable);
            return true;
        case 423:
            rec.eventDriveType = CodeOf(RemoveHeaderQuotes(value()), DrivePathTable);
            return true;
        default:
            break;
    }
    // The start and stop blocks of "$Trigger" with their sub-blocks.
    if (keyId >= 109 && keyId <= 161) {
        // The two blocks have the same layout, 27 ids apart: 136 to 161 mirror 109 to 134. The
        // index c, 0 for the first block and 1 for the second, tells the readers which one to
        // fill.
        const int c = keyId >= 136 ? 1 : 0;
        // Moving the second block down by 27 lets one set of cases serve both: 138 becomes 111 and
        // calls ReadTriggerCondition with c = 1, while 111 itself calls it with c = 0. Labels from
        // 125 up belong to the sub-blocks and share the readers of the main ones. Id 135 is not
        // shifted and matches no case.
        switch (c == 0 ? keyId : keyId - 27) {
            case 109:
                return ReadTriggerSource(line, c);
            case 110:
                return ReadTriggerCombination(line, c);
            case 111:
            case 112:
            case 125:
                return ReadTriggerCondition(line, c);
            case 113:
                return ReadTriggerLogic(line, c);
            case 114:
            case 127:
                return ReadLogicTriggerLine(line, c);
            case 115:
                return ReadTimeRange(line, c);
            case 116:
            case 129:
                return ReadAbsTime(line, c);
            case 117:
            case 130:
                return ReadRelTime(line, c);
            case 118:
            case 131:
                return ReadRecTime(line, c);
            case 119:
            case 132:
                return ReadWeeklyFlag(line, c);
            case 120:
            case 133:
                return ReadWeeklyTime(line, c);
            case 123:
            case 134:
                return ReadTriggerAlarm(line, c);
            default:
                break;
        }
    }
    // A key without a case, such as 411 or 135, is accepted and changes no value, so an id that is
    // merely not handled here does not count as a failure.
    return true;
}
