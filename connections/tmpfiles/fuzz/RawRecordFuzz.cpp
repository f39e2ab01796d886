// Raw record blocks of the free run into a controller: the data order and the record size come
// from the first bytes, the records from the rest. No read may leave the block.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/NullTmpFileHost.h"
#include "core/records/DataColumn.h"
#include "settings/SettingParam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kx::CNullTmpFileHostScope host;
    if (size < 3) return 0;
    static const int32_t kKinds[] = {1, 2, 3, 8, 10, 9};
    static const int32_t kWidths[] = {2, 4, 3, 0};
    stDeviceInfo info;
    std::unique_ptr<CSettingParam> settings(CSettingParam::Factory(info));
    if (!settings || !settings->GetRecord()) return 0;
    stDeviceSetting& r = *settings->GetRecord();
    const int columns = 1 + data[0] % 8;
    size_t at = 1;
    for (int c = 0; c < columns && at < size; ++c, ++at) {
        stDataColumn& row = r.dataOrder[static_cast<size_t>(c)];
        row.kind = kKinds[data[at] % 6];
        row.width = kWidths[(data[at] >> 3) % 4];
        row.pairFlag = (data[at] >> 5) & 1;
    }
    r.dataOrder[static_cast<size_t>(columns)].kind = kx::kDataEnd;
    settings->CountDataOrderItems();
    r.samplingIndex = 12;
    if (at >= size) return 0;
    const int recordBytes = 1 + data[at++] % 40;
    const int count = static_cast<int>((size - at) / static_cast<size_t>(recordBytes));
    CTmpFileCtrlEx ctrl;
    if (!ctrl.Setup(settings.get(), 10, 0)) return 0;
    if (count > 0) ctrl.AppendRecords(count, data + at, recordBytes, {});
    return 0;
}
