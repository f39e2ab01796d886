// The reading frame of text headers: the identification pass, the settings
// pass over a file or a logger's header text, the key look-up, the
// completion of the identification record and its limits, and the entry that
// builds a settings object from a data file.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/values/Numeric.h"
#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

// The sizes of the identification record and of the settings record's lists.
constexpr int kMaxUnits = 100;
// Upper limit for analog, logic and pulse channels added together, and also for the sensor,
// wireless and relay counts taken one by one.
constexpr int kMaxChannels = 1200;
// Logic and pulse counts the wireless keys stand for.
constexpr int32_t kWirelessLogicPulse = 28;

// A control character (a NUL in a version text) is read as the blank the writers put in its place,
// so that it is trimmed on this read as on the next one. Tabs and line ends stay.
bool IsBlankedControl(wchar_t c) {
    return (c < 0x20 && c != L'\t' && c != L'\r' && c != L'\n') || c == 0x7F;
}

// Bytes of a line without its line end into wide text; 7-bit text needs no table.
void WidenLine(const IAnsiCodec& codec, std::string_view bytes, std::wstring& out) {
    // One pass copies the bytes and gathers two facts: whether a byte has its top bit set and
    // whether a control character occurs. Only then is slower work done.
    out.resize(bytes.size());
    unsigned char high = 0;
    bool control = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        high |= c;
        control |= IsBlankedControl(c);
        out[i] = static_cast<wchar_t>(c);
    }
    // The OR of all bytes reaches 0x80 as soon as one byte is outside 7-bit text. The plain copy
    // is then thrown away and the whole line goes through the codec, since one character may take
    // several bytes.
    if (high >= 0x80) out = codec.FromAnsi(bytes);
    if (control)
        for (wchar_t& c : out)
            if (IsBlankedControl(c)) c = L' ';
}

// Callers trim the left side first, so an indented "#" line counts as a comment too. The empty
// test must come first because front() needs a character.
bool SkippedLine(std::wstring_view line) {
    return line.empty() || line.front() == L'\n' || line.front() == L'\r' || line.front() == L'#';
}

// The number before "CH" of a token (case-sensitive); false without "CH".
bool NumberBeforeCh(std::wstring_view token, int32_t& value) {
    // For "120CH" the text before position 3 is converted and gives 120. Without "CH" the value is
    // left as it was, so callers keep the count they had.
    const size_t p = token.find(L"CH");
    if (p == std::wstring_view::npos) return false;
    value = HeaderInt(token.substr(0, p));
    return true;
}

// These are the models whose unit lists CompleteDeviceInfo builds itself. The list has to agree
// with the cases of its switch, because the channel count key and SettleLogicPulseCounts depend on
// it as well.
bool IsModularFamilyModel(int32_t model) {
    return model == kModelBortz || model == kModelErmak || model == kModelLumsar || model == kModelCimra ||
           model == kModelFenzu;
}

// The unit lists of an identification record being completed.
class UnitListBuilder {
public:
    // The builder writes straight into the caller's record, which must outlive it. The record's
    // unit count is not set until Finish runs.
    explicit UnitListBuilder(stDeviceInfo& info) : m_info(info) {}
    // False once the record's 100 units are used up.
    bool Add(int32_t type, int32_t family, int32_t lpKind, int32_t offset = 0) {
        // The full mark is set by the first refused unit, not by the last one that fits. Exactly
        // 100 units are therefore accepted, and the 101st turns the header into one with too many.
        if (m_count >= kMaxUnits) {
            m_full = true;
            return false;
        }
        m_info.unitType[m_count] = type;
        m_info.infoList[m_count] = family;
        m_info.lpKind[m_count] = lpKind;
        // The offsets lie in rows of five: unit 37 has its offset in row 7, column 2.
        m_info.infoTable[m_count / 5][m_count % 5] = offset;
        ++m_count;
        return true;
    }
    // Overwrites every slot behind the last unit, so nothing from an earlier fill of the record
    // remains there, and then publishes the count.
    void Finish() {
        for (int i = m_count; i < kMaxUnits; ++i) {
            m_info.unitType[i] = kUnitNc;
            m_info.infoList[i] = 0;
            m_info.lpKind[i] = kLpOff;
            m_info.infoTable[i / 5][i % 5] = 0;
        }
        m_info.unitCount = m_count;
    }
    bool Full() const { return m_full; }

private:
    stDeviceInfo& m_info;
    int m_count = 0;
    bool m_full = false;
};

// Entry k of the logic/pulse function list; Off where the list is short.
int32_t FunctionEntry(const stDeviceInfo& info, size_t k) {
    // A header may name fewer functions than there are units, so a missing entry means Off instead
    // of a read past the end.
    return k < info.infoVector.size() ? info.infoVector[k] : kLpOff;
}

// Units of `count` steps of ten channels, bounded by the record.
int TensOf(int64_t channels) {
    // Rounds up to whole units: 1 to 10 channels give 1, 11 give 2. The sum is done in 64 bits so
    // adding 9 cannot overflow. The cap of 101 keeps loops short for absurd counts, yet is still
    // one more than the record holds, so the overflow is noticed.
    if (channels <= 0) return 0;
    return static_cast<int>(std::min<int64_t>((channels + 9) / 10, kMaxUnits + 1));
}

}  // namespace

// ---- free parts of the identification pass ----

