// A controller as a member of a group unit: it takes the window's records in its own record form
// into its second set (and, for a played file, into its first set while that records), and keeps
// the gaps the window reports as dummy records.
#include <cstring>
#include <mutex>
#include <shared_mutex>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "settings/SettingParam.h"

using namespace kx;

bool CTmpFileCtrlEx::LastWrittenRecord(std::vector<uint8_t>& record) const {
    record.clear();
    std::shared_lock<std::shared_mutex> hold(m_displayLock);
    if (!m_displayChain) return false;
    const CTmpFileEx& level0 = (*m_displayChain)[0];
    const int columns = level0.GetColumns();
    const int slots = level0.GetBlockSize();
    // Nothing stored since the chain was made or cleared: the caller writes a dummy instead.
    if (columns <= 0 || slots <= 0 || level0.GetPointCount() <= 0) return false;
    const int last = (level0.GetWriteIndex() + slots - 1) % slots;
    const std::vector<int32_t>& buffer = level0.BufferA();
    const size_t at = static_cast<size_t>(last) * static_cast<size_t>(columns);
    if (buffer.size() < at + static_cast<size_t>(columns)) return false;
    record.resize(static_cast<size_t>(columns) * sizeof(int32_t));
    std::memcpy(record.data(), buffer.data() + at, record.size());
    return true;
}

void CTmpFileCtrlEx::AttachSource(ITmpFileCtrl* source) {
    m_groupMember.store(true);
    m_source.store(dynamic_cast<CTmpFileCtrlEx*>(source));
}

int CTmpFileCtrlEx::AppendMemberRecords(int count, const uint8_t* data, int recordBytes, bool withUnitList) {
    if (!m_displayChain || m_recordVector.empty() || !data || recordBytes <= 0 || count <= 0) return 0;
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (!r || r->units.empty()) return 0;
    // With the unit list a column counts only when its unit is one of the member's; without it
    // every column of the data order does.
    const int32_t units = withUnitList ? static_cast<int32_t>(r->units.size()) : -1;
    const size_t columns = std::min(m_recordVector.size(), m_dataOrder ? m_dataOrder->size() - 1 : 0);
    for (int i = 0; i < count; ++i) {
        const uint8_t* record = data + static_cast<ptrdiff_t>(i) * recordBytes;
        if (!Decode(record, record + recordBytes, m_recordVector, nullptr, DecodeForm::Record)) return 0;
        if (units >= 0) {
            for (size_t c = 0; c < columns; ++c) {
                const stDataColumn& row = (*m_dataOrder)[c];
                const bool measured = row.kind == kColMeasured1 || row.kind == kColMeasured2;
                if (measured && (row.unit < 0 || row.unit >= units)) m_recordVector[c] = kNoValue;
            }
        }
        AddSample(m_recordVector, -1);
        (*m_displayChain)[0].AppendRecords(1, m_recordVector.data(), nullptr);
    }
    return 1;
}

int CTmpFileCtrlEx::AppendReplayRecord(const std::vector<uint8_t>& record) {
    if (!m_displayChain || m_recordVector.empty()) return 0;
    // The window's controller and its members are bound to the same settings: one value per column.
    if (record.size() != m_recordVector.size() * sizeof(int32_t)) return 0;
    std::memcpy(m_recordVector.data(), record.data(), record.size());
    AddSample(m_recordVector, -1);
    if (m_recordingChain && (*m_recordingChain)[0].GetRecordingFlag())
        (*m_recordingChain)[0].AppendRecords(1, m_recordVector.data(), nullptr);
    (*m_displayChain)[0].AppendRecords(1, m_recordVector.data(), nullptr);
    return 1;
}

int CTmpFileCtrlEx::AppendDisplayDummies(int count) {
    if (!m_displayChain) return 0;
    for (int i = 0; i < count; ++i) (*m_displayChain)[0].AppendRecords(1, nullptr, nullptr);
    return 1;
}

void CTmpFileCtrlEx::OpenCompressedFiles() {
    if (!m_recordingChain) return;
    const std::wstring path = (*m_recordingChain)[0].GetPath();
    CTmpFileEx& first = (*m_recordingChain)[1];
    // A split file still being recorded stays with the writer.
    if (path.empty() || first.GetRecordingFlag()) return;
    // Opens each split file that is present and whose header reads; the chain continues on its own.
    if (!first.OpenForReview(path, true)) Log(L"The split files of " + path + L" could not be taken up");
}
