#include "brantel/UpdateFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "brantel/BrantelTexts.h"

namespace kx {

// clang-format off
const UpdateModel kUpdateModelTable[] = {
    {L"Kelmar", L"Kelmar",
     {"VELTRANO Kelmar MAIN ROM      ",
      "VELTRANO Kelmar EMG ROM       ",
      "VELTRANO Kelmar SUB ROM       ",
      "VELTRANO Kelmar PATTERN ROM   "},
     ":IF:ID?"},
    {L"", L"", {"", "", "", ""}, ""},
};
// clang-format on

namespace {

// The model whose PATTERN image holds two sections.
constexpr const wchar_t* kTwoSectionPatternModel = L"Pelvo";

bool LineIs(std::string_view bytes, const char* line) {
    const std::size_t n = std::strlen(line);
    if (n == 0 || bytes.size() < n + 2) return false;
    return bytes.compare(0, n, line) == 0 && bytes[n] == '\r' && bytes[n + 1] == '\n';
}

}  // namespace

std::size_t UpdateModelCount() {
    std::size_t n = 0;
    while (kUpdateModelTable[n].name[0] != L'\0') ++n;
    return n;
}

int FindRomType(const UpdateModel& model, std::string_view bytes) {
    for (int type = kRomMain; type <= kRomPattern; ++type) {
        if (!LineIs(bytes, model.romLines[type])) continue;
        if (type == kRomPattern && std::wstring_view(model.name) == kTwoSectionPatternModel)
            return kRomPatternTwoSections;
        return type;
    }
    return -1;
}

int RomTypeSections(int romType) {
    return romType == kRomSub || romType == kRomPatternTwoSections ? 2 : 1;
}

const char* RomLineOfType(const UpdateModel& model, int romType) {
    if (romType >= kRomMain && romType <= kRomPattern) return model.romLines[romType];
    if (romType == kRomPatternTwoSections) return model.romLines[kRomPattern];
    return nullptr;
}

int PartNumberOf(std::string_view bytes) {
    if (bytes.size() < kUpdatePartNumberOffset + 2) return -1;
    const char tens = bytes[kUpdatePartNumberOffset];
    const char ones = bytes[kUpdatePartNumberOffset + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
    return (tens - '0') * 10 + (ones - '0');
}

bool PartFits(std::string_view bytes, int part, const UpdateModel& model, int romType) {
    // Only its own number makes a part fit, so one file can never stand for two parts.
    if (bytes.size() < kUpdateHeaderSize || PartNumberOf(bytes) != part) return false;
    if (romType < 0) return true;
    const char* line = RomLineOfType(model, romType);
    return line && LineIs(bytes, line);
}

int UpdateLoadMessage(UpdateLoadResult result) {
    switch (result) {
        case UpdateLoadResult::Ok:
            return 0;
        case UpdateLoadResult::Cancelled:
            return kUpdInterrupted;
        case UpdateLoadResult::InvalidRomType:
            return kUpdInvalidRomType;
        case UpdateLoadResult::Inaccurate:
            return kUpdInputInaccurate;
        case UpdateLoadResult::NoEnd:
            return kUpdNoEndRecord;
        case UpdateLoadResult::ChecksumError:
            return kUpdChecksumError;
    }
    return kUpdInterrupted;
}

bool CUpdateFileSource::ReadPart(const std::wstring& path, std::string& bytes) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    if (!file) return false;
    bytes.clear();
    char block[65536];
    while (file.read(block, sizeof block) || file.gcount() > 0) {
        bytes.append(block, static_cast<std::size_t>(file.gcount()));
        if (bytes.size() > kUpdateMaxPartBytes) break;  // enough to refuse it
    }
    return !file.bad();
}

bool CUpdateFileSource::AskForPart(int) {
    return false;
}

UpdateLoadResult OpenUpdatePart(IUpdatePartSource& source, const std::wstring& firstPath, int part,
                                const UpdateModel& model, int romType, std::string& bytes) {
    for (;;) {
        const std::wstring path = BuildDiskPath(firstPath, part);
        bytes.clear();
        if (source.ReadPart(path, bytes)) {
            if (bytes.size() > kUpdateMaxPartBytes) return UpdateLoadResult::Inaccurate;
            if (PartFits(bytes, part, model, romType)) return UpdateLoadResult::Ok;
        }
        if (!source.AskForPart(part)) return UpdateLoadResult::Cancelled;
    }
}

UpdateLoadResult LoadUpdateImage(IUpdatePartSource& source, const std::wstring& firstPath,
                                 const UpdateModel& model, UpdateImage& image) {
    image = UpdateImage{};
    std::string bytes;
    // The first part is opened before its type is known; a file too short for a header is refused
    // as it stands instead of asking for another disk.
    for (;;) {
        bytes.clear();
        if (source.ReadPart(firstPath, bytes)) {
            if (bytes.size() > kUpdateMaxPartBytes) return UpdateLoadResult::Inaccurate;
            if (bytes.size() < kUpdateHeaderSize) return UpdateLoadResult::Inaccurate;
            if (PartFits(bytes, 1, model, -1)) break;
        }
        if (!source.AskForPart(1)) return UpdateLoadResult::Cancelled;
    }
    image.romType = FindRomType(model, bytes);
    if (image.romType < 0) return UpdateLoadResult::InvalidRomType;
    image.header = bytes.substr(0, kUpdateHeaderSize);
    image.parts = 1;

    const int sections = RomTypeSections(image.romType);
    image.sections.resize(static_cast<std::size_t>(sections));
    std::size_t offset = kUpdateHeaderSize;
    int section = 0;
    std::string record;
    while (section < sections) {
        switch (ReadUpdateRecord(bytes, offset, record)) {
            case UpdateRecordRead::Record:
                image.sections[static_cast<std::size_t>(section)].push_back(record);
                break;
            case UpdateRecordRead::End:
                ++section;
                break;
            case UpdateRecordRead::ChecksumError:
                return UpdateLoadResult::ChecksumError;
            case UpdateRecordRead::Truncated:
                return UpdateLoadResult::Inaccurate;
            case UpdateRecordRead::EndOfPart: {
                if (image.parts == kUpdateMaxParts) return UpdateLoadResult::NoEnd;
                const int next = image.parts + 1;
                const UpdateLoadResult opened =
                    OpenUpdatePart(source, firstPath, next, model, image.romType, bytes);
                if (opened != UpdateLoadResult::Ok) return opened;
                image.parts = next;
                offset = kUpdateHeaderSize;
                break;
            }
        }
    }
    return UpdateLoadResult::Ok;
}

}  // namespace kx

