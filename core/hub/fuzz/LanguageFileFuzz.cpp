// The language file: any bytes load without a fault into lists the look-ups can read, the lists
// agree with a plain reading of the format, and texts written back in that format load the same.
#include <vector>

#include "core/hub/LanguageEx.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr int kFields = 9;

struct Lists {
    std::vector<std::wstring> reference;
    std::vector<std::wstring> selected;
};

// The format read the plain way: UTF-16LE, an optional byte-order mark, CR LF as LF; "//" starts
// a comment; empty lines are skipped; ",<TAB>" separates fields (one at the end of a line only
// ends the line); "<CR>" is a line break; nine fields per entry; the first empty field ends the
// table.
Lists ReadPlainly(const uint8_t* data, size_t size, int language) {
    std::wstring text = kx::Utf16LeToWide(data, size & ~static_cast<size_t>(1));
    if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
    std::vector<std::wstring> fields;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == L'\r' && end < text.size()) line.pop_back();
        const size_t comment = line.find(L"//");
        if (comment != std::wstring::npos) line.erase(comment);
        if (line.empty()) continue;
        for (bool first = true;; first = false) {
            const size_t sep = line.find(L",\t");
            std::wstring field = line.substr(0, sep);
            for (size_t p; (p = field.find(L"<CR>")) != std::wstring::npos;) field.replace(p, 4, L"\n");
            if (sep != std::wstring::npos || first || !field.empty()) fields.push_back(field);
            if (sep == std::wstring::npos) break;
            line.erase(0, sep + 2);
        }
    }
    Lists lists;
    for (size_t i = 0; i < fields.size() && !fields[i].empty(); ++i) {
        if (i % kFields == 0) lists.reference.push_back(fields[i]);
        if (static_cast<int>(i % kFields) == language) lists.selected.push_back(fields[i]);
    }
    return lists;
}

// What the look-ups show. The reference text of an entry that ended before the selected
// language's field is counted but not shown (GetTextAt covers the entries with a text).
void CheckLoaded(const CLanguageEx& lang, const Lists& expected) {
    KX_FUZZ_CHECK(lang.GetReferenceCount() == expected.reference.size());
    KX_FUZZ_CHECK(lang.GetCount() == expected.selected.size());
    for (size_t i = 0; i < expected.selected.size(); ++i) {
        KX_FUZZ_CHECK(lang.GetText(static_cast<int>(i)) == expected.selected[i]);
        KX_FUZZ_CHECK(lang.GetTextAt(static_cast<int>(i)) == expected.reference[i]);
    }
    const int past = static_cast<int>(expected.selected.size());
    KX_FUZZ_CHECK(lang.GetText(past) == L"Error Code=" + std::to_wstring(past));
    KX_FUZZ_CHECK(lang.GetTextAt(past) == L"Error Code=" + std::to_wstring(past));
    KX_FUZZ_CHECK(lang.GetText(-1) == L"Error Code=-1");
}

// The loaded texts as a file of one entry a line (other languages' fields filled in).
std::string WriteBack(const Lists& lists, int language) {
    std::wstring text;
    for (size_t i = 0; i < lists.reference.size(); ++i) {
        const bool whole = i < lists.selected.size();
        const int fields = whole ? kFields : language;
        for (int f = 0; f < fields; ++f) {
            std::wstring field = f == 0 ? lists.reference[i] : (f == language ? lists.selected[i] : L"x");
            for (size_t p; (p = field.find(L'\n')) != std::wstring::npos;) field.replace(p, 1, L"<CR>");
            if (f > 0) text += L",\t";
            text += field;
        }
        text += L"\r\n";
    }
    return std::string("\xFF\xFE", 2) + kx::WideToUtf16Le(text);
}

// A field ending in CR before the line end would be read as a line break: not writable as it is.
bool Writable(const Lists& lists) {
    for (const auto* list : {&lists.reference, &lists.selected}) {
        for (const std::wstring& f : *list) {
            if (!f.empty() && f.back() == L'\r') return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int language = size == 0 ? 0 : data[size - 1] % kFields;
    CLanguageEx lang(L"");
    KX_FUZZ_CHECK(lang.LoadFromBytes(data, size, language) == 1);
    const Lists plain = ReadPlainly(data, size, language);
    CheckLoaded(lang, plain);

    for (size_t i = 0; i < plain.selected.size(); ++i) {
        const std::wstring stripped = CLanguageEx::StripMarkers(plain.reference[i]);
        const int found = lang.FindText(stripped);
        KX_FUZZ_CHECK(stripped.empty() ? found == -1 : (found >= 1 && found <= static_cast<int>(i) + 1));
        lang.GetText(static_cast<int>(i), 1);
    }

    if (language != 0 && Writable(plain)) {
        const std::string file = WriteBack(plain, language);
        CLanguageEx again(L"");
        again.LoadFromBytes(file.data(), file.size(), language);
        CheckLoaded(again, plain);
    }
    return 0;
}
