// The header of CSV data files: identification and structure lines, the sampling and time
// lines, the analog channel table, the logic, pulse, AC-mode and user-mark blocks and the two
// caption lines of the record columns, per model class.
//
// Lines are label, separator, fields; free texts are quoted when a reader would split or trim
// them (always for annotations and the model and version texts), so a field never carries the
// separator out of its quotes.
#include <algorithm>
#include <vector>

#include "core/util/FileIo.h"
#include "core/values/TimeText.h"
#include "core/values/Value.h"
#include "fileheader/CsvColumns.h"
#include "fileheader/CsvFields.h"
#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

constexpr wchar_t kVendorName[] = L"VELTRANO Corporation";

// Copies the table text into a string of its own, so that callers can join it with separators and
// go on extending it.
std::wstring TextOf(const VocabularyTable& table, int32_t code) {
    return std::wstring(TextByCode(table, code));
}

// "NONE" stands empty in the extended rows.
std::wstring TextOrEmpty(const VocabularyTable& table, int32_t code) {
    // Goes by the text and not by the code, so each code whose text reads NONE gives an empty
    // cell. The cell itself stays, because the caller adds the separator, and later cells keep
    // their column.
    std::wstring t = TextOf(table, code);
    if (t == L"NONE") t.clear();
    return t;
}

// External sampling is tested first and wins over dual sampling, which in turn wins over the plain
// index. The result serves twice: it picks the interval text of the sampling line, and
// AppendCsvTimeColumns compares it with 12 to choose us or ms. With external sampling on, 36
// therefore gives an ms caption whatever the other two indexes hold.
int EffectiveSamplingIndex(const stDeviceSetting& rec) {
    if (rec.externalSampling == kSwitchOn) return 36;
    if (rec.dualSampling == kSwitchOn) return rec.dualSamplingIndex;
    return rec.samplingIndex;
}

