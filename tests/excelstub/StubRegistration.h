// Registers the spreadsheet automation stand-in in the running Wine prefix for a test's lifetime.
// Link the test with kx_excelstub_registration, which names the built DLL in KX_EXCEL_STUB_PATH.
#pragma once

#include <windows.h>

#include <string>

namespace kx::test {

inline std::wstring ExcelStubPath() {
    std::string path = KX_EXCEL_STUB_PATH;
    if (!path.empty() && path[0] == '/') {  // a host path: Wine's Z: drive
        for (char& c : path)
            if (c == '/') c = '\\';
        path = "Z:" + path;
    }
    return std::wstring(path.begin(), path.end());
}

class ExcelStubRegistration {
public:
    ExcelStubRegistration() : m_module(LoadLibraryW(ExcelStubPath().c_str())) {}
    ~ExcelStubRegistration() {
        Call("DllUnregisterServer");
        if (m_module) FreeLibrary(m_module);
    }
    ExcelStubRegistration(const ExcelStubRegistration&) = delete;
    ExcelStubRegistration& operator=(const ExcelStubRegistration&) = delete;

    bool Loaded() const { return m_module != nullptr; }
    HRESULT Register() { return Call("DllRegisterServer"); }
    HRESULT Unregister() { return Call("DllUnregisterServer"); }

private:
    using EntryFn = HRESULT(STDAPICALLTYPE*)();
    HRESULT Call(const char* name) {
        if (!m_module) return E_FAIL;
        auto fn = reinterpret_cast<EntryFn>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
        return fn ? fn() : E_FAIL;
    }
    HMODULE m_module;
};

}  // namespace kx::test
