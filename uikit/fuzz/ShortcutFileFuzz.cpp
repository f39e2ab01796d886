// Fuzz target of the shortcut file: both sections read into their tables, then every entry looked
// up and every action run against a host that does nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "uikit/ShortcutKeyTable.h"
#include "uikit/TextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    kx::IShortcutHost host;
    ShortcutKeyTable table(nullptr, &host, false);
    for (const wchar_t* section : {L"CONNECT_WINDOW", L"MULTI_WINDOW"}) {
        CTextReader reader;
        if (reader.OpenBytes(bytes, section)) table.ParseFrom(reader, section);
    }
    for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < table.GetCount(t); ++i) {
            int ctrl = 0, shift = 0, key = 0;
            if (table.GetEntry(t, i, ctrl, shift, key)) table.ExecuteAction(t, i);
        }
    }
    return 0;
}