bool ParseChannelCountText(std::wstring_view line, int32_t& value) {
    // Looks at the first token only and leaves the value alone when that token has no "CH".
    CHeaderTokens tokens(line);
    return NumberBeforeCh(tokens.Next(), value);
}

namespace {
// Fills all five slots on each call, one for each wireless or relay family. As flags, "ON" in
// either case gives 1 and other text gives 0; with numbers set, the tokens are channel counts
// instead.
void ReadFiveFlags(std::wstring_view line, int32_t (&flags)[5], bool numbers) {
    CHeaderTokens tokens(line);
    for (int32_t& f : flags) {
        const std::wstring_view token = tokens.Next();
        f = numbers ? HeaderInt(token) : (UpperHeaderText(token) == L"ON" ? 1 : 0);
    }
}
}  // namespace

void ReadWirelessUnitFlags(std::wstring_view line, stDeviceInfo& info) {
    ReadFiveFlags(line, info.wlUnitList, false);
}

void ReadRtUnitFlags(std::wstring_view line, stDeviceInfo& info) {
    ReadFiveFlags(line, info.rtUnitList, false);
}

// Slot k belongs to the same relay family as slot k of the relay unit flags; CompleteDeviceInfo
// relies on this pairing.
void ReadRtMaxChannels(std::wstring_view line, stDeviceInfo& info) {
    ReadFiveFlags(line, info.rtChannelCount, true);
}

