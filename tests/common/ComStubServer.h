// The in-process server around one COM stand-in class (Windows only): its class factory and the
// DLL's entry points live in ComStubServer.cpp, which each stand-in DLL compiles in. The DLL
// defines the class's names and its object maker below; its objects count themselves in
// StubObjects() while they live, so that DllCanUnloadNow answers right.
#pragma once

#include <windows.h>

#include <atomic>

namespace kx::test::stub {

struct ClassNames {
    CLSID clsid;
    const wchar_t* progId;
    const wchar_t* clsidText;
    const wchar_t* description;
};

// Defined by the stand-in DLL.
const ClassNames& StubClass();
HRESULT CreateStubObject(REFIID riid, void** out);

std::atomic<long>& StubObjects();

}  // namespace kx::test::stub
