// Min/max records: every column holds a pair of values of its width.
#include <algorithm>
#include <climits>

#include "core/values/Value.h"
#include "datafiles/DataFileEx.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

using namespace kx;

namespace {

// Bytes one value of the pair takes. A width other than 2 or 4 gives 0, so such a column adds
// nothing to the buffer size and is passed over when decoding, in step with PutValue, which writes
// nothing for it.
int StoredWidth(int32_t width) {
    return (width == 2 || width == 4) ? width : 0;
}

// A 16-bit word of a pair: a 32-bit reserved code keeps its top and low byte.
uint32_t PairWord(int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    // Codes from 0x7FFFFFFC up must stay recognisable in 16 bits: 0x7FFFFFFE becomes 0x7FFE. Plain
    // truncation would give 0xFFFE, which Get16 reads back as -2.
    if (value >= 0x7FFFFFFC) return ((v >> 24) & 0xFF) << 8 | (v & 0xFF);
    return v & 0xFFFF;
}

uint8_t* Put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
    return p + 2;
}

uint8_t* Put32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
    return p + 4;
}

int32_t Get16(const uint8_t* p) {
    // The cast through int16_t restores the sign: FF FE gives -2. A shortened reserved code comes
    // back as its 16-bit form, 0x7FFE as 32766, and is not widened again.
    return static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1]));
}

int32_t Get32(const uint8_t* p) {
    // Each byte is widened to unsigned before the shift, since a first byte of 0x80 or more
    // shifted by 24 would not fit a signed int.
    return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) |
                                uint32_t{p[3]});
}

}  // namespace

int CDataFileExQzw::GetRecordSize() const {
    return 2 * CDataFileEx::GetRecordSize();
}

bool CDataFileExQzw::CheckOutputs(const int32_t* values, const int32_t* pairValues) const {
    return values != nullptr && pairValues != nullptr;
}

int CDataFileExQzw::ReadRaw(int64_t, int& count, char*) {
    count = 0;
    return 0;
}

// Upper bound for one encoded record: columns of width 2, 2 and 4 give 4 + 4 + 8 = 16 bytes.
// EncodePairs may write less, because it leaves out columns that are switched off. The settings
// must be set before the call.
int64_t CDataFileExQzw::EncodeBufferSize() const {
    int64_t size = 0;
    const stDeviceSetting& rec = *m_settings->GetRecord();
    for (int i = 0; i < EntryCount(); ++i) {
        const stDataColumn& e = rec.dataOrder[static_cast<size_t>(i)];
        if (e.kind == kDataEnd) break;
        size += 2 * StoredWidth(e.width);
    }
    return size;
}

// Counts the columns up to the end mark that have a value in the input arrays. Calculated columns
// are left out here, and EncodePairs likewise takes no input for them.
int CDataFileExQzw::ValuesTakenPerRecord() const {
    int taken = 0;
    const stDeviceSetting& rec = *m_settings->GetRecord();
    for (int i = 0; i < EntryCount(); ++i) {
        const int32_t kind = rec.dataOrder[static_cast<size_t>(i)].kind;
        if (kind == kDataEnd) break;
        if (!(kind == kDataCalc || (kind >= kDataNo && kind <= kDataUms) || kind < 0 || kind > kDataEnd))
            ++taken;
    }
    return taken;
}

// Counts entries, not values taken, so it is never below ValuesTakenPerRecord: ten entries with
// two calculated ones take eight values but give a stride of ten.
int CDataFileExQzw::WriteStride() const {
    return EntryCount();
}

int CDataFileExQzw::Write(const int32_t* values, const int32_t* pairValues, int& count, int) {
    // The request is saved first because count is zeroed before the checks, so a refused call
    // reports no records written.
    const int requested = count;
    count = 0;
    // Both arrays: a pair without its second value would be read from nowhere.
    if (values == nullptr || pairValues == nullptr || m_mode == 1 || !IsOpen() || !m_settings ||
        requested < 0)
        return 0;
    return AppendRecords(values, pairValues, true, requested, nullptr, count);
}

// The value goes first, its pair value right behind, high byte first: width 2 with 5 and -1 gives
// 00 05 FF FF. The returned pointer has moved by 4 or 8 bytes, or not at all for another width.
uint8_t* CDataFileExQzw::PutValue(int width, int32_t value, int32_t pairValue, uint8_t* out) {
    if (width == 2) return Put16(Put16(out, PairWord(value)), PairWord(pairValue));
    if (width == 4) return Put32(Put32(out, static_cast<uint32_t>(value)), static_cast<uint32_t>(pairValue));
    return out;
}

int CDataFileExQzw::EncodeRecordStd(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                                    int& length) {
    return EncodePairs(PairForm::kStd, values, pairValues, out, length);
}
int CDataFileExQzw::EncodeRecordArvex(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                                      int& length) {
    return EncodePairs(PairForm::kArvex, values, pairValues, out, length);
}
int CDataFileExQzw::EncodeRecordHovra(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                                      int& length) {
    return EncodePairs(PairForm::kHovra, values, pairValues, out, length);
}
int CDataFileExQzw::EncodeRecordErmak(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                                      int& length) {
    return EncodeRecordStd(values, pairValues, out, length);
}

