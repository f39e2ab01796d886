#include "tests/common/ComStubServer.h"

#include <ole2.h>

#include "tests/common/ComStub.h"

namespace kx::test::stub {

std::atomic<long>& StubObjects() {
    static std::atomic<long> objects{0};
    return objects;
}

}  // namespace kx::test::stub

namespace {

using namespace kx::test::stub;

HMODULE g_module = nullptr;
std::atomic<long> g_locks{0};

class StubFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // static object
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        return CreateStubObject(riid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock)
            ++g_locks;
        else
            --g_locks;
        return S_OK;
    }
};

StubFactory g_factory;

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualCLSID(clsid, StubClass().clsid)) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(riid, out);
}

STDAPI DllCanUnloadNow() {
    return (StubObjects() == 0 && g_locks == 0) ? S_OK : S_FALSE;
}

// Registers in the machine's classes when allowed, else in the user's.
STDAPI DllRegisterServer() {
    const ClassNames& names = StubClass();
    return kx::test::RegisterComClass(g_module, names.progId, names.clsidText, names.description);
}

STDAPI DllUnregisterServer() {
    return kx::test::UnregisterComClass(StubClass().progId, StubClass().clsidText);
}

}  // extern "C"
