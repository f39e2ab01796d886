// Arbitrary bytes opened as a data file: the header read into settings, then
// every record read back through the data-file object of the file's kind.
// Nothing may be read outside a record or the file. A binary file's header written again from
// its settings (as a conversion and a combination do) describes the records written under
// them: a record read back through it is the record written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/util/FileIo.h"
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
    // A file without a column list holds no records a conversion could take.
    if (!pairs && settings->GetRecord()->dataOrderEnd > 0 && settings->GetRecord()->recordBytes > 0) {
        // As a conversion: the header of the settings, then a record encoded under them.
        static const std::wstring copy = folder.File("copy.QZV").wstring();
        kx::DeleteOneFile(copy);
        std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(settings));
        header->SetOpenRetryDelay(0);
        if (header->WriteHeader(copy, settings)) {
            std::vector<int32_t> zeros(static_cast<size_t>(std::max(settings->GetRecord()->dataOrderEnd, 0)) +
                                       16);
            std::unique_ptr<CDataFileEx> writer(CDataFileEx::Create(copy, 0));
            int one = 1;
            const bool wrote = writer->Open(copy, 0, settings) == 1 &&
                               writer->Write(zeros.data(), zeros.data(), one, 1) == 1 && one == 1;
            writer->Close();
            CSettingParam* again = CreateSettingParamFromFile(copy, 0);
            if (again == nullptr) __builtin_trap();
            const stDeviceSetting& b = *again->GetRecord();
            std::string bytes;
            kx::ReadWholeFile(copy, bytes);
            const int64_t record = static_cast<int64_t>(bytes.size()) - b.headerSize;
            if (wrote && record != b.recordBytes) {
                if (std::getenv("KX_FUZZ_DEBUG")) {
                    const stDeviceSetting& a = *settings->GetRecord();
                    std::fprintf(stderr,
                                 "a record of %lld bytes under a header of %d; columns",
                                 static_cast<long long>(record),
                                 b.recordBytes);
                    for (int i = 0; i < a.dataOrderEnd && i < kx::kDataOrderSize; ++i)
                        std::fprintf(stderr,
                                     " %d/%d/%d",
                                     a.dataOrder[static_cast<size_t>(i)].kind,
                                     a.dataOrder[static_cast<size_t>(i)].unit,
                                     a.dataOrder[static_cast<size_t>(i)].width);
                    const size_t at = bytes.find("Order");
                    std::fprintf(stderr, "\n%s\n", bytes.substr(at, bytes.find('\n', at) - at).c_str());
                }
                __builtin_trap();
            }
            CSettingParam::DeleteFactory(again);
        }
    }
    CSettingParam::DeleteFactory(settings);
    return 0;
}