// Walks the column list once, with one cursor in each input array and one in the output. The
// cursors a and b must move together, or minima and maxima of different columns would be paired.
// The caller provides room for EncodeBufferSize() bytes.
int CDataFileExQzw::EncodePairs(PairForm form, const int32_t* first, const int32_t* second, uint8_t* out,
                                int& length) {
    const stDeviceSetting& rec = *m_settings->GetRecord();
    const bool rpm = rec.revolutionFlag != 0;
    const bool generic = form == PairForm::kStd;
    const stUnitSetting& unit1 = m_settings->UnitAt(1);
    const stValue conv(m_settings);
    const int32_t* a = first;
    const int32_t* b = second;
    uint8_t* p = out;
    const int entries = EntryCount();
    for (int i = 0; i < entries; ++i) {
        const stDataColumn& e = rec.dataOrder[static_cast<size_t>(i)];
        if (e.kind == kDataEnd) break;
        auto put = [&](int32_t x, int32_t y) {
            p = PutValue(e.width, x, y, p);
            ++a;
            ++b;
        };
        // Passes over a value that gets no bytes, so the next column still reads its own.
        auto skip = [&] {
            ++a;
            ++b;
        };
        // A set revolution flag makes every unit count as active, whatever its channels are.
        auto unitActive = [&] { return rpm || UnitHasActiveChannel(e.unit); };
        switch (e.kind) {
            case kDataAnalog: {
                // The indexes are tested before ChannelAt uses them; a column without a channel
                // still uses up its input value.
                if (e.unit < 0 || e.channel < 0 ||
                    m_settings->ChannelAt(e.unit, e.channel).inputType <= kInpOff) {
                    skip();
                    break;
                }
                const stChannelPos pos{e.unit, e.channel, 0};
                put(conv.CheckedChannelValue(ToShortSentinel(*a), pos),
                    conv.CheckedChannelValue(ToShortSentinel(*b), pos));
                break;
            }
            case kDataPulse: {
                // The standard form asks the column's own unit for the mode; the other forms ask
                // unit 1 for every column.
                const int32_t mode = generic ? m_settings->UnitAt(e.unit).lpKind : unit1.lpKind;
                if (mode == kLpPulse && m_settings->ChannelAt(e.unit, e.channel).pulseFunction > 1)
                    put(*a, *b);
                else
                    skip();
                break;
            }
            case kDataLogic: {
                const int32_t mode = generic ? m_settings->UnitAt(e.unit).lpKind : unit1.lpKind;
                if (mode == kLpLogic)
                    put(*a, *b);
                else
                    skip();
                break;
            }
            case kDataAlarmCh:
            case kDataAlarmCalc:
                if (unitActive())
                    put(*a, *b);
                else
                    skip();
                break;
            case kDataAlarmLp:
            case kDataAlarmL:
            case kDataAlarmP:
            case kDataAlarmPErmak:
                if (generic) {
                    // The standard form needs an active unit as well as the mode; the other forms
                    // look only at the mode of unit 1.
                    if (unitActive() && m_settings->UnitAt(e.unit).lpKind > 1)
                        put(*a, *b);
                    else
                        skip();
                } else if (unit1.lpKind == 1) {
                    skip();
                } else if (form == PairForm::kArvex && unit1.lpKind == kLpLogic && !m_fromCsv) {
                    // The low four bits are dropped here, so 0x30 is stored as 3. Values that came
                    // from CSV are stored unshifted.
                    put(*a >> 4, *b >> 4);
                } else {
                    put(*a, *b);
                }
                break;
            case kDataAlarmOut:
            case kDataMark:
            case kDataDummy:
            case kDataNop:
                put(*a, *b);
                break;
            case kDataStatus:
            case kDataTemp:
                // These columns have input values but no bytes in the record.
                skip();
                break;
            default:
                // The cursors stay put: a kind without a case, such as a calculated column, has no
                // input value, and a step here would shift all later columns by one.
                break;
        }
    }
    length = static_cast<int>(p - out);
    return 1;
}

// Unlike the encoder's packed input, the outputs are indexed by entry, so a column without stored
// bytes leaves its two slots as they were.
int CDataFileExQzw::DecodeRecord(const uint8_t* bytes, int length, int32_t* values, int32_t* pairValues) {
    if (bytes == nullptr || values == nullptr || pairValues == nullptr || !m_settings) return 0;
    stDeviceSetting& rec = *m_settings->GetRecord();
    const int entries = EntryCount();
    int pos = 0;
    for (int i = 0; i < entries; ++i) {
        stDataColumn& e = rec.dataOrder[static_cast<size_t>(i)];
        const int width = StoredWidth(e.width);
        if (width > 0) {
            // A pair must fit whole: at position 4 of 10 bytes, a width of 4 needs 8 and finds 6,
            // so the call returns 0. Columns decoded before that have already been stored in the
            // outputs.
            if (length - pos < 2 * width) return 0;
            if (width == 2) {
                values[i] = Get16(bytes + pos);
                pairValues[i] = Get16(bytes + pos + 2);
            } else {
                values[i] = Get32(bytes + pos);
                pairValues[i] = Get32(bytes + pos + 4);
            }
            pos += 2 * width;
        }
        // Decoding can change the settings record itself: in index order each entry's column
        // becomes its place in the list.
        if (m_indexOrder && e.column != i) e.column = i;
    }
    return 1;
}
