#include "fileheader/WriterSupport.h"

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

void AppendShiftedColor(CHeaderLine& line, const stRgb& color, int width, const wchar_t* separator) {
    const uint8_t parts[3] = {color.red, color.green, color.blue};
    for (uint8_t p : parts) {
        line += separator;
        AppendInt(line, p >> 3, width, kFmtLeft);
    }
}

void AppendColorAndLine(CHeaderLine& line, const stRgb& color, int8_t lineSetting) {
    AppendShiftedColor(line, color, 3, L", ");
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

}  // namespace kx