// Turns what the header lines gave into unit lists and final counts. On entry the sensor and
// wireless counts may hold start positions, and they are overwritten with real counts, so this
// must run once per identification, after the last line. Returns false when the units do not fit
// into the record.
bool CompleteDeviceInfo(stDeviceInfo& info) {
    const int32_t model = info.modelId;
    const bool hasList = !info.infoVector.empty();
    UnitListBuilder units(info);
    switch (model) {
        case kModelBortz:
        case kModelCimra: {
            // The logger's own channels come before the first sensor or wireless one, ten to a
            // unit: a CSV header gives where that starts, a header without it has one own unit.
            const int own = std::max(1, TensOf(std::min(info.pzChannelCount, info.channelCount)));
            info.infoWord1 = 0;
            // Whatever lies past the own units is one wireless unit of ten channels. With 30
            // channels and a start of 20, own is 2, so 30 is more than 20 and one wireless unit
            // follows the two own ones. With 20 channels there would be none.
            info.infoWord2 = info.channelCount > 10 * own ? 1 : 0;
            // The start position has been used up in the own unit count. This model has no sensor
            // channels, so the field must not keep it.
            info.pzChannelCount = 0;
            info.wlChannelCount = info.infoWord2 > 0 ? 10 : 0;
            for (int k = 0; k < own && !units.Full(); ++k) units.Add(kUnitM, kFamilyKx, kLpOff);
            for (int w = 0; w < info.infoWord2; ++w) units.Add(kUnitDummyAmp, kFamilyWl1 + w, kLpOff);
            // Logic/pulse units follow the amplifier units and take the function list in order:
            // entry 0 for the logger itself, entry 1 for the wireless family if there is one.
            if (hasList) {
                size_t next = 0;
                units.Add(kUnitDummyLpAmp, kFamilyKx, FunctionEntry(info, next++));
                for (int w = 0; w < info.infoWord2; ++w)
                    units.Add(kUnitDummyLpAmp, kFamilyWl1 + w, FunctionEntry(info, next++));
            }
            break;
        }
        case kModelErmak: {
            // Both start positions are copied first, because the fields they came in are reused
            // for the channel counts below.
            const int32_t pzStart = info.pzChannelCount;
            const int32_t wlStart = info.wlChannelCount;
            const int version = info.firmwareVersion;
            int wlFamilies = 0;
            // Relay channels belong to the relay units built below: none on the first firmware,
            // none past the last antenna with a unit. A count without units would stay in the
            // start keys a writer counts back from the channel count.
            int relayUnits = 0;
            if (!(version >= 100 && version <= 159))
                for (int k = 0; k < 5; ++k)
                    if (info.rtUnitList[k] != 0) relayUnits = k + 1;
            // Flags and counts are cleared together, so a relay family without a unit cannot add
            // channels to the sums further down. On firmware 100 to 159 this clears all five.
            for (int k = relayUnits; k < 5; ++k) info.rtChannelCount[k] = info.rtUnitList[k] = 0;
            if (version >= 100 && version <= 159) {
                // This firmware's counts are the gaps between start positions. Starts of 20 and 40
                // with 100 channels give 20 sensor and 60 wireless channels, so 2 and 6 units.
                // Starts out of order give a negative count, which CheckDeviceInfoLimits refuses
                // later.
                info.pzChannelCount = wlStart - pzStart;
                info.wlChannelCount = info.channelCount - wlStart;
                info.infoWord1 = info.pzChannelCount / 10;
                info.infoWord2 = info.wlChannelCount / 10;
                wlFamilies = info.infoWord2;
            } else {
                // On other firmware the sensor group is either absent or exactly ten channels; the
                // distance between the two starts only tells which.
                info.pzChannelCount = wlStart > pzStart ? 10 : 0;
                info.infoWord1 = info.pzChannelCount / 10;
                // Relay channels come with relay units only: a family past the last one "RTUnit"
                // names gets none, so its channels are none either (a writer would count them
                // into the channel count and the start keys, and every read add them again).
                int lastRtUnit = 0;
                for (int k = 0; k < 5; ++k)
                    if (info.rtUnitList[k] != 0) lastRtUnit = k + 1;
                for (int k = lastRtUnit; k < 5; ++k) info.rtChannelCount[k] = 0;
                // The highest family in use counts, not the number of flags. Flags of 0 1 0 0 0
                // give 2 wireless units and 20 channels, so the unused first family keeps its
                // place and the second keeps its number.
                int highestWl = 0, highestRt = 0;
                for (int k = 0; k < 5; ++k) {
                    if (info.wlUnitList[k] != 0) highestWl = k + 1;
                    if (info.rtChannelCount[k] != 0) highestRt = k + 1;
                }
                info.infoWord2 = highestWl;
                info.wlChannelCount = 10 * highestWl;
                info.infoWord3 = highestRt;
                // The field that held a start position now takes the channel count of the highest
                // relay family, and stays as read when there is none.
                if (highestRt > 0) info.rtStartChannel = info.rtChannelCount[highestRt - 1];
                wlFamilies = highestWl;
                // The units come from the start keys and the flags, so the channel count is theirs:
                // a writer counts the start keys back from it, and a count that disagrees (a flag
                // naming a family the counts leave no room for, a missing "MaxCH") would move the
                // own channels into another family on the next read.
                int64_t groups = int64_t{std::max(pzStart, 0)} + info.pzChannelCount + info.wlChannelCount;
                // Summed in 64 bits and clamped afterwards, since the counts come unchecked from
                // the header. A start of 20 with one sensor unit, two wireless units and 100 relay
                // channels gives 20 + 10 + 20 + 100 = 150.
                for (const int32_t c : info.rtChannelCount) groups += c;
                info.channelCount =
                    static_cast<int32_t>(std::clamp<int64_t>(groups, 0, std::numeric_limits<int32_t>::max()));
            }
            // Units are added in channel order: own, sensor, wireless, then relay. The Full test
            // ends each loop at the first refused unit, so a huge count costs no more than the
            // record's size.
            for (int k = TensOf(pzStart); k > 0 && !units.Full(); --k) units.Add(kUnitM, kFamilyKx, kLpOff);
            for (int k = 0; k < info.infoWord1 && !units.Full(); ++k)
                units.Add(kUnitDummyAmp, kFamilyPz, kLpOff);
            // There are five wireless families. First firmware can yield more than five units from
            // its channel gap, and those past the fifth share the last family.
            for (int w = 0; w < info.infoWord2 && !units.Full(); ++w)
                units.Add(kUnitDummyAmp, kFamilyWl1 + std::min(w, 4), kLpOff);
            const bool modern = !(version >= 100 && version <= 159);
            if (modern) {
                // Each relay family gets its own run of units with the offset starting again at 0.
                // A family with 25 channels becomes three units with offsets 0, 10 and 20; a
                // family with a count of 0 adds nothing.
                int highestRtUnit = 0;
                for (int k = 0; k < 5; ++k)
                    if (info.rtUnitList[k] != 0) highestRtUnit = k + 1;
                for (int a = 0; a < highestRtUnit; ++a)
                    for (int k = 0; k < TensOf(info.rtChannelCount[a]) && !units.Full(); ++k)
                        units.Add(kUnitM, kFamilyRt1 + a, kLpOff, 10 * k);
            }
            if (hasList) {
                if (modern) {
                    // Here the positions in the function list are fixed: 0 for the logger, 1 for
                    // the sensor units, 2 to 6 for the wireless families. The first wireless
                    // family reads entry 2 even when there is no sensor unit.
                    units.Add(kUnitDummyLpAmp, kFamilyKx, FunctionEntry(info, 0));
                    for (int k = 0; k < info.infoWord1; ++k)
                        units.Add(kUnitDummyLpAmp, kFamilyPz, FunctionEntry(info, 1));
                    for (int w = 0; w < wlFamilies && w < 5; ++w)
                        units.Add(
                            kUnitDummyLpAmp, kFamilyWl1 + w, FunctionEntry(info, static_cast<size_t>(2 + w)));
                } else {
                    // On first firmware the list has no gaps: each unit built takes the next
                    // entry. Without sensor units the first wireless one reads entry 1, where
                    // other firmware reads entry 2.
                    size_t next = 0;
                    units.Add(kUnitDummyLpAmp, kFamilyKx, FunctionEntry(info, next++));
                    for (int k = 0; k < info.infoWord1 && !units.Full(); ++k)
                        units.Add(kUnitDummyLpAmp, kFamilyPz, FunctionEntry(info, next++));
                    for (int w = 0; w < info.infoWord2 && !units.Full(); ++w)
                        units.Add(kUnitDummyLpAmp, kFamilyWl1 + std::min(w, 4), FunctionEntry(info, next++));
                }
            }
            break;
        }
        case kModelLumsar:
        case kModelFenzu:
            // These models have only their own channels, so the unit list follows from the channel
            // count alone: 25 channels make three units.
            info.infoWord1 = info.infoWord2 = info.infoWord3 = 0;
            info.pzChannelCount = info.wlChannelCount = 0;
            if (model == kModelFenzu) info.rtStartChannel = 0;
            // No sensor, wireless or relay units: relay channel counts a header gives belong to no
            // unit, and a header written with them would count its start keys below zero.
            for (int k = 0; k < 5; ++k) info.rtChannelCount[k] = info.rtUnitList[k] = info.wlUnitList[k] = 0;
            for (int k = TensOf(info.channelCount); k > 0 && !units.Full(); --k)
                units.Add(kUnitM, kFamilyKx, kLpOff);
            // A single logic/pulse unit of a different type from the dummy ones above, driven by
            // the first function entry. SettleLogicPulseCounts accepts both types.
            if (hasList) units.Add(kUnitLp, kFamilyKx, FunctionEntry(info, 0));
            break;
        default:
            // Other models keep the unit lists that the header lines filled in. Leaving here skips
            // Finish, which would otherwise overwrite them with an empty list.
            return true;
    }
    const bool fits = !units.Full();
    // Runs even when the units did not fit, so the record holds a consistent list of 100 units
    // beside the false result.
    units.Finish();
    return fits;
}

