// The spreadsheet application reached by late-bound automation: its class found by ProgID
// ("Excel.Application", then "Excel.Application.30" down to ".1"), attached when running or
// created, and driven through IDispatch::Invoke with the object model's dispatch ids. One
// object serves the recorder's write thread, which it initialises for COM.
#pragma once

#include <memory>
#include <string>

#include "datafiles/export/ExcelEx.h"

namespace kx {

// The ProgID of candidate n: "Excel.Application" for 0, else "Excel.Application.%d".
std::wstring ExcelProgId(int n);

// A new automation client (nothing started until CExcelEx::Open).
std::unique_ptr<IExcelAutomation> CreateExcelAutomation();

}  // namespace kx
