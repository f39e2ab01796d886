#pragma once
// Reader of the sectioned layout text files ("ResourceFile", "ShortcutKeyFile"): finds a section,
// checks the application id and hands out its keys and values one token at a time.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CTextReader {
public:
    CTextReader();
    virtual ~CTextReader();
    CTextReader(const CTextReader&) = delete;
    CTextReader& operator=(const CTextReader&) = delete;

    // Positions the reader just after the line that starts `section` of the file. The path is
    // relative to the program's folder (an absolute path is taken as it is). False when the file
    // cannot be read, an application id before the section names another program, or the section
    // is missing; the file is never held open after this call.
    bool Open(const std::wstring& path, const std::wstring& section);
    // The same over file bytes already in memory (system code page, CR LF or LF lines).
    bool OpenBytes(std::string bytes, const std::wstring& section);
    // The next token of the open section: "[EMPTY]" at its end (for good), "[ERROR] Code=01" for a
    // key without its closing bracket.
    std::wstring ReadToken();
    // Forgets the section; later tokens are "[EMPTY]".
    void Close();

    // Creates (or truncates) a text file for WriteLine.
    bool OpenForWriting(const std::wstring& path);
    // Writes the text and a line end to the file opened for writing; false without one.
    bool WriteLine(const std::wstring& text);

    // Cuts the text between the first character and the first later delimiter from the front of
    // the line; the line keeps the rest from the delimiter on.
    static std::wstring CutToken(std::wstring& line, const std::wstring& delimiter);

    int GetLineCount() const { return m_lineCount; }

private:
    bool FindSection(const std::wstring& section);
    // Decodes the next unread line; false at the end of the file.
    bool NextLine(std::wstring& line);

    std::FILE* m_writeFile = nullptr;
    std::string m_bytes;     // the file, as read
    std::size_t m_next = 0;  // where the next unread line starts
    std::wstring m_line;     // unread rest of the current line
    int32_t m_lineCount = 0;
};

namespace kx {

// The application id every layout and shortcut file names.
inline constexpr const wchar_t* kApplicationId = L"Tessaview";
inline constexpr const wchar_t* kEmptyToken = L"[EMPTY]";
inline constexpr const wchar_t* kErrorToken = L"[ERROR] Code=01";
// Result of a parser that met a value outside its limits: the section fails as for "[ERROR]".
inline constexpr const wchar_t* kLimitErrorToken = L"[ERROR] Code=02";

// Layout files are outside input: counts, sizes and positions beyond these fail their section.
inline constexpr int kMaxLayoutCount = 4096;         // buttons of a set, lines of a text set, shortcuts
inline constexpr int kMaxLayoutCoordinate = 100000;  // positions, offsets, margins, slices, font sizes
inline constexpr int kMaxLayoutSurfaceSide = 8192;   // window and content sizes
inline constexpr std::size_t kMaxLayoutFileBytes = 16u << 20;

// Decimal integer as the layout files write them: leading blanks, an optional sign and the
// leading digits; no digits give 0. Saturates at the 32-bit limits.
int LayoutNumber(const std::wstring& token);
// The same, and false when the magnitude exceeds `limit`.
bool LayoutNumberWithin(const std::wstring& token, int limit, int& value);

// White space of the layout syntax (the wide-character white-space class).
bool IsLayoutSpace(wchar_t c);
std::wstring TrimLayoutSpace(const std::wstring& text);

// Bytes of a text file in the system code page (UTF-8 off Windows) to wide text.
std::wstring DecodeSystemCodePage(const std::string& bytes);
std::string EncodeSystemCodePage(const std::wstring& text);

// Paths of the layout and shortcut files, relative to the program's folder. Tests may put
// other files in their place (empty text: back to the shipped files).
std::wstring GetLayoutFilePath();
std::wstring GetShortcutFilePath();
void SetLayoutFilePathOverride(const std::wstring& path);
void SetShortcutFilePathOverride(const std::wstring& path);
// How many times a layout or shortcut file was read from the disk since the start (tests check
// that what is kept is not read again).
long LayoutFileReads();

}  // namespace kx