// Checks the completed record and writes the reason only on failure. CreateSettingParamFromFile
// builds no settings object from a record that fails here.
bool CheckDeviceInfoLimits(const stDeviceInfo& info, std::wstring& reason) {
    auto within = [](int64_t v, int64_t hi) { return v >= 0 && v <= hi; };
    if (!within(info.unitCount, kMaxUnits)) {
        reason = L"the header declares " + std::to_wstring(info.unitCount) + L" units (at most 100)";
        return false;
    }
    // Added in 64 bits, so three large counts cannot wrap round to a small sum. The single counts
    // are tested for negatives too: -100 analog and 1300 logic channels would add up to an
    // acceptable 1200.
    const int64_t channels = int64_t{info.channelCount} + info.logicChannelCount + info.pulseChannelCount;
    if (info.channelCount < 0 || info.logicChannelCount < 0 || info.pulseChannelCount < 0 ||
        channels > kMaxChannels) {
        reason = L"the header declares " + std::to_wstring(info.channelCount) + L" analog, " +
                 std::to_wstring(info.logicChannelCount) + L" logic and " +
                 std::to_wstring(info.pulseChannelCount) + L" pulse channels (at most 1200 in all)";
        return false;
    }
    // The sensor, wireless and relay values are parts of the analog channels and are not added to
    // the total, but each one must still lie in range.
    bool ok = within(info.pzChannelCount, kMaxChannels) && within(info.wlChannelCount, kMaxChannels) &&
              within(info.rtStartChannel, kMaxChannels) && within(info.infoWord1, kMaxUnits) &&
              within(info.infoWord2, kMaxUnits) && within(info.infoWord3, kMaxUnits);
    for (int k = 0; k < 5; ++k) ok = ok && within(info.rtChannelCount[k], kMaxChannels);
    if (!ok) {
        reason = L"the header declares sensor, wireless or relay channel counts outside 0 to 1200";
        return false;
    }
    return true;
}

// Cuts one line from a NUL-terminated text and returns where the next begins. Text after the last
// line end is not delivered: for "A\nB" the first call gives "A" with its line end, the second
// gives null and an empty line.
const char* ReadBufferLine(const char* position, std::wstring& line) {
    line.clear();
    if (position == nullptr) return nullptr;
    const char* end = position;
    while (*end != '\0' && *end != '\n') ++end;
    if (*end == '\0') return nullptr;
    // The extra 1 takes the line end along, so lines from a buffer still carry it, unlike those
    // ReadOpenFileLines hands out.
    WidenLine(SystemAnsiCodec(), std::string_view(position, static_cast<size_t>(end - position + 1)), line);
    return end + 1;
}

// ---- the header object's reading frame ----

bool CFileHeaderEx::TakeBufferLine(const char*& position) {
    // The caller's position moves on with each line and becomes null at the end of the text.
    // Running out of lines is an error here, because the reading loops stop by themselves at
    // "$EndHeader".
    position = ReadBufferLine(position, m_wideLine);
    if (position == nullptr) return RefuseHeader(L"the header text has no \"$EndHeader\" line");
    if (m_wideLine.size() > CHeaderFile::kMaxLine)
        return RefuseHeader(L"a line is longer than " + std::to_wstring(CHeaderFile::kMaxLine) + L" bytes");
    return true;
}

// Gives false in every case so that callers can return it directly. The first reason is kept and
// logged; refusals that follow from it neither replace it nor fill the log.
bool CFileHeaderEx::RefuseHeader(const std::wstring& reason) {
    if (m_readError.empty()) {
        m_readError = reason;
        WriteLog(L">>>>> !!Error!! CFileHeaderEx header refused (" + m_path + L") " + reason + L" <<<<");
    }
    return false;
}

// The callback steers the reading: 0 asks for the next line, a positive value ends it with
// success, a negative one with failure.
bool CFileHeaderEx::ReadFileLines(const std::wstring& path,
                                  const std::function<int(std::wstring_view)>& perLine) {
    if (!Open(path, kOpenRead)) return RefuseHeader(L"the file cannot be opened");
    return ReadOpenFileLines(perLine);
}

