// Arbitrary bytes opened as a data file: the header read into settings, then
// every record read back through the data-file object of the file's kind.
// Nothing may be read outside a record or the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "datafiles/DataFileEx.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const kx::test::UniqueTempFolder folder("kx_datafiles_read_fuzz");
    // The first byte picks the kind, the rest is the file.
    const bool pairs = size > 0 && (data[0] & 1) != 0;
    static const std::filesystem::path qzv = folder.File("input.QZV");
    static const std::filesystem::path qzw = folder.File("input.QZW");
    const std::filesystem::path& path = pairs ? qzw : qzv;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (size > 1)
            out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    const std::wstring file = path.wstring();
    CSettingParam* settings = CreateSettingParamFromFile(file, 0);
    if (settings == nullptr) return 0;
    std::unique_ptr<CDataFileEx> reader(CDataFileEx::Create(file, 0));
    if (reader->Open(file, 1, settings) == 1) {
        const int entries = settings->GetRecord()->dataOrderEnd;
        std::vector<int32_t> a(static_cast<size_t>(entries > 0 ? entries : 1) * 16), b(a.size());
        for (int64_t start = 0; start < 64; start += 16) {
            int count = 16;
            if (reader->Read(start, count, a.data(), b.data()) != 1) break;
            if (count == 0) break;
        }
        std::vector<char> raw(65536);
        int count = 1;
        if (reader->GetRecordSize() > 0 && reader->GetRecordSize() <= 65536)
            reader->ReadRaw(0, count, raw.data());
        reader->Close();
    }
    CSettingParam::DeleteFactory(settings);
    return 0;
}
