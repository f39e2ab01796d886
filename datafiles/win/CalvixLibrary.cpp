/*
 * Forwards temperature conversions to two functions fetched from a DLL. IsLoaded and both
 * conversions pass through Load first; its call_once makes simultaneous first callers wait until
 * the pointers are set, so they are read without a lock.
 */
#include "datafiles/win/CalvixLibrary.h"

#include <utility>

namespace kx {

namespace {

constexpr WORD kOrdinalReference = 1;
constexpr WORD kOrdinalConvert = 2;

template <typename F>
F Ordinal(HMODULE module, WORD ordinal) {
    // MAKEINTRESOURCEA passes the ordinal in place of a name. An ordinal that is not found gives a
    // null pointer.
    return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
}

}  // namespace

CCalvixLibrary::CCalvixLibrary(std::wstring libraryName, LogFunction log)
    : m_name(std::move(libraryName)), m_log(std::move(log)) {}

CCalvixLibrary::~CCalvixLibrary() {
    if (m_module) ::FreeLibrary(m_module);
}

void CCalvixLibrary::Load() {
    // One attempt per object: a failed load is not tried again.
    std::call_once(m_loadOnce, [this] {
        m_module = ::LoadLibraryW(m_name.c_str());
        if (m_module) {
            m_reference = Ordinal<ReferenceProc>(m_module, kOrdinalReference);
            m_convert = Ordinal<ConvertProc>(m_module, kOrdinalConvert);
        }
        if (m_log && (!m_reference || !m_convert)) {
            m_log(m_module ? L"The temperature library " + m_name +
                                 L" lacks a conversion: temperature values stay as stored"
                           : L"The temperature library " + m_name +
                                 L" could not be loaded: temperature values stay as stored");
        }
    });
}

bool CCalvixLibrary::IsLoaded() {
    Load();
    return m_reference && m_convert;
}

int32_t CCalvixLibrary::ConvertWithReference(int32_t value, int32_t following, int32_t setupValue,
                                             int32_t sensorCode, int32_t fahrenheit) {
    Load();
    // Each function falls back by itself, so one missing ordinal does not disable the other
    // conversion.
    return m_reference ? m_reference(value, following, setupValue, sensorCode, fahrenheit) : value;
}

int32_t CCalvixLibrary::Convert(int32_t value, int32_t sensorCode, int32_t fahrenheit) {
    Load();
    return m_convert ? m_convert(value, sensorCode, fahrenheit) : value;
}

}  // namespace kx
