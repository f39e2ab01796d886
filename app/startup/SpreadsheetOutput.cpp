/*
 * Connects the recorder's spreadsheet interface to CExcelEx. The factory keeps the maker and the
 * report function; a call of Create gets a new automation client, hands it to a CExcelEx and wraps
 * that in a CExcelSpreadsheet, which owns it. From there calls are passed straight on, with the
 * result codes turned into bool.
 */
#include "app/startup/SpreadsheetOutput.h"

namespace kx {

namespace {

// The methods use m_excel without a test, so it must not be null; Create below passes a newly made
// object.
class CExcelSpreadsheet final : public ISpreadsheet {
public:
    explicit CExcelSpreadsheet(std::unique_ptr<CExcelEx> excel) : m_excel(std::move(excel)) {}
    void SetSeparators(wchar_t separator, wchar_t decimalMark) override {
        m_excel->SetSeparators(separator, decimalMark);
    }
    // The result 1 is success here and in the calls below; any other value becomes false.
    bool Open(CSettingParam* settings) override { return m_excel->Open(settings) == 1; }
    bool IsOpen() const override { return m_excel->IsOpen(); }
    bool WriteSeparatedLine(int32_t rows, const std::wstring& firstLine) override {
        return m_excel->PrepareArrays(rows, firstLine) == 1;
    }
    bool FormatCellValue(int32_t row, const std::wstring& line) override {
        return m_excel->FillRow(row, line) == 1;
    }
    bool WriteCells() override { return m_excel->WriteCells() == 1; }
    bool NewSheetFromTemplate() override { return m_excel->NewSheetFromTemplate() == 1; }
    bool AddSheet() override { return m_excel->AddSheet() == 1; }
    bool Release() override { return m_excel->Release() == 1; }
    int32_t GetRow() const override { return m_excel->GetRow(); }
    void SetRow(int32_t row) override { m_excel->SetRow(row); }

private:
    std::unique_ptr<CExcelEx> m_excel;
};

class CExcelSpreadsheetFactory final : public ISpreadsheetFactory {
public:
    CExcelSpreadsheetFactory(ExcelAutomationMaker maker, std::function<void(const std::wstring&)> report)
        : m_maker(std::move(maker)), m_report(std::move(report)) {}
    // The settings are not needed yet; they reach the spreadsheet through Open.
    std::unique_ptr<ISpreadsheet> Create(CSettingParam*) override {
        // An empty maker is as good as one that returns no client: the caller gets a null pointer
        // and no spreadsheet.
        std::unique_ptr<IExcelAutomation> automation = m_maker ? m_maker() : nullptr;
        if (!automation) return nullptr;
        // The client is moved into its spreadsheet, but the report function is copied, because the
        // factory needs it again for the next one.
        return std::make_unique<CExcelSpreadsheet>(
            std::make_unique<CExcelEx>(std::move(automation), m_report));
    }

private:
    ExcelAutomationMaker m_maker;
    std::function<void(const std::wstring&)> m_report;
};

}  // namespace

std::unique_ptr<ISpreadsheetFactory> CreateSpreadsheetFactory(
    ExcelAutomationMaker maker, std::function<void(const std::wstring&)> report) {
    return std::make_unique<CExcelSpreadsheetFactory>(std::move(maker), std::move(report));
}

}  // namespace kx
