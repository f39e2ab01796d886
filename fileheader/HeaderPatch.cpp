// In-place updates of a written header: the record count, the trigger number,
// the times, the checksum, the user marks and a condition file's icon. Each
// rewrites one line without moving a byte; a value whose line would not have
// the length of the written one is refused, never written over the next line.
#include "core/util/Crc32c.h"
#include "core/util/FileIo.h"
#include "core/values/TimeText.h"
#include "fileheader/FileHeaderEx.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"

namespace {

enum class PatchResult { Done, NotFound, Failed };

bool IsLeadingBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f';
}

std::wstring TimeText(int64_t fileTime) {
    std::wstring text;
    FormatFileTime(stFileTime{static_cast<uint64_t>(fileTime)}, text);
    return text;
}

// The checksum object of a recording: on the settings it was copied from, or
// on the settings themselves.
Crc32c* FindChecksum(const CSettingParam& settings) {
    if (settings.sourceObject != nullptr)
        if (Crc32c* crc = kx::GetAttachedChecksum(*settings.sourceObject)) return crc;
    return kx::GetAttachedChecksum(settings);
}

}  // namespace

namespace kx {

// The value field of a user mark: the quoted text, exactly 32 characters.
std::wstring FormatUserMarkValue(const std::wstring& text) {
    std::wstring quoted = kx::QuoteHeaderText(text);
    if (quoted.size() > 32) {
        // Never end the field inside a doubled quote: a lone quote there would
        // read as the closing one.
        size_t cut = 32;
        size_t run = 0;
        for (size_t i = cut; i > 1 && quoted[i - 1] == L'"'; --i) ++run;
        if (run % 2 == 1) --cut;
        quoted.resize(cut);
    }
    std::wstring field;
    kx::AppendText(field, quoted, 32);
    return field;
}

}  // namespace kx

std::wstring CFileHeaderEx::PatchLineFor(int32_t keyId, int64_t value) const {
    std::wstring line;
    switch (keyId) {
        case kx::kKeyCheckSum:
            kx::AppendKey(line, L"CheckSum", 10);
            kx::AppendHex(line, static_cast<uint32_t>(value), 8, kx::kFmtZero);
            break;
        case kx::kKeyHeaderSiz:
            kx::AppendKey(line, L"HeaderSiz");
            kx::AppendInt(line, value, 10, kx::kFmtLeft);
            break;
        case kx::kKeyCounts:
            kx::AppendKey(line, L"Counts");
            kx::AppendInt(line, value, 19, kx::kFmtLeft);
            break;
        case kx::kKeyDataTrigger:
        case kx::kKeyTimeTrigger:
            kx::AppendKey(line, L"Trigger");
            if (keyId == kx::kKeyDataTrigger)
                kx::AppendInt(line, value, 19, kx::kFmtLeft);
            else
                kx::AppendText(line, TimeText(value), 19);
            break;
        case kx::kKeyStart:
        case kx::kKeyStop:
            kx::AppendKey(line, keyId == kx::kKeyStart ? L"Start" : L"Stop");
            kx::AppendText(line, TimeText(value), 19);
            break;
        default:
            break;
    }
    return line;
}

bool CFileHeaderEx::ScanHeaderLines(const std::function<bool(const std::wstring&, int32_t, int64_t)>& visit,
                                    bool endResult) {
    std::string bytes;
    std::wstring key;
    for (;;) {
        const int64_t position = m_file.Tell();
        if (position < 0 || !m_file.ReadLine(bytes)) return false;
        while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
        std::wstring line = m_codec->FromAnsi(bytes);
        size_t b = 0;
        while (b < line.size() && IsLeadingBlank(line[b])) ++b;
        line.erase(0, b);
        if (line.empty() || line[0] == L'#') continue;
        if (!ExtractHeaderKey(line, key) || key.empty()) continue;
        if (key == L"$EndHeader") return endResult;
        int32_t id = 0;
        if (!LookupHeaderKey(key, id)) continue;
        if (visit(key, id, position)) return true;
    }
}

