/*
 * Loads sectioned layout files into memory and hands them out as tokens. Open reads the bytes and
 * closes the file, OpenBytes finds the section, and ReadToken walks on from there, decoding one
 * line at a time and cutting tokens from its front. The calls share one position: m_next marks the
 * next unread line and m_line the unread rest of the current one. Without an open section
 * ReadToken answers "[EMPTY]". Writing uses a separate file handle and shares just the line
 * counter.
 */
#include "uikit/TextReader.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <utility>

#include "core/util/ProgramFolders.h"
#include "platform/Text.h"
#ifdef _WIN32
#include "platform/win/CodePage.h"
#endif

namespace kx {

namespace {

#ifdef _WIN32
constexpr unsigned kSystemCodePage = 0;  // CP_ACP
#endif

// Guards both override paths; the read counter is atomic and needs no lock.
std::mutex g_pathLock;
std::atomic<long> g_fileReads{0};
std::wstring g_layoutOverride;
std::wstring g_shortcutOverride;

bool IsAbsolutePath(const std::wstring& path) {
    if (path.empty()) return false;
    if (path[0] == L'/' || path[0] == L'\\') return true;
    return path.size() > 1 && path[1] == L':';
}

std::FILE* OpenFile(const std::wstring& path, const wchar_t* mode) {
#ifdef _WIN32
    return ::_wfopen(path.c_str(), mode);
#else
    return std::fopen(WideToUtf8(path).c_str(), WideToUtf8(mode).c_str());
#endif
}

// Reads the whole file; a missing file is made empty (an existing one is never truncated).
bool ReadFileBytes(const std::wstring& path, std::string& bytes) {
    g_fileReads.fetch_add(1, std::memory_order_relaxed);
    std::FILE* file = OpenFile(path, L"rb");
    if (file == nullptr) {
        file = OpenFile(path, L"ab");
        if (file == nullptr) return false;
        std::fclose(file);
        bytes.clear();
        // A file just created counts as read and empty. CTextReader::Open still fails for it,
        // because no section is found in empty bytes.
        return true;
    }
    bytes.clear();
    char buffer[16384];
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        if (n == 0) break;
        if (bytes.size() + n > kMaxLayoutFileBytes) {
            ok = false;  // far larger than any layout: not ours
            break;
        }
        bytes.append(buffer, n);
    }
    // fread answers 0 both at the end of the file and on an error, so the two are told apart here.
    if (std::ferror(file)) ok = false;
    std::fclose(file);
    return ok;
}

// Text-mode lines: a CR LF pair ends a line like LF; a line ends at its first NUL as a C text would.
// The raw line that starts at `start`; `next` is where the one after it starts.
std::string_view RawLine(const std::string& bytes, std::size_t start, std::size_t& next) {
    std::size_t end = bytes.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = bytes.size();
    next = last ? end : end + 1;
    std::size_t stop = end;
    // A last line without LF keeps its CR, since no line-end pair is there to be dropped.
    if (!last && stop > start && bytes[stop - 1] == '\r') --stop;
    std::string_view line(bytes.data() + start, stop - start);
    const std::size_t nul = line.find('\0');
    if (nul != std::string_view::npos) line = line.substr(0, nul);
    return line;
}

}  // namespace

