#pragma once
// UI texts of the language file: one reference text and eight translations per
// text id. Lookups may come from any thread while the UI thread reloads.
#include <cstddef>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Marker texts: a translator marker opens with "$<" and closes with ">".
extern const wchar_t* const LanguageMarkerTable[3];

class CLanguageEx {
public:
    explicit CLanguageEx(std::wstring path);
    virtual ~CLanguageEx();
    CLanguageEx(const CLanguageEx&) = delete;
    CLanguageEx& operator=(const CLanguageEx&) = delete;

    // Reads the whole file for a language (1..8; 0 = reference texts in both lists).
    // Returns 1; 0 when the file cannot be read, leaving the previous texts in force.
    int Load(int language);
    // Same, from UTF-16LE bytes already in memory (a byte-order mark is skipped).
    int LoadFromBytes(const void* bytes, std::size_t byteCount, int language);

    std::wstring GetText(int index, int strip = 0) const;
    std::wstring GetTextAt(int index) const;
    int FindText(const std::wstring& text) const;
    static std::wstring StripMarkers(const std::wstring& text);
    static std::wstring ReplaceAll(const std::wstring& text, const std::wstring& old,
                                   const std::wstring& replacement);

    int GetLanguage() const;
    std::size_t GetCount() const;           // selected-language texts
    std::size_t GetReferenceCount() const;  // reference texts
    bool HasTexts() const;                  // at least one load succeeded
    const std::wstring& GetPath() const { return m_path; }

    // Field reader over decoded file text (used by the loader).
    class FieldReader {
    public:
        explicit FieldReader(std::wstring text);
        FieldReader(const FieldReader&) = delete;  // the rest of the line is a view into the text
        FieldReader& operator=(const FieldReader&) = delete;
        // The next field as it stands in the text ("<CR>" not yet replaced), valid until the reader
        // goes; empty at the end of the text.
        std::wstring_view NextField();
        // A field as a text: "<CR>" a line break.
        static std::wstring Finish(std::wstring_view field);

    private:
        bool NextLine(std::wstring_view& line);
        std::wstring m_text;
        std::size_t m_pos = 0;
        std::wstring_view m_pending;  // the unread rest of the current line
    };

private:
    std::wstring m_path;
    mutable std::shared_mutex m_lock;  // reloads replace the lists under the writer lock
    std::vector<std::wstring> m_reference;
    std::vector<std::wstring> m_selected;
    std::unordered_map<std::wstring, int> m_found;  // FindText's answers: a reference text, markers stripped
    int m_language = 0;
    bool m_hasTexts = false;
};