namespace {

// Rewrites the line that starts at `position` when the new text has the
// length of the old one (line end not counted); the old line end stays. A
// free text (fitText) is fitted to the old length instead: a double-byte
// character takes two bytes of a field counted in characters.
bool RewriteLine(kx::CHeaderFile& file, const kx::IAnsiCodec& codec, int64_t position, std::wstring text,
                 bool fitText = false) {
    std::string old;
    if (!file.Seek(position) || !file.ReadLine(old)) return false;
    size_t oldLength = old.size();
    while (oldLength > 0 && (old[oldLength - 1] == '\n' || old[oldLength - 1] == '\r')) --oldLength;
    std::string bytes;
    kx::AppendAnsiText(codec, text, bytes);
    while (fitText && bytes.size() > oldLength && !text.empty()) {
        text.pop_back();
        bytes.clear();
        kx::AppendAnsiText(codec, text, bytes);
    }
    if (fitText && bytes.size() < oldLength) bytes.append(oldLength - bytes.size(), ' ');
    if (bytes.size() != oldLength) return false;
    return file.Seek(position) && file.Write(bytes.data(), bytes.size());
}

}  // namespace

namespace {
// A key a data header may lack by design: the checksum line exists only when the CheckSum setting
// was on as the header was written. Patching it in a header without it leaves the file as it is,
// which is no failure; every other key is in every data header.
bool MayBeMissing(int32_t keyId) {
    return keyId == kx::kKeyCheckSum;
}
}  // namespace

bool CFileHeaderEx::PatchHeaderKey(const std::wstring& path, int32_t keyId, int64_t value) {
    ResetKeyCursor(1);
    const std::wstring line = PatchLineFor(keyId, value);
    if (line.empty() || !Open(path, kx::kOpenReadWrite)) return false;
    bool written = false;
    const bool found = ScanHeaderLines(
        [&](const std::wstring&, int32_t id, int64_t position) {
            if (id != keyId) return false;
            written = RewriteLine(m_file, *m_codec, position, line);
            return true;
        },
        false);
    const bool closed = Close();
    if (!found) {
        WriteLog(L"CFileHeaderEx::PatchHeaderKey key " + std::to_wstring(keyId) + L" not in " + path);
        return closed && MayBeMissing(keyId);
    }
    return written && closed;
}

void CFileHeaderEx::DropPatchPositions() {
    m_patchPath.clear();
    m_patchAt.clear();
}

bool CFileHeaderEx::LineHoldsKey(int64_t position, const std::wstring& patchLine, size_t length) {
    std::string bytes(length + 1, '\0');
    if (!m_file.Seek(position) || m_file.Read(bytes.data(), bytes.size()) != bytes.size()) return false;
    if (bytes.back() != '\r' && bytes.back() != '\n') return false;
    bytes.pop_back();
    if (bytes.find_first_of("\r\n") != std::string::npos) return false;
    // Both lines start with blanks ahead of their keys.
    const auto keyOf = [](std::wstring line, std::wstring& key) {
        size_t b = 0;
        while (b < line.size() && IsLeadingBlank(line[b])) ++b;
        line.erase(0, b);
        return ExtractHeaderKey(line, key) && !key.empty();
    };
    std::wstring key, expected;
    if (!keyOf(m_codec->FromAnsi(bytes), key) || !keyOf(patchLine, expected)) return false;
    return kx::UpperAscii(key) == kx::UpperAscii(expected);
}

