// The update file over any bytes: an image split into up to six parts by the input's first byte.
// Whatever loads holds what the transfer relies on: a 56-byte header, the sections of its ROM type,
// and records of 2n + 2 bytes (at most 512) whose checksum holds.
#include <map>

#include "brantel/UpdateFile.h"
#include "tests/fuzz/FuzzSupport.h"

using kx::test::FuzzInput;

namespace {

class CFuzzParts : public kx::IUpdatePartSource {
public:
    std::map<std::wstring, std::string> files;
    int asked = 0;
    bool ReadPart(const std::wstring& path, std::string& bytes) override {
        const auto found = files.find(path);
        if (found == files.end()) return false;
        bytes = found->second;
        return true;
    }
    bool AskForPart(int) override { return ++asked < 3; }  // OK twice, then Cancel
};

void CheckImage(const kx::UpdateImage& image) {
    KX_FUZZ_CHECK(image.header.size() == kx::kUpdateHeaderSize);
    KX_FUZZ_CHECK(image.parts >= 1 && image.parts <= kx::kUpdateMaxParts);
    KX_FUZZ_CHECK(static_cast<int>(image.sections.size()) == kx::RomTypeSections(image.romType));
    for (const auto& section : image.sections) {
        for (const std::string& record : section) {
            const std::size_t n = static_cast<uint8_t>(record[0]);
            KX_FUZZ_CHECK(n > 0 && record.size() == 2 * n + 2 && record.size() <= kx::kUpdateMaxRecordSize);
            unsigned sum = 0;
            for (std::size_t i = 1; i + 1 < record.size(); ++i) sum += static_cast<uint8_t>(record[i]);
            KX_FUZZ_CHECK(static_cast<uint8_t>(sum) == static_cast<uint8_t>(record.back()));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int parts = 1 + in.Byte() % kx::kUpdateMaxParts;
    const std::string_view rest = in.Rest();
    const std::wstring first = parts > 1 ? L"fw1.Kelmar" : L"A:\\Main.Kelmar";

    CFuzzParts source;
    const std::size_t piece = rest.size() / static_cast<std::size_t>(parts);
    for (int k = 1; k <= parts; ++k) {
        const std::size_t from = piece * static_cast<std::size_t>(k - 1);
        const std::size_t count = k == parts ? rest.size() - from : piece;
        source.files[BuildDiskPath(first, k)] = std::string(rest.substr(from, count));
    }

    kx::UpdateImage image;
    const kx::UpdateLoadResult result = LoadUpdateImage(source, first, kx::kUpdateModelTable[0], image);
    if (result == kx::UpdateLoadResult::Ok) CheckImage(image);
    KX_FUZZ_CHECK(result == kx::UpdateLoadResult::Ok || kx::UpdateLoadMessage(result) != 0);

    // The Header box's lines and the record reader over the same bytes.
    std::size_t offset = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t before = offset;
        const std::string line = ReadUpdateLine(rest, offset);
        KX_FUZZ_CHECK(line.size() <= kx::kUpdateHeaderLineMax && offset == before + line.size());
    }
    offset = 0;
    std::string record;
    for (;;) {
        const std::size_t before = offset;
        const UpdateRecordRead read = ReadUpdateRecord(rest, offset, record);
        if (read == UpdateRecordRead::EndOfPart || read == UpdateRecordRead::Truncated) break;
        KX_FUZZ_CHECK(offset > before && offset <= rest.size());
    }
    return 0;
}
