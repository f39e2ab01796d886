// Data-file headers, condition files and the header text of a logger come
// from outside: whatever the bytes, the reading frame reads no byte outside
// them, refuses a header beyond the bounds, and a settings object it builds
// stays within 100 units and 1200 channels with a data-order list inside its
// 1200 items. A header the reader accepts survives a rewrite: written by the
// writers and read again it gives the same settings, so a second write gives
// the same bytes as the first (for the few forms a header of its model cannot
// carry, from the first written header on). The settings of such a header,
// written as the header of a CSV file and read back, give the same CSV header:
// the CSV reader takes every setting its writer shows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "core/hub/AppSettings.h"
#include "core/records/RecordAccess.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "vocabulary/Codes.h"

namespace {

// A folder of this run's own (several runs share the machine), removed when the run ends.
std::filesystem::path Folder() {
    static const kx::test::UniqueTempFolder folder("kx_header_read_fuzz");
    return folder.Path();
}

std::wstring WriteInput(const std::string& bytes, const char* name) {
    const std::filesystem::path path = Folder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return path.wstring();
}

void CheckBuilt(const CSettingParam& s) {
    const stDeviceSetting& rec = *s.GetRecord();
    if (s.UnitCount() > 100 || rec.units.size() > 100) __builtin_trap();
    if (int64_t{rec.channelCount} + rec.logicChannelCount + rec.pulseChannelCount > 1200) __builtin_trap();
    if (rec.dataOrderEnd < 0 || rec.dataOrderEnd > 1200) __builtin_trap();
}

std::string ReadAll(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

kx::stHeaderClock FixedClock() {
    return {2024, 5, 6, 7, 8, 9, 120};
}

// The header of the settings as the writers put it; empty when it could not be written.
std::string WriteOf(CSettingParam& settings, const char* name) {
    std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(&settings));
    header->SetClock(&FixedClock);
    header->SetOpenRetryDelay(0);
    const std::wstring path = (Folder() / name).wstring();
    if (!header->WriteHeader(path, &settings)) return std::string();
    return ReadAll(path);
}

// Unit lines ("UnitOrder", "UnitLP") belong to the headers of the Kelmar models and of the plain
// class; the other families' writers have none. A header of such a family that carries them (the
// plain class writes them for any model) loses the unit types they gave on its first rewrite.
bool LosesUnitLines(const std::string& input, const std::string& written) {
    return input.find("UnitOrder") != std::string::npos && written.find("UnitOrder") == std::string::npos;
}

// The pen lines of "$$XY": a reader puts the first channel in use in place of a pen channel that is
// not in use, so a pen on such a channel is written once as it was and then as the reader made it.
// By design; where they alone changed, the next rewrite must keep them.
std::string WithoutPenLines(const std::string& header) {
    const size_t from = header.find("$$XY\r\n");
    const size_t to = header.find("$$XYLine\r\n");
    if (from == std::string::npos || to == std::string::npos || to < from) return header;
    return header.substr(0, from) + header.substr(to);
}

// "LogicCH" and "PulseCH": the Arvex and Hovra writers have neither, the Istel writer only the one
// its logic/pulse unit's mode names. A header that gives a count such a writer leaves out is read
// back with the model's own count.
bool LosesCountLines(const std::string& input, const std::string& written) {
    for (const char* key : {"LogicCH", "PulseCH"})
        if (input.find(key) != std::string::npos && written.find(key) == std::string::npos) return true;
    return false;
}

// "RtUnit", "RtMaxCh": an Ermak writes its relay units only on the firmware without the A02 mark, but
// a reader builds them from the version alone; an A02 header that gives them loses them.
bool LosesRelayLines(const std::string& input, const std::string& written) {
    return input.find("RtMaxCh") != std::string::npos && written.find("RtMaxCh") == std::string::npos &&
           input.find("A02") != std::string::npos;
}

// A header that names no unit gives settings with the placeholder unit and no default pass (the
// factory hands such an object out as it is, and the settings pass may add units to it); written,
// it names units, and the settings read back have had their defaults. By design.
bool NamesNoUnit(const std::wstring& path) {
    CFileHeaderEx identification(nullptr);
    identification.SetOpenRetryDelay(0);
    stDeviceInfo info;
    if (!identification.ReadDeviceInfo(path, info)) return false;
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> built(CSettingParam::Factory(info),
                                                                   &CSettingParam::DeleteFactory);
    return built && built->GetRecord()->deviceInfo.unitCount < 1;
}

// The header written as `name` from the settings read from the header written as `from`. A header
// the writers made always reads back.
std::string Rewrite(const char* from, const char* name) {
    std::wstring error;
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> again(
        CreateSettingParamFromFile((Folder() / from).wstring(), 0, &error), &CSettingParam::DeleteFactory);
    if (!again) {
        std::fprintf(stderr, "the written header does not read back: %ls\n", error.c_str());
        __builtin_trap();
    }
    return WriteOf(*again, name);
}

// The lines of two headers that differ (the header size differs whenever anything does).
void ShowChangedLines(const char* what, const std::string& before, const std::string& after) {
    std::istringstream a(before), b(after);
    std::string lineA, lineB;
    std::fprintf(stderr, "%s:\n", what);
    for (int shown = 0; shown < 8 && std::getline(a, lineA) && std::getline(b, lineB);)
        if (lineA != lineB && lineA.find("HeaderSiz") == std::string::npos &&
            lineA.find_first_not_of(" \r") != std::string::npos) {
            std::fprintf(stderr, "  %s\n  %s\n", lineA.c_str(), lineB.c_str());
            ++shown;
        }
}

using SettingsPtr = std::unique_ptr<CSettingParam, void (*)(CSettingParam*)>;

SettingsPtr ReadOf(const char* name) {
    return SettingsPtr(CreateSettingParamFromFile((Folder() / name).wstring(), 0),
                       &CSettingParam::DeleteFactory);
}

// What a CSV header does not carry: a TEDS sensor's mark (it shows the values of such a strain
// channel in other decimals) is left off; the line setting, the high-pass filter and the sensor
// block of a channel (a strain sensor's calibration decides how its values show), which the CSV
// reader does not take, are those a read leaves.
void LeaveOffTeds(CSettingParam& s) {
    stDeviceSetting& rec = *s.GetRecord();
    for (int f = 0; f < rec.channelCount; ++f) {
        const stChannelPos pos = s.ToUnitChannel(f);
        if (stChannelSetting* ch = kx::GetChannelSettingPtr(rec, pos.unit, pos.channel)) ch->tedsFlag = 0;
    }
}

// A modular logger's CSV channel row, too, takes its scaling unit only from a field that is not
// empty: a scaling without a unit reads back with the channel's own.
void TakeUnreadFields(CSettingParam& to, CSettingParam& from) {
    stDeviceSetting& rec = *to.GetRecord();
    stDeviceSetting& read = *from.GetRecord();
    const int32_t model = to.GetModelId();
    const bool modular = model == kx::kModelBortz || model == kx::kModelErmak || model == kx::kModelLumsar ||
                         model == kx::kModelCimra || model == kx::kModelFenzu;
    for (int f = 0; f < rec.channelCount; ++f) {
        const stChannelPos pos = to.ToUnitChannel(f);
        const stChannelPos back = from.ToUnitChannel(f);
        stChannelSetting* ch = kx::GetChannelSettingPtr(rec, pos.unit, pos.channel);
        const stChannelSetting* other = kx::GetChannelSettingPtr(read, back.unit, back.channel);
        if (ch == nullptr || other == nullptr) continue;
        ch->colorFlag = other->colorFlag;
        ch->hpf = other->hpf;
        ch->sensor = other->sensor;
        if (modular && ch->scaling.unitText.find_first_not_of(L" \t") == std::wstring::npos)
            ch->scaling.unitText = other->scaling.unitText;
    }
}

// A wireless family of placeholder units alone on a logger of the third variant: its CSV header
// names such a family only by a unit that is not a placeholder, so its reader places the later
// channels elsewhere. By design.
bool WirelessFamilyOfPlaceholders(const CSettingParam& s) {
    if (s.GetHardwareVariant() != 3) return false;
    for (int f = kx::kFamilyWl1; f < kx::kFamilyWl1 + 5; ++f)
        if (s.FindUnitOfFamilyIndex(f) >= 0 && !s.HasUnitOfFamily(f)) return true;
    return false;
}

// The settings of the header written as `from`, as the header of a CSV file, read back: written
// again, the same lines.
void CheckCsvRewrite(const char* from) {
    SettingsPtr ours = ReadOf(from);
    if (!ours) __builtin_trap();
    if (WirelessFamilyOfPlaceholders(*ours)) return;
    LeaveOffTeds(*ours);
    if (WriteOf(*ours, "first.csv").empty()) return;
    SettingsPtr read = ReadOf("first.csv");
    if (!read) {
        std::fprintf(stderr, "the CSV header does not read back\n");
        __builtin_trap();
    }
    TakeUnreadFields(*ours, *read);
    const std::string once = WriteOf(*ours, "again.csv");
    SettingsPtr back = ReadOf("again.csv");
    if (once.empty() || !back) __builtin_trap();
    const std::string twice = WriteOf(*back, "second.csv");
    if (twice != once) {
        ShowChangedLines("the settings change through a CSV header", once, twice);
        __builtin_trap();
    }
}

void CheckRewrite(const std::string& input, const std::wstring& inputPath, CSettingParam& first) {
    std::string written = WriteOf(first, "first.qzv");
    if (written.empty()) return;
    // The forms above change on their first rewrite; the header written from them is ours, and
    // from there on it holds like any other.
    const char* base = "first.qzv";
    if (NamesNoUnit(inputPath) || LosesUnitLines(input, written) || LosesCountLines(input, written) ||
        LosesRelayLines(input, written)) {
        written = Rewrite(base, "settled.qzv");
        base = "settled.qzv";
    }
    std::string rewritten = Rewrite(base, "second.qzv");
    if (rewritten != written && WithoutPenLines(rewritten) == WithoutPenLines(written)) {
        written = rewritten;
        rewritten = Rewrite("second.qzv", "third.qzv");
    }
    if (rewritten != written) {
        ShowChangedLines("the header changes on a rewrite", written, rewritten);
        __builtin_trap();
    }
    CheckCsvRewrite(base);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // A data file: both passes.
    std::wstring error;
    const std::wstring inputPath = WriteInput(bytes, "input.qzv");
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> settings(
        CreateSettingParamFromFile(inputPath, 0, &error), &CSettingParam::DeleteFactory);
    if (settings) {
        CheckBuilt(*settings);
        CheckRewrite(bytes, inputPath, *settings);
        // The same text as a logger sends it, into the same settings again.
        std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(settings.get()));
        header->SetOpenRetryDelay(0);
        header->ReadHeaderFromBuffer(bytes.c_str(), settings.get());
        CheckBuilt(*settings);
    }

    // The identification pass over the text a logger sends for a file it holds.
    {
        CFileHeaderEx logger(nullptr);
        stDeviceInfo info;
        if (logger.ReadDeviceInfoFromBuffer(bytes.c_str(), info)) {
            std::wstring reason;
            if (!CheckDeviceInfoLimits(info, reason)) __builtin_trap();
        }
    }

    // A condition file: the identification, the settings built from it, the loop from "$Common".
    const std::wstring condition = WriteInput(bytes, "input.cnd");
    CFileHeaderEx identification(nullptr);
    identification.SetOpenRetryDelay(0);
    stDeviceInfo info;
    if (identification.ReadDeviceInfo(condition, info)) {
        std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> built(CSettingParam::Factory(info),
                                                                       &CSettingParam::DeleteFactory);
        if (built) {
            CheckBuilt(*built);
            stDeviceEntry entry;
            std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(built.get()));
            header->SetOpenRetryDelay(0);
            header->ReadConditionFile(condition, &entry, built.get());
            CheckBuilt(*built);
        }
    }
    return 0;
}
