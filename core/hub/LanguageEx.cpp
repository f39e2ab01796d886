#include "core/hub/LanguageEx.h"

#include <mutex>

#include "core/util/FileIo.h"
#include "platform/Text.h"

const wchar_t* const LanguageMarkerTable[3] = {L"$<", L">", L""};

namespace {

constexpr int kFieldsPerEntry = 9;

std::wstring ErrorCodeText(int index) {
    return kx::FormatW(L"Error Code=%d", index);
}

// Decodes the file as the text-mode reader sees it: byte-order mark skipped,
// CR LF turned into LF. A trailing odd byte of a damaged file is ignored.
std::wstring DecodeLanguageBytes(const void* bytes, std::size_t byteCount) {
    std::wstring text = kx::Utf16LeToWide(bytes, byteCount & ~static_cast<std::size_t>(1));
    // Compacted in place: the table is large and read at every start.
    wchar_t* const t = text.data();
    const std::size_t size = text.size();
    std::size_t n = 0;
    for (std::size_t i = (size != 0 && t[0] == 0xFEFF) ? 1 : 0; i < size; ++i) {
        if (t[i] == L'\r' && i + 1 < size && t[i + 1] == L'\n') continue;
        t[n++] = t[i];
    }
    text.resize(n);
    return text;
}

}  // namespace

CLanguageEx::FieldReader::FieldReader(std::wstring text) : m_text(std::move(text)) {}

bool CLanguageEx::FieldReader::NextLine(std::wstring_view& line) {
    if (m_pos >= m_text.size()) return false;
    const std::wstring_view text(m_text);
    std::size_t end = text.find(L'\n', m_pos);
    if (end == std::wstring_view::npos) {
        line = text.substr(m_pos);
        m_pos = m_text.size();
    } else {
        line = text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
    }
    return true;
}

// Views into the text: the table has thousands of entries of nine fields, and the loader keeps two.
std::wstring_view CLanguageEx::FieldReader::NextField() {
    if (m_pending.empty()) {
        std::wstring_view line;
        for (;;) {
            if (!NextLine(line)) return std::wstring_view();
            const std::size_t comment = line.find(L"//");
            if (comment != std::wstring_view::npos) line = line.substr(0, comment);
            if (!line.empty()) break;
        }
        m_pending = line;
    }
    std::wstring_view field;
    const std::size_t p = m_pending.find(L",\t");
    if (p != std::wstring_view::npos) {
        field = m_pending.substr(0, p);
        m_pending.remove_prefix(p + 2);
    } else {
        field = m_pending;
        m_pending = std::wstring_view();
    }
    return field;
}

std::wstring CLanguageEx::FieldReader::Finish(std::wstring_view field) {
    std::wstring text(field);
    if (text.find(L"<CR>") != std::wstring::npos) text = ReplaceAll(text, L"<CR>", L"\n");
    return text;
}

CLanguageEx::CLanguageEx(std::wstring path) : m_path(std::move(path)) {}

CLanguageEx::~CLanguageEx() = default;

int CLanguageEx::Load(int language) {
    std::string bytes;
    if (!kx::ReadWholeFile(m_path, bytes)) return 0;
    return LoadFromBytes(bytes.data(), bytes.size(), language);
}

int CLanguageEx::LoadFromBytes(const void* bytes, std::size_t byteCount, int language) {
    FieldReader reader(DecodeLanguageBytes(bytes, byteCount));
    std::vector<std::wstring> reference;
    std::vector<std::wstring> selected;
    bool end = false;
    while (!end) {
        for (int i = 0; i < kFieldsPerEntry; ++i) {
            const std::wstring_view f = reader.NextField();  // empty at the end
            if (f.empty()) {
                end = true;
                break;
            }
            if (i == 0) reference.push_back(FieldReader::Finish(f));
            if (i == language) selected.push_back(i == 0 ? reference.back() : FieldReader::Finish(f));
        }
    }
    // The first entry of each stripped text answers for it, as a search from the top would.
    std::unordered_map<std::wstring, int> found;
    found.reserve(reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i)
        found.emplace(StripMarkers(reference[i]), static_cast<int>(i) + 1);
    // Readers on other threads see either the old or the new lists, never a mix.
    std::unique_lock lock(m_lock);
    m_reference.swap(reference);
    m_selected.swap(selected);
    m_found.swap(found);
    m_language = language;
    m_hasTexts = true;
    return 1;
}

std::wstring CLanguageEx::GetText(int index, int strip) const {
    std::shared_lock lock(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_selected.size()) return ErrorCodeText(index);
    if (strip == 1) return StripMarkers(m_selected[static_cast<std::size_t>(index)]);
    return m_selected[static_cast<std::size_t>(index)];
}

std::wstring CLanguageEx::GetTextAt(int index) const {
    std::shared_lock lock(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_selected.size()) return ErrorCodeText(index);
    return m_reference[static_cast<std::size_t>(index)];
}

int CLanguageEx::FindText(const std::wstring& text) const {
    if (text.empty()) return -1;
    std::shared_lock lock(m_lock);
    const auto at = m_found.find(text);
    return at == m_found.end() ? -1 : at->second;
}

std::wstring CLanguageEx::StripMarkers(const std::wstring& text) {
    const std::wstring open = LanguageMarkerTable[0];
    const std::wstring close = LanguageMarkerTable[1];
    std::wstring result = text;
    for (;;) {
        std::size_t p = result.find(open);
        if (p == std::wstring::npos) return result;
        std::size_t q = result.find(close, p);
        if (q == std::wstring::npos) return text;
        std::wstring head = p == 0 ? std::wstring() : result.substr(0, p - 1);
        result = head + result.substr(q + close.size());
    }
}

std::wstring CLanguageEx::ReplaceAll(const std::wstring& text, const std::wstring& old,
                                     const std::wstring& replacement) {
    if (old.empty()) return text;
    // A replacement that holds the searched text would make the restart-from-the-start
    // rule run forever: then one pass from left to right.
    const bool restart = replacement.find(old) == std::wstring::npos;
    std::wstring result = text;
    std::size_t from = 0;
    for (;;) {
        std::size_t p = result.find(old, restart ? 0 : from);
        if (p == std::wstring::npos) return result;
        result.replace(p, old.size(), replacement);
        from = p + replacement.size();
    }
}

int CLanguageEx::GetLanguage() const {
    std::shared_lock lock(m_lock);
    return m_language;
}

std::size_t CLanguageEx::GetCount() const {
    std::shared_lock lock(m_lock);
    return m_selected.size();
}

std::size_t CLanguageEx::GetReferenceCount() const {
    std::shared_lock lock(m_lock);
    return m_reference.size();
}

bool CLanguageEx::HasTexts() const {
    std::shared_lock lock(m_lock);
    return m_hasTexts;
}
