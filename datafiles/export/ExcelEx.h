// The direct spreadsheet output of a recording: blocks of record lines (the CSV line builder's)
// split into cells and written into consecutive rows of a worksheet of a running spreadsheet
// application, driven by late-bound automation calls. The calls go through
// kx::IExcelAutomation (win/ExcelAutomation.h: IDispatch by ProgID; tests record them). Only
// the recorder's write thread uses an object; a failure is reported to the program (never a
// box on that thread) and ends the output for the rest of the recording.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records/ExcelSetting.h"

class CSettingParam;

namespace kx {

// Excel's object model as CExcelEx calls it.
class IExcelAutomation {
public:
    virtual ~IExcelAutomation() = default;
    // Whether the application's class is registered ("Excel.Application", then ".30" to ".1").
    virtual bool FindApplication() = 0;
    // Attaches to a running application or starts one; false when neither works.
    virtual bool AttachOrCreate(bool& startedHere) = 0;
    // Visible, Workbooks, Workbooks.Open(path), Worksheets, Worksheets.Item(sheet).
    virtual bool OpenWorkbook(const std::wstring& path, const std::wstring& sheet) = 0;
    // Range(from, to).Value2 = a rows x columns array.
    virtual bool PutTexts(const std::wstring& from, const std::wstring& to,
                          const std::vector<std::vector<std::wstring>>& cells) = 0;
    virtual bool PutNumbers(const std::wstring& from, const std::wstring& to,
                            const std::vector<std::vector<double>>& cells) = 0;
    // The template's sheet moved in front of the current one, sheet 1 made current.
    virtual bool NewSheetFromTemplate(const std::wstring& path, const std::wstring& sheet) = 0;
    // Worksheets.Add before sheet 1, sheet 1 made current.
    virtual bool AddSheet() = 0;
    virtual void Release() = 0;
};

// "A" to "Z", "AA" to "ZZ" (702 names); empty beyond them.
std::wstring ExcelColumnName(int32_t index);

}  // namespace kx

class CExcelEx {
public:
    // automation: the application's calls (owned); report: a failure's text, to be shown by the
    // program's user-interface thread.
    CExcelEx(std::unique_ptr<kx::IExcelAutomation> automation,
             std::function<void(const std::wstring&)> report);
    virtual ~CExcelEx();
    CExcelEx(const CExcelEx&) = delete;
    CExcelEx& operator=(const CExcelEx&) = delete;

    void SetSeparators(wchar_t separator, wchar_t decimalMark) {
        m_separator = separator;
        m_decimal = decimalMark;
    }
    // 1 opened or nothing to open; 0 failed. Without the application it writes nothing and says so.
    int Open(CSettingParam* settings);
    bool IsOpen() const { return m_opened && !m_error; }
    bool IsAvailable() const { return m_available; }
    int PrepareArrays(int32_t rows, const std::wstring& firstLine);
    int FillRow(int32_t row, const std::wstring& line);
    int WriteCells();
    int NewSheetFromTemplate();
    int AddSheet();
    int Release();
    int32_t GetRow() const { return m_row; }
    void SetRow(int32_t row) { m_row = row; }
    bool HasFailed() const { return m_error; }

    // The cells of one line (the record number and time fields as texts, the others as numbers).
    void SplitLine(const std::wstring& line, std::vector<std::wstring>& texts,
                   std::vector<double>& numbers) const;

private:
    void ReportError(const std::wstring& text);

    std::unique_ptr<kx::IExcelAutomation> m_automation;
    std::function<void(const std::wstring&)> m_report;
    CSettingParam* m_settings = nullptr;
    stExcelSetting m_excel;
    wchar_t m_separator = L',';
    wchar_t m_decimal = L'.';
    std::vector<std::vector<std::wstring>> m_texts;
    std::vector<std::vector<double>> m_numbers;
    int32_t m_row = 1;
    int32_t m_column = 0;
    int32_t m_rows = 0;
    int32_t m_fields = 0;
    bool m_startedHere = false;
    bool m_opened = false;
    bool m_available = true;
    bool m_error = false;
};