// A caption template with the separator for every "%c".
std::wstring FillTemplate(std::wstring_view pattern, wchar_t separator) {
    std::wstring out;
    // Two pattern characters become one at each replacement, so the result is never longer than
    // the pattern and this one reservation is enough.
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Both characters must be there, so a percent sign at the very end or before another
        // letter is copied as it stands. With a comma as separator, CH%cUnit becomes CH,Unit.
        if (pattern[i] == L'%' && i + 1 < pattern.size() && pattern[i + 1] == L'c') {
            out.push_back(separator);
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

// Red, green and blue of a colour shifted to 0..31, joined by the text between them.
std::wstring ColorText(const stRgb& c, std::wstring_view between) {
    // The shift drops the low three bits: 255 becomes 31, 8 becomes 1 and 7 becomes 0. A colour
    // read back from the file can thus be told only to the nearest step of eight.
    std::wstring t = std::to_wstring(c.red >> 3);
    t += between;
    t += std::to_wstring(c.green >> 3);
    t += between;
    t += std::to_wstring(c.blue >> 3);
    return t;
}

// CsvFreeText is handed the separator, this function is not, so the text comes out the same
// whichever separator the file uses.
std::wstring Quoted(std::wstring_view text) {
    return QuoteHeaderText(text);
}

// The first field of the unit line; quoted when the decimal comma is also the separator.
std::wstring NumberCaption(int32_t decimalMark, wchar_t separator) {
    // The mark behind NO is the decimal mark of the file, which lets the unit line show how the
    // numbers are written. Only code 2 gives the comma, the same test as in SetCsvCodes.
    return CsvFreeText(decimalMark == 2 ? L"NO," : L"NO.", separator);
}

// Index 0 is English and 1 Japanese. Both texts must hold the same number of %c, here 18 for 19
// cells, and follow the cell order of FormatCsvAnalogRow. The colour has one caption over three
// cells, hence the two empty ones after it. Where a literal ends in a percent sign and the next
// begins with c, the compiler joins them before FillTemplate sees the text.
const wchar_t* kBaseAnalogCaption[2] = {
    L"CH%cSignalName%cAmp%cInput%cRange%cFilter%cSpanUpper%cSpanLower%cUnit%cColor%c%c%cLine%cScaling "
    L"settings%cInput Upper%cInput Lower%cOutput Upper%cOutput Lower%cUnit",
    L"CH%c\u4FE1\u53F7\u540D%c\u30A2\u30F3\u30D7%c\u5165\u529B%c\u30EC\u30F3\u30B8%c\u30D5\u30A3\u30EB\u30BF%"
    L"c"
    L"\u30B9\u30D1\u30F3\u4E0A\u9650%c\u30B9\u30D1\u30F3\u4E0B\u9650%c\u5358\u4F4D%c\u7DDA\u8272%c%c%"
    L"c\u7DDA\u5E45"
    L"%c\u30B9\u30B1\u30FC\u30EA\u30F3\u30B0\u6A5F\u80FD%c\u5165\u529B\u5074\u4E0A\u9650\u5024%c"
    L"\u5165\u529B\u5074\u4E0B\u9650\u5024%c\u51FA\u529B\u5074\u4E0A\u9650\u5024%"
    L"c\u51FA\u529B\u5074\u4E0B\u9650"
    L"\u5024%c\u5358\u4F4D",
};
// One cell more than the base caption: the temperature range between range and filter, which makes
// 20 cells. WriteCsvAnalogRowEx fills them in this order, so a column added here needs its cell
// there and in both languages.
const wchar_t* kExtendedAnalogCaption[2] = {
    L"CH%cSignalName%cAmp%cInput%cRange%cTemperature Range%cFilter%cSpanUpper%cSpanLower%cUnit%cColor%c%c%c"
    L"Line%cScaling settings%cInput Upper%cInput Lower%cOutput Upper%cOutput Lower%cUnit",
    L"CH%c\u4FE1\u53F7\u540D%c\u30A2\u30F3\u30D7%c\u5165\u529B%c\u30EC\u30F3\u30B8%"
    L"c\u6E29\u5EA6\u30EC\u30F3\u30B8"
    L"%c\u30D5\u30A3\u30EB\u30BF%c\u30B9\u30D1\u30F3\u4E0A\u9650%c\u30B9\u30D1\u30F3\u4E0B\u9650%"
    L"c\u5358\u4F4D%c"
    L"\u7DDA\u8272%c%c%c\u7DDA\u5E45%c\u30B9\u30B1\u30FC\u30EA\u30F3\u30B0\u6A5F\u80FD%"
    L"c\u5165\u529B\u5074\u4E0A"
    L"\u9650\u5024%c\u5165\u529B\u5074\u4E0B\u9650\u5024%c\u51FA\u529B\u5074\u4E0A\u9650\u5024%"
    L"c\u51FA\u529B\u5074"
    L"\u4E0B\u9650\u5024%c\u5358\u4F4D",
};
// Starts with its separator because it is appended to a finished base caption, which ends without
// one.
const wchar_t* kHpFilterCaption[2] = {L"%cHP Filter", L"%cHP\u30D5\u30A3\u30EB\u30BF"};
// Twelve cells, with one span caption over the upper and lower value and one colour caption over
// three cells. Both the pulse rows and the logic rows of CFileHeaderExIstel stand under it.
const wchar_t* kIstelPulseCaption[2] = {
    L"CH%cSignalName%cInput%cSlope%cFilter%cSpan%c%cUnit%cColor%c%c%cLine",
    L"CH%c\u4FE1\u53F7\u540D%c\u5165\u529B%c\u30B9\u30ED\u30FC\u30D7%c\u30D5\u30A3\u30EB\u30BF%"
    L"c\u30B9\u30D1\u30F3"
    L"%c%c\u5358\u4F4D%c\u7DDA\u8272%c%c%c\u7DDA\u5E45",
};
// As the caption before, but without the signal name, so eleven cells. The rows of
// WriteCsvPulseRow and WriteCsvLogicRow carry no annotation to match.
const wchar_t* kModularPulseCaption[2] = {
    L"CH%cInput%cSlope%cFilter%cSpan%c%cUnit%cColor%c%c%cLine",
    L"CH%c\u5165\u529B%c\u30B9\u30ED\u30FC\u30D7%c\u30D5\u30A3\u30EB\u30BF%c\u30B9\u30D1\u30F3%c%"
    L"c\u5358\u4F4D%c"
    L"\u7DDA\u8272%c%c%c\u7DDA\u5E45",
};
// The first index is the language, the second the column. CFileHeaderExBortz takes only the number
// caption from here and puts the joined date and time caption in place of the other two.
const wchar_t* kTimeCaptions[2][3] = {{L"Number", L"Date", L"Time"},
                                      {L"\u756A\u53F7", L"\u65E5\u4ED8", L"\u6642\u9593"}};
const wchar_t* kDateTimeCaption[2] = {L"Date&Time", L"\u65E5\u4ED8/\u6642\u9593"};

}  // namespace

// ---- the frame ----

std::wstring CFileHeaderEx::CsvLabel(int32_t keyId) const {
    return std::wstring(CsvKeyText(keyId, m_japaneseLabels == 1));
}

// Keeps each code and its character in step. The writers take the separator from
// m_csvSeparatorChar but test the decimal mark by its code, so setting one of a pair alone would
// give a file whose parts disagree.
void CFileHeaderEx::SetCsvCodes(int32_t separatorCode, int32_t decimalMarkCode) {
    m_csvSeparator = separatorCode;
    m_csvSeparatorChar = CsvCodeChar(separatorCode);
    m_decimalMark = decimalMarkCode;
    m_decimalMarkChar = decimalMarkCode == 2 ? L',' : L'.';
}

// The order of the calls below is the order of the lines in the file. SetSettings has to come
// before them, because the block writers work from m_settings and Record(). A false result means
// an empty path, no settings, a file that already has content, or a failed open or close.
bool CFileHeaderEx::WriteCsvHeader(const std::wstring& path, CSettingParam* settings) {
    if (path.empty() || settings == nullptr) return false;
    SetSettings(settings);
    m_modelId = settings->GetModelId();
    m_byteCount = 0;
    // A header starts a new file: records already in a file are never written over.
    if (kx::FileSize(path) > 0) {
        // The test stands before Open, so a refused file keeps its content untouched.
        WriteLog(L">>>>> !!Error!! CFileHeaderEx::WriteCsvHeader (" + path + L") the file is not empty <<<<");
        return false;
    }
    // An existing but empty file passes the size test, and appending to it starts at its
    // beginning.
    if (!Open(path, kx::kOpenAppend)) return false;
    // The results of the block writers are not looked at, since false from a row writer can simply
    // mean that a channel has no row. The outcome of the whole header is taken from Close.
    WriteCsvIdentification();
    WriteCsvDeviceLines();
    WriteCsvSamplingLines();
    WriteCsvTimeLines();
    WriteCsvAnalogTable();
    WriteCsvPulseCaption();
    WriteCsvLogicTable();
    WriteCsvPulseTable();
    WriteCsvAcMode();
    WriteCsvUserMarks();
    // Stands after all setting blocks and before the two caption lines, so it parts the settings
    // from the record columns.
    WriteLine(CsvLabel(44));
    WriteCsvColumnCaptions();
    if (!Close()) {
        WriteLog(L">>>>> !!Error!! CFileHeaderEx::WriteCsvHeader (" + path + L") write failed <<<<");
        return false;
    }
    return true;
}

// ---- identification and structure lines ----

bool CFileHeaderEx::WriteCsvIdentification() {
    return WriteCsvIdentificationLines(5);
}

bool CFileHeaderExBortz::WriteCsvIdentification() {
    return WriteCsvIdentificationLines(4);
}

// Both versions of WriteCsvIdentification end up here and differ only in the key of the last line,
// the channel count: 5 in the base class, 4 in CFileHeaderExBortz.
bool CFileHeaderEx::WriteCsvIdentificationLines(int32_t countKeyId) {
    const stDeviceSetting& rec = Record();
    const wchar_t sep = m_csvSeparatorChar;
    WriteLine(CsvLabel(1) + sep + kVendorName);
    WriteLine(CsvLabel(2) + sep + Quoted(ModelNameRow(rec.modelId).wname));
    // A copy, so the change of the decimal mark below does not reach the record.
    std::wstring version = rec.versionMain;
    // In the program's decimal mark only: a reader refuses a version of the other one.
    if (m_decimalMark == 2)
        std::replace(version.begin(), version.end(), L'.', L',');
    else
        std::replace(version.begin(), version.end(), L',', L'.');
    // With decimal mark 2 a version 1.20 is written as Ver1,20. Its comma may also be the
    // separator, and the quotes keep it in one field.
    WriteLine(CsvLabel(3) + sep + Quoted(L"Ver" + version));
    return WriteLine(CsvLabel(countKeyId) + sep + std::to_wstring(rec.channelCount));
}

// Both unit lines are built in one pass over the units, so the n-th field of the one and of the
// other belong to the same unit. Without units the two lines hold only their labels.
bool CFileHeaderEx::WriteCsvUnitListLines() {
    const stDeviceSetting& rec = Record();
    const wchar_t sep = m_csvSeparatorChar;
    WriteLine(CsvLabel(17) + sep + std::to_wstring(rec.logicChannelCount));
    WriteLine(CsvLabel(18) + sep + std::to_wstring(rec.pulseChannelCount));
    WriteLine(CsvLabel(6) + sep + std::to_wstring(rec.unitCount));
    std::wstring order = CsvLabel(15), lp = CsvLabel(16);
    for (int u = 0; u < rec.unitCount; ++u) {
        const stUnitSetting& unit = m_settings->UnitAt(u);
        order += sep;
        order += TextOf(UnitTypeTable, unit.type);
        lp += sep;
        // Units of other types get the off text instead of no field. Leaving it out would shift
        // the fields of the units behind it.
        lp += TextOf(LogicPulseTable, unit.type == kUnitLp ? unit.lpKind : kLpOff);
    }
    WriteLine(order);
    return WriteLine(lp);
}

// In the base class only the Kelmar model has structure lines; for other models the sampling lines
// follow the identification directly. CFileHeaderExKelmar writes the same lines without asking for
// the model.
bool CFileHeaderEx::WriteCsvDeviceLines() {
    return ModelIdOfSettings() == kModelKelmar ? WriteCsvUnitListLines() : true;
}

bool CFileHeaderExKelmar::WriteCsvDeviceLines() {
    return WriteCsvUnitListLines();
}

// No structure lines here. The base version of WriteCsvPulseCaption has a case for this model,
// which puts the logic/pulse mode after the analog table instead.
bool CFileHeaderExArvex::WriteCsvDeviceLines() {
    return true;
}

bool CFileHeaderExHovra::WriteCsvDeviceLines() {
    return true;
}

bool CFileHeaderExIstel::WriteCsvDeviceLines() {
    return WriteCsvLogicPulseLine();
}

bool CFileHeaderExBortz::WriteCsvDeviceLines() {
    WriteCsvGsStartLine();
    WriteCsvWlStartLine();
    WriteCsvMaxLogicLine();
    WriteCsvFamilyLpLine();
    return WriteCsvTempUnitLine();
}

// The lines of CFileHeaderExBortz in the same order, with the relay start and the wireless and
// relay lines put in after the wireless start.
bool CFileHeaderExErmak::WriteCsvDeviceLines() {
    WriteCsvGsStartLine();
    WriteCsvWlStartLine();
    // The relay start is tied to the third hardware variant, as are the relay lines in
    // WriteCsvWirelessRelayLines. The two tests have to agree, or the file would name a relay
    // start without the relay channel counts.
    if (m_settings->GetHardwareVariant() == 3) WriteCsvRtStartLine();
    WriteCsvWirelessRelayLines();
    WriteCsvMaxLogicLine();
    WriteCsvFamilyLpLine();
    return WriteCsvTempUnitLine();
}

bool CFileHeaderExLumsar::WriteCsvDeviceLines() {
    WriteCsvMaxLogicLine();
    WriteCsvFamilyLpLine();
    return WriteCsvTempUnitLine();
}

// The mode is taken from the unit at index 1, whatever its type; no search for a logic/pulse unit
// is made. The settings must therefore hold that unit before this line is written.
bool CFileHeaderEx::WriteCsvLogicPulseLine() {
    return WriteLine(CsvLabel(29) + m_csvSeparatorChar +
                     TextOf(LogicPulseTable, m_settings->UnitAt(1).lpKind));
}

// Looks for the Pz unit first, then for the first wireless unit, and falls back to the channel
// count. With 20 channels and neither unit the line says 20, a start that no flat channel index
// from 0 to 19 reaches.
bool CFileHeaderExBortz::WriteCsvGsStartLine() {
    int unit = m_settings->FindUnitOfFamilyIndex(kFamilyPz);
    if (unit < 0) unit = m_settings->FindFirstWirelessUnit();
    const int value = unit >= 0 ? m_settings->CountChannelUnitsTimes10(unit) : Record().channelCount;
    return WriteLine(CsvLabel(7) + m_csvSeparatorChar + std::to_wstring(value));
}

// Has one more step than the version in CFileHeaderExBortz: without a Pz or wireless unit the
// first relay unit gives the start, and only without that the channel count.
bool CFileHeaderExErmak::WriteCsvGsStartLine() {
    int unit = m_settings->FindUnitOfFamilyIndex(kFamilyPz);
    if (unit < 0) unit = m_settings->FindFirstWirelessUnit();
    if (unit < 0) unit = m_settings->FindFirstRelayUnit();
    const int value = unit >= 0 ? m_settings->CountChannelUnitsTimes10(unit) : Record().channelCount;
    return WriteLine(CsvLabel(7) + m_csvSeparatorChar + std::to_wstring(value));
}

bool CFileHeaderExBortz::WriteCsvWlStartLine() {
    const int value = m_settings->CountChannelUnitsTimes10(m_settings->FindFirstWirelessUnit());
    return WriteLine(CsvLabel(8) + m_csvSeparatorChar + std::to_wstring(value));
}

// The search is the tail of the one in WriteCsvGsStartLine, so without a Pz unit both lines show
// the same number.
bool CFileHeaderExErmak::WriteCsvWlStartLine() {
    int unit = m_settings->FindFirstWirelessUnit();
    if (unit < 0) unit = m_settings->FindFirstRelayUnit();
    const int value = unit >= 0 ? m_settings->CountChannelUnitsTimes10(unit) : Record().channelCount;
    return WriteLine(CsvLabel(8) + m_csvSeparatorChar + std::to_wstring(value));
}

// Takes the relay channels as the last ones of the device and subtracts their counts from the
// total. With 60 channels and counts of 10, 10, 0, 0 and 0 the line says 40.
bool CFileHeaderExBortz::WriteCsvRtStartLine() {
    const stDeviceSetting& rec = Record();
    // Wider than the record's counts, so that subtracting them one after another cannot overflow.
    int64_t value = rec.channelCount;
    for (int32_t n : rec.rtChannelCount) value -= n;
    return WriteLine(CsvLabel(9) + m_csvSeparatorChar + std::to_wstring(value));
}

// The wireless line is written on each variant, the two relay lines only on the third. Every line
// has a fixed five fields, ON, OFF or a count, so a reader knows the family by its position.
bool CFileHeaderExErmak::WriteCsvWirelessRelayLines() {
    const stDeviceSetting& rec = Record();
    const wchar_t sep = m_csvSeparatorChar;
    const bool level3 = m_settings->GetHardwareVariant() == 3;
    std::wstring wl = CsvLabel(10);
    for (int f = kFamilyWl1; f <= kFamilyWl5; ++f) {
        const bool on = level3 ? m_settings->HasUnitOfFamily(f) : m_settings->FindUnitOfFamilyIndex(f) != -1;
        wl += sep;
        wl += on ? L"ON" : L"OFF";
    }
    WriteLine(wl);
    // Ends here before the relay labels are written, so the other variants have no empty relay
    // lines.
    if (!level3) return true;
    std::wstring rt = CsvLabel(11), counts = CsvLabel(12);
    for (int k = 0; k < 5; ++k) {
        rt += sep;
        // Adding k relies on the five relay families having consecutive codes. The same k picks
        // the entry of rtChannelCount, which keeps the ON/OFF field and the count of one family in
        // the same position on both lines.
        rt += m_settings->FindUnitOfFamilyIndex(kFamilyRt1 + k) != -1 ? L"ON" : L"OFF";
        counts += sep;
        counts += std::to_wstring(rec.rtChannelCount[k]);
    }
    WriteLine(rt);
    return WriteLine(counts);
}

bool CFileHeaderExBortz::WriteCsvMaxLogicLine() {
    return WriteLine(CsvLabel(13) + m_csvSeparatorChar + std::to_wstring(Record().logicChannelCount));
}

namespace {
// "Logic/Pulse" with the mode of the logic/pulse unit of each family ("Off" without one).
std::wstring FamilyLpValues(const CSettingParam& s, std::initializer_list<int> families, wchar_t sep) {
    std::wstring values;
    bool first = true;
    for (int f : families) {
        const int unit = s.FindLogicPulseUnitOfFamily(f);
        // No separator before the first value, as the caller has already put one behind the label.
        if (!first) values += sep;
        first = false;
        values += TextOf(LogicPulseTable, unit >= 0 ? s.UnitAt(unit).lpKind : kLpOff);
    }
    return values;
}
}  // namespace

bool CFileHeaderExBortz::WriteCsvFamilyLpLine() {
    return WriteLine(CsvLabel(29) + m_csvSeparatorChar +
                     FamilyLpValues(*m_settings, {kFamilyKx, kFamilyWl1}, m_csvSeparatorChar));
}

// Seven fields in the order of the family codes 0 to 6, where CFileHeaderExBortz writes two. A
// family without a logic/pulse unit still has its field, so the position tells the family.
bool CFileHeaderExErmak::WriteCsvFamilyLpLine() {
    return WriteLine(CsvLabel(29) + m_csvSeparatorChar +
                     FamilyLpValues(*m_settings, {0, 1, 2, 3, 4, 5, 6}, m_csvSeparatorChar));
}

bool CFileHeaderExBortz::WriteCsvTempUnitLine() {
    return WriteLine(CsvLabel(14) + m_csvSeparatorChar + TextOf(TempUnitTable, Record().tempUnit));
}

// ---- sampling and time lines ----

bool CFileHeaderEx::WriteCsvSamplingLines() {
    const stDeviceSetting& rec = Record();
    const wchar_t sep = m_csvSeparatorChar;
    WriteLine(CsvLabel(19) + sep + TextOf(SamplingIntervalTable, EffectiveSamplingIndex(rec)));
    // Fixed widths: the lines are rewritten in place when the recording ends.
    std::wstring counts = CsvLabel(20) + sep;
    // Nineteen places hold the largest positive 64-bit number, so the line keeps its length
    // however far the count grows. A longer or shorter line would move everything behind it when
    // it is rewritten.
    AppendInt(counts, rec.counts, 19, kFmtLeft);
    WriteLine(counts);
    std::wstring trigger = CsvLabel(21) + sep;
    AppendInt(trigger, rec.triggerPosition, 19, kFmtLeft);
    return WriteLine(trigger);
}

bool CFileHeaderEx::WriteCsvTimeLines() {
    const stDeviceSetting& rec = Record();
    const wchar_t sep = m_csvSeparatorChar;
    WriteLine(CsvLabel(22) + sep + CsvFileTimeFields(rec.startTime, sep));
    WriteLine(CsvLabel(23) + sep + CsvFileTimeFields(rec.stopTime, sep));
    // The trigger time is worked out and not copied: CsvTriggerLineTime gets the time value of the
    // record together with the trigger position.
    WriteLine(CsvLabel(24) + sep +
              CsvFileTimeFields(CsvTriggerLineTime(rec.timeValue, rec.triggerPosition), sep));
    // The only optional line of this block. A value of zero leaves it out altogether, so the
    // number of header lines is not fixed.
    if (rec.fileInt64B != 0) WriteLine(CsvLabel(25) + sep + std::to_wstring(rec.fileInt64B) + sep + L"us");
    return true;
}

// ---- the analog channel table ----

bool CFileHeaderEx::WriteCsvAnalogTable() {
    // Caption and rows are methods of their own, and CFileHeaderExBortz replaces both. They must
    // stay a pair, since the extended rows have a cell that the base caption does not name.
    WriteLine(CsvLabel(27));
    WriteCsvAnalogCaption();
    return WriteCsvAnalogRows();
}

bool CFileHeaderEx::WriteCsvAnalogCaption() {
    const int ja = m_japaneseLabels == 1 ? 1 : 0;
    std::wstring caption = FillTemplate(kBaseAnalogCaption[ja], m_csvSeparatorChar);
    // FormatCsvAnalogRow makes the same count before it adds the filter cell. If the two tests
    // differed, the cell would have no caption.
    if (m_settings->CountUnitsOfType(kUnitCha) > 0)
        caption += FillTemplate(kHpFilterCaption[ja], m_csvSeparatorChar);
    return WriteLine(caption);
}

bool CFileHeaderExBortz::WriteCsvAnalogCaption() {
    return WriteLine(FillTemplate(kExtendedAnalogCaption[m_japaneseLabels == 1 ? 1 : 0], m_csvSeparatorChar));
}

bool CFileHeaderEx::WriteCsvAnalogRows() {
    std::wstring row;
    // Channels without a row leave no blank line, so the table can have fewer lines than the
    // device has channels. A row is known by its label and not by its place.
    for (int n = 0; n < Record().channelCount; ++n)
        if (FormatCsvAnalogRow(n, row)) WriteLine(row);
    return true;
}

bool CFileHeaderExBortz::WriteCsvAnalogRows() {
    for (int n = 0; n < Record().channelCount; ++n) WriteCsvAnalogRowEx(n);
    return true;
}

namespace {

// The unit, channel and records of a flat analog channel that gets a row; false for none.
bool RowChannel(const CSettingParam& s, int flat, stChannelPos& pos, const stUnitSetting*& unit,
                const stChannelSetting*& ch) {
    // The outputs may be used only after a true result; on false, unit and ch can still be as the
    // caller set them. The position is tested before UnitAt takes it as an index.
    pos = s.ToUnitChannel(flat);
    if (pos.unit < 0 || pos.channel < 0) return false;
    unit = &s.UnitAt(pos.unit);
    if (unit->type == kUnitNc) return false;
    ch = &s.ChannelAt(pos.unit, pos.channel);
    return ch->inputType > kInpOff;
}

// Upper and lower span as value texts of the channel, each followed by the separator.
std::wstring SpanFields(CSettingParam& s, int flat, const stChannelSetting& ch, wchar_t sep) {
    // Temperature inputs keep a span of their own, so the type decides which getter is asked. The
    // first value of the pair is the upper limit, and so the upper cell comes first as in the
    // caption.
    const LimitPair span = IsTemperatureInput(ch.inputType) ? s.GetTempSpan(flat) : s.GetSpan(flat);
    std::wstring t = CsvFreeText(FormatChannelValueText(&s, flat, span.first), sep);
    t += sep;
    t += CsvFreeText(FormatChannelValueText(&s, flat, span.second), sep);
    t += sep;
    return t;
}

std::wstring InputUnitText(CSettingParam& s, int flat, wchar_t sep) {
    stValue value(&s);
    std::wstring unit;
    value.GetInputUnitText(flat, unit);
    return CsvFreeText(unit, sep);
}

}  // namespace

// Builds the row but does not write it; the caller does so on true. On false the row keeps its
// former content and must not be used. For a calculated channel the call also changes the
// settings, so it is more than a formatter.
bool CFileHeaderEx::FormatCsvAnalogRow(int flat, std::wstring& row) {
    stChannelPos pos;
    const stUnitSetting* unit = nullptr;
    const stChannelSetting* ch = nullptr;
    if (!RowChannel(*m_settings, flat, pos, unit, ch)) return false;
    const wchar_t sep = m_csvSeparatorChar;
    row = CsvFreeText(m_settings->GetUnitChannelLabel(flat), sep);
    row += sep;
    row += CsvFreeText(ch->annotation, sep, true);
    row += sep;
    row += TextOf(UnitTypeTable, unit->type);
    row += sep;
    row += TextOf(InputTypeTable, ch->inputType);
    row += sep;
    // For temperature inputs the range cell shows the code of the temperature input, for others
    // the range. Both codes are looked up in the same table.
    row += TextOf(RangeTable, IsTemperatureInput(ch->inputType) ? ch->tempInput : m_settings->GetRange(flat));
    row += sep;
    row += TextOf(FilterTable, ch->filter);
    row += sep;
    const stCalcChannel* calc = m_settings->FindCalcEntry(flat);
    if (calc != nullptr && calc->enabled == 1) {
        // A calculated channel: its values are shown through its own unit scaling from now on,
        // which the records written with these settings follow.
        m_settings->SetScalingFunction(pos.unit, pos.channel, kSwitchOn);
        // Has to happen before the unit text and AppendCsvScalingCells further down. The scaling
        // stored here carries the decimals and unit text of the calculation, and the last six
        // cells of the row are read back from the settings.
        m_settings->SetScaling(flat,
                               stScaleSpan{1, 0, 1, 0, calc->scaling.decimals, calc->scaling.unitText, 1});
        const LimitPair span = m_settings->GetCalcSpan(flat);
        stValue value(m_settings);
        std::wstring upper, lower;
        value.FormatIntValue(1, calc->scaling.decimals, span.first, upper, 100000, -100000);
        value.FormatIntValue(1, calc->scaling.decimals, span.second, lower, 100000, -100000);
        row += CsvFreeText(upper, sep) + sep + CsvFreeText(lower, sep) + sep;
    } else {
        row += SpanFields(*m_settings, flat, *ch, sep);
    }
    row += InputUnitText(*m_settings, flat, sep);
    row += sep;
    row += ColorText(m_settings->GetChannelColor(flat), std::wstring(1, sep));
    row += sep;
    // The flag is printed as a signed byte: a stored 255 appears as -1. Going through to_wstring
    // also makes sure that digits and not a character reach the file.
    row += std::to_wstring(static_cast<int8_t>(ch->colorFlag));
    AppendCsvScalingCells(flat, row);
    // The caption has this column as soon as one unit of the type is present, but only the
    // channels of such units fill it. Rows of other units end with the scaling unit.
    if (m_settings->CountUnitsOfType(kUnitCha) > 0 && unit->type == kUnitCha) {
        row += sep;
        row += TextOf(FilterTable, ch->hpf);
        row += sep;
    }
    return true;
}

// Unlike FormatCsvAnalogRow it writes the row itself, and it leaves the settings' scaling alone.
// The cells follow the extended caption, and false stands for a channel without a row as well as
// for a failed write.
bool CFileHeaderExBortz::WriteCsvAnalogRowEx(int flat) {
    stChannelPos pos;
    const stUnitSetting* unit = nullptr;
    const stChannelSetting* ch = nullptr;
    if (!RowChannel(*m_settings, flat, pos, unit, ch)) return false;
    const wchar_t sep = m_csvSeparatorChar;
    std::wstring row = CsvFreeText(m_settings->GetUnitChannelLabel(flat), sep);
    row += sep;
    row += CsvFreeText(ch->annotation, sep, true);
    row += sep;
    // The amplifier text already ends with its separator. Adding one here would move all later
    // cells one column to the right.
    row += GetCsvAmpText(flat);
    row += TextOf(InputTypeTable, ch->inputType);
    row += sep;
    int32_t range = m_settings->GetRange(flat);
    if (IsTemperatureInput(ch->inputType)) {
        // On these three unit types the range cell gets the text of code 0, other units show the
        // temperature input. The temperature range itself has the next cell in either case.
        const bool noInput = unit->type == kUnitTh || unit->type == kUnitThLu || unit->type == kUnitThCo2;
        range = noInput ? 0 : m_settings->GetTempInput(flat);
    }
    row += TextOrEmpty(RangeTable, range);
    row += sep;
    std::wstring tempRange = TextOrEmpty(RangeTable, m_settings->GetTempRange(flat));
    // The degree unit is added only to a range that has a text, so a channel without one keeps an
    // empty cell. A tempUnit of 1 means degC, other values give degF.
    if (!tempRange.empty()) tempRange += Record().tempUnit == 1 ? L"degC" : L"degF";
    row += tempRange;
    row += sep;
    row += TextOrEmpty(FilterTable, ch->filter);
    row += sep;
    row += SpanFields(*m_settings, flat, *ch, sep);
    row += InputUnitText(*m_settings, flat, sep);
    row += sep;
    row += ColorText(ch->color, std::wstring(1, sep));
    row += sep;
    row += std::to_wstring(static_cast<int8_t>(ch->colorFlag));
    AppendCsvScalingCells(flat, row);
    return WriteLine(row);
}

// Returns the text together with its separator. Channels 0 to 3 of a combined module belong to its
// first part: channel 2 of a ThLu unit is shown as Th and channel 5 as Lu. A ThCo2 unit has a
// single Co2 channel, number 4, while in a LuCo2 unit all channels from 4 on are Co2. Positions
// outside the parts show the Nc text.
std::wstring CFileHeaderExBortz::GetCsvAmpText(int flat) {
    const stChannelPos pos = m_settings->ToUnitChannel(flat);
    int32_t type = m_settings->UnitAt(pos.unit).type;
    const int c = pos.channel;
    // Combined modules name the part a channel belongs to.
    if (type == kUnitThLu)
        type = (c >= 0 && c <= 3) ? kUnitTh : ((c >= 4 && c <= 7) ? kUnitLu : kUnitNc);
    else if (type == kUnitThCo2)
        type = (c >= 0 && c <= 3) ? kUnitTh : (c == 4 ? kUnitCo2 : kUnitNc);
    else if (type == kUnitLuCo2)
        type = (c >= 0 && c <= 3) ? kUnitLu : (c >= 4 ? kUnitCo2 : kUnitNc);
    return TextOf(UnitTypeTable, type) + m_csvSeparatorChar;
}

// Adds the last six cells of an analog row: scaling switch, upper and lower input limit, upper and
// lower output limit, and unit. Input limits are formatted as measured values of the channel,
// output limits as plain integers with the decimals of the scaling.
bool CFileHeaderEx::AppendCsvScalingCells(int flat, std::wstring& row) {
    const wchar_t sep = m_csvSeparatorChar;
    const stChannelSetting& ch = m_settings->ChannelAtFlat(flat);
    const stScaleSpan& s = ch.scaling;
    stValue value(m_settings);
    std::wstring inUpper, inLower, outUpper, outLower;
    // An input limit beyond what the channel measures is still a number: a mark would bound
    // nothing when read back.
    value.m_noRangeCheck = true;
    value.FormatMeasuredValue(flat, s.inputHigh, inUpper, 0, 1);
    value.FormatMeasuredValue(flat, s.inputLow, inLower, 0, 1);
    // The range check is waived for the two input limits only and is on again for the output
    // limits.
    value.m_noRangeCheck = false;
    value.FormatIntValue(1, s.decimals, s.scaleHigh, outUpper, 100000, -100000);
    value.FormatIntValue(1, s.decimals, s.scaleLow, outLower, 100000, -100000);
    for (const std::wstring& cell : {std::wstring(TextOf(OffOnTable, ch.scalingFunction)),
                                     inUpper,
                                     inLower,
                                     outUpper,
                                     outLower,
                                     s.unitText}) {
        // Each cell brings its separator in front, so the method can be called on a row that ends
        // without one and leaves it ending without one.
        row += sep;
        row += CsvFreeText(cell, sep);
    }
    return true;
}

bool CFileHeaderExBortz::AppendCsvScalingCells(int flat, std::wstring& row) {
    return CFileHeaderEx::AppendCsvScalingCells(flat, row);
}

// ---- logic, pulse, AC-mode and user-mark blocks ----

bool CFileHeaderEx::WriteCsvPulseCaption() {
    // These three models have their logic/pulse mode after the analog table, others nothing. The
    // line is the same that CFileHeaderExIstel puts among the structure lines.
    const int model = ModelIdOfSettings();
    if (model == kModelArvex || model == kModelDulvo || model == kModelHovra) return WriteCsvLogicPulseLine();
    return true;
}

// Nothing to add here, as WriteCsvUnitListLines has already given the logic/pulse kind unit by
// unit.
bool CFileHeaderExKelmar::WriteCsvPulseCaption() {
    return true;
}

// Written in any mode, even if no row follows. It heads the logic rows too, which leave the cells
// empty that they have no value for.
bool CFileHeaderExIstel::WriteCsvPulseCaption() {
    return WriteLine(FillTemplate(kIstelPulseCaption[m_japaneseLabels == 1 ? 1 : 0], m_csvSeparatorChar));
}

bool CFileHeaderExBortz::WriteCsvPulseCaption() {
    return WriteLine(FillTemplate(kModularPulseCaption[m_japaneseLabels == 1 ? 1 : 0], m_csvSeparatorChar));
}

bool CFileHeaderEx::WriteCsvLogicTable() {
    // Without logic mode the whole block is missing, its heading line included. Otherwise all
    // channels share two lines, one of filters and one of colours.
    if (GetLogicMode() != kLpLogic) return true;
    const wchar_t sep = m_csvSeparatorChar;
    const int count = Record().logicChannelCount;
    WriteLine(L"Logic");
    std::wstring filters = CsvLabel(30) + sep, colors = CsvLabel(31) + sep;
    // The parts of one colour are joined by separator and blank, two colours by the separator
    // alone. With a comma, full red followed by full blue gives 31, 0, 0,0, 0, 31.
    const std::wstring between = std::wstring(1, sep) + L' ';
    for (int i = 0; i < count; ++i) {
        const stChannelPos pos = m_settings->ToLogicUnitChannel(i);
        const stChannelSetting& ch = m_settings->ChannelAt(pos.unit, pos.channel);
        if (i > 0) {
            filters += sep;
            colors += sep;
        }
        filters += TextOf(FilterTable, ch.logicFilter);
        colors += ColorText(ch.logicColor, between);
    }
    WriteLine(filters);
    return WriteLine(colors);
}

// The logic rows of this class are written by WriteCsvPulseTable, mixed with the pulse rows, so
// there is no block of their own.
bool CFileHeaderExBortz::WriteCsvLogicTable() {
    return true;
}

namespace {

// Span of a pulse channel as counts, upper and lower, each followed by the separator.
std::wstring PulseSpanFields(CSettingParam& s, int flatPulse, LimitPair span, wchar_t sep) {
    stValue value(&s);
    std::wstring upper, lower;
    value.FormatCountText(flatPulse, span.first, upper, -1, -1, 0);
    value.FormatCountText(flatPulse, span.second, lower, -1, -1, 0);
    return CsvFreeText(upper, sep) + sep + CsvFreeText(lower, sep) + sep;
}

std::wstring PulseUnitText(CSettingParam& s, int flatPulse, wchar_t sep) {
    stValue value(&s);
    std::wstring unit;
    value.GetPulseUnitText(flatPulse, unit);
    return CsvFreeText(unit, sep);
}

// Colour and the fixed line width of a pulse row.
std::wstring PulseColorTail(const stRgb& c, wchar_t sep) {
    // Starts with a separator, because the unit text in front of it ends without one, and ends the
    // row without one.
    return std::wstring(1, sep) + ColorText(c, std::wstring(1, sep)) + sep + L'1';
}

}  // namespace

// The heading is written in pulse mode even when every channel is off and no row follows.
bool CFileHeaderEx::WriteCsvPulseTable() {
    if (GetPulseMode() != kLpPulse) return true;
    const wchar_t sep = m_csvSeparatorChar;
    WriteLine(L"Pulse");
    for (int i = 0; i < Record().pulseChannelCount; ++i) {
        const stChannelPos pos = m_settings->ToPulseUnitChannel(i);
        const stChannelSetting& ch = m_settings->ChannelAt(pos.unit, pos.channel);
        // Channels that are switched off get no row, so rows can skip numbers and the label has to
        // tell which channel a row is for.
        if (ch.pulseFunction == kPulseOff) continue;
        std::wstring row = CsvFreeText(m_settings->GetPulseLabel(i), sep) + sep;
        row += TextOf(InputTypeTable, ch.pulseFunction) + sep;
        row += std::wstring(ch.pulseSlope != 0 ? L"H" : L"L") + sep;
        row += TextOf(FilterTable, ch.pulseFilter) + sep;
        row += PulseSpanFields(*m_settings, i, m_settings->GetPulseSpan(i), sep);
        row += PulseUnitText(*m_settings, i, sep);
        row += PulseColorTail(ch.pulseColor, sep);
        WriteLine(row);
    }
    return true;
}

// One row for each channel, under the caption that WriteCsvPulseCaption has already written, where
// the base class has two lines for all channels. There is therefore no heading line.
bool CFileHeaderExIstel::WriteCsvLogicTable() {
    if (GetLogicMode() != kLpLogic) return true;
    const wchar_t sep = m_csvSeparatorChar;
    const std::wstring between = std::wstring(1, sep) + L' ';
    for (int i = 0; i < Record().logicChannelCount; ++i) {
        const stChannelPos pos = m_settings->ToLogicUnitChannel(i);
        const stChannelSetting& ch = m_settings->ChannelAt(pos.unit, pos.channel);
        std::wstring row = CsvFreeText(m_settings->GetLogicLabel(i), sep) + sep;
        row += CsvFreeText(m_settings->GetLogicAnnotation(i), sep, true) + sep;
        // Two empty cells for input and slope, which a logic channel does not have, so that the
        // filter stands under its caption.
        row += std::wstring(2, sep);
        row += TextOf(FilterTable, ch.logicFilter) + sep;
        // Three empty cells for upper span, lower span and unit bring the colour under its
        // caption. The row ends there, without a line width.
        row += std::wstring(3, sep);
        row += ColorText(ch.logicColor, between);
        WriteLine(row);
    }
    return true;
}

bool CFileHeaderExIstel::WriteCsvPulseTable() {
    if (GetPulseMode() != kLpPulse) return true;
    const wchar_t sep = m_csvSeparatorChar;
    for (int i = 0; i < Record().pulseChannelCount; ++i) {
        const stChannelPos pos = m_settings->ToPulseUnitChannel(i);
        const stChannelSetting& ch = m_settings->ChannelAt(pos.unit, pos.channel);
        if (ch.pulseFunction == kPulseOff) continue;
        std::wstring row = CsvFreeText(m_settings->GetPulseLabel(i), sep) + sep;
        row += CsvFreeText(m_settings->GetPulseAnnotation(i), sep, true) + sep;
        row += TextOf(InputTypeTable, ch.pulseFunction) + sep;
        row += std::wstring(ch.pulseSlope == 3 ? L"H" : L"L") + sep;
        row += TextOf(FilterTable, ch.pulseFilter) + sep;
        // A counting channel spans the whole counter.
        const LimitPair span = ch.pulseFunction == 26 ? LimitPair{20000000, 0} : m_settings->GetPulseSpan(i);
        row += PulseSpanFields(*m_settings, i, span, sep);
        row += PulseUnitText(*m_settings, i, sep);
        row += PulseColorTail(ch.pulseColor, sep);
        WriteLine(row);
    }
    return true;
}

// Pulse and logic rows of the same index follow each other. The loop runs to the larger count, so
// an index can be too high for one of the kinds, and the row writers have to turn such an index
// down.
bool CFileHeaderExBortz::WriteCsvPulseTable() {
    const stDeviceSetting& rec = Record();
    const int count = std::max(rec.logicChannelCount, rec.pulseChannelCount);
    for (int i = 0; i < count; ++i) {
        WriteCsvPulseRow(i);
        WriteCsvLogicRow(i);
    }
    return true;
}

bool CFileHeaderExBortz::WriteCsvPulseRow(int index) {
    const stChannelPos pos = m_settings->ToPulseUnitChannel(index);
    // Converts the index to a position and back. An index that does not return to itself has no
    // pulse channel of its own, and without the test the row of another channel would be written
    // under it.
    if (pos.unit < 0 || m_settings->ToFlatPulseNumber(pos.unit, pos.channel) != index) return false;
    // The unit may be set to logic instead. As lpKind has one value per unit, a unit yields pulse
    // rows or logic rows but not both.
    if (m_settings->UnitAt(pos.unit).lpKind != kLpPulse) return false;
    const stChannelSetting& ch = m_settings->ChannelAt(pos.unit, pos.channel);
    const wchar_t sep = m_csvSeparatorChar;
    std::wstring row = CsvFreeText(m_settings->GetPulseLabel(index), sep) + sep;
    row += TextOf(InputTypeTable, ch.pulseFunction) + sep;
    row += std::wstring(ch.pulseSlope == 1 ? L"H" : L"L") + sep;
    row += TextOf(FilterTable, ch.pulseFilter) + sep;
    row += PulseSpanFields(*m_settings, index, m_settings->GetPulseSpan(index), sep);
    row += PulseUnitText(*m_settings, index, sep);
    row += PulseColorTail(ch.pulseColor, sep);
    return WriteLine(row);
}

// The counterpart of WriteCsvPulseRow with the same tests in the same order: the sign of the unit
// first, since the later tests use it as an index. Input, slope, span and unit cells stay empty.
bool CFileHeaderExBortz::WriteCsvLogicRow(int index) {
    const stChannelPos pos = m_settings->ToLogicUnitChannel(index);
    if (pos.unit < 0 || m_settings->ToFlatLogicNumber(pos.unit, pos.channel) != index) return false;
    if (m_settings->UnitAt(pos.unit).lpKind != kLpLogic) return false;
    const stChannelSetting& ch = m_settings->ChannelAt(pos.unit, pos.channel);
    const wchar_t sep = m_csvSeparatorChar;
    std::wstring row = CsvFreeText(m_settings->GetLogicLabel(index), sep) + sep;
    row += std::wstring(2, sep);
    row += TextOf(FilterTable, ch.logicFilter) + sep;
    row += std::wstring(3, sep);
    row += ColorText(ch.logicColor, std::wstring(1, sep));
    return WriteLine(row);
}

bool CFileHeaderEx::WriteCsvAcMode() {
    return true;
}

// The block is missing when no unit is of the AC type. Otherwise it has a label line and one line
// of wiring texts.
bool CFileHeaderExBortz::WriteCsvAcMode() {
    if (!m_settings->HasAcUnit()) return true;
    WriteLine(CsvLabel(40));
    std::wstring values;
    bool first = true;
    for (int f = kFamilyKx; f <= kFamilyRt5; ++f) {
        const int u = m_settings->FindUnitOfFamilyIndex(f);
        // Families without a unit get no field, not even an empty one. The number of fields is
        // thus the number of families present, in the order of their codes, and not a fixed count.
        if (u == -1) continue;
        // Stays in force for a family whose unit is of another type, so that its field is still
        // there.
        int32_t code = 1;
        const stUnitSetting& unit = m_settings->UnitAt(u);
        if (unit.type == kUnitAc) {
            // The wiring of an AC unit is held in the outputValue of its first channel, which is
            // reached through the flat number in the unit record.
            const stChannelPos pos = m_settings->ToUnitChannel(unit.firstChannel);
            code = m_settings->ChannelAt(pos.unit, pos.channel).outputValue;
        }
        if (!first) values += m_csvSeparatorChar;
        first = false;
        values += TextOf(AcWiringTable, code);
    }
    return WriteLine(values);
}

bool CFileHeaderEx::WriteCsvUserMarks() {
    const int model = ModelIdOfSettings();
    if (model == kModelArvex || model == kModelDulvo || model == kModelHovra) return true;
    const wchar_t sep = m_csvSeparatorChar;
    WriteLine(CsvLabel(34) + sep);
    const stMarkSetting& marks = m_settings->GetMarkSetting();
    // Always eight lines, numbered from 1, while the messages are indexed from 0. Marks without a
    // text keep their line.
    for (int i = 0; i < 8; ++i)
        WriteLine(L"UserMark" + std::to_wstring(i + 1) + sep +
                  CsvMarkField(marks.messages[i], sep, kCsvMarkBytes, [this](std::wstring_view field) {
                      // CsvMarkField gets this as its measure, so that the limit counts bytes of
                      // the encoded text and not characters. A Japanese character can take two
                      // bytes, and counting characters would let such a mark grow past the limit.
                      std::string bytes;
                      AppendAnsiText(*m_codec, field, bytes);
                      return bytes.size();
                  }));
    return true;
}

bool CFileHeaderExArvex::WriteCsvUserMarks() {
    return true;
}

bool CFileHeaderExHovra::WriteCsvUserMarks() {
    return true;
}

// ---- the caption line and the unit line of the record columns ----

bool CFileHeaderEx::WriteCsvColumnCaptions() {
    // Two lines grow side by side. Each of the calls must add the same number of cells to both and
    // keep the order of the record fields, or units and values end up under the wrong caption.
    // Columns put a separator behind them, and the alarm output step comes last because it decides
    // how the lines end.
    std::wstring captions, units;
    AppendCsvTimeColumns(captions, units);
    AppendCsvAnalogColumns(captions, units);
    AppendCsvLogicPulseColumns(captions, units);
    AppendCsvAlarmColumns(captions, units);
    AppendCsvAlarmLogicPulseColumns(captions, units);
    AppendCsvAlarmOutColumns(captions, units);
    WriteLine(captions);
    return WriteLine(units);
}

void CFileHeaderEx::AppendCsvTimeColumns(std::wstring& captions, std::wstring& units) {
    const wchar_t sep = m_csvSeparatorChar;
    const int ja = m_japaneseLabels == 1 ? 1 : 0;
    // Sampling indexes below 12 are captioned in microseconds, from 12 on in milliseconds. The
    // same text goes into both lines.
    const wchar_t* unit = EffectiveSamplingIndex(Record()) < 12 ? L"us" : L"ms";
    for (const wchar_t* c : kTimeCaptions[ja]) captions += std::wstring(c) + sep;
    captions += std::wstring(unit) + sep;
    units += NumberCaption(m_decimalMark, sep) + sep + L"Date" + sep + L"Time" + sep + unit + sep;
}

// Three cells where the base class has four, since date and time share one field in these records.
void CFileHeaderExBortz::AppendCsvTimeColumns(std::wstring& captions, std::wstring& units) {
    const wchar_t sep = m_csvSeparatorChar;
    const int ja = m_japaneseLabels == 1 ? 1 : 0;
    const wchar_t* unit = EffectiveSamplingIndex(Record()) < 12 ? L"us" : L"ms";
    captions += std::wstring(kTimeCaptions[ja][0]) + sep + kDateTimeCaption[ja] + sep + unit + sep;
    units += NumberCaption(m_decimalMark, sep) + sep + L"Time" + sep + unit + sep;
}

namespace {

// Whether the modular lines carry a field of the kind: the logic word of a unit in logic mode,
// the logic/pulse alarm word of a unit in either mode. Settings without a column list: by the
// counts alone.
bool HoldsLpColumn(const CSettingParam& s, int32_t kind) {
    const stDeviceSetting& rec = *s.GetRecord();
    // Without a column list nothing can be looked up, so the answer is yes and the caller's test
    // of the channel counts decides.
    if (rec.dataOrderEnd <= 0) return true;
    // Three things end the walk: the stored length, the size of the array and an end entry. The
    // array size guards against a stored length that is larger than the array.
    for (int i = 0; i < rec.dataOrderEnd && i < kDataOrderSize; ++i) {
        const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
        if (column.kind == kDataEnd) break;
        const bool alarm =
            column.kind == kDataAlarmLp || column.kind == kDataAlarmL || column.kind == kDataAlarmP;
        // Any kind other than kDataLogic is taken as a question about alarms, for which the
        // combined, the logic and the pulse alarm column all count.
        if (kind == kDataLogic ? column.kind != kDataLogic : !alarm) continue;
        if (column.unit < 0 || column.unit >= s.UnitCount()) continue;
        const int32_t mode = s.UnitAt(column.unit).lpKind;
        // A logic word needs its unit in logic mode, whereas an alarm word is there in both modes.
        // One matching column is enough, since the caller writes a single caption.
        if (kind == kDataLogic ? mode == kLpLogic : mode > kLpOff) return true;
    }
    return false;
}

// The label is quoted only if it needs to be, the unit text goes through Quoted. Both lines get
// exactly one cell.
void AppendAnalogColumn(CSettingParam& s, int flat, wchar_t sep, std::wstring& captions,
                        std::wstring& units) {
    captions += CsvFreeText(s.GetUnitChannelLabel(flat), sep) + sep;
    stValue value(&s);
    std::wstring unit;
    value.GetInputUnitText(flat, unit);
    units += Quoted(unit) + sep;
}

// The analog columns as the lines carry them: one for each analog entry of the column list whose
// channel shows (a list read from elsewhere may leave out a channel its table shows, or name one
// twice); settings without a list, every channel that shows.
void AppendAnalogColumns(CSettingParam& s, wchar_t sep, std::wstring& captions, std::wstring& units) {
    const stDeviceSetting& rec = *s.GetRecord();
    bool hasList = false;
    for (int i = 0; i < rec.dataOrderEnd && i < kDataOrderSize; ++i) {
        const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
        if (column.kind == kDataEnd) break;
        // Set by any entry, not just an analog one. A list that holds other columns only therefore
        // gives no analog captions and does not fall back to the channel table.
        hasList = true;
        if (column.kind != kDataAnalog || column.unit < 0 || column.channel < 0) continue;
        const int flat = s.ToFlatChannel(column.unit, column.channel);
        if (s.ChannelAt(column.unit, column.channel).inputType > kInpOff && CsvAnalogColumnShown(s, flat))
            AppendAnalogColumn(s, flat, sep, captions, units);
    }
    if (hasList) return;
    for (int n = 0; n < rec.channelCount; ++n)
        if (CsvAnalogColumnShown(s, n)) AppendAnalogColumn(s, n, sep, captions, units);
}

}  // namespace

void CFileHeaderEx::AppendCsvAnalogColumns(std::wstring& captions, std::wstring& units) {
    AppendAnalogColumns(*m_settings, m_csvSeparatorChar, captions, units);
}

void CFileHeaderExBortz::AppendCsvAnalogColumns(std::wstring& captions, std::wstring& units) {
    AppendAnalogColumns(*m_settings, m_csvSeparatorChar, captions, units);
}

void CFileHeaderEx::AppendCsvLogicPulseColumns(std::wstring& captions, std::wstring& units) {
    const wchar_t sep = m_csvSeparatorChar;
    const stDeviceSetting& rec = Record();
    int logic = 0, logicAlarm = 0, pulse = 0, pulseAlarm = 0;
    GetLogicPulseFlags(logic, logicAlarm, pulse, pulseAlarm);
    // The Kelmar-class lines hold a logic word only where the record encoder stores one (a logger
    // may report logic channels no unit takes): the captions follow it, as the order list does.
    const int model = ModelIdOfSettings();
    // Compares model ids by size, so it depends on the order of the model codes: those from Arvex
    // to Fenzu are taken by the counts alone, except Kelmar, which is always tested by unit.
    const bool byUnit = model == kModelKelmar || model < kModelArvex || model > kModelFenzu;
    // One caption stands for a word of 16 logic channels: 40 channels give three, starting at
    // channels 0, 16 and 32.
    if (logic == 1)
        for (int p = 0; p < rec.logicChannelCount; p += 16) {
            if (byUnit && !IsLogicWordStored(m_settings->ToLogicUnitChannel(p).unit)) continue;
            captions += CsvFreeText(m_settings->GetLogicLabel(p), sep) + sep;
            units += Quoted(GetCsvLogicPlaceholder()) + sep;
        }
    if (pulse == 1)
        for (int i = 0; i < rec.pulseChannelCount; ++i) {
            if (m_settings->GetPulseFunction(i) <= kPulseOff) continue;
            captions += CsvFreeText(m_settings->GetPulseLabel(i), sep) + sep;
            stValue value(m_settings);
            std::wstring unit;
            value.GetPulseUnitText(i, unit);
            units += Quoted(unit) + sep;
        }
}

// Here the pulse columns come first, and all logic channels share one caption, whereas the base
// class starts with logic and has a caption for each word of 16.
void CFileHeaderExBortz::AppendCsvLogicPulseColumns(std::wstring& captions, std::wstring& units) {
    const wchar_t sep = m_csvSeparatorChar;
    const stDeviceSetting& rec = Record();
    const bool level3 = m_settings->GetHardwareVariant() == 3;
    for (int i = 0; i < rec.pulseChannelCount; ++i) {
        if (m_settings->GetPulseFunction(i) <= kPulseOff) continue;
        // On the third variant the pulse channels are also tested against the mode of their unit,
        // so a function left set on a unit in logic mode gets no column.
        if (level3 && m_settings->UnitAt(m_settings->ToPulseUnitChannel(i).unit).lpKind != kLpPulse) continue;
        captions += CsvFreeText(m_settings->GetPulseLabel(i), sep) + sep;
        stValue value(m_settings);
        std::wstring unit;
        value.GetPulseUnitText(i, unit);
        units += Quoted(unit) + sep;
    }
    if (rec.logicChannelCount > 0 && HoldsLpColumn(*m_settings, kDataLogic)) {
        captions += std::wstring(L"Logic") + sep;
        // The cell names the range of channels instead of listing digits: with 20 logic channels
        // it reads L1-20.
        units += Quoted(L"L1-" + std::to_wstring(rec.logicChannelCount)) + sep;
    }
}

void CFileHeaderEx::AppendCsvAlarmColumns(std::wstring& captions, std::wstring& units) {
    const stDeviceSetting& rec = Record();
    if (rec.alarmRecord == 1) return;
    const wchar_t sep = m_csvSeparatorChar;
    const int model = ModelIdOfSettings();
    if (model == kModelKelmar || model < kModelArvex || model > kModelFenzu) {
        // The Kelmar-class lines carry one field per alarm word of the column list whose unit
        // shows its alarms: a caption for each, none for a group the list has no word of.
        bool listed = false;
        for (int i = 0; i < rec.dataOrderEnd && i < kDataOrderSize; ++i) {
            const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
            if (column.kind == kDataEnd) break;
            if (column.kind != kDataAlarmCh) continue;
            listed = true;
            if (!CsvAlarmColumnShown(*m_settings, column.unit)) continue;
            // The caption names the channels from the first one of the unit on, which is why the
            // unit's channel 0 is turned into a flat number.
            const int first = m_settings->ToFlatChannel(column.unit, 0);
            captions += CsvFreeText(GetAlarmColumnName(first, first + GetCsvAlarmBlockSize()), sep) + sep;
            units += Quoted(GetCsvAlarmPlaceholder()) + sep;
        }
        // Set by any alarm word of the list, even one that is not shown. Only a list without such
        // a word, or no list, goes on to the captions by channel count below.
        if (listed) return;
    }
    // One caption for every ten channels begun: 25 channels are tested at 0, 10 and 20.
    for (int off = 0; off < rec.channelCount; off += 10) {
        if (!CsvAlarmColumnShown(*m_settings, m_settings->ToUnitChannel(off).unit)) continue;
        captions += CsvFreeText(GetAlarmColumnName(off, off + GetCsvAlarmBlockSize()), sep) + sep;
        units += Quoted(GetCsvAlarmPlaceholder()) + sep;
    }
}

void CFileHeaderExBortz::AppendCsvAlarmColumns(std::wstring& captions, std::wstring& units) {
    const stDeviceSetting& rec = Record();
    if (rec.alarmRecord == 1) return;
    const wchar_t sep = m_csvSeparatorChar;
    // The alarm words of the units in order: of every ten channels, or on the third variant of
    // every unit but the logic/pulse and placeholder ones.
    std::vector<std::wstring> words;
    // The captions are collected first and written later, because the column list decides how many
    // of them are used and in which position.
    if (m_settings->GetHardwareVariant() != 3) {
        for (int i = 0; i < rec.channelCount; i += 10) {
            const stChannelPos pos = m_settings->ToUnitChannel(i);
            const int32_t family = m_settings->UnitAt(pos.unit).family;
            words.push_back(family == kFamilyKx ? GetAlarmColumnName(i, i + 10)
                                                : L"Alarm" + TextOf(UnitFamilyTable, family));
        }
    } else {
        // Only CFileHeaderExErmak has names for relay alarm words. In an object of another class
        // the pointer is null and relay units are named after their family like the rest.
        const auto* ermak = dynamic_cast<const CFileHeaderExErmak*>(this);
        for (int u = 0; u < m_settings->UnitCount(); ++u) {
            const stUnitSetting& unit = m_settings->UnitAt(u);
            if (unit.type == kUnitLp || unit.type == kUnitDummyAmp || unit.type == kUnitDummyLpAmp) continue;
            if (unit.family == kFamilyKx) {
                words.push_back(GetAlarmColumnName(unit.firstChannel, unit.firstChannel + 10));
            } else if (IsRelayFamily(unit.family) && ermak != nullptr) {
                // Relay captions count within the relay family and not across the device, hence
                // the other conversion of the first channel.
                const stChannelPos sum = m_settings->ToUnitChannelSum(unit.firstChannel);
                words.push_back(
                    ermak->GetRtAlarmColumnName(unit.family - kFamilyRt1, sum.channel, sum.channel + 10));
            } else {
                words.push_back(L"Alarm" + TextOf(UnitFamilyTable, unit.family));
            }
        }
    }
    // The lines carry one field per alarm word of the column list, which a recording builds with
    // the words above: a caption for each, the k-th of the list under the k-th of the units (a list
    // read from elsewhere may hold other words than its units). Settings without a list: the units'.
    bool hasList = false;
    size_t listed = 0;
    for (int i = 0; i < rec.dataOrderEnd && i < kDataOrderSize; ++i) {
        const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
        if (column.kind == kDataEnd) break;
        hasList = true;
        if (column.kind != kDataAlarmCh) continue;
        const int first = 10 * static_cast<int>(listed);
        // Past the end of the collected words the name is made from the position. With three words
        // and five entries in the list, the fourth caption covers the ten channels from 30 on.
        captions += (listed < words.size() ? words[listed] : GetAlarmColumnName(first, first + 10)) + sep;
        units += Quoted(L"A1234567890") + sep;
        ++listed;
    }
    // Any list ends the work here, even one without an alarm word, which then gets no alarm
    // caption. The base class falls back to the channel count in that case.
    if (hasList) return;
    for (const std::wstring& word : words) {
        captions += word + sep;
        units += Quoted(L"A1234567890") + sep;
    }
}

void CFileHeaderEx::AppendCsvAlarmLogicPulseColumns(std::wstring& captions, std::wstring& units) {
    const stDeviceSetting& rec = Record();
    if (rec.alarmRecord == 1) return;
    const wchar_t sep = m_csvSeparatorChar;
    int logic = 0, logicAlarm = 0, pulse = 0, pulseAlarm = 0;
    GetLogicPulseFlags(logic, logicAlarm, pulse, pulseAlarm);
    // Alarm words span 16 channels like the logic words, so 20 channels give two captions, the
    // second running from 16 to 32.
    if (logicAlarm == 1 && rec.logicChannelCount > 0)
        for (int a = 0; a < rec.logicChannelCount; a += 16) {
            captions += CsvFreeText(GetLogicAlarmColumnName(a, a + 16), sep) + sep;
            units += Quoted(GetCsvAlarmLogicPlaceholder()) + sep;
        }
    if (pulseAlarm == 1 && rec.pulseChannelCount > 0) {
        for (int i = 0; i < rec.pulseChannelCount; i += 16) {
            if (!CsvAlarmColumnShown(*m_settings, m_settings->ToPulseUnitChannel(i).unit)) continue;
            captions += CsvFreeText(GetPulseAlarmColumnName(i, i + 16), sep) + sep;
            units += Quoted(GetCsvAlarmPulsePlaceholder()) + sep;
        }
    }
}

void CFileHeaderExBortz::AppendCsvAlarmLogicPulseColumns(std::wstring& captions, std::wstring& units) {
    const stDeviceSetting& rec = Record();
    if (rec.alarmRecord == 1) return;
    const int m = std::max(rec.logicChannelCount, rec.pulseChannelCount);
    // The larger of the two counts stands for both kinds, as they share one alarm field. With 20
    // logic and 10 pulse channels the unit cell reads ALP1-20.
    if (m <= 0 || !HoldsLpColumn(*m_settings, kDataAlarmLp)) return;
    captions += std::wstring(L"AlarmLogic/Pulse") + m_csvSeparatorChar;
    units += Quoted(L"ALP1-" + std::to_wstring(m)) + m_csvSeparatorChar;
}

void CFileHeaderEx::AppendCsvAlarmOutColumns(std::wstring& captions, std::wstring& units) {
    const stDeviceSetting& rec = Record();
    const wchar_t sep = m_csvSeparatorChar;
    if (ModelIdOfSettings() == kModelKelmar) {
        // The mark column right after the last one: an empty caption in front of it would leave
        // the marks under it, as records carry no field for it.
        if (rec.alarmRecord == 2) {
            // Has a separator behind it because the mark caption follows. For the other models the
            // same caption ends the line and goes without.
            captions += std::wstring(L"AlarmOut") + sep;
            units += Quoted(L"AO1234567890") + sep;
        }
        // No caption without the mark column its field comes from (settings without a column
        // list keep it).
        if (rec.dataOrderEnd > 0 && m_settings->FindDataOrderKind(kDataMark) < 0) {
            // Each earlier column left a separator at the end. With no column to follow, it is
            // taken off both lines, as it would otherwise open one more empty cell.
            if (!captions.empty() && captions.back() == sep) captions.pop_back();
            if (!units.empty() && units.back() == sep) units.pop_back();
            return;
        }
        captions += L"MarkEvent";
        units += Quoted(L"Alarm/Info/x/User12345678");
        return;
    }
    if (rec.alarmRecord == 2) {
        captions += L"AlarmOut";
        units += Quoted(L"AO1234");
    }
}

void CFileHeaderExBortz::AppendCsvAlarmOutColumns(std::wstring& captions, std::wstring& units) {
    // Leaves the column out only for the value 1, while the base class writes it only for the
    // value 2.
    if (Record().alarmRecord == 1) return;
    captions += L"AlarmOut";
    units += Quoted(L"AO1234/WLAO12345");
}

// The placeholder shows the shape of the field: a letter and one digit per channel. Its 16 digits
// match the step of 16 in AppendCsvLogicPulseColumns, so the two have to change together.
std::wstring CFileHeaderEx::GetCsvLogicPlaceholder() const {
    return L"L1234567890123456";
}
std::wstring CFileHeaderEx::GetCsvAlarmPlaceholder() const {
    return L"A1234567890";
}
std::wstring CFileHeaderEx::GetCsvAlarmLogicPlaceholder() const {
    return L"AL1234567890123456";
}
std::wstring CFileHeaderEx::GetCsvAlarmPulsePlaceholder() const {
    return L"AP1234567890123456";
}
// The number of channels an alarm caption names, used for the end of its range. The ten digits of
// the base alarm placeholder go with it.
int CFileHeaderEx::GetCsvAlarmBlockSize() const {
    return 10;
}

std::wstring CFileHeaderExHovra::GetCsvLogicPlaceholder() const {
    return L"L1234";
}
// The field has three groups, with eight, four and four digits, where the base class has a single
// group of ten.
std::wstring CFileHeaderExHovra::GetCsvAlarmPlaceholder() const {
    return L"A12345678P1234L1234";
}
std::wstring CFileHeaderExHovra::GetCsvAlarmLogicPlaceholder() const {
    return L"AL1234";
}
std::wstring CFileHeaderExHovra::GetCsvAlarmPulsePlaceholder() const {
    return L"AP1234";
}
// A caption names all channels of the device, so the value follows the record and is not a
// constant as in the base class.
int CFileHeaderExHovra::GetCsvAlarmBlockSize() const {
    return Record().channelCount;
}

// The class serves models of different size: four digits for Jorvan and eight for the others.
std::wstring CFileHeaderExIstel::GetCsvAlarmPlaceholder() const {
    return ModelIdOfSettings() == kModelJorvan ? L"A1234" : L"A12345678";
}
