// The recordings' direct spreadsheet output: the recorder's ISpreadsheet seam served by CExcelEx
// over the automation client the platform gives (none in the portable build: no output).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "connections/tmpfiles/TmpFileServices.h"
#include "datafiles/export/ExcelEx.h"

namespace kx {

using ExcelAutomationMaker = std::function<std::unique_ptr<IExcelAutomation>()>;

// A factory whose spreadsheets are CExcelEx objects on the maker's clients; report receives a
// failure's text (from the write thread).
std::unique_ptr<ISpreadsheetFactory> CreateSpreadsheetFactory(
    ExcelAutomationMaker maker, std::function<void(const std::wstring&)> report);

}  // namespace kx
