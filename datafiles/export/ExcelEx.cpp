/*
 * Gathers record lines in two arrays, one of texts and one of numbers, and sends each block to the
 * worksheet as two cell ranges. Open comes first; then, for each block, PrepareArrays sizes the
 * arrays, FillRow parses one line into a row through SplitLine, and WriteCells sends the filled
 * rows and moves m_row below them. ReportError sets m_error, which nothing here clears, so after
 * it the block and sheet calls return 0 without touching the worksheet.
 */
#include "datafiles/export/ExcelEx.h"

#include <cwchar>

#include "core/util/FileIo.h"
#include "settings/SettingParam.h"

namespace kx {

std::wstring ExcelColumnName(int32_t index) {
    if (index < 0 || index >= 26 + 26 * 26) return {};
    // Index 25 gives "Z"; index 27 becomes 1 after the subtraction below and gives "AB".
    if (index < 26) return std::wstring(1, static_cast<wchar_t>(L'A' + index));
    index -= 26;
    return std::wstring{static_cast<wchar_t>(L'A' + index / 26), static_cast<wchar_t>(L'A' + index % 26)};
}

}  // namespace kx

namespace {

std::wstring CellName(int32_t column, int32_t row) {
    const std::wstring name = kx::ExcelColumnName(column);
    return name.empty() ? std::wstring() : name + std::to_wstring(row);
}

}  // namespace

CExcelEx::CExcelEx(std::unique_ptr<kx::IExcelAutomation> automation,
                   std::function<void(const std::wstring&)> report)
    : m_automation(std::move(automation)), m_report(std::move(report)) {}

CExcelEx::~CExcelEx() {
    // Called directly because the member Release() does nothing unless a workbook was opened. The
    // automation object can therefore get a second Release here.
    if (m_automation) m_automation->Release();
}

void CExcelEx::ReportError(const std::wstring& text) {
    // Set before Release() so that its result is already 0.
    m_error = true;
    Release();
    if (m_report) m_report(text);
}

int CExcelEx::Open(CSettingParam* settings) {
    if (settings == nullptr) return 0;
    m_settings = settings;
    const int32_t drive = settings->GetRecord()->currentDriveType;
    // For other drive types there is nothing to open: the result is 1, but m_opened stays false
    // and WriteCells refuses to write.
    if (drive != 1 && drive != 3 && drive != 4 && drive != 5 && drive != 6 && drive != 8) return 1;
    m_excel = settings->GetRecord()->excel;
    m_row = m_excel.Row;
    m_column = m_excel.Col;
    if (m_error || !kx::Exists(m_excel.Template) || !m_automation) return 0;
    if (!m_automation->FindApplication()) {
        // The user asked for spreadsheet output: say that it cannot be made.
        m_available = false;
        if (m_report) m_report(L"Excel is not installed: no direct Excel output.");
        return 1;
    }
    if (!m_automation->AttachOrCreate(m_startedHere)) {
        // m_error stays false here, so a later Open may try again.
        if (m_report) m_report(L"can't AttachDispatch Excel Application!!");
        return 0;
    }
    if (!m_automation->OpenWorkbook(m_excel.Template, m_excel.Sheet)) {
        ReportError(L"Direct Excel Error!");
        return 1;
    }
    m_opened = true;
    return 1;
}

void CExcelEx::SplitLine(const std::wstring& line, std::vector<std::wstring>& texts,
                         std::vector<double>& numbers) const {
    texts.clear();
    numbers.clear();
    std::wstring body = line;
    while (!body.empty() && (body.back() == L'\n' || body.back() == L'\r')) body.pop_back();
    size_t at = 0;
    for (int j = 0;; ++j) {
        // A quoted field keeps the separators inside it (a decimal comma under a comma separator).
        size_t end;
        if (at < body.size() && body[at] == L'"') {
            // With a comma separator, "1,5",2 has its closing quote at 4, so the search finds the
            // separator at 5 and not the one at 2.
            const size_t close = body.find(L'"', at + 1);
            end = close == std::wstring::npos ? std::wstring::npos : body.find(m_separator, close);
        } else {
            end = body.find(m_separator, at);
        }
        std::wstring field = body.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
        if (field.size() >= 2 && field.front() == L'"' && field.back() == L'"')
            field = field.substr(1, field.size() - 2);
        // Marker texts become fixed numbers. They are matched anywhere in the field, before the
        // H/L test.
        if (field.find(L"BURN") != std::wstring::npos) {
            field = L"32765";
        } else if (field.find(L"++++") != std::wstring::npos) {
            field = L"32764";
        } else if (field.find(L"----") != std::wstring::npos) {
            field = L"-32767";
        } else if (j >= 3 && !field.empty() && (field[0] == L'H' || field[0] == L'L')) {
            // The first character is bit 0: "HLH" gives 1 + 4 = 5. The limit of 62 characters
            // keeps the shift within a signed 64-bit value.
            long long bits = 0;
            for (size_t i = 0; i < field.size() && i < 62; ++i)
                if (field[i] == L'H') bits += 1LL << i;
            field = std::to_wstring(bits);
        }
        if (j < 3) {
            texts.push_back(field);
        } else {
            if (m_decimal == L',')
                for (wchar_t& c : field)
                    if (c == L',') c = L'.';
            // A field that does not start with a number gives 0, an empty one too.
            numbers.push_back(std::wcstod(field.c_str(), nullptr));
        }
        if (end == std::wstring::npos) break;
        // After a trailing separator this equals the body's length, which substr accepts, so one
        // more empty field is read.
        at = end + 1;
    }
    while (texts.size() < 3) texts.emplace_back();
}

