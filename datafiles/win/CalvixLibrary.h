// The temperature library loaded at run time and reached by its ordinals 1 and 2. It is loaded on
// the first conversion; without the library (or an ordinal) the values pass unchanged and that is
// logged once.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "datafiles/Calvix.h"

namespace kx {

inline constexpr wchar_t kCalvixLibraryName[] = L"Calvix.dll";

class CCalvixLibrary : public ICalvix {
public:
    using LogFunction = std::function<void(const std::wstring& text)>;
    explicit CCalvixLibrary(std::wstring libraryName = kCalvixLibraryName, LogFunction log = {});
    ~CCalvixLibrary() override;
    CCalvixLibrary(const CCalvixLibrary&) = delete;
    CCalvixLibrary& operator=(const CCalvixLibrary&) = delete;

    int32_t ConvertWithReference(int32_t value, int32_t following, int32_t setupValue, int32_t sensorCode,
                                 int32_t fahrenheit) override;
    int32_t Convert(int32_t value, int32_t sensorCode, int32_t fahrenheit) override;
    // Loads the library when that was not tried yet; true when both ordinals were found.
    bool IsLoaded();

private:
    using ReferenceProc = int32_t(WINAPI*)(int32_t, int32_t, int32_t, int32_t, int32_t);
    using ConvertProc = int32_t(WINAPI*)(int32_t, int32_t, int32_t);
    void Load();

    std::wstring m_name;
    LogFunction m_log;
    std::once_flag m_loadOnce;
    HMODULE m_module = nullptr;
    ReferenceProc m_reference = nullptr;
    ConvertProc m_convert = nullptr;
};

}  // namespace kx