// Expects the file to be open already and closes it at the end of the loop, whether the header was
// accepted or refused. The callback's view points into a buffer that the next line overwrites, so
// it must copy what it keeps.
bool CFileHeaderEx::ReadOpenFileLines(const std::function<int(std::wstring_view)>& perLine) {
    // The file is read in blocks; m_byteLine holds the bytes not yet split.
    constexpr size_t kBlock = 64 << 10;
    const std::wstring tooLong =
        L"a line is longer than " + std::to_wstring(CHeaderFile::kMaxLine) + L" bytes";
    m_byteLine.clear();
    size_t start = 0;
    bool endOfFile = false;
    bool result = false;
    for (;;) {
        // Bytes from start onwards are those not yet handed out; everything before them is used up
        // and stays only until the next block is read.
        const size_t held = m_byteLine.size() - start;
        const void* found = held > 0 ? std::memchr(m_byteLine.data() + start, '\n', held) : nullptr;
        size_t end = m_byteLine.size();
        if (found != nullptr) {
            end = static_cast<size_t>(static_cast<const char*>(found) - m_byteLine.data());
        } else if (held > CHeaderFile::kMaxLine) {
            // More than a full line is held without a line end, so reading on could not help.
            // Stopping here bounds the buffer to one longest line plus one block, even for a file
            // with no line ends.
            RefuseHeader(tooLong);
            break;
        } else if (!endOfFile) {
            // Used bytes are dropped only when more data is needed, not after each line, which
            // saves moving the rest of the block for every short line.
            m_byteLine.erase(0, start);
            start = 0;
            const size_t old = m_byteLine.size();
            m_byteLine.resize(old + kBlock);
            const size_t got = m_file.Read(m_byteLine.data() + old, kBlock);
            m_byteLine.resize(old + got);
            // A short read is not taken as the end; only a read of zero bytes is. Bytes still held
            // then pass through the loop once more as a last line without a line end.
            endOfFile = got == 0;
            continue;
        } else if (held == 0) {
            RefuseHeader(L"the header has no \"$EndHeader\"");
            break;
        }
        // The line with its line end is at most kMaxLine bytes.
        if (end - start >= CHeaderFile::kMaxLine) {
            RefuseHeader(tooLong);
            break;
        }
        // Removes the carriage return along with the line feed, so both kinds of line end give the
        // same text.
        size_t n = end;
        while (n > start && (m_byteLine[n - 1] == '\n' || m_byteLine[n - 1] == '\r')) --n;
        WidenLine(*m_codec, std::string_view(m_byteLine.data() + start, n - start), m_wideLine);
        // Moves past the line before the callback sees it. A last line without a line end has
        // nothing to skip, hence end and not end + 1.
        start = found != nullptr ? end + 1 : end;
        const int r = perLine(m_wideLine);
        if (r != 0) {
            result = r > 0;
            break;
        }
    }
    Close();
    return result;
}

// Finds the table row for a key and keeps track of the section being read, so the result depends
// on the lines before it. ResetKeyCursor must be called before each pass, and lines must come in
// file order.
bool CFileHeaderEx::LookupHeaderKey(std::wstring_view key, int32_t& keyId) {
    key = TrimHeaderText(key);
    // The length test protects the fixed buffer below, which holds the upper-case form used for
    // the comparison with the table.
    if (key.empty() || key.size() > kx::kMaxHeaderKey) return false;
    wchar_t buffer[kx::kMaxHeaderKey];
    for (size_t i = 0; i < key.size(); ++i) buffer[i] = WideUpper(key[i]);
    const std::wstring_view upper(buffer, key.size());
    const std::wstring_view name = GenericHeaderKey(FindHeaderTag(upper), upper);
    // The search begins at the cursor row; if nothing is found there, a second one begins from the
    // section's own start row. Negative cursor values are raised to 0 before the conversion to an
    // unsigned index.
    int row = FindHeaderKeyRow(name, static_cast<size_t>(std::max(0, m_keyStartRow)));
    if (row < 0) row = FindHeaderKeyRow(name, static_cast<size_t>(std::max(0, m_sectionStartRow + 1)));
    if (row < 0) {
        // An unknown "$" heading still ends the current section. Otherwise the keys beneath it
        // would be taken for keys of the section before.
        if (name.front() == L'$') {
            m_sectionId = 0;
            keyId = 0;
        }
        return false;
    }
    const HeaderKeyRow& r = HeaderKeyTable[static_cast<size_t>(row)];
    // Rows of kind 1 to 3 open a section: the cursor moves behind the row, and the row's section
    // becomes the one that ordinary keys must match.
    if (r.kind >= 1 && r.kind <= 3) {
        m_keyStartRow = row + 1;
        m_sectionStartRow = row + 1;
        m_sectionId = r.section;
        keyId = r.id;
        return true;
    }
    // The same key text can turn up under a heading it does not belong to. It is then reported as
    // not found, and the callers skip the line.
    if (r.section != m_sectionId) return false;
    keyId = r.id;
    return true;
}