bool CFileHeaderEx::PatchHeaderKeys(const std::wstring& path,
                                    const std::vector<std::pair<int32_t, int64_t>>& keys) {
    if (path != m_patchPath) DropPatchPositions();
    std::vector<std::wstring> lines;
    std::vector<std::string> lineBytes;
    lines.reserve(keys.size());
    lineBytes.reserve(keys.size());
    for (const auto& [id, value] : keys) {
        lines.push_back(PatchLineFor(id, value));
        kx::AppendAnsiText(*m_codec, lines.back(), lineBytes.emplace_back());
    }
    auto keptAt = [&](int32_t id) -> int64_t {
        for (const auto& [keptId, position] : m_patchAt)
            if (keptId == id) return position;
        return -1;
    };
    // Kept positions are used only while every one of them still starts its key's line, of the
    // length the new line has. With all of them kept the file is opened unbuffered: a check and a
    // write per line, a system call each (a recording patches its counts after every block).
    bool kept = !m_patchAt.empty();
    for (size_t i = 0; i < keys.size() && kept; ++i) kept = lines[i].empty() || keptAt(keys[i].first) >= 0;
    const bool unbuffered = kept;
    if (!Open(path, kx::kOpenReadWrite, !unbuffered)) return false;
    for (size_t i = 0; i < keys.size() && kept; ++i)
        kept = lines[i].empty() || LineHoldsKey(keptAt(keys[i].first), lines[i], lineBytes[i].size());
    if (!kept && unbuffered) {
        // The scan below reads line by line: buffered again.
        Close();
        if (!Open(path, kx::kOpenReadWrite)) return false;
    }
    if (!kept) {
        m_patchAt.clear();
        ResetKeyCursor(1);
        if (!m_file.Seek(0)) {
            Close();
            return false;
        }
        size_t missing = 0;
        for (const std::wstring& line : lines)
            if (!line.empty()) ++missing;
        // The first line of each key, as the single patch takes it.
        ScanHeaderLines(
            [&](const std::wstring&, int32_t id, int64_t position) {
                for (size_t i = 0; i < keys.size(); ++i)
                    if (keys[i].first == id && !lines[i].empty() && keptAt(id) < 0) {
                        m_patchAt.emplace_back(id, position);
                        for (size_t j = i; j < keys.size(); ++j)
                            if (keys[j].first == id && !lines[j].empty()) --missing;
                        break;
                    }
                return missing == 0;
            },
            false);
        m_patchPath = path;
    }
    bool ok = true;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (lines[i].empty()) {
            ok = false;
            continue;
        }
        const int64_t position = keptAt(keys[i].first);
        if (position < 0) {
            WriteLog(L"CFileHeaderEx::PatchHeaderKey key " + std::to_wstring(keys[i].first) + L" not in " +
                     path);
            if (!MayBeMissing(keys[i].first)) ok = false;
            continue;
        }
        if (!kept) {
            ok &= RewriteLine(m_file, *m_codec, position, lines[i]);
            continue;
        }
        // The line was read as its position was checked: written over without reading it again.
        ok &= m_file.Seek(position) && m_file.Write(lineBytes[i].data(), lineBytes[i].size());
    }
    ok &= Close();
    return ok;
}

bool CFileHeaderEx::PatchUserMarks(const std::wstring& path, int index, const std::wstring& text) {
    if (index < 0 || index > 7) return false;
    ResetKeyCursor(kx::kKeyCommon);
    if (!Open(path, kx::kOpenReadWrite)) return false;
    const std::wstring number = std::to_wstring(index + 1);
    std::wstring line = L"  UserMark" + number + L"  = " + kx::FormatUserMarkValue(text);
    bool written = false;
    bool anyMark = false;
    const bool found = ScanHeaderLines(
        [&](const std::wstring& key, int32_t id, int64_t position) {
            if (id != kx::kKeyUserMark) return false;
            anyMark = true;
            const std::wstring upper = kx::UpperAscii(key);
            if (upper.compare(0, 8, L"USERMARK") != 0 || upper.substr(8) != number) return false;
            written = RewriteLine(m_file, *m_codec, position, line, true);
            return true;
        },
        false);
    const bool closed = Close();
    // A header without marks (a model whose header has no "$Mark") stays as it is: no failure. One
    // that has marks but not this one is.
    if (!found) return closed && !anyMark;
    return written && closed;
}

bool CFileHeaderEx::PatchIcon(const std::wstring& path, int x, int y) {
    ResetKeyCursor(kx::kKeyCommon);
    if (!kx::Exists(path) || !Open(path, kx::kOpenReadWrite)) return false;
    std::wstring line;
    kx::AppendKey(line, L"Icon");
    kx::AppendInt(line, x, 4);
    line += L", ";
    kx::AppendInt(line, y, 4);
    bool written = false;
    const bool found = ScanHeaderLines(
        [&](const std::wstring&, int32_t id, int64_t position) {
            if (id != kx::kKeyIcon) return false;
            // A coordinate wider than its field does not fit in place: the
            // caller writes the whole file again.
            written = RewriteLine(m_file, *m_codec, position, line);
            return true;
        },
        false);
    const bool closed = Close();
    return found && written && closed;
}

