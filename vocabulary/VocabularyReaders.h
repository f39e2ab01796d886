#pragma once
// Readers of single tables: the walks and choices the program makes on top of the shared
// look-ups. Every index that may come from a file, a reply or a setting is bounds-checked.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vocabulary/VocabularyTables.h"

// Model of an identity text or "*IDN?" reply: the first model name (before "MAX") that occurs
// in the text, case-sensitive; 0 when none does.
int32_t ModelFromText(std::string_view text) noexcept;
int32_t ModelFromText(std::wstring_view text) noexcept;
// Keep-alive reply: cut at the first blank, compared ignoring case with the notify-interval
// tokens. Returns false when no choice matches; code is then 0 ("OFF") as before, but the
// caller can tell a garbled reply from a real "OFF".
bool ParseKeepAliveReply(std::string_view reply, int32_t& code) noexcept;
// Code of the first drive (rows 0 to 8, in row order) whose token occurs in the path; 0 when none.
int32_t FindDrivePathCode(std::wstring_view path) noexcept;
int32_t FindDrivePathCode(std::string_view path) noexcept;

namespace kx {

// ---- Models, interfaces, slot and run-mode names

// Model of a header "Model" value: double quotes removed, compared exactly with rows 0 to 11;
// -1 when no name is equal.
int32_t ModelFromHeaderValue(std::wstring_view value) noexcept;
// Row of a model id; row 0 ("NOP") for an id outside the table.
const VocabularyPair& ModelNameRow(int64_t model) noexcept;
// The ":IF:CONIF?" value names the wireless link ("WLAN", any case).
bool IsWirelessInterfaceValue(std::string_view value) noexcept;

// Entry of a name array; an empty name for an index outside it.
const VocabularyName& NameAt(const VocabularyNameTable& table, int64_t index) noexcept;

// ---- Command ids

// Name of a command id: the row carrying the id, "FUNC_NOP" when none does.
const VocabularyPair& CommandIdNameRow(int32_t id) noexcept;
inline const char* CommandIdName(int32_t id) noexcept {
    return CommandIdNameRow(id).name;
}

// ---- Header keys, CSV information keys, dual-sampling list keys

// Family name of a numbered key ("CH12" -> "CHX", "NOE3" -> "NOEX"); other keys unchanged.
std::wstring_view HeaderKeyFamily(std::wstring_view key) noexcept;

// The index of the header key table: the rows whose name equals a key (case ignored), in
// row order. Built once on first use; a look-up hashes the key once instead of walking the
// table, with the same rows a walk finds.
struct HeaderKeyRows {
    const uint16_t* rows;
    std::size_t count;
};
HeaderKeyRows FindHeaderKeyRows(std::wstring_view name) noexcept;
// The first row at or after `from` whose name equals the key; -1 when none.
int FindHeaderKeyRow(std::wstring_view name, std::size_t from) noexcept;

struct HeaderKeyMatch {
    bool matched;  // a row of the table equals the key
    int32_t id;    // key id, -1 when the line yields none
};

// Maps header line keys to key ids. It keeps the search position and the current section of
// one header: rows before the position are never searched again, so the table's row order
// is part of the file format.
class HeaderKeyReader {
public:
    HeaderKeyMatch Lookup(std::wstring_view key) noexcept;
    int32_t CurrentSection() const noexcept { return m_section; }
    std::size_t SearchPosition() const noexcept { return m_position; }

private:
    std::size_t m_position = 1;
    int32_t m_section = 0;
};

// Reads the keys of CSV information lines: rows 0 to 50, key or (Japanese UI) label column,
// ignoring case, starting at the previous match and wrapping once to row 1.
class CsvInfoKeyReader {
public:
    explicit CsvInfoKeyReader(bool japaneseLabels) noexcept : m_japanese(japaneseLabels) {}
    // Code of the key's row, -1 when no row matches.
    int32_t Lookup(std::wstring_view key) noexcept;

private:
    bool m_japanese;
    std::size_t m_start = 0;
};

// Key text of a CSV information line written at a row (1 to 46); empty outside.
std::wstring_view CsvInfoKeyText(int64_t row, bool japaneseLabels) noexcept;

// Position of a dual-sampling list key: exact comparison, 0 (the empty name) when none.
int32_t DualSamplingKeyPosition(std::wstring_view key) noexcept;
int32_t DualSamplingKeyPosition(std::string_view key) noexcept;

// ---- Ranges, filters and module settings

// Magnitude of a row's value column: value x 10^(unit - 4) ("5V" 5000 with unit 1 is 5.0,
// "0.1MAMPE" 10000 with unit -4 is 1e-4). Division by the exact power keeps 0.1-style steps exact.
double RowMagnitude(const VocabularyRow& row) noexcept;

// Unit text of strain channels by strain-unit code; empty outside 0 to 3.
std::wstring_view StrainUnitName(int64_t code) noexcept;
// Unit text of temperature channels by temperature-unit code; empty outside 0 to 3.
std::wstring_view TempUnitName(int64_t code, bool japaneseUi) noexcept;

// ---- Sampling, time division, notify interval

// Microseconds per value in each unit: 0, us, ms, s, 1000 s.
extern const int64_t TimeFactorTable[5];
// Time of a sampling-interval, sampling-rate or time-division row: value x factor(unit) us
// (0 for a unit outside the factor list).
int64_t RowTimeMicroseconds(const VocabularyRow& row) noexcept;
// The same time in nanoseconds: value x 1000^unit (0 outside units 0 to 4).
int64_t RowTimeNanoseconds(const VocabularyRow& row) noexcept;
// A cursor time difference in ns as "%.2f" with "us", "ms" or "S"; comma as decimal mark
// on request. Never uses the C locale.
std::wstring FormatTimeDifference(int64_t nanoseconds, bool decimalComma);

// ---- FFT and display

// Rows of a table before the first row with the end code (the choice-list walks).
std::size_t CountRowsBeforeCode(const VocabularyTable& table, int32_t endCode) noexcept;
// Samples of one analysis for an FFT-points code; codes outside 0 to 4 count as 1000.
int32_t FftPointsSampleCount(int32_t code) noexcept;
// Thinning text of a replay's time-axis label: only for PC-file replay (run mode 7) at
// levels 0 to 3, else empty.
std::wstring_view DecimationText(int32_t runMode, int32_t level) noexcept;

// ---- Trigger and alarm

// Source table of ":TRIG:COND%d:SOUR": TriggerSourceTable2 for Hovra, Kelmar, Cimra and Fenzu
// while the repeat text has no "OFF", else TriggerSourceTable.
const VocabularyTable& TriggerSourceTableForCommand(int32_t modelId, std::string_view repeatText) noexcept;
// Source table of ":DUALS:CURR:TIMER:COND%d:SOUR": the same text rule for every model.
const VocabularyTable& TriggerSourceTableForDualsTimer(std::string_view repeatText) noexcept;
// Header reader: repeat switch 1 (off) reads through TriggerSourceTable, anything else Table2.
const VocabularyTable& TriggerSourceTableForHeader(int32_t repeatSwitch) noexcept;
// Recording confirmation text: switch 2 (on) takes TriggerSourceTable2, anything else Table.
const VocabularyTable& TriggerSourceTableForConfirmation(int32_t repeatSwitch) noexcept;
// Alarm output number of an alarm-target code; empty for a code that is no row.
std::optional<int32_t> AlarmTargetOutput(int64_t code) noexcept;

// ---- Switches

// Code of an on/off keyword: rows 0 to 2 of OffOnTable only ("OFF" 1, "ON" 2), 0 otherwise.
int32_t OffOnCodeOfKeyword(std::string_view keyword) noexcept;
// Reply of ":SYNC:MAS?": 0 "YES", 1 "NO", -1 for anything else (never a silent "YES").
int32_t YesNoCodeOfReply(std::string_view keyword) noexcept;

// ---- Storage and drives

// ---- Text-id lists and name arrays

// Page code of a text picked in the page selector: the first row (codes 0 to 13) whose UI text
// equals it; -1 when none does (the caller keeps its next page).
template <typename GetTextById>
int32_t SettingsPageFromText(std::wstring_view picked, GetTextById&& getText) {
    for (const VocabularyRow& row : SettingsPageTable) {
        if (row.code >= 14) break;
        if (std::wstring_view(getText(row.textId)) == picked) return row.code;
    }
    return -1;
}
// Camera file-name pattern kind of a path: 1 "photo_", 2 "Image_", 3 "P" (exact prefix of the
// file-name part), else 0.
int32_t ImageFilePrefixKind(std::wstring_view path) noexcept;
// Level word of the debug monitor; "???" outside the table.
const char* LogLevelName(int64_t level) noexcept;
// Channel-event name of a code; empty outside the table.
std::wstring_view ChannelEventName(int64_t code) noexcept;
// "CHON" 2, "CHOFF" 3, "CHALARM" 4, any other word 1.
int32_t ChannelEventCodeOfWord(std::wstring_view word) noexcept;
// Label of a calculation source kind; empty outside the table.
std::wstring_view PulseKindName(int64_t kind) noexcept;
// Comparison list of a search condition by its kind (and the kind of its channel); nullptr
// where the condition has no comparison list.
const VocabularyTable* SearchComparisonTable(int32_t conditionKind, int32_t channelKind) noexcept;
// Whether the search kind box offers a condition kind (codes 0 to 7).
bool SearchKindOffered(int32_t conditionKind, bool externalSampling, int32_t modelId) noexcept;

}  // namespace kx
