#pragma once
// Readers of a logger's identity text ("Tessaview-UsbNo0-IPAdd(192.168.0.5)-Port8023-MaxCh30-...").
#include <cstdint>
#include <string>

class ConnectionString {
public:
    ConnectionString() = default;
    explicit ConnectionString(std::wstring text) : m_text(std::move(text)) {}
    const std::wstring& GetText() const { return m_text; }

    int GetModelCode() const;
    int GetMaxCh() const;
    int GetUsbNo() const;
    int GetComNo() const;
    int GetPort() const;
    int32_t GetIpAddress() const;  // first octet in the high byte; -1 when absent
    std::wstring GetDomainName() const;

private:
    int GetNumberField(const wchar_t* key) const;
    std::wstring m_text;
};

namespace kx {

// Decimal conversion of the C library's kind: blanks, a sign, digits up to the first
// other character; 0 when there are none. Never depends on the locale.
int32_t ParseDecimalPrefix(const std::wstring& text);

}  // namespace kx