bool IsLayoutSpace(wchar_t c) {
    switch (c) {
        case L' ':
        case L'\t':
        case L'\n':
        case L'\v':
        case L'\f':
        case L'\r':
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

std::wstring TrimLayoutSpace(const std::wstring& text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && IsLayoutSpace(text[b])) ++b;
    while (e > b && IsLayoutSpace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

int LayoutNumber(const std::wstring& token) {
    std::size_t i = 0;
    while (i < token.size() && IsLayoutSpace(token[i])) ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == L'+' || token[i] == L'-')) {
        negative = token[i] == L'-';
        ++i;
    }
    int64_t value = 0;
    for (; i < token.size() && token[i] >= L'0' && token[i] <= L'9'; ++i) {
        value = value * 10 + (token[i] - L'0');
        // Holding the value at INT_MAX + 1 keeps long digit runs from overflowing 64 bits, yet
        // leaves room for the lowest number: "-2147483648" comes out exact, while "3000000000"
        // ends as INT_MAX.
        if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool LayoutNumberWithin(const std::wstring& token, int limit, int& value) {
    value = LayoutNumber(token);
    return value >= -limit && value <= limit;
}

std::wstring DecodeSystemCodePage(const std::string& bytes) {
#ifdef _WIN32
    return MultiByteToWide(bytes, kSystemCodePage);
#else
    return Utf8ToWide(bytes);
#endif
}

std::string EncodeSystemCodePage(const std::wstring& text) {
#ifdef _WIN32
    return WideToMultiByte(text, kSystemCodePage);
#else
    return WideToUtf8(text);
#endif
}

std::wstring GetLayoutFilePath() {
    std::lock_guard lock(g_pathLock);
    return g_layoutOverride.empty() ? std::wstring(L"Res\\ResourceFile.txt") : g_layoutOverride;
}

std::wstring GetShortcutFilePath() {
    std::lock_guard lock(g_pathLock);
    return g_shortcutOverride.empty() ? std::wstring(L"Res\\ShortcutKeyFile.txt") : g_shortcutOverride;
}

void SetLayoutFilePathOverride(const std::wstring& path) {
    std::lock_guard lock(g_pathLock);
    g_layoutOverride = path;
}

long LayoutFileReads() {
    return g_fileReads.load(std::memory_order_relaxed);
}

void SetShortcutFilePathOverride(const std::wstring& path) {
    std::lock_guard lock(g_pathLock);
    g_shortcutOverride = path;
}

}  // namespace kx

CTextReader::CTextReader() = default;

CTextReader::~CTextReader() {
    if (m_writeFile) std::fclose(m_writeFile);
}

bool CTextReader::Open(const std::wstring& path, const std::wstring& section) {
    m_lineCount = 0;
    Close();
    const std::wstring resolved = kx::IsAbsolutePath(path) ? path : ResolveModulePath(path);
    std::string bytes;
    if (!kx::ReadFileBytes(resolved, bytes)) return false;
    return OpenBytes(std::move(bytes), section);
}

bool CTextReader::OpenBytes(std::string bytes, const std::wstring& section) {
    m_lineCount = 0;
    Close();
    if (bytes.size() > kx::kMaxLayoutFileBytes) return false;
    m_bytes = std::move(bytes);
    m_next = 0;
    if (FindSection(section)) return true;
    Close();
    return false;
}

bool CTextReader::NextLine(std::wstring& line) {
    if (m_next >= m_bytes.size()) return false;
    // m_next is both start and result. That works because RawLine takes the start by value, so
    // moving m_next on does not disturb the line being cut.
    line = kx::DecodeSystemCodePage(std::string(kx::RawLine(m_bytes, m_next, m_next)));
    return true;
}

// Only lines whose bytes hold a marker are decoded: a file has hundreds of lines and a window reads
// one section. The markers are ASCII, and the system code page decodes an ASCII character from that
// byte alone and drops no byte, so a line whose bytes lack a marker cannot show it decoded.
bool CTextReader::FindSection(const std::wstring& section) {
    static const std::wstring kAppMarker = L"[ApplicationID]";
    static const std::wstring kSectionMarker = L"[Section]";
    while (m_next < m_bytes.size()) {
        const std::string_view bytes = kx::RawLine(m_bytes, m_next, m_next);
        if (bytes.find("[ApplicationID]") == std::string_view::npos &&
            bytes.find("[Section]") == std::string_view::npos)
            continue;
        const std::wstring raw = kx::DecodeSystemCodePage(std::string(bytes));
        const std::size_t app = raw.find(kAppMarker);
        if (app != std::wstring::npos) {
            // Another program's id ends the search at once. A file that names no id before the
            // section is accepted.
            if (kx::TrimLayoutSpace(raw.substr(app + kAppMarker.size())) != kx::kApplicationId) return false;
            continue;
        }
        const std::size_t mark = raw.find(kSectionMarker);
        // The trimmed rest of the line must equal the name exactly, so "[Section] Main" opens
        // "Main" but not "Main2", and a remark on that line prevents the match.
        if (mark != std::wstring::npos &&
            kx::TrimLayoutSpace(raw.substr(mark + kSectionMarker.size())) == section)
            return true;
    }
    return false;
}

// With no bytes and no rest of a line, the next ReadToken runs straight into "[EMPTY]". The file
// open for writing and the line count are left alone.
void CTextReader::Close() {
    m_bytes.clear();
    m_next = 0;
    m_line.clear();
}

// Takes the next token from the current line and fetches a new line when that is used up. A
// bracketed key is cut up to its "]"; the first character of what follows is dropped as a
// separator. "[Size]=640,480" therefore gives "[Size]", "640" and "480". A blank line or one
// holding just a remark gives one empty token.
std::wstring CTextReader::ReadToken() {
    if (m_line.empty()) {
        if (!NextLine(m_line)) m_line = kx::kEmptyToken;
        ++m_lineCount;
        const std::size_t comment = m_line.find(L"//");
        // The remark is cut before the end marker is looked for, so a "[/Section]" behind "//"
        // does not end the section.
        if (comment != std::wstring::npos) m_line.resize(comment);
        if (m_line.find(L"[/Section]") != std::wstring::npos) m_line = kx::kEmptyToken;
    }
    // The end token stays in m_line, which is what makes the end permanent until Close or another
    // Open clears it.
    if (m_line == kx::kEmptyToken) return m_line;
    std::wstring token;
    if (!m_line.empty() && m_line[0] == L'[') {
        const std::size_t close = m_line.find(L']');
        if (close == std::wstring::npos) {
            m_line.clear();
            return kx::kErrorToken;
        }
        token = m_line.substr(0, close + 1);
        m_line.erase(0, close + 1);
    } else {
        token = CutToken(m_line, L",");
    }
    return kx::TrimLayoutSpace(token);
}

// The search starts at the second character because a line left by an earlier cut begins with its
// delimiter: ",480,2" gives "480" and leaves ",2". An empty delimiter takes the whole rest.
std::wstring CTextReader::CutToken(std::wstring& line, const std::wstring& delimiter) {
    if (line.empty()) return std::wstring();
    const std::size_t at = delimiter.empty() ? std::wstring::npos : line.find(delimiter, 1);
    std::wstring token;
    if (at != std::wstring::npos) {
        token = line.substr(1, at - 1);
        line.erase(0, at);
    } else {
        token = line.substr(1);
        line.clear();
    }
    return token;
}

bool CTextReader::OpenForWriting(const std::wstring& path) {
    if (m_writeFile) std::fclose(m_writeFile);
    m_writeFile = kx::OpenFile(path, L"wb");
    m_lineCount = 0;
    return m_writeFile != nullptr;
}

bool CTextReader::WriteLine(const std::wstring& text) {
    if (m_writeFile == nullptr) return false;
#ifdef _WIN32
    // The file is opened in binary mode, so the CR LF pair has to be written out here.
    const std::string bytes = kx::EncodeSystemCodePage(text) + "\r\n";
#else
    const std::string bytes = kx::EncodeSystemCodePage(text) + "\n";
#endif
    std::fwrite(bytes.data(), 1, bytes.size(), m_writeFile);
    std::fflush(m_writeFile);
    ++m_lineCount;
    return true;
}
