// What every in-process COM stand-in of the tests shares (Windows only): the server side that writes
// or removes its ProgID and class entries, and the test side that loads the built DLL from its host
// path and calls those entry points.
#pragma once

#include <windows.h>

#include <string>

namespace kx::test {

// ---- the stand-in DLL's side

inline LONG SetComRegistryValue(HKEY root, const std::wstring& path, const wchar_t* name,
                                const std::wstring& value) {
    HKEY key = nullptr;
    LONG rc = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    rc = RegSetValueExW(key,
                        name,
                        0,
                        REG_SZ,
                        reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return rc;
}

inline LONG RegisterComClassUnder(HKEY root, const std::wstring& prefix, const wchar_t* progId,
                                  const wchar_t* clsidText, const wchar_t* description,
                                  const std::wstring& modulePath) {
    const std::wstring clsidKey = prefix + L"CLSID\\" + clsidText;
    LONG rc;
    if ((rc = SetComRegistryValue(root, prefix + progId, nullptr, description)) != ERROR_SUCCESS) return rc;
    if ((rc = SetComRegistryValue(root, prefix + progId + L"\\CLSID", nullptr, clsidText)) != ERROR_SUCCESS)
        return rc;
    if ((rc = SetComRegistryValue(root, clsidKey, nullptr, description)) != ERROR_SUCCESS) return rc;
    if ((rc = SetComRegistryValue(root, clsidKey + L"\\ProgID", nullptr, progId)) != ERROR_SUCCESS) return rc;
    if ((rc = SetComRegistryValue(root, clsidKey + L"\\InprocServer32", nullptr, modulePath)) !=
        ERROR_SUCCESS)
        return rc;
    return SetComRegistryValue(root, clsidKey + L"\\InprocServer32", L"ThreadingModel", L"Both");
}

// DllRegisterServer: in the machine's classes when allowed, else in the user's.
inline HRESULT RegisterComClass(HMODULE module, const wchar_t* progId, const wchar_t* clsidText,
                                const wchar_t* description) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return E_FAIL;
    if (RegisterComClassUnder(HKEY_CLASSES_ROOT, L"", progId, clsidText, description, path) == ERROR_SUCCESS)
        return S_OK;
    return RegisterComClassUnder(
               HKEY_CURRENT_USER, L"Software\\Classes\\", progId, clsidText, description, path) ==
                   ERROR_SUCCESS
               ? S_OK
               : E_FAIL;
}

// DllUnregisterServer: both places.
inline HRESULT UnregisterComClass(const wchar_t* progId, const wchar_t* clsidText) {
    for (const auto& [root, prefix] :
         {std::pair<HKEY, std::wstring>{HKEY_CLASSES_ROOT, L""},
          std::pair<HKEY, std::wstring>{HKEY_CURRENT_USER, L"Software\\Classes\\"}}) {
        RegDeleteTreeW(root, (prefix + progId).c_str());
        RegDeleteTreeW(root, (prefix + L"CLSID\\" + clsidText).c_str());
    }
    return S_OK;
}

// ---- the test's side

// A host path of the built DLL as Wine sees it (its Z: drive).
inline std::wstring ComStubWinePath(std::string path) {
    if (!path.empty() && path[0] == '/') {
        for (char& c : path)
            if (c == '/') c = '\\';
        path = "Z:" + path;
    }
    return std::wstring(path.begin(), path.end());
}

// Loads a stand-in; Register/Unregister write or remove its ProgID and class entries; with
// unregisterAtEnd its entries go with the object.
class CComStubRegistration {
public:
    CComStubRegistration(const char* hostPath, bool unregisterAtEnd)
        : m_module(LoadLibraryW(ComStubWinePath(hostPath).c_str())), m_unregisterAtEnd(unregisterAtEnd) {}
    ~CComStubRegistration() {
        if (m_unregisterAtEnd) Call("DllUnregisterServer");
        if (m_module) FreeLibrary(m_module);
    }
    CComStubRegistration(const CComStubRegistration&) = delete;
    CComStubRegistration& operator=(const CComStubRegistration&) = delete;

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
    bool m_unregisterAtEnd;
};

}  // namespace kx::test
