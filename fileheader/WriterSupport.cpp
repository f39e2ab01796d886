#include "fileheader/WriterSupport.h"

#include <algorithm>

#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

int ChannelsPerUnitType(int32_t type) {
    // NC V M HSV LP DCO HV CHA DCB PWR OM WV SL TH AT VT TSR LU CO2 AC TH_LU TH_CO2 LU_CO2 M2 SL2 SL3
    // DUMMY_AMP
    static const int kCounts[] = {0, 10, 10, 4, 16, 8, 2, 4, 4, 1,  10, 10, 10, 4,
                                  4, 4,  4,  4, 1,  4, 8, 5, 5, 10, 10, 10, 0};
    if (type < 0 || type >= static_cast<int32_t>(sizeof kCounts / sizeof kCounts[0])) return 0;
    return kCounts[type];
}

namespace {

// ", v" of v = 0 .. 31 (a colour part shifted to 5 bits) left in a field of 3 columns or none: each
// channel has colour lines, and there are only 32 of each.
struct ShiftedPart {
    char block[8];
    uint8_t size;
};
struct ShiftedParts {
    ShiftedPart parts[32];
};

constexpr ShiftedParts MakeShiftedParts(int width) {
    ShiftedParts table{};
    for (int v = 0; v < 32; ++v) {
        ShiftedPart& p = table.parts[v];
        for (char& c : p.block) c = ' ';
        p.block[0] = ',';
        int at = 2;
        if (v >= 10) p.block[at++] = static_cast<char>('0' + v / 10);
        p.block[at++] = static_cast<char>('0' + v % 10);
        p.size = static_cast<uint8_t>(at - 2 < width ? 2 + width : at);
    }
    return table;
}

constexpr ShiftedParts kShiftedNoWidth = MakeShiftedParts(0);
constexpr ShiftedParts kShiftedWidth3 = MakeShiftedParts(3);

}  // namespace

void AppendShiftedColor(CHeaderLine& line, const stRgb& color, int width) {
    if (width == 0 || width == 3) {
        const ShiftedParts& table = width == 3 ? kShiftedWidth3 : kShiftedNoWidth;
        for (const uint8_t part : {color.red, color.green, color.blue}) {
            const ShiftedPart& p = table.parts[part >> 3];
            line.Block8(p.block, p.size);
        }
        return;
    }
    line.CommaInt(color.red >> 3, width, kFmtLeft);
    line.CommaInt(color.green >> 3, width, kFmtLeft);
    line.CommaInt(color.blue >> 3, width, kFmtLeft);
}

void AppendColorAndLine(CHeaderLine& line, const stRgb& color, int8_t lineSetting) {
    AppendShiftedColor(line, color, 3);
    line.CommaInt(lineSetting, 3, kFmtLeft);
}

std::wstring TemperatureRangeText(const CSettingParam& settings, const stChannelSetting& channel) {
    int32_t code = channel.tempRange;
    const int second = settings.GetSecondVersionNumber();
    if (second != 0 && second < 230 && code == 146) code = 148;
    const int32_t unit = settings.GetRecord()->tempUnit;
    if (unit == 2) code = settings.MapTempRangeForUnit(code);
    std::wstring text(TextByCode(RangeTable, code));
    if (text != L"NONE") text += unit == 1 ? L"degC" : L"degF";
    return text;
}

void AppendField(CHeaderLine& line, std::wstring_view text, int width) {
    line += L", ";
    AppendText(line, text, width);
}

void AppendIntField(CHeaderLine& line, int64_t value, int width) {
    line.CommaInt(value, width, kFmtLeft);
}

void CSignedSets::Append(CHeaderLine& line, const std::array<int64_t, kMaxValues>& values, size_t count,
                         int width, bool commaFirst) {
    count = std::min(count, kMaxValues);
    auto same = [&](const Entry& e) {
        return e.count == count && e.width == width && e.commaFirst == commaFirst &&
               std::equal(values.begin(), values.begin() + static_cast<ptrdiff_t>(count), e.values.begin());
    };
    for (size_t i = 0; i < m_used; ++i) {
        if (same(m_entries[i])) {
            line.Ascii(m_entries[i].bytes);
            return;
        }
    }
    const size_t before = line.Size();
    for (size_t i = 0; i < count; ++i) {
        if (i == 0 && !commaFirst)
            line.Int(values[i], width, kFmtPlus);
        else
            line.CommaInt(values[i], width, kFmtPlus);
    }
    const size_t slot = m_next;
    m_next = (m_next + 1) % m_entries.size();
    m_used = std::max(m_used, slot + 1);
    Entry& entry = m_entries[slot];
    entry.values = values;
    entry.count = count;
    entry.width = width;
    entry.commaFirst = commaFirst;
    entry.bytes.assign(line.Line().substr(before));
}

}  // namespace kx
