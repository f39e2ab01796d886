// "$Trigger" with its "$$Start" and "$$Stop" blocks, and "$Timer".
#include "core/values/TimeText.h"
#include "fileheader/FileHeaderModels.h"
#include "fileheader/WriterSupport.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendInt;
using kx::AppendText;
using kx::QuoteHeaderText;
using kx::TextByCode;
using kx::TextByIndex;

namespace {

wchar_t LogicLetter(int32_t code) {
    return code == 2 ? L'H' : (code == 3 ? L'L' : L'X');
}

std::wstring DateTimeText(const stFileTime& t) {
    std::wstring text;
    FormatFileTime(t, text);
    return text;
}

std::wstring TimeOfDayText(const stFileTime& t) {
    std::wstring text;
    FormatFileTimeHms(t, text);
    return text;
}

std::wstring ElapsedText(int64_t seconds) {
    std::wstring text;
    FormatElapsedHms(text, seconds);
    return text;
}

}  // namespace

std::wstring CFileHeaderEx::RepeatText(bool byCode) const {
    const stDeviceSetting& rec = Record();
    const int32_t repeat = rec.dualSampling == kx::kSwitchOn ? rec.dualTrigRepeat : rec.trigRepeat;
    return std::wstring(byCode ? TextByCode(OffOnTable, repeat) : TextByIndex(OffOnTable, repeat));
}

void CFileHeaderEx::WriteRepeatTimeAndPret() {
    const stDeviceSetting& rec = Record();
    WriteLine(L"  RepeatTime  = " + QuoteHeaderText(ElapsedText(rec.trigRepeatTime)));
    kx::CHeaderLine& line = BeginLine();
    line = L"  Pret        = ";
    AppendInt(line, rec.preTrigger);
    FlushLine();
}

bool CFileHeaderEx::WriteTriggerLines(const std::wstring& repeat, const std::function<void()>& classLines) {
    WriteLine(L"$Trigger");
    WriteLine(L"  Repeat      = " + repeat);
    if (classLines) classLines();
    WriteStartStopSections(0);
    WriteStartStopSections(1);
    return true;
}

bool CFileHeaderEx::WriteTriggerSection() {
    if (m_settings == nullptr) return false;
    const int model = ModelIdOfSettings();
    return WriteTriggerLines(RepeatText(false), [this, model] {
        if (model == kx::kModelHovra || model == kx::kModelKelmar) WriteRepeatTimeAndPret();
    });
}

bool CFileHeaderExArvex::WriteTriggerSection() {
    if (m_settings == nullptr) return false;
    return WriteTriggerLines(RepeatText(false), nullptr);
}

bool CFileHeaderExKelmar::WriteTriggerSection() {
    if (m_settings == nullptr) return false;
    // This class reads "Off" as off and any other text as on: a repeat of no known code (the empty
    // text of code 0) is written as the "On" it reads back as.
    std::wstring repeat = RepeatText(true);
    if (repeat != TextByCode(OffOnTable, kx::kSwitchOff)) repeat = TextByCode(OffOnTable, kx::kSwitchOn);
    return WriteTriggerLines(repeat, [this] { WriteRepeatTimeAndPret(); });
}

bool CFileHeaderExKelmarPlus::WriteTriggerSection() {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    const std::wstring repeat = rec.trigRepeat == kx::kSwitchOff
                                    ? std::wstring(L"Off")
                                    : std::wstring(TextByCode(TriggerRepeatTable, rec.repeatMode));
    return WriteTriggerLines(repeat, [this] { WriteRepeatTimeAndPret(); });
}

bool CFileHeaderExHovra::WriteTriggerSection() {
    if (m_settings == nullptr) return false;
    return WriteTriggerLines(RepeatText(false), [this] { WriteRepeatTimeAndPret(); });
}

bool CFileHeaderExIstel::WriteTriggerSection() {
    if (m_settings == nullptr) return false;
    return WriteTriggerLines(RepeatText(false), [this] {
        const stDeviceSetting& rec = Record();
        WriteLine(L"  RepeatMode  = " + QuoteHeaderText(TextByCode(TriggerRepeatTable, rec.repeatMode)));
        WriteLine(L"  RepeatTime  = " + QuoteHeaderText(ElapsedText(rec.trigRepeatTime)));
        kx::CHeaderLine& line = BeginLine();
        line = L"  PretTrigger = ";
        AppendInt(line, rec.preTrigger);
        FlushLine();
        WriteLine(L"  PretTriggerMode = " + std::wstring(TextByIndex(PreTriggerTable, rec.preTriggerMode)));
    });
}

