/*
 * Reduces a group of records to one record, column by column. Add feeds each record into running
 * per-column totals, so no record is kept except a copy of the first, and GetResult can be asked
 * for several kinds after a single pass. Reset has to come between groups, or the next group's
 * values would mix with the last one's.
 */
#include "datafiles/convert/ConvertStatistic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/records/DataColumn.h"

namespace kx {

namespace {

bool TakesStatistic(int32_t kind) {
    return kind == kDataAnalog || kind == kDataPulse || kind == kDataTemp;
}

int32_t ToRaw(double v) {
    // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3. The clamp matters for a
    // peak-to-peak: 2000000000 less -2000000000 is 4000000000, which ends as 2147483647.
    const double r = std::llround(v);
    return static_cast<int32_t>(std::clamp(r, -2147483647.0, 2147483647.0));
}

}  // namespace

bool IsReservedRawValue(int32_t value, int32_t width) {
    if (value == 0x7FFFFFFC || value == static_cast<int32_t>(0x80000001u) || value == 0x7FFFFFFD ||
        value == 0x7FFFFFFE)
        return true;
    // These four count only at width 2; in a wider column 32765 is an ordinary value.
    return width == 2 && (value == 32764 || value == -32767 || value == 32765 || value == 32766);
}

// Keeps a reference to the layout, which must therefore outlive this object.
CConvertStatistic::CConvertStatistic(const stRecordLayout& layout)
    : m_layout(layout),
      m_columns(static_cast<size_t>(layout.WriteStride())),
      m_first(static_cast<size_t>(layout.WriteStride())) {}

// m_first can stay as it is, because the next Add overwrites it while m_records is 0.
void CConvertStatistic::Reset() {
    std::fill(m_columns.begin(), m_columns.end(), Column{});
    m_records = 0;
}

void CConvertStatistic::Add(const int32_t* record) {
    const size_t n = m_columns.size();
    if (m_records == 0) std::copy(record, record + n, m_first.begin());
    ++m_records;
    for (size_t j = 0; j < n; ++j) {
        const int32_t kind = m_layout.kinds[j];
        const int32_t v = record[j];
        Column& c = m_columns[j];
        // Words 0101 and 0011 give an OR of 0111 and an AND of 0001; reserved values are not
        // filtered here.
        if (kind == kDataLogic) {
            c.orBits |= static_cast<uint32_t>(v);
            c.andBits &= static_cast<uint32_t>(v);
            ++c.count;
            continue;
        }
        if (!TakesStatistic(kind) || IsReservedRawValue(v, m_layout.widths[j])) continue;
        if (c.count == 0) {
            c.min = c.max = v;
        } else {
            c.min = std::min(c.min, v);
            c.max = std::max(c.max, v);
        }
        ++c.count;
        c.sum += v;
        c.squares += static_cast<double>(v) * v;
    }
}

bool CConvertStatistic::GetResult(int32_t kind, int32_t* out) const {
    if (m_records == 0) return false;
    for (size_t j = 0; j < m_columns.size(); ++j) {
        const Column& c = m_columns[j];
        const int32_t columnKind = m_layout.kinds[j];
        out[j] = m_first[j];
        if (columnKind == kDataLogic) {
            if (kind == kStatMax) out[j] = static_cast<int32_t>(c.orBits);
            if (kind == kStatMin) out[j] = static_cast<int32_t>(c.andBits);
            continue;
        }
        // A column without a valid value keeps the first record's reserved value.
        if (!TakesStatistic(columnKind) || c.count == 0) continue;
        const double n = static_cast<double>(c.count);
        switch (kind) {
            case kStatMax:
                out[j] = c.max;
                break;
            case kStatMin:
                out[j] = c.min;
                break;
            case kStatAve:
                out[j] = ToRaw(c.sum / n);
                break;
            case kStatPeak:
                // The difference is taken in double because it can exceed the int32_t range.
                out[j] = ToRaw(static_cast<double>(c.max) - c.min);
                break;
            case kStatRms:
                out[j] = ToRaw(std::sqrt(c.squares / n));
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace kx