std::wstring BuildDiskPath(const std::wstring& firstPath, int part) {
    if (firstPath.empty()) return firstPath;
    for (const wchar_t* kept : {L"Main", L"Emg", L"Pattern"})
        if (firstPath.find(kept) != std::wstring::npos) return firstPath;
    std::wstring path = firstPath;
    const std::size_t dot = path.rfind(L'.');
    std::size_t at = path.size() - 1;
    if (dot != std::wstring::npos) {
        if (dot == 0) return path;  // nothing before the dot to replace
        at = dot - 1;
    }
    path[at] = static_cast<wchar_t>(L'0' + part % 10);
    return path;
}

std::string ReadUpdateLine(std::string_view bytes, std::size_t& offset) {
    std::string line;
    while (offset < bytes.size() && line.size() < kx::kUpdateHeaderLineMax) {
        const char c = bytes[offset++];
        line.push_back(c);
        if (c == '\n') break;
    }
    return line;
}

UpdateRecordRead ReadUpdateRecord(std::string_view bytes, std::size_t& offset, std::string& record) {
    if (offset >= bytes.size()) return UpdateRecordRead::EndOfPart;
    const std::size_t start = offset;
    const std::size_t n = static_cast<uint8_t>(bytes[offset]);
    if (n == 0) {
        ++offset;
        return UpdateRecordRead::End;
    }
    const std::size_t size = 2 * n + 2;
    if (bytes.size() - start < size) {
        offset = bytes.size();
        return UpdateRecordRead::Truncated;
    }
    unsigned sum = 0;
    for (std::size_t i = start + 1; i < start + 1 + 2 * n; ++i) sum += static_cast<uint8_t>(bytes[i]);
    offset = start + size;
    if (static_cast<uint8_t>(sum & 0xFFu) != static_cast<uint8_t>(bytes[start + size - 1]))
        return UpdateRecordRead::ChecksumError;
    record.assign(bytes.substr(start, size));
    return UpdateRecordRead::Record;
}
