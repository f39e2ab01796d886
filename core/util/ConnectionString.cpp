#include "core/util/ConnectionString.h"

#include "core/util/ModelNames.h"

namespace kx {

int32_t ParseDecimalPrefix(const std::wstring& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t' || text[i] == L'\n' || text[i] == L'\r' ||
                               text[i] == L'\v' || text[i] == L'\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    int64_t value = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        if (value < (int64_t{1} << 33)) value = value * 10 + (text[i] - L'0');
        ++i;
    }
    if (negative) value = -value;
    // Saturate like the C library's conversion of an out-of-range number.
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace kx

int ConnectionString::GetNumberField(const wchar_t* key) const {
    const std::wstring k = key;
    std::size_t p = m_text.find(k);
    if (p == std::wstring::npos) return -1;
    std::wstring rest = m_text.substr(p + k.size());
    std::size_t dash = rest.find(L'-');
    return kx::ParseDecimalPrefix(dash == std::wstring::npos ? std::wstring() : rest.substr(0, dash));
}

int ConnectionString::GetMaxCh() const {
    return GetNumberField(L"MaxCh");
}
int ConnectionString::GetUsbNo() const {
    return GetNumberField(L"UsbNo");
}
int ConnectionString::GetComNo() const {
    return GetNumberField(L"ComNo");
}
int ConnectionString::GetPort() const {
    return GetNumberField(L"Port");
}

int32_t ConnectionString::GetIpAddress() const {
    const std::wstring key = L"IPAdd(";
    std::size_t p = m_text.find(key);
    if (p == std::wstring::npos) return -1;
    std::wstring rest = L"." + m_text.substr(p + key.size());
    std::size_t close = rest.find(L')');
    rest = close == std::wstring::npos ? std::wstring() : rest.substr(0, close);
    uint32_t result = 0;
    for (int i = 0; i < 4; ++i) {
        std::wstring part;
        if (!rest.empty()) {
            std::size_t next = rest.find(L'.', 1);
            if (i == 3 || next == std::wstring::npos) {
                part = rest.substr(1);
                rest.clear();
            } else {
                part = rest.substr(1, next - 1);
                rest.erase(0, next);
            }
        }
        result = result * 256 + (static_cast<uint32_t>(kx::ParseDecimalPrefix(part)) & 0xFF);
    }
    return static_cast<int32_t>(result);
}

std::wstring ConnectionString::GetDomainName() const {
    std::size_t p = m_text.find(L"DomainName");
    if (p == std::wstring::npos) return std::wstring();
    const std::wstring key = L"DomainName(";
    p = m_text.find(key);
    if (p == std::wstring::npos) return std::wstring();
    std::wstring rest = m_text.substr(p + key.size());
    std::size_t close = rest.find(L')');
    return close == std::wstring::npos ? rest : rest.substr(0, close);
}

int ConnectionString::GetModelCode() const {
    return kx::FindModelCodeInText(m_text);
}
