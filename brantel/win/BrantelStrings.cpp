#include "brantel/win/BrantelStrings.h"

#include "platform/win/Window.h"

namespace kx {

std::wstring LoadText(int stringId) {
    const wchar_t* text = nullptr;
    // With no buffer the system hands out the resource's own text, which is not NUL-terminated.
    const int length =
        ::LoadStringW(GetOwnModule(), static_cast<UINT>(stringId), reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) return std::wstring();
    return std::wstring(text, static_cast<std::size_t>(length));
}

std::wstring TableText(const RelabelRow* table, int id, int column) {
    const int stringId = RelabelString(table, id, column);
    return stringId ? LoadText(stringId) : std::wstring();
}

void RelabelControls(HWND dialog, const RelabelRow* table, bool (*isMessage)(int), int column) {
    for (const RelabelRow* row = table; row->id != kBrantelTableEnd; ++row) {
        if (isMessage(row->id)) continue;
        ::SetDlgItemTextW(dialog, row->id, LoadText(RowString(*row, column)).c_str());
    }
}

}  // namespace kx
