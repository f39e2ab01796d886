#pragma once
// Seams answering "none", for tests that watch only part of a seam: they derive and override what
// they watch. Never linked into a program.
#include "connections/tmpfiles/TmpFileServices.h"

namespace kx {

// Answers "none" to every call.
class CNullTmpFileHost : public ITmpFileHost {
public:
    void DeviceLog(int slot, const std::wstring& text) override {
        (void)slot;
        (void)text;
    }
    void AddDebugLog(const std::wstring& text) override { (void)text; }
    void ReportError(const std::wstring& text) override { (void)text; }
    void MarkAlarmRefresh() override {}
    bool IsDummySuppressed() const override { return false; }
    bool ConvertTemperature(int32_t raw, int32_t sensor, int32_t unit, int32_t& result) override {
        (void)raw;
        (void)sensor;
        (void)unit;
        (void)result;
        return false;
    }
    void PostToView(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        (void)message;
        (void)wParam;
        (void)lParam;
    }
    int32_t LanguageWord() const override { return 2; }
    void CsvConfig(int32_t& first, int32_t& second) const override {
        first = 0;
        second = 0;
    }
};

// For the time of a test: a host answering "none", unless one is installed already (a view's).
class CNullTmpFileHostScope {
public:
    CNullTmpFileHostScope() : m_previous(SetTmpFileHost(&m_host)) {
        if (m_previous) SetTmpFileHost(m_previous);
    }
    ~CNullTmpFileHostScope() { RemoveTmpFileHost(&m_host); }
    CNullTmpFileHostScope(const CNullTmpFileHostScope&) = delete;
    CNullTmpFileHostScope& operator=(const CNullTmpFileHostScope&) = delete;

private:
    CNullTmpFileHost m_host;
    ITmpFileHost* m_previous;
};

}  // namespace kx