int CExcelEx::PrepareArrays(int32_t rows, const std::wstring& firstLine) {
    if (m_error || rows <= 0) return 0;
    std::vector<std::wstring> texts;
    std::vector<double> numbers;
    SplitLine(firstLine, texts, numbers);
    const size_t fields = 3 + numbers.size();
    m_texts.assign(static_cast<size_t>(rows), std::vector<std::wstring>(3));
    // The first line fixes the width for the whole block, with at least one number column.
    m_numbers.assign(static_cast<size_t>(rows), std::vector<double>(std::max<size_t>(fields, 4) - 3, 0.0));
    m_rows = 0;
    m_fields = static_cast<int32_t>(fields);
    return 1;
}

int CExcelEx::FillRow(int32_t row, const std::wstring& line) {
    if (m_error || row < 0 || static_cast<size_t>(row) >= m_texts.size()) return 0;
    std::vector<std::wstring> texts;
    std::vector<double> numbers;
    SplitLine(line, texts, numbers);
    for (size_t j = 0; j < 3; ++j) m_texts[static_cast<size_t>(row)][j] = texts[j];
    std::vector<double>& out = m_numbers[static_cast<size_t>(row)];
    // Shorter lines are padded with zeros, and numbers beyond the prepared width are dropped.
    for (size_t j = 0; j < out.size(); ++j) out[j] = j < numbers.size() ? numbers[j] : 0.0;
    // Counts calls, not the highest row. WriteCells sends the first m_rows rows, so rows must be
    // filled once each, from 0 upwards.
    ++m_rows;
    m_fields = static_cast<int32_t>(3 + numbers.size());
    return 1;
}

int CExcelEx::WriteCells() {
    if (m_error || !m_opened || m_rows <= 0) return 0;
    const int32_t k = m_column, t = m_row, r = m_rows;
    m_texts.resize(static_cast<size_t>(r));
    m_numbers.resize(static_cast<size_t>(r));
    // Column 0, row 5, ten rows and seven fields give texts in A5:C14 and numbers in D5:G14.
    const std::wstring textFrom = CellName(k, t), textTo = CellName(k + 2, t + r - 1);
    const std::wstring numberFrom = CellName(k + 3, t),
                       numberTo = CellName(k + std::max(m_fields, 4) - 1, t + r - 1);
    if (textFrom.empty() || textTo.empty() || numberFrom.empty() || numberTo.empty()) {
        // Columns beyond "ZZ" cannot be addressed: the output stops instead of writing elsewhere.
        ReportError(L"Direct Excel Error!");
        return 0;
    }
    // A retry repeats both calls on the same ranges, so texts already written are overwritten in
    // place.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (m_automation->PutTexts(textFrom, textTo, m_texts) &&
            m_automation->PutNumbers(numberFrom, numberTo, m_numbers)) {
            m_row += r;
            m_rows = m_fields = 0;
            // With the arrays empty, FillRow returns 0 until PrepareArrays is called again.
            m_texts.clear();
            m_numbers.clear();
            return 1;
        }
    }
    m_texts.clear();
    m_numbers.clear();
    ReportError(L"Direct Excel Error!");
    return 0;
}

int CExcelEx::NewSheetFromTemplate() {
    if (m_error) return 0;
    // m_row is not reset, so the next block continues at the same row number unless SetRow is
    // called.
    if (!m_automation->NewSheetFromTemplate(m_excel.Template, m_excel.Sheet))
        ReportError(L"Direct Excel Error!");
    return 1;
}

int CExcelEx::AddSheet() {
    if (m_error) return 0;
    for (int attempt = 0; attempt < 11; ++attempt)
        if (m_automation->AddSheet()) return 1;
    ReportError(L"Direct Excel Error!");
    return 1;
}

int CExcelEx::Release() {
    if (!m_opened) return 0;
    // Cleared first, so a repeated call returns 0 and does not reach the automation object again.
    m_opened = false;
    if (m_automation) m_automation->Release();
    return m_error ? 0 : 1;
}