// First pass over a file: learns the model, counts and units without needing a settings object.
// The file kind decides between the text reader and the CSV reader.
bool CFileHeaderEx::ReadDeviceInfo(const std::wstring& path, stDeviceInfo& info) {
    m_readError.clear();
    m_tokenOverflow = false;
    if (path.empty()) return false;
    m_fileKind = GetDataFileKind(path);
    // The model starts at 0 and the counts at zero, so values from an earlier use of the record
    // cannot pass for ones this header gave.
    info.modelId = 0;
    info.unitCount = info.channelCount = info.logicChannelCount = info.pulseChannelCount = 0;
    for (int32_t& t : info.unitType) t = kUnitNc;
    info.lpKind[0] = kLpOff;
    switch (m_fileKind) {
        case 1:
        case 3:
        case 4:
        case 5: {
            ResetKeyCursor(1);
            // The overflow mark is tested after every line and outranks the line's own result, so
            // even a line that reported success cannot let a cut value through.
            bool ok = ReadFileLines(path, [this, &info](std::wstring_view line) {
                const int r = IdentifyHeaderLine(line, info);
                if (!m_tokenOverflow) return r;
                RefuseHeader(L"a value is longer than " + std::to_wstring(kMaxHeaderToken) + L" characters");
                return -1;
            });
            // Completion runs after a failed read too. Its refusal then does no harm to the
            // message, since RefuseHeader keeps the first reason.
            if (!CompleteDeviceInfo(info)) ok = RefuseHeader(L"the header declares more than 100 units");
            std::wstring reason;
            if (ok && !CheckDeviceInfoLimits(info, reason)) ok = RefuseHeader(reason);
            return ok;
        }
        case 2: {
            info.csvSeparator = g_nCsvDelimiter.load();
            info.decimalMark = g_nDecimalMark.load();
            m_csvSeparator = info.csvSeparator;
            m_decimalMark = info.decimalMark;
            static constexpr wchar_t kCodes[] = L"N.,;\tM";
            // The setting is an index into the code letters: 3 gives a semicolon, 4 a tab. A value
            // outside 0 to 5 falls back to the letter of index 0.
            m_csvSeparatorChar = m_csvSeparator >= 0 && m_csvSeparator <= 5 ? kCodes[m_csvSeparator] : L'N';
            m_decimalMarkChar = m_decimalMark >= 0 && m_decimalMark <= 5 ? kCodes[m_decimalMark] : L'N';
            if (!ReadCsvDeviceInfo(path, info)) return false;
            std::wstring reason;
            return CheckDeviceInfoLimits(info, reason) || RefuseHeader(reason);
        }
        case 7:
            return true;
        default:
            return false;
    }
}

// Handles one line of the first pass and returns 0 to go on, 1 at the end line and -1 on refusal.
// Blank lines, comments and unknown keys are passed over, so a header with extra keys can still be
// read.
int CFileHeaderEx::IdentifyHeaderLine(std::wstring_view line, stDeviceInfo& info) {
    line = TrimHeaderLeft(line);
    if (SkippedLine(line)) return 0;
    std::wstring_view key;
    if (!ExtractHeaderKey(line, key)) {
        RefuseHeader(L"a key is longer than " + std::to_wstring(kx::kMaxHeaderKey) + L" characters");
        return -1;
    }
    // Compared before the look-up and with exact case, so the end line is recognised whatever
    // section is open.
    if (key == L"$EndHeader") return 1;
    int32_t id = 0;
    if (!LookupHeaderKey(key, id)) return 0;
    int32_t value = 0;
    // A wireless or relay key implies 28 logic and 28 pulse channels, which is four for each of
    // the seven families in SettleLogicPulseCounts. The last line wins: an explicit count further
    // down replaces the 28.
    auto wireless = [&info] { info.logicChannelCount = info.pulseChannelCount = kWirelessLogicPulse; };
    switch (id) {
        case 8:
            if (!IdentifyModel(line, info)) {
                RefuseHeader(L"the model is not known");
                return -1;
            }
            // The reset is given the model just found, so it can only follow a successful
            // IdentifyModel.
            info.Reset(info.modelId, g_nCsvDelimiter.load(), g_nDecimalMark.load());
            break;
        case 14:
            ReadUnitCount(line, &info);
            break;
        case 15:
            ReadUnitOrder(line, &info);
            break;
        case 16:
            ReadUnitLogicPulse(line, info);
            break;
        case 17:
            if (ParseChannelCountText(line, value)) {
                const int32_t m = info.modelId;
                // For these models the latest line sets the count, even to a smaller value. For
                // others the count only grows: 30 followed by 20 stays at 30.
                const bool always = m == kModelArvex || m == kModelDulvo || IsModularFamilyModel(m);
                if (always || value > info.channelCount) info.channelCount = value;
            }
            break;
        case 18:
            // For the modular models this is where the sensor group starts, not its size;
            // CompleteDeviceInfo converts it.
            ParseChannelCountText(line, info.pzChannelCount);
            break;
        case 19:
            ParseChannelCountText(line, info.wlChannelCount);
            wireless();
            break;
        case 20:
            ParseChannelCountText(line, info.rtStartChannel);
            wireless();
            break;
        case 21:
            ReadWirelessUnitFlags(line, info);
            wireless();
            break;
        case 22:
            ReadRtUnitFlags(line, info);
            wireless();
            break;
        case 23:
            ReadRtMaxChannels(line, info);
            wireless();
            break;
        case 27: {
            CHeaderTokens tokens(line);
            std::wstring token = UpperHeaderText(RemoveHeaderQuotes(tokens.Next()));
            const size_t p = token.find(L"VER");
            // The version is kept in hundredths, so "Ver1.50" becomes 150. Without "VER" it stays
            // 0, which is outside 100 to 159 and makes CompleteDeviceInfo treat the logger as
            // later firmware.
            info.firmwareVersion = 0;
            if (p != std::wstring::npos)
                info.firmwareVersion =
                    TruncToInt32(HeaderReal(std::wstring_view(token).substr(p + 3)) * 100.0);
            break;
        }
        case 36:
            info.channelCount = HeaderInt(CHeaderTokens(line).Next());
            break;
        case 37:
            info.logicChannelCount = HeaderInt(CHeaderTokens(line).Next());
            break;
        case 38:
            info.pulseChannelCount = HeaderInt(CHeaderTokens(line).Next());
            break;
        case 68:
            IdentifyLogicPulseFunction(line, info);
            break;
        default:
            break;
    }
    // The helpers called above may refuse the header without a result of their own, so the stored
    // reason decides whether reading goes on.
    return m_readError.empty() ? 0 : -1;
}

