/*
 * Works out which entries of a settings object's order list become values of a written record, and
 * squeezes records read from a binary file into that form. MakeRecordLayout fills the index, kind
 * and width lists in step; ReadStride and Pack then rely on them.
 */
#include "datafiles/convert/RecordLayout.h"

#include <algorithm>
#include <cstring>

#include "core/records/DataColumn.h"
#include "settings/SettingParam.h"

namespace kx {

namespace {

bool IsValueColumnKind(int32_t k) {
    return (k >= kDataAnalog && k <= kDataStatus) || k == kDataTemp || k == kDataAlarmPErmak ||
           k == kDataAlarmCalc;
}

}  // namespace

int stRecordLayout::ReadStride(int fileKind) const {
    return fileKind == 2 ? WriteStride() : entries;
}

void stRecordLayout::Pack(int fileKind, const int32_t* read, int count, int32_t* written) const {
    const int in = ReadStride(fileKind), out = WriteStride();
    // Equal strides mean no entry was left out, so the records can be copied whole; memmove allows
    // the two buffers to overlap.
    if (fileKind == 2 || in == out) {
        if (read != written) std::memmove(written, read, sizeof(int32_t) * static_cast<size_t>(count) * out);
        return;
    }
    // Forward in place is safe: every value moves to a lower or equal position.
    for (int k = 0; k < count; ++k)
        for (int j = 0; j < out; ++j)
            written[static_cast<size_t>(k) * out + j] =
                read[static_cast<size_t>(k) * in + writeEntries[static_cast<size_t>(j)]];
}

stRecordLayout MakeRecordLayout(const CSettingParam& settings) {
    stRecordLayout layout;
    const stDeviceSetting& rec = *settings.GetRecord();
    layout.entries = std::clamp(rec.dataOrderEnd, 0, kDataOrderSize);
    for (int i = 0; i < layout.entries; ++i) {
        const stDataColumn& e = rec.dataOrder[static_cast<size_t>(i)];
        // With dummyColumns nonzero every entry is kept; otherwise order kinds analog, dummy,
        // status would give writeEntries 0 and 2.
        if (rec.dummyColumns != 0 || IsValueColumnKind(e.kind)) {
            layout.writeEntries.push_back(i);
            layout.kinds.push_back(e.kind);
            layout.widths.push_back(e.width);
        }
    }
    return layout;
}

}  // namespace kx