bool CFileHeaderEx::WriteStartStopLines(int c, bool modular, bool timeRange) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    const stDeviceSetting& rec = Record();
    const stTrigSource& source = rec.trigSource[c];
    RowScope scope(*this);
    WriteLine(c == 0 ? L"$$Start" : L"$$Stop");
    WriteLine(L"  Source      = " + std::wstring(TextByCode(TriggerSourceTable, source.source)));
    std::wstring combination(TextByIndex(TriggerCombinationTable, rec.trigCombination[c]));
    std::erase(combination, L',');
    WriteLine(L"  Combination = " + combination);
    kx::CSignedSets levels;
    kx::CTailMemo<kx::SameRecord<stTrigCondition>> analogTails, pulseTails;
    for (int flat = 0; flat < rec.channelCount; ++flat) {
        const stHeaderChannelRow& row = AnalogRow(flat);
        const stTrigCondition& t = row.ch->trig[c];
        kx::CHeaderLine& line = KeyLine(row);
        analogTails.Append(line, {&t}, [&] {
            if (t.mode == 6) {
                line += TextByIndex(TriggerModeTable, t.mode);
            } else {
                AppendText(line, TextByIndex(TriggerModeTable, t.mode), 6);
                levels.Append(line, {t.level1, t.level3, t.level2, t.level4, t.level6, t.level5}, 6, 7);
            }
        });
        FlushLine();
    }
    if (modular) WriteLine(L"$$$Pulse");
    for (int n = 0; n < rec.pulseChannelCount; ++n) {
        const stHeaderChannelRow& row = PulseRow(n);
        const stTrigCondition& t = row.ch->pulseTrig[c];
        kx::CHeaderLine& line = KeyLine(row);
        pulseTails.Append(line, {&t}, [&] {
            AppendText(line, TextByIndex(TriggerModeTable, t.mode), 6);
            levels.Append(line, {t.level1, t.level3, t.level2}, 3, 9);
        });
        FlushLine();
    }
    if (modular) {
        WriteLine(L"$$$Logic");
        for (int n = 0; n < rec.logicChannelCount; ++n) {
            const stHeaderChannelRow& row = LogicRow(n);
            kx::CHeaderLine& line = KeyLine(row);
            line += LogicLetter(row.ch->logicTrig[c]);
            FlushLine();
        }
        WriteLine(L"$$$Condition");
    } else {
        kx::CHeaderLine& line = BeginLine();
        line = L"  Logic       = ";
        for (int n = 0; n < rec.logicChannelCount; ++n) {
            line += LogicLetter(LogicRow(n).ch->logicTrig[c]);
        }
        FlushLine();
    }
    if (timeRange)
        WriteLine(L"  TimeRange   = " +
                  std::wstring(TextByCode(TriggerDateRepeatTable, rec.trigDateRepeat[c])));
    WriteLine(L"  AbsTime     = " + QuoteHeaderText(DateTimeText(source.dateTime)));
    WriteLine(L"  RelTime     = " + QuoteHeaderText(TimeOfDayText(source.timeOfDay)));
    WriteLine(L"  RecTime     = " + QuoteHeaderText(ElapsedText(source.timeValue)));
    WriteWeeklyLines(c);
    return true;
}

bool CFileHeaderEx::WriteStartStopSections(int condition) {
    return WriteStartStopLines(condition, false, false);
}

bool CFileHeaderExBortz::WriteStartStopSections(int condition) {
    return WriteStartStopLines(condition, true, false);
}

bool CFileHeaderExIstel::WriteStartStopSections(int condition) {
    return WriteStartStopLines(condition, false, true);
}

bool CFileHeaderEx::WriteWeeklyLines(int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    const stTrigSource& source = Record().trigSource[c];
    kx::CHeaderLine& flag = BeginLine();
    flag = L"  WeeklyFlag  = ";
    AppendInt(flag, static_cast<uint8_t>(source.weekday));
    FlushLine();
    WriteLine(L"  WeeklyTime  = " + QuoteHeaderText(TimeOfDayText(source.weekTime)));
    kx::CHeaderLine& alarm = BeginLine();
    alarm = L"  Alarm       = ";
    AppendInt(alarm, FindTableRowById(source.alarmTarget, AlarmTargetTable).value);
    FlushLine();
    return true;
}

bool CFileHeaderExHovra::WriteWeeklyLines(int) {
    return true;
}

bool CFileHeaderExIstel::WriteWeeklyLines(int condition) {
    return CFileHeaderEx::WriteWeeklyLines(condition);
}

// ---- "$Timer" ----

bool CFileHeaderEx::WriteTimerSection() {
    if (m_settings == nullptr) return false;
    WriteLine(L"$Timer");
    WriteLine(L"  TimerMode   = " + std::wstring(TextByIndex(TimerModeTable, Record().timerMode)));
    WriteTimerDateLines(0);
    WriteTimerDateLines(1);
    return true;
}

bool CFileHeaderEx::WriteTimerDateLines(int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    const stTimerCondition& timer = Record().timer[c];
    std::wstring date, time, minutes;
    timer.date.ToText(date);
    timer.time.ToText(time);
    timer.minutes.ToText(minutes);
    WriteLine(c == 0 ? L"$$Start" : L"$$Stop");
    WriteLine(L"  TimerDate   = " + QuoteHeaderText(date));
    WriteLine(L"  TimerTime   = " + QuoteHeaderText(time));
    WriteLine(L"  TimerMin    = " + QuoteHeaderText(minutes));
    return true;
}
