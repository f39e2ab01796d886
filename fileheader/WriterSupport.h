// Helpers shared by the section writers (not part of the library's interface).
#pragma once

#include <array>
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
// ", %-Nd" of each colour byte shifted right by 3 (N the width).
void AppendShiftedColor(CHeaderLine& line, const stRgb& color, int width);

// Temperature-range text of a channel: the old-firmware rule, the Fahrenheit
// codes and the unit suffix.
std::wstring TemperatureRangeText(const CSettingParam& settings, const stChannelSetting& channel);

// ", " followed by "%-Ns" of a text.
void AppendField(CHeaderLine& line, std::wstring_view text, int width);
// ", " followed by "%-Nd".
void AppendIntField(CHeaderLine& line, int64_t value, int width);

// Signed numbers of a channel's line ("%+Nd", each after ", " but the first when told): the level
// and span sets of a large logger repeat from channel to channel, so each distinct set is
// formatted once per section written and its bytes copied after that.
class CSignedSets {
public:
    static constexpr size_t kMaxValues = 6;
    void Append(CHeaderLine& line, const std::array<int64_t, kMaxValues>& values, size_t count, int width,
                bool commaFirst = true);

private:
    struct Entry {
        std::array<int64_t, kMaxValues> values{};
        size_t count = 0;
        int width = 0;
        bool commaFirst = true;
        std::string bytes;
    };
    // A few sets at a time, the oldest replaced: the sets that repeat are few.
    std::array<Entry, 8> m_entries;
    size_t m_used = 0;
    size_t m_next = 0;
};

// The bytes of a channel's line after its key, kept with what made them: the channels of a large
// logger repeat their settings, so the rest of a line is formatted once per section written and
// its bytes copied while the channels after it have equal inputs. Key: a value with ==; the
// records it points to live as long as the section's write.
template <typename Key>
class CTailMemo {
public:
    template <typename Format>
    void Append(CHeaderLine& line, const Key& key, Format&& format) {
        if (m_kept && m_key == key) {
            line.Ascii(m_bytes);
            return;
        }
        const size_t before = line.Size();
        format();
        m_key = key;
        m_kept = true;
        m_bytes.assign(line.Line().substr(before));
    }

private:
    Key m_key{};
    bool m_kept = false;
    std::string m_bytes;
};

// A key of a record compared by its value.
template <typename Record>
struct SameRecord {
    const Record* record = nullptr;
    bool operator==(const SameRecord& other) const { return *record == *other.record; }
};

}  // namespace kx
