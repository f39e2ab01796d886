// "$Alarm" with "$$Pulse", "$$Logic" and "$$Condition".
#include "fileheader/FileHeaderModels.h"
#include "fileheader/WriterSupport.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendInt;
using kx::AppendText;
using kx::TextByIndex;

namespace {

wchar_t PatternLetter(int32_t mode) {
    return mode == 2 ? L'H' : (mode == 3 ? L'L' : L'X');
}

int32_t TargetValue(int32_t output) {
    return FindTableRowById(output, AlarmTargetTable).value;
}

}  // namespace

bool CFileHeaderEx::WriteAlarmLines(const AlarmStyle& style) {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    RowScope scope(*this);
    WriteLine(L"$Alarm");
    kx::CSignedSets levels;
    kx::CTailMemo<kx::SameRecord<stAlarmCondition>> analogTails, pulseTails;
    for (int flat = 0; flat < rec.channelCount; ++flat) {
        const stHeaderChannelRow& row = AnalogRow(flat);
        if (style.modular && (row.pos.unit < 0 || row.pos.channel < 0 || row.ch->inputType <= 1)) continue;
        const stAlarmCondition& a = row.ch->alarm;
        kx::CHeaderLine& line = KeyLine(row);
        analogTails.Append(line, {&a}, [&] {
            AppendText(line, TextByIndex(TriggerModeTable, a.mode), 6);
            levels.Append(line, {a.level1, a.level3, a.level2, a.level4, a.level6, a.level5}, 6, 7);
            line += L", ";
            AppendInt(line, style.modular ? TargetValue(a.output) : a.output);
        });
        FlushLine();
    }
    WriteLine(L"$$Pulse");
    for (int n = 0; n < rec.pulseChannelCount; ++n) {
        const stHeaderChannelRow& row = PulseRow(n);
        const stAlarmCondition& a = row.ch->pulseAlarm;
        kx::CHeaderLine& line = KeyLine(row);
        pulseTails.Append(line, {&a}, [&] {
            AppendText(line, TextByIndex(TriggerModeTable, a.mode), 6);
            levels.Append(line, {a.level1, a.level3, a.level2}, 3, 9);
            line += L", ";
            AppendInt(line, style.modular ? TargetValue(a.output) : a.output);
        });
        FlushLine();
    }
    WriteLine(L"$$Logic");
    if (style.modular) {
        for (int n = 0; n < rec.logicChannelCount; ++n) {
            const stHeaderChannelRow& row = LogicRow(n);
            const stAlarmCondition& a = row.ch->logicAlarm;
            kx::CHeaderLine& line = KeyLine(row);
            line += PatternLetter(a.mode);
            line += L", ";
            AppendInt(line, TargetValue(a.output));
            FlushLine();
        }
    } else {
        std::wstring pattern = L"  Pattern     = ";
        std::wstring port = L"  Port        = ";
        for (int n = 0; n < rec.logicChannelCount; ++n) {
            const stAlarmCondition& a = LogicRow(n).ch->logicAlarm;
            pattern += PatternLetter(a.mode);
            if (n > 0) port += L", ";
            AppendInt(port, a.output);
        }
        WriteLine(pattern);
        WriteLine(port);
    }
    switch (style.condition) {
        case AlarmStyle::kCombinationText:
            WriteLine(L"$$Condition");
            WriteLine(L"  Combination = " +
                      std::wstring(TextByIndex(AlarmCombinationTable, rec.alarmCombination)));
            break;
        case AlarmStyle::kDetectBase:
        case AlarmStyle::kDetectKelmar: {
            const bool kelmar = style.condition == AlarmStyle::kDetectKelmar;
            const int32_t detect = rec.alarmMode;
            const int32_t comb = rec.alarmCombination;
            const bool level = detect == 3 || detect == 4 || (kelmar && detect == 1);
            const bool orCombination = comb == 3 || comb == 5 || (kelmar && comb == 7);
            WriteLine(L"$$Condition");
            WriteLine(std::wstring(L"  Detect      = ") + (level ? L"Level" : L"Edge"));
            WriteLine(std::wstring(L"  Combination = ") + (orCombination ? L"OR" : L"AND"));
            break;
        }
        case AlarmStyle::kNone:
            break;
    }
    return true;
}

bool CFileHeaderEx::WriteAlarmSection() {
    AlarmStyle style;
    switch (ModelIdOfSettings()) {
        case kx::kModelArvex:
        case kx::kModelDulvo:
        case kx::kModelBortz:
        case kx::kModelErmak:
        case kx::kModelLumsar:
        case kx::kModelCimra:
        case kx::kModelFenzu:
            style.condition = AlarmStyle::kCombinationText;
            break;
        case kx::kModelKelmar:
            style.condition = AlarmStyle::kDetectBase;
            break;
        default:
            style.condition = AlarmStyle::kNone;
    }
    return WriteAlarmLines(style);
}

bool CFileHeaderExKelmar::WriteAlarmSection() {
    AlarmStyle style;
    style.condition = AlarmStyle::kDetectKelmar;
    return WriteAlarmLines(style);
}

bool CFileHeaderExArvex::WriteAlarmSection() {
    AlarmStyle style;
    style.condition = AlarmStyle::kCombinationText;
    return WriteAlarmLines(style);
}

bool CFileHeaderExBortz::WriteAlarmSection() {
    AlarmStyle style;
    style.modular = true;
    style.condition = AlarmStyle::kCombinationText;
    return WriteAlarmLines(style);
}

bool CFileHeaderExHovra::WriteAlarmSection() {
    AlarmStyle style;
    style.condition = AlarmStyle::kNone;
    return WriteAlarmLines(style);
}
