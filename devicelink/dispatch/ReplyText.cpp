#include "devicelink/dispatch/ReplyText.h"

#include "platform/Text.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

namespace {

bool IsWhite(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

void TrimRight(std::wstring& text) {
    size_t end = text.size();
    while (end > 0 && IsWhite(text[end - 1])) --end;
    text.resize(end);
}

void UpperInPlace(std::wstring& text) {
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
}

void SplitList(wchar_t delimiter, std::vector<std::wstring>& out, std::wstring& source) {
    out.clear();
    std::wstring part;
    while (!source.empty()) {
        SplitAt(delimiter, source, part);
        out.push_back(part);
    }
}

// Four decimal fields of 0..255, nothing else.
bool Ipv4FromFields(const std::vector<std::wstring>& fields, uint32_t& address) {
    if (fields.size() != 4) return false;
    uint32_t value = 0;
    for (const std::wstring& field : fields) {
        size_t i = 0;
        while (i < field.size() && field[i] == L' ') ++i;
        size_t end = field.size();
        while (end > i && IsWhite(field[end - 1])) --end;
        if (i == end || end - i > 3) return false;
        uint32_t octet = 0;
        for (size_t k = i; k < end; ++k) {
            if (field[k] < L'0' || field[k] > L'9') return false;
            octet = octet * 10 + static_cast<uint32_t>(field[k] - L'0');
        }
        if (octet > 255) return false;
        value = (value << 8) | octet;
    }
    address = value;
    return true;
}

}  // namespace

bool ArgumentText(const stFunctionParam* inp, const kx::VocabularyTable* table, std::wstring& out) {
    if (!inp) return false;
    if (table) {
        if (inp->str1.empty()) {
            out = kx::AsciiToWide(FindTableRowById(inp->code, *table).Token());
        } else {
            out = inp->str1;
        }
        return true;
    }
    if (!inp->str1.empty()) {
        out = L'"' + inp->str1 + L'"';
        return true;
    }
    if (!inp->str2.empty()) {
        out = inp->str2;
        return true;
    }
    return false;
}

bool ReplyToValue(const std::wstring& value, stFunctionParam* out, const kx::VocabularyTable* table) {
    if (!out) return false;
    if (!table) {
        std::wstring text = value;
        StripQuotes(text);
        out->str1 = std::move(text);
        return true;
    }
    std::wstring key = value;
    UpperInPlace(key);
    TrimRight(key);
    const VocabularyRow* row = kx::MatchTableRowByToken(std::wstring_view(key), *table);
    if (!row) {
        if (table->RowZeroIsChoice()) {
            // Row 0 is a real value here: a garbled reply must not read as it.
            out->str1 = key;
            return false;
        }
        row = &(*table)[0];
    }
    out->code = row->code;
    out->value = row->value;
    out->unit = row->unit;
    out->str1 = kx::AsciiToWide(row->Token());
    return true;
}

bool CutReplyHeader(std::wstring& text) {
    const size_t blank = text.find(L' ');
    if (text.empty() || blank == std::wstring::npos) return false;
    text.erase(0, blank + 1);
    return true;
}

void StripReplyHeader(std::wstring& text) {
    const size_t blank = text.find(L' ');
    if (blank == std::wstring::npos) return;
    text.erase(0, blank + 1);
    TrimRight(text);
}

void StripQuotes(std::wstring& text) {
    if (!text.empty() && text.front() == L'"') text.erase(0, 1);
    if (!text.empty() && text.back() == L'"') text.pop_back();
}

void QuoteText(std::wstring& text) {
    text.insert(text.begin(), L'"');
    text.push_back(L'"');
}

void SplitAt(wchar_t delimiter, std::wstring& source, std::wstring& part) {
    const size_t at = source.find(delimiter);
    if (at == std::wstring::npos) {
        part = std::move(source);
        source.clear();
        return;
    }
    part.assign(source, 0, at);
    source.erase(0, at + 1);
}

void TakeSemicolonField(std::wstring& source, std::wstring& part) {
    SplitAt(L';', source, part);
}

void TakeField(std::wstring& part, std::wstring& source, std::wstring_view prefix) {
    std::wstring delimiter = L";";
    delimiter.append(prefix);
    const size_t at = source.find(delimiter);
    if (at == std::wstring::npos) {
        part = std::move(source);
        source.clear();
        return;
    }
    part.assign(source, 0, at);
    source.erase(0, at + 1);
}

void StripCommandPath(std::wstring& text) {
    for (;;) {
        const size_t colon = text.find(L':');
        if (colon == std::wstring::npos) return;
        const size_t semicolon = text.find(L';');
        if (semicolon != std::wstring::npos && semicolon < colon) return;
        text.erase(0, colon + 1);
    }
}

void SplitCommaList(std::vector<std::wstring>& out, std::wstring& source) {
    SplitList(L',', out, source);
}

void SplitDotList(std::vector<std::wstring>& out, std::wstring& source) {
    SplitList(L'.', out, source);
}

int ParseOnOffValue(std::wstring& text) {
    StripReplyHeader(text);
    UpperInPlace(text);
    for (int code = 0; code <= 2; ++code) {
        if (text == kx::AsciiToWide(OffOnTable[static_cast<size_t>(code)].Token()))
            return OffOnTable[static_cast<size_t>(code)].code;
    }
    return 0;
}

int ParseReplyTokenId(std::wstring& text) {
    StripReplyHeader(text);
    UpperInPlace(text);
    return FindTableRowByToken(std::wstring_view(text), RangeTable).code;
}

int ParseKeepAliveReply(std::wstring& text) {
    StripReplyHeader(text);
    UpperInPlace(text);
    // Exact comparison with the choices; the terminator row is no choice.
    for (const VocabularyRow& row : NotifyIntervalTable) {
        if (row.IsTerminator()) break;
        if (text == kx::AsciiToWide(row.Token())) return row.code;
    }
    return 0;
}

void ParseTwoFieldReply(std::pair<std::wstring, std::wstring>& out, std::wstring& text) {
    StripReplyHeader(text);
    UpperInPlace(text);
    out = {};
    std::vector<std::wstring> fields;
    SplitCommaList(fields, text);
    if (fields.size() >= 2) out = {fields[0], fields[1]};
}

stReplyValueList& ParseValueListReply(stReplyValueList& out, std::wstring& text) {
    StripReplyHeader(text);
    UpperInPlace(text);
    out = stReplyValueList{L"0", L"0", L"0", L"0", L"0", L""};
    std::vector<std::wstring> f;
    SplitCommaList(f, text);
    if (f.size() == 3) {
        out.t0 = f[0];
        out.t2 = f[1];
        out.t5 = f[2];
    } else if (f.size() == 5) {
        out.t0 = f[0];
        out.t1 = f[1];
        out.t2 = f[2];
        out.t3 = f[3];
        out.t5 = f[4];
    } else if (f.size() == 6) {
        out.t0 = f[0];
        out.t1 = f[1];
        out.t2 = f[3];
        out.t3 = f[4];
        out.t5 = f[5];
    }
    return out;
}

bool ParseIpv4Reply(std::wstring& text, uint32_t& address) {
    StripReplyHeader(text);
    UpperInPlace(text);
    std::vector<std::wstring> fields;
    SplitDotList(fields, text);
    return Ipv4FromFields(fields, address);
}

bool ParseIpv4ReplyDns(std::wstring& text, uint32_t& address) {
    StripReplyHeader(text);
    UpperInPlace(text);
    std::vector<std::wstring> fields;
    SplitCommaList(fields, text);
    return Ipv4FromFields(fields, address);
}

int SplitChannelPrefix(std::wstring& text) {
    const size_t at = text.find(L":CH");
    if (at == std::wstring::npos) return -1;
    text.erase(0, at + 3);
    const size_t colon = text.find(L':');
    if (colon == std::wstring::npos) return -1;
    const int64_t n = kx::ParseLeadingInteger(std::wstring_view(text).substr(0, colon));
    text.erase(0, colon + 1);
    if (n <= 0 || n > INT32_MAX) return -1;
    return static_cast<int>(n - 1);
}

stChannelPos& ParseUnitChannelAddress(std::wstring text, stChannelPos& out) {
    out = stChannelPos{};
    static constexpr const wchar_t* kMarkers[] = {L":CH", L":PZ", L":WL", L":RT"};
    int marker = -1;
    size_t at = std::wstring::npos;
    for (int m = 0; m < 4; ++m) {
        at = text.find(kMarkers[m]);
        if (at != std::wstring::npos) {
            marker = m;
            break;
        }
    }
    if (marker < 0) return out;
    text.erase(0, at + 3);
    int group = -1;
    if (marker >= 2) {
        const size_t dash = text.find(L'-');
        if (dash != std::wstring::npos) {
            group = static_cast<int>(kx::ParseLeadingInteger(std::wstring_view(text).substr(0, dash)));
            text.erase(0, dash + 1);
        }
    }
    const size_t colon = text.find(L':');
    if (colon == std::wstring::npos) return out;
    const int64_t n = kx::ParseLeadingInteger(std::wstring_view(text).substr(0, colon));
    const int32_t channel = static_cast<int32_t>(n - 1);
    switch (marker) {
        case 0:
        case 1:
            out = stChannelPos{-1, channel, marker};
            break;
        default: {
            const int first = marker == 2 ? kx::kFamilyWl1 : kx::kFamilyRt1;
            if (group < 0) {
                out = stChannelPos{-1, channel, first};
            } else {
                out = stChannelPos{group - 1, channel, first + group - 1};
            }
            break;
        }
    }
    return out;
}

std::wstring UnitAddressFormat(int family) {
    if (family == kx::kFamilyPz) return L"PZ%d";
    if (kx::IsWirelessFamily(family)) return L"WL" + kx::DecimalText(family - kx::kFamilyWl1 + 1) + L"-%d";
    if (kx::IsRelayFamily(family)) return L"RT" + kx::DecimalText(family - kx::kFamilyRt1 + 1) + L"-%d";
    return L"CH%d";
}

namespace kx {

namespace {

template <class It>
std::wstring Fill(std::wstring_view format, It next, It end) {
    std::wstring out;
    out.reserve(format.size() + 32);
    for (size_t i = 0; i < format.size(); ++i) {
        const wchar_t c = format[i];
        if (c != L'%' || i + 1 >= format.size()) {
            out.push_back(c);
            continue;
        }
        const wchar_t kind = format[i + 1];
        if (kind == L'%') {
            out.push_back(L'%');
            ++i;
        } else if (kind == L'd' || kind == L's' || kind == L'u') {
            if (next != end) out.append(*next++);
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::wstring FillPlaceholders(std::wstring_view format, std::initializer_list<std::wstring_view> args) {
    return Fill(format, args.begin(), args.end());
}

std::wstring FillPlaceholders(std::wstring_view format, const std::vector<std::wstring>& args) {
    return Fill(format, args.begin(), args.end());
}

std::wstring EscapePercent(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        out.push_back(c);
        if (c == L'%') out.push_back(L'%');
    }
    return out;
}

bool IsSafeCommandText(std::wstring_view text, bool quoted) {
    for (wchar_t c : text) {
        if (c == L'\r' || c == L'\n' || c == L'\0' || c == L';') return false;
        if (quoted && c == L'"') return false;
    }
    return true;
}

std::wstring DecimalText(int64_t value) {
    wchar_t digits[24];
    size_t n = 0;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::wstring out;
    if (value < 0) out.push_back(L'-');
    while (n > 0) out.push_back(digits[--n]);
    return out;
}

std::wstring UnsignedText(uint32_t value) {
    return DecimalText(static_cast<int64_t>(value));
}

int64_t ParseLeadingInteger(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && IsWhite(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    int64_t value = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        if (value < INT64_MAX / 10) value = value * 10 + (text[i] - L'0');
        ++i;
    }
    return negative ? -value : value;
}

std::wstring UpperTrimmed(std::wstring_view text) {
    std::wstring out(text);
    UpperInPlace(out);
    TrimRight(out);
    return out;
}

}  // namespace kx
