#pragma once
// The firmware-update file: a 56-byte header (ROM identification line, part number), then records
// of a length byte n, 2n data bytes and an 8-bit checksum of the data; a length of 0 is the END of a
// section. An image may be split over up to six part files. Portable: the dialog reads the files and
// asks for missing parts through IUpdatePartSource.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// A row of the model table (rows until an empty display name).
struct UpdateModel {
    const wchar_t* name;       // display name
    const wchar_t* extension;  // of its update files, without the dot
    // MAIN, EMG, SUB, PATTERN: 30 characters each; the file carries CR LF after them.
    const char* romLines[4];
    const char* idQuery;  // USB ID query
};
extern const UpdateModel kUpdateModelTable[];
std::size_t UpdateModelCount();

constexpr std::size_t kUpdateHeaderSize = 56;
constexpr std::size_t kUpdateRomLineSize = 32;  // 30 characters and CR LF
constexpr std::size_t kUpdatePartNumberOffset = 48;
constexpr int kUpdateMaxParts = 6;
constexpr std::size_t kUpdateMaxRecordSize = 512;  // 2 * 255 + 2
constexpr std::size_t kUpdateHeaderLineMax = 64;   // a line of the Header box
// A part larger than this is not a firmware file; it is refused instead of read into memory.
constexpr std::size_t kUpdateMaxPartBytes = 64u * 1024u * 1024u;

// ROM types of the first line; the number of sections follows from the type.
constexpr int kRomMain = 0;
constexpr int kRomEmg = 1;
constexpr int kRomSub = 2;
constexpr int kRomPattern = 3;
constexpr int kRomPatternTwoSections = 4;  // the PATTERN line of the model that splits it in two

// The ROM type of a file's first 32 bytes for the model; -1 when no line matches.
int FindRomType(const UpdateModel& model, std::string_view bytes);
int RomTypeSections(int romType);
// The model's line for a ROM type (PATTERN for 3 and 4); null for other types.
const char* RomLineOfType(const UpdateModel& model, int romType);
// The part number of bytes 48 and 49 (two ASCII digits); -1 when they are not.
int PartNumberOf(std::string_view bytes);
// Part `part` fits: a whole header, its own part number, and (with a ROM type) the model's line for it.
bool PartFits(std::string_view bytes, int part, const UpdateModel& model, int romType);

// A loaded image: everything that will be sent, checked before the logger hears of it.
struct UpdateImage {
    std::string header;  // the first part's 56 bytes, sent unchanged
    int romType = -1;
    // Each section's records (length byte, data, checksum), its START record first; END not kept.
    std::vector<std::vector<std::string>> sections;
    int parts = 0;
};

enum class UpdateLoadResult {
    Ok,
    Cancelled,       // a part could not be had and the user gave up
    InvalidRomType,  // the first line is none of the model's
    Inaccurate,      // a header or a record is cut short, or a part is far too large
    NoEnd,           // the sixth part ended inside a section
    ChecksumError,
};
// The status text of a result (the update dialog's message id); 0 for Ok.
int UpdateLoadMessage(UpdateLoadResult result);

// Where the parts come from.
class IUpdatePartSource {
public:
    virtual ~IUpdatePartSource() = default;
    // The whole file at `path`, at most kUpdateMaxPartBytes + 1 bytes of it; false when it cannot be read.
    virtual bool ReadPart(const std::wstring& path, std::string& bytes) = 0;
    // Part `part` cannot be opened or does not fit: true to look again ("Please put in Disk %d").
    virtual bool AskForPart(int part) = 0;
};

// Reads parts from files; AskForPart gives up (the dialog's source asks the user instead).
class CUpdateFileSource : public IUpdatePartSource {
public:
    bool ReadPart(const std::wstring& path, std::string& bytes) override;
    bool AskForPart(int part) override;
};

// Opens part `part` of the image whose first part is `firstPath`; romType -1 checks no line.
UpdateLoadResult OpenUpdatePart(IUpdatePartSource& source, const std::wstring& firstPath, int part,
                                const UpdateModel& model, int romType, std::string& bytes);
// Reads every part and checks every record before anything is sent.
UpdateLoadResult LoadUpdateImage(IUpdatePartSource& source, const std::wstring& firstPath,
                                 const UpdateModel& model, UpdateImage& image);

}  // namespace kx

// The path of part k: the character before the last "." (the last character when there is no ".")
// becomes the digit k; a path naming "Main", "Emg" or "Pattern" is the same for every part (the
// user changes the disk).
std::wstring BuildDiskPath(const std::wstring& firstPath, int part);

// Bytes from `offset` up to and including LF, at most 64; the offset moves past them. Empty at the end.
std::string ReadUpdateLine(std::string_view bytes, std::size_t& offset);

enum class UpdateRecordRead {
    EndOfPart,      // no length byte left
    End,            // length 0: the END record of a section
    ChecksumError,  // the checksum byte is not the sum of the data bytes
    Record,         // `record` holds the whole record (length byte, data, checksum)
    Truncated,      // the part ends inside the record
};
// One record from `offset`; the offset moves past what was read.
UpdateRecordRead ReadUpdateRecord(std::string_view bytes, std::size_t& offset, std::string& record);
