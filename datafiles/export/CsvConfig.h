// The CSV output settings page: the decimal mark and the field delimiter every CSV text of the
// program uses, changed the moment a button is clicked (the program-wide values the CSV writers
// read and the application settings record). The page reaches its controls through
// kx::IDialogControls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/DialogControls.h"

struct AppSettingsRecord;

namespace kx {

enum CsvConfigControl : int {
    kIdCsvDecimalGroup = 1656,
    kIdCsvDecimalDot = 1657,
    kIdCsvDecimalComma = 1658,
    kIdCsvDelimiterGroup = 1655,
    kIdCsvDelimiterComma = 1660,
    kIdCsvDelimiterTab = 1663,
    kIdCsvDelimiterSemicolon = 1665,
    kIdCsvClose = 1,
};

}  // namespace kx

class CDlgCsvConfig {
public:
    // text: the language text of an id; record: the application settings (may be null).
    CDlgCsvConfig(kx::IDialogControls& controls, AppSettingsRecord* record,
                  std::function<std::wstring(int)> text);

    void OnInitDialog();
    // A click of one of the radio buttons; false for another control.
    bool OnClicked(int id);
    std::wstring GetTitle() const { return m_title; }

private:
    void Store(bool decimal, int32_t code);
    kx::IDialogControls& m_controls;
    AppSettingsRecord* m_record;
    std::function<std::wstring(int)> m_text;
    std::wstring m_title;
};