bool CFileHeaderEx::UpdateHeaderTail(const std::wstring& path, CSettingParam* settings, int64_t count) {
    if (path.empty() || settings == nullptr) return false;
    SetSettings(settings);
    m_modelId = settings->GetModelId();
    m_fileKind = kx::GetDataFileKind(path);
    const stDeviceSetting& rec = *settings->GetRecord();
    bool ok = true;
    switch (m_fileKind) {
        case 1: {
            // Every patch is tried; one that fails makes the update fail.
            ok &= PatchHeaderKey(path, kx::kKeyCounts, count);
            ok &= PatchHeaderKey(path, kx::kKeyStart, rec.startTime);
            ok &= PatchHeaderKey(path, kx::kKeyStop, rec.stopTime);
            ok &= PatchHeaderKey(path, kx::kKeyTimeTrigger, rec.timeValue);
            if (Crc32c* crc = FindChecksum(*settings)) {
                const uint32_t value = crc->ComputeFile(path, -1);
                // A checksum that could not be computed is never stored.
                ok &= crc->GetStatus() == kx::CrcStatus::Ok && PatchHeaderKey(path, kx::kKeyCheckSum, value);
            }
            return ok;
        }
        case 3:
            ok &= PatchHeaderKey(path, kx::kKeyCounts, count);
            ok &= PatchHeaderKey(path, kx::kKeyStop, rec.stopTime);
            return ok;
        case 2:
            ok &= PatchCsvHeaderKey(path, 20, count);
            ok &= PatchCsvHeaderKey(path, 22, rec.startTime);
            ok &= PatchCsvHeaderKey(path, 23, rec.stopTime);
            ok &= PatchCsvHeaderKey(path, 24, rec.timeValue);
            return ok;
        default:
            return false;
    }
}

bool CFileHeaderEx::UpdateCountAndTrigger(const std::wstring& path, CSettingParam* settings, int64_t count,
                                          int64_t trigger) {
    if (path.empty() || settings == nullptr) return false;
    SetSettings(settings);
    m_modelId = settings->GetModelId();
    m_fileKind = kx::GetDataFileKind(path);
    bool ok = true;
    switch (m_fileKind) {
        case 1:
            ok &= PatchHeaderKey(path, kx::kKeyCounts, count);
            ok &= PatchHeaderKey(path, kx::kKeyDataTrigger, trigger);
            if (Crc32c* crc = FindChecksum(*settings)) {
                const uint32_t value = crc->ComputeFile(path, -1);
                ok &= crc->GetStatus() == kx::CrcStatus::Ok && PatchHeaderKey(path, kx::kKeyCheckSum, value);
            }
            return ok;
        case 3:
            ok &= PatchHeaderKey(path, kx::kKeyCounts, count);
            ok &= PatchHeaderKey(path, kx::kKeyDataTrigger, trigger);
            return ok;
        case 2:
            ok &= PatchCsvHeaderKey(path, 20, count);
            ok &= PatchCsvHeaderKey(path, 21, trigger);
            return ok;
        default:
            return false;
    }
}

bool CFileHeaderEx::UpdateChecksum(const std::wstring& path, CSettingParam* settings, int64_t value) {
    if (path.empty() || settings == nullptr) return false;
    m_fileKind = kx::GetDataFileKind(path);
    if (m_fileKind == 1) return PatchHeaderKey(path, kx::kKeyCheckSum, value);
    return m_fileKind == 2 || m_fileKind == 3;
}

bool CFileHeaderEx::UpdateUserMarks(const std::wstring& path, CSettingParam* settings) {
    if (path.empty() || settings == nullptr) return false;
    m_fileKind = kx::GetDataFileKind(path);
    if (m_fileKind == 2) return PatchCsvUserMarks(path, settings);
    if (m_fileKind != 1 && m_fileKind != 3) return false;
    const stMarkSetting& marks = settings->GetMarkSetting();
    // A header of a model without marks has no mark lines to update; a header
    // with them must take all eight.
    ResetKeyCursor(kx::kKeyCommon);
    if (!Open(path, kx::kOpenRead)) return false;
    bool hasMarks = false;
    ScanHeaderLines(
        [&](const std::wstring&, int32_t id, int64_t) {
            hasMarks = id == kx::kKeyUserMark;
            return hasMarks;
        },
        false);
    Close();
    if (!hasMarks) return true;
    bool ok = true;
    for (int i = 0; i < 8; ++i) ok &= PatchUserMarks(path, i, marks.messages[i]);
    return ok;
}
