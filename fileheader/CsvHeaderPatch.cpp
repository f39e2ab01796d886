// In-place updates of a CSV header: the count, trigger and time lines and the eight user-mark
// lines are rewritten where they stand once a recording ends or a mark changes. A new line
// must take exactly the bytes of the old one; otherwise nothing is written, since the records
// follow the header directly.
#include <algorithm>

#include "core/values/TimeText.h"
#include "fileheader/CsvFields.h"
#include "fileheader/FileHeaderModels.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"

using namespace kx;

namespace {

// A line of the file as read: its start, its content and its line end.
struct RawLine {
    int64_t start = 0;
    std::string content;
    std::string end;
};

bool ReadRawLine(CHeaderFile& file, RawLine& line) {
    line.start = file.Tell();
    if (line.start < 0 || !file.ReadLine(line.content) || file.LastLineCut()) return false;
    size_t n = line.content.size();
    while (n > 0 && (line.content[n - 1] == '\n' || line.content[n - 1] == '\r')) --n;
    line.end = line.content.substr(n);
    line.content.resize(n);
    return true;
}

}  // namespace

bool CFileHeaderEx::PatchCsvHeaderKey(const std::wstring& path, int field, int64_t value) {
    if (field < 20 || field > 24 || path.empty()) return false;
    if (!Open(path, kOpenReadWrite)) return false;
    m_csvKeyCursor = 0;
    const wchar_t sep = m_csvSeparatorChar;
    bool utf8 = false, first = true, done = false;
    RawLine raw;
    while (!done && ReadRawLine(m_file, raw)) {
        std::string_view bytes(raw.content);
        if (first && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            utf8 = true;
            bytes.remove_prefix(3);
        }
        first = false;
        const std::wstring wide = utf8 ? Utf8ToWide(bytes) : m_codec->FromAnsi(bytes);
        const std::wstring_view line = TrimCsvLeft(wide);
        std::wstring_view key;
        if (line.empty() || !ExtractCsvKey(line, sep, key)) continue;
        const std::wstring plain = UnquoteCsvField(key);
        if (plain == L"Vendor") m_japaneseLabels = 0;
        if (plain == kCsvVendorJa) m_japaneseLabels = 1;
        // The end of the header: the line is not there.
        if (IsCsvNumberCaption(key, m_decimalMark)) break;
        int32_t id = -1;
        if (!LookupCsvKey(plain, id) || id != field) continue;
        std::wstring text = CsvLabel(field) + sep;
        if (field <= 21)
            AppendInt(text, value, 19, kFmtLeft);
        else if (field == 24 && m_settings != nullptr)
            text += CsvFileTimeFields(CsvTriggerLineTime(value, Record().triggerPosition), sep);
        else
            text += CsvFileTimeFields(value, sep);
        std::string out = bytes.size() < raw.content.size() ? std::string("\xEF\xBB\xBF") : std::string();
        if (utf8)
            out += WideToUtf8(text);
        else
            AppendAnsiText(*m_codec, text, out);
        if (out.size() != raw.content.size()) {
            WriteLog(L">>>>> !!Error!! CFileHeaderEx::PatchCsvHeaderKey (" + path +
                     L") the new line would not fit the old one <<<<");
            break;
        }
        done = m_file.Seek(raw.start) && m_file.Write(out.data(), out.size());
        break;
    }
    return Close() && done;
}

bool CFileHeaderEx::PatchCsvUserMarks(const std::wstring& path, CSettingParam* settings) {
    if (settings == nullptr) return false;
    return PatchCsvUserMarks(path, settings->GetMarkSetting().messages);
}

bool CFileHeaderEx::PatchCsvUserMarks(const std::wstring& path, const std::wstring (&texts)[8]) {
    if (path.empty() || !Open(path, kOpenReadWrite)) return false;
    m_csvKeyCursor = 0;
    const wchar_t sep = m_csvSeparatorChar;
    bool result = false;
    RawLine raw;
    bool first = true, utf8 = false;
    while (ReadRawLine(m_file, raw)) {
        std::string_view bytes(raw.content);
        if (first && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            utf8 = true;
            bytes.remove_prefix(3);
        }
        first = false;
        const std::wstring wide = utf8 ? Utf8ToWide(bytes) : m_codec->FromAnsi(bytes);
        const std::wstring_view line = TrimCsvLeft(wide);
        std::wstring_view key;
        if (line.empty() || !ExtractCsvKey(line, sep, key)) continue;
        const std::wstring plain = UnquoteCsvField(key);
        if (plain == L"Vendor") m_japaneseLabels = 0;
        if (plain == kCsvVendorJa) m_japaneseLabels = 1;
        // A header without mark lines (the classes that write none) has nothing to update.
        if (IsCsvNumberCaption(key, m_decimalMark)) {
            result = true;
            break;
        }
        int32_t id = -1, index = 0;
        if (!LookupCsvKey(plain, id) || id != 35 || !GetUserMarkTagNumber(plain, index)) continue;
        // The eight lines from this one, each replaced by a line of the same bytes.
        std::string old = raw.content + raw.end, out;
        const int64_t start = raw.start;
        std::vector<RawLine> lines{raw};
        while (lines.size() < 8 && ReadRawLine(m_file, raw)) {
            lines.push_back(raw);
            old += raw.content + raw.end;
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            std::wstring text = L"UserMark" + std::to_wstring(i + 1) + sep;
            std::string field;
            const std::wstring cell = CsvMarkField(texts[i], sep, kCsvMarkBytes, [&](std::wstring_view f) {
                std::string b;
                if (utf8)
                    b = WideToUtf8(f);
                else
                    AppendAnsiText(*m_codec, f, b);
                return b.size();
            });
            if (utf8)
                field = WideToUtf8(cell);
            else
                AppendAnsiText(*m_codec, cell, field);
            std::string label;
            if (utf8)
                label = WideToUtf8(text);
            else
                AppendAnsiText(*m_codec, text, label);
            if (i == 0 && lines[0].content.size() > bytes.size()) out += "\xEF\xBB\xBF";
            out += label + field + lines[i].end;
        }
        if (lines.size() != 8 || out.size() != old.size()) {
            WriteLog(L">>>>> !!Error!! CFileHeaderEx::PatchCsvUserMarks (" + path +
                     L") the mark lines cannot be rewritten in place <<<<");
            break;
        }
        result = m_file.Seek(start) && m_file.Write(out.data(), out.size());
        break;
    }
    return Close() && result;
}
