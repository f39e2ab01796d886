// Arbitrary bytes as a logger's folder listing (the reply of ":FILE:LIST?"): every entry parsed
// as the drive browser parses it. An accepted entry has a kind, a name and a path that is its
// folder's path followed by that name; nothing is read outside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "datafiles/loggerfiles/FileMenu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring listing;
    for (size_t i = 0; i < size; ++i) listing += static_cast<wchar_t>(data[i]);
    const int count = kx::CountListEntries(listing);
    CDlgFileMenu menu(nullptr, nullptr, nullptr, 2);
    const std::wstring parent = L"\\SD1\\";
    int accepted = 0;
    size_t at = 0;
    while (at <= listing.size()) {
        const size_t comma = listing.find(L',', at);
        const std::wstring text =
            listing.substr(at, comma == std::wstring::npos ? std::wstring::npos : comma - at);
        stFileNode child;
        if (menu.ParseListEntry(parent, text, child)) {
            ++accepted;
            if (child.kind < 1 || child.kind > 3 || child.name.empty() ||
                child.fullPath != parent + child.name || child.id != accepted)
                std::abort();
        }
        if (comma == std::wstring::npos) break;
        at = comma + 1;
    }
    if (accepted > count && !(listing.empty() || listing == L"NONE")) std::abort();
    return 0;
}
