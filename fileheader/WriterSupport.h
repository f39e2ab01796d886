// Helpers shared by the section writers (not part of the library's interface).
#pragma once

#include <string>

#include "core/records/ChannelRecords.h"
#include "fileheader/HeaderFormat.h"

class CSettingParam;

namespace kx {

// Channels a unit of that type has; a channel at or beyond it is passed over.
int ChannelsPerUnitType(int32_t type);

// ", %-3d, %-3d, %-3d, %-3d" of a colour (each byte shifted right by 3) and
// the waveform line setting.
void AppendColorAndLine(CHeaderLine& line, const stRgb& color, int8_t lineSetting);
// "%-3d" of one colour byte shifted right by 3, with the separator before it.
void AppendShiftedColor(CHeaderLine& line, const stRgb& color, int width, const wchar_t* separator);

// Temperature-range text of a channel: the old-firmware rule, the Fahrenheit
// codes and the unit suffix.
std::wstring TemperatureRangeText(const CSettingParam& settings, const stChannelSetting& channel);

// ", " followed by "%-Ns" of a text.
void AppendField(CHeaderLine& line, std::wstring_view text, int width);
// ", " followed by "%-Nd".
void AppendIntField(CHeaderLine& line, int64_t value, int width);

}  // namespace kx