// Second pass, into a settings object that already exists for the model. The file kind goes into
// its record before any line is read.
bool CFileHeaderEx::ReadSettings(const std::wstring& path, CSettingParam* settings) {
    m_readError.clear();
    if (settings == nullptr) return false;
    m_fileKind = GetDataFileKind(path);
    settings->GetRecord()->fileKind = m_fileKind;
    switch (m_fileKind) {
        case 2:
            settings->GetRecord()->csvSeparator = m_csvSeparator;
            return ReadCsvHeader(path, settings);
        case 1:
        case 3:
        case 4:
        case 5:
            return ReadTextHeader(path, settings);
        default:
            return false;
    }
}

// The line handler shared by text headers, buffers, application settings and condition files. What
// a key fills depends on the targets set beforehand. Its results mean the same as those of
// IdentifyHeaderLine.
int CFileHeaderEx::ReadSettingsLine(std::wstring_view line) {
    line = TrimHeaderLeft(line);
    if (SkippedLine(line)) return 0;
    std::wstring_view key;
    if (!ExtractHeaderKey(line, key)) {
        RefuseHeader(L"a key is longer than " + std::to_wstring(kx::kMaxHeaderKey) + L" characters");
        return -1;
    }
    if (key == L"$EndHeader") return 1;
    int32_t id = 0;
    if (!LookupHeaderKey(key, id)) return 0;
    ReadHeader(line, id);
    // Known only after ReadHeader has consumed the line's tokens. The line may have stored
    // something by then, so settings from a failed read must not be used.
    if (m_tokenOverflow) {
        RefuseHeader(L"a value is longer than " + std::to_wstring(kMaxHeaderToken) + L" characters");
        return -1;
    }
    return m_readError.empty() ? 0 : -1;
}

bool CFileHeaderEx::ReadTextHeader(const std::wstring& path, CSettingParam* settings) {
    ResetKeyCursor(1);
    m_readError.clear();
    m_tokenOverflow = false;
    if (settings == nullptr) return false;
    SetSettings(settings);
    if (!ReadFileLines(path, [this](std::wstring_view line) { return ReadSettingsLine(line); })) return false;
    // Needs the units and their functions from the whole header, so it runs only after a complete
    // read.
    SettleLogicPulseCounts();
    return true;
}

// Derives the logic and pulse counts from the units' functions, replacing what the header lines
// left in the record. Models outside the modular family keep theirs.
void CFileHeaderEx::SettleLogicPulseCounts() {
    const int32_t model = m_settings->GetModelId();
    if (!IsModularFamilyModel(model)) return;
    // The families the "Function" line names, in its order; a Lumsar reads its first entry only.
    static constexpr int32_t kShort[] = {kFamilyKx, kFamilyWl1};
    static constexpr int32_t kLong[] = {
        kFamilyKx, kFamilyPz, kFamilyWl1, kFamilyWl1 + 1, kFamilyWl1 + 2, kFamilyWl1 + 3, kFamilyWl1 + 4};
    const bool longForm = model == kModelErmak || model == kModelLumsar;
    // The number of entries limits the result: 7 for an Ermak allow up to 28 channels, 2 for the
    // short form up to 8, and 1 for a Lumsar 4.
    const size_t entries = model == kModelLumsar ? 1 : longForm ? std::size(kLong) : std::size(kShort);
    int32_t logic = 0, pulse = 0;
    for (size_t j = 0; j < entries; ++j) {
        const int32_t family = longForm ? kLong[j] : kShort[j];
        for (int u = 0; u < m_settings->UnitCount(); ++u) {
            const stUnitSetting& unit = m_settings->UnitAt(u);
            // Only the first logic/pulse unit of a family decides, because the loop breaks after
            // it. Amplifier units of the same family are passed over.
            if ((unit.type != kUnitLp && unit.type != kUnitDummyLpAmp) || unit.family != family) continue;
            // As the reader counts them: four channels for each entry up to the last of the mode.
            if (unit.lpKind == kLpLogic) logic = 4 * static_cast<int32_t>(j + 1);
            // The entry's position counts, not how many entries have the mode. With logic at
            // entries 0 and 2 and pulse at entry 1, the result is 12 logic and 8 pulse channels.
            if (unit.lpKind == kLpPulse) pulse = 4 * static_cast<int32_t>(j + 1);
            break;
        }
    }
    stDeviceSetting& rec = WritableRecord();
    // Returns early when nothing changed, so positions are not invalidated without need. After a
    // change they must be, because they were worked out with the old counts.
    if (rec.logicChannelCount == logic && rec.pulseChannelCount == pulse) return;
    rec.logicChannelCount = logic;
    rec.pulseChannelCount = pulse;
    InvalidatePositions();
}

