#pragma once
// The program's print jobs: the printer the system's print dialog gives (a printer device context,
// one page a picture), a named printer printing into a file, and, where no printer can be had, an
// enhanced metafile of each page standing in for the printer (the same drawing, a file per page).
#include <windows.h>

#include <memory>
#include <string>

#include "app/view/ViewSystem.h"

namespace kx {

// The dialog's printer (owner: the dialog's window); null when cancelled or there is no printer.
std::unique_ptr<IPrintJob> BeginDialogPrint(HWND owner, const std::wstring& documentName);
// A printer by name printing into `output` (a print-to-file port); null when it cannot be opened.
std::unique_ptr<IPrintJob> BeginNamedPrint(const std::wstring& printer, const std::wstring& output,
                                           const std::wstring& documentName);
// Pages as enhanced metafiles "<base>.<n>.emf" (n from 1) of a page of that many printer pixels at
// that resolution.
std::unique_ptr<IPrintJob> BeginMetafilePrint(const std::wstring& base, SIZE page, int dotsPerInch,
                                              const std::wstring& documentName);

}  // namespace kx
