// Arbitrary bytes as the header of a CSV data file, read with the separator and decimal mark
// the first byte chooses: the identification and settings passes read nothing outside the
// bytes, fill nothing outside the settings' lists and never loop. A header that reads is
// written again from its settings and reads; a header of ours, read and written once more,
// gives the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/hub/DataEx.h"
#include "core/records/RecordAccess.h"
#include "core/util/FileIo.h"
#include "fileheader/CsvFields.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "vocabulary/Codes.h"

namespace {

struct Deleter {
    void operator()(CSettingParam* p) const { CSettingParam::DeleteFactory(p); }
};
using Settings = std::unique_ptr<CSettingParam, Deleter>;

Settings Read(const std::wstring& path) {
    Settings s(CreateSettingParamFromFile(path, 0));
    if (!s) return s;
    const stDeviceSetting& rec = *s->GetRecord();
    if (rec.unitCount < 0 || rec.unitCount > 100) __builtin_trap();
    if (rec.dataOrderEnd < 0 || rec.dataOrderEnd > kx::kDataOrderSize) __builtin_trap();
    return s;
}

std::string Written(CSettingParam& s, const std::wstring& path) {
    kx::DeleteOneFile(path);
    std::unique_ptr<CFileHeaderEx> h(CFileHeaderEx::CreateForModel(&s));
    h->SetOpenRetryDelay(0);
    if (!h->WriteHeader(path, &s)) __builtin_trap();
    std::string bytes;
    kx::ReadWholeFile(path, bytes);
    return bytes;
}

// A modular logger's channel row takes its scaling unit only from a field that is not empty: an
// empty one (a unit of blanks too) leaves the unit the row gave before, the channel's own, so such
// a scaling reads back with that unit once. By design; these settings settle one write later.
bool ModularScalingWithoutUnit(CSettingParam& s) {
    const int32_t model = s.GetModelId();
    if (model != kx::kModelBortz && model != kx::kModelErmak && model != kx::kModelLumsar &&
        model != kx::kModelCimra && model != kx::kModelFenzu)
        return false;
    stDeviceSetting& rec = *s.GetRecord();
    for (int f = 0; f < rec.channelCount; ++f) {
        const stChannelPos pos = s.ToUnitChannel(f);
        const stChannelSetting* ch = kx::GetChannelSettingPtr(rec, pos.unit, pos.channel);
        if (ch != nullptr && ch->scaling.unitText.find_first_not_of(L" \t") == std::wstring::npos)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const kx::test::UniqueTempFolder folder("kx_fileheader_csv_fuzz");
    static const std::wstring input = folder.File("input.csv").wstring();
    static const std::wstring again = folder.File("again.csv").wstring();
    static const std::wstring third = folder.File("third.csv").wstring();
    static const std::wstring fourth = folder.File("fourth.csv").wstring();
    static const std::wstring settled = folder.File("settled.csv").wstring();
    const int choice = size > 0 ? data[0] : 0;
    g_nCsvDelimiter = 2 + choice % 3;
    g_nDecimalMark = 1 + (choice / 3) % 2;
    g_nLanguageType = (choice / 6) % 2;
    {
        std::ofstream out(folder.File("input.csv"), std::ios::binary | std::ios::trunc);
        if (size > 1)
            out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    Settings first = Read(input);
    if (!first) return 0;
    // The settings of a read file always make a header that reads. Settings of a file that is
    // not ours may contradict themselves (a channel count without units to hold the channels)
    // and settle only once written; from there on the header is ours: read and written once
    // more, the same lines.
    Written(*first, again);
    Settings ours = Read(again);
    if (!ours) __builtin_trap();
    if (ModularScalingWithoutUnit(*ours)) {
        Written(*ours, settled);
        ours = Read(settled);
        if (!ours) __builtin_trap();
    }
    const std::string once = Written(*ours, third);
    Settings next = Read(third);
    if (!next) __builtin_trap();
    const std::string twice = Written(*next, fourth);
    if (twice != once) {
        if (std::getenv("KX_FUZZ_DEBUG"))
            std::fprintf(stderr, "A:\n%s\nB:\n%s\n", once.c_str(), twice.c_str());
        __builtin_trap();
    }
    return 0;
}