// The same identification for a header text held in memory, such as one a logger sent. There is no
// path to take a kind from, so it is fixed at 1.
bool CFileHeaderEx::ReadDeviceInfoFromBuffer(const char* text, stDeviceInfo& info) {
    m_readError.clear();
    m_tokenOverflow = false;
    if (text == nullptr) return false;
    m_fileKind = 1;
    info.modelId = 0;
    info.unitCount = info.channelCount = info.logicChannelCount = info.pulseChannelCount = 0;
    for (int32_t& t : info.unitType) t = kUnitNc;
    info.lpKind[0] = kLpOff;
    ResetKeyCursor(1);
    bool ok = false;
    for (const char* position = text;;) {
        if (!TakeBufferLine(position)) break;
        // Buffer lines keep their line end, while IdentifyHeaderLine gets lines without one when
        // reading a file; removing it makes both sources equal.
        while (!m_wideLine.empty() && (m_wideLine.back() == L'\n' || m_wideLine.back() == L'\r'))
            m_wideLine.pop_back();
        const int r = IdentifyHeaderLine(m_wideLine, info);
        if (m_tokenOverflow) {
            RefuseHeader(L"a value is longer than " + std::to_wstring(kMaxHeaderToken) + L" characters");
            break;
        }
        if (r != 0) {
            ok = r > 0;
            break;
        }
    }
    if (!CompleteDeviceInfo(info)) ok = RefuseHeader(L"the header declares more than 100 units");
    std::wstring reason;
    if (ok && !CheckDeviceInfoLimits(info, reason)) ok = RefuseHeader(reason);
    return ok;
}

// Reads settings from a text in memory. The result is true only if "$EndHeader" was reached; a
// text that ends earlier is refused by TakeBufferLine.
bool CFileHeaderEx::ReadHeaderFromBuffer(const char* text, CSettingParam* settings) {
    ResetKeyCursor(1);
    m_readError.clear();
    m_tokenOverflow = false;
    if (settings == nullptr || text == nullptr) return false;
    SetSettings(settings);
    const char* position = text;
    bool result = false;
    for (;;) {
        if (!TakeBufferLine(position)) break;
        const int r = ReadSettingsLine(m_wideLine);
        if (r != 0) {
            result = r > 0;
            break;
        }
    }
    if (m_open) Close();
    return result;
}

bool CFileHeaderEx::ReadAppSettings(const std::wstring& path, AppSettingsRecord* record) {
    // The look-up starts in the common part of the key table instead of at 1, where the data file
    // headers start.
    ResetKeyCursor(kx::kKeyCommon);
    m_readError.clear();
    m_tokenOverflow = false;
    if (record == nullptr) return false;
    m_appTarget = record;
    const bool ok = ReadFileLines(path, [this](std::wstring_view line) { return ReadSettingsLine(line); });
    // The target is set only for the length of the read, so the object does not hold on to a
    // record its caller may destroy.
    m_appTarget = nullptr;
    return ok;
}

bool CFileHeaderEx::ReadConditionFile(const std::wstring& path, stDeviceEntry* entry,
                                      CSettingParam* settings) {
    ResetKeyCursor(kx::kKeyCommon);
    m_readError.clear();
    m_tokenOverflow = false;
    // Only a missing entry is refused; the settings pointer is passed on without a test. The entry
    // target is cleared after reading, while the settings stay attached to the object.
    if (entry == nullptr) return false;
    m_entryTarget = entry;
    SetSettings(settings);
    const bool ok = ReadFileLines(path, [this](std::wstring_view line) { return ReadSettingsLine(line); });
    m_entryTarget = nullptr;
    return ok;
}

// ---- settings from a data file ----

CSettingParam* CreateSettingParamFromFile(const std::wstring& path, int readMode, std::wstring* error) {
    auto fail = [error](const std::wstring& reason) -> CSettingParam* {
        if (error) *error = reason;
        return nullptr;
    };
    stDeviceInfo info;
    info.csvSeparator = g_nCsvDelimiter.load();
    info.decimalMark = g_nDecimalMark.load();
    // Identification works without settings, so its reader is made with a null pointer. The second
    // pass uses another reader, chosen for the model.
    CFileHeaderEx identification(nullptr);
    identification.m_readMode = readMode;
    if (!kx::Exists(path)) return fail(L"the file does not exist");
    if (!identification.ReadDeviceInfo(path, info)) {
        const std::wstring& reason = identification.GetReadError();
        return fail(reason.empty() ? std::wstring(L"the file holds no header that can be read") : reason);
    }
    std::wstring reason;
    // Repeated here because ReadDeviceInfo accepts files of kind 7 without checking any limits.
    if (!CheckDeviceInfoLimits(info, reason)) return fail(reason);
    CSettingParam* settings = CSettingParam::Factory(info);
    if (settings == nullptr) return fail(L"no settings object could be made for the header");
    // The first record's fraction of a second, kept as two words by the CSV identification.
    settings->GetRecord()->startFraction =
        static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(info.infoWord5)) << 32) |
                             static_cast<uint32_t>(info.infoWord4));
    std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(settings));
    header->m_readMode = readMode;
    if (!header->ReadSettings(path, settings)) {
        // The reason is copied before the settings are deleted. They are not held by a smart
        // pointer, so this failure path has to release them itself.
        const std::wstring why = header->GetReadError();
        CSettingParam::DeleteFactory(settings);
        return fail(why.empty() ? std::wstring(L"the settings of the header cannot be read") : why);
    }
    return settings;
}

namespace {
// Fits the reader to the two-argument form the hook expects. The failure reason is dropped, so the
// hook's user sees only a null result.
CSettingParam* ReadForCheck(const std::wstring& path, int readMode) {
    return CreateSettingParamFromFile(path, readMode, nullptr);
}
}  // namespace

// Registers the reader through a function pointer, so the code that calls it does not have to know
// this module. RemoveHeaderReader takes it back by setting null.
void InstallHeaderReader() {
    kx::SetSettingsFromFileReader(&ReadForCheck);
}

void RemoveHeaderReader() {
    kx::SetSettingsFromFileReader(nullptr);
}
