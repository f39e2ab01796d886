// Registers the spreadsheet automation stand-in in the running Wine prefix for a test's lifetime.
// Link the test with kx_excelstub_registration, which names the built DLL (ExcelStubDll()).
#pragma once

#include "tests/common/BuiltFiles.h"
#include "tests/common/ComStub.h"

namespace kx::test {

class ExcelStubRegistration : public CComStubRegistration {
public:
    ExcelStubRegistration() : CComStubRegistration(ExcelStubDll(), true) {}
};

}  // namespace kx::test
