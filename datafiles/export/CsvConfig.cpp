/*
 * Runs the dialog page that chooses the decimal mark and the field separator for CSV files.
 * OnInitDialog shows the current global codes as radio buttons; OnClicked turns a button into a
 * code, has Store save it, and redraws the group it belongs to. Choices take effect at the click,
 * with no separate confirm step.
 */
#include "datafiles/export/CsvConfig.h"

#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"

namespace {

// Control ids and their language texts.
const int kCsvConfigTexts[][2] = {{1656, 377},
                                  {1657, 159},
                                  {1658, 160},
                                  {1655, 378},
                                  {1660, 160},
                                  {1663, 162},
                                  {1665, 163},
                                  {1, 583},
                                  {0, 0}};

}  // namespace

// The record and the text lookup may both be absent: without a record only the globals change, and
// without a lookup the control texts and title are not set.
CDlgCsvConfig::CDlgCsvConfig(kx::IDialogControls& controls, AppSettingsRecord* record,
                             std::function<std::wstring(int)> text)
    : m_controls(controls), m_record(record), m_text(std::move(text)) {}

void CDlgCsvConfig::OnInitDialog() {
    if (m_text) {
        m_title = m_text(237);
        for (const auto& row : kCsvConfigTexts) {
            // The row with id 0 closes the table and has no control of its own.
            if (row[0] == 0) break;
            m_controls.SetText(row[0], m_text(row[1]));
        }
    }
    const int decimal = g_nDecimalMark.load(), separator = g_nCsvDelimiter.load();
    // Each button is compared with its own code, so at most one per group is checked; separator
    // code 3 checks the semicolon, and an unlisted code checks none.
    m_controls.SetChecked(kx::kIdCsvDecimalDot, decimal == 1);
    m_controls.SetChecked(kx::kIdCsvDecimalComma, decimal == 2);
    m_controls.SetChecked(kx::kIdCsvDelimiterComma, separator == 2);
    m_controls.SetChecked(kx::kIdCsvDelimiterSemicolon, separator == 3);
    m_controls.SetChecked(kx::kIdCsvDelimiterTab, separator == 4);
}

// Writes the global and the settings record together so that the two hold the same code.
void CDlgCsvConfig::Store(bool decimal, int32_t code) {
    if (decimal) {
        g_nDecimalMark = code;
        if (m_record) m_record->DecimalMark = code;
    } else {
        g_nCsvDelimiter = code;
        if (m_record) m_record->CsvDelimiter = code;
    }
}

// Returns true only for the five radio buttons; for another id it returns false with nothing
// changed, leaving the click to the caller.
bool CDlgCsvConfig::OnClicked(int id) {
    switch (id) {
        case kx::kIdCsvDecimalDot:
            Store(true, 1);
            break;
        case kx::kIdCsvDecimalComma:
            Store(true, 2);
            break;
        case kx::kIdCsvDelimiterComma:
            Store(false, 2);
            break;
        case kx::kIdCsvDelimiterSemicolon:
            Store(false, 3);
            break;
        case kx::kIdCsvDelimiterTab:
            Store(false, 4);
            break;
        default:
            return false;
    }
    const bool radioDecimal = id == kx::kIdCsvDecimalDot || id == kx::kIdCsvDecimalComma;
    // Only the clicked group is redrawn, each button set explicitly so the previous choice is
    // cleared.
    if (radioDecimal) {
        m_controls.SetChecked(kx::kIdCsvDecimalDot, id == kx::kIdCsvDecimalDot);
        m_controls.SetChecked(kx::kIdCsvDecimalComma, id == kx::kIdCsvDecimalComma);
    } else {
        for (int r : {kx::kIdCsvDelimiterComma, kx::kIdCsvDelimiterSemicolon, kx::kIdCsvDelimiterTab})
            m_controls.SetChecked(r, r == id);
    }
    // A comma for both would make fields and decimals one: the page cannot be closed so.
    m_controls.Enable(kx::kIdCsvClose, !(g_nCsvDelimiter.load() == 2 && g_nDecimalMark.load() == 2));
    return true;
}
