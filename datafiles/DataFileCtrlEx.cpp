/*
 * Appends the records of one data file to another in blocks, either as raw bytes or by decoding
 * and encoding them. AppendRecords opens the source, takes the record total from its settings and
 * compares both files: two .QZV files of equal record size go through the byte path, others
 * through Read, the layout's Pack and Write. Both paths advance m_copied after a written block,
 * report progress and then look at the abort flag, so an abort seen after the last block still
 * returns 0.
 */
#include "datafiles/DataFileCtrlEx.h"

#include <algorithm>
#include <memory>

#include "datafiles/DataFileEx.h"
#include "datafiles/DataStream.h"
#include "datafiles/convert/RecordLayout.h"
#include "settings/SettingParam.h"

namespace {

constexpr int kAppendBlock = 100;
// Byte-for-byte copies move about a MiB per read: the system's calls, not the records, bound them.
constexpr int64_t kRawBlockBytes = 1 << 20;

// Only the value 1 asks for a stop, and a null flag means that none was given. A relaxed load is
// enough here, because no other data is read on the strength of it.
bool AppendAborted(const std::atomic<int>* abort) {
    return abort != nullptr && abort->load(std::memory_order_relaxed) == 1;
}

// shown keeps the last percentage passed on, so a report is made just when it changes: 250 of 1000
// records give 25. A total of 0 leaves before the division.
void ShowProgress(kx::IConvertProgress* progress, int64_t done, int64_t total, int& shown) {
    if (progress == nullptr || total <= 0) return;
    const int percent = static_cast<int>(done * 100 / total);
    if (percent != shown) {
        shown = percent;
        progress->SetProgress(percent);
    }
}

}  // namespace

int CDataFileCtrlEx::AppendRecords(const std::wstring& target, const std::wstring& source,
                                   CSettingParam* targetSettings, CSettingParam* sourceSettings,
                                   const std::atomic<int>* abort, kx::IConvertProgress* progress,
                                   int64_t targetRecords) {
    m_copied = 0;
    if (targetSettings == nullptr || sourceSettings == nullptr) return 0;
    std::unique_ptr<CDataFileEx> in(CDataFileEx::Create(source, 0));
    if (!in || in->Open(source, 1, sourceSettings) != 1) return 0;
    const int64_t total = sourceSettings->GetRecord()->counts;
    int shown = -1;
    if (progress) progress->SetProgress(0);
    const int sourceKind = GetFileKindOfPath(source), targetKind = GetFileKindOfPath(target);
    const int recordSize = in->GetRecordSize();

    if (sourceKind == kx::kFileKindQzv && targetKind == kx::kFileKindQzv && recordSize > 0) {
        std::unique_ptr<CDataFileEx> probe(CDataFileEx::Create(target, 0));
        // Opened for reading just to learn the target's record size, and closed again before the
        // target is opened for appending.
        probe->Open(target, 1, targetSettings);
        const bool sameSize = probe->GetRecordSize() == recordSize;
        probe->Close();
        if (sameSize) {
            kx::CDataStream out;
            if (!out.Open(target,
                          kx::kDataOpenWrite | kx::kDataOpenCreate | kx::kDataOpenNoTruncate |
                              kx::kDataOpenBinary | kx::kDataShareDenyNone) ||
                !out.SeekToEnd())
                return 0;
            // With 40-byte records this is 1048576 / 40 = 26214 records. A record larger than the
            // block still moves, one at a time.
            const int block = static_cast<int>(std::max<int64_t>(1, kRawBlockBytes / recordSize));
            m_bytes.resize(static_cast<size_t>(block) * static_cast<size_t>(recordSize));
            for (int64_t at = 0; at < total;) {
                int n = static_cast<int>(std::min<int64_t>(block, total - at));
                const int wanted = n;
                if (in->ReadRaw(at, n, m_bytes.data()) != 1 || n != wanted) return 0;
                if (!out.Write(m_bytes.data(), static_cast<size_t>(n) * static_cast<size_t>(recordSize)))
                    return 0;
                at += n;
                m_copied = at;
                ShowProgress(progress, at, total, shown);
                if (AppendAborted(abort)) return 0;
            }
            // The close is part of the copy: if it fails the result is 0, although m_copied
            // already equals the total.
            if (!out.Close()) return 0;
            ShowProgress(progress, total, total, shown);
            return 1;
        }
    }

    std::unique_ptr<CDataFileEx> out(CDataFileEx::Create(target, 0));
    if (!out || out->Open(target, 0, targetSettings) != 1) return 0;
    out->SetFromCsv(sourceKind == kx::kFileKindCsv);
    out->SetRecordCounter(static_cast<uint64_t>(std::max<int64_t>(0, targetRecords)));
    const kx::stRecordLayout layout = kx::MakeRecordLayout(*sourceSettings);
    // Records of another layout cannot be appended value for value.
    if (kx::MakeRecordLayout(*targetSettings).kinds != layout.kinds) return 0;
    const int readStride = std::max(1, layout.ReadStride(sourceKind));
    m_buffer.assign(static_cast<size_t>(kAppendBlock) * static_cast<size_t>(readStride), 0);
    for (int64_t at = 0; at < total;) {
        int n = static_cast<int>(std::min<int64_t>(kAppendBlock, total - at));
        const int wanted = n;
        // A block that delivers fewer records than the source holds is a failure, never
        // the end of the copy: the header would count records that are not there.
        if (in->Read(at, n, m_buffer.data(), nullptr) != 1 || n != wanted) return 0;
        // Rearranges the block in place, from the form Read delivers for this kind of source to
        // the form Write takes.
        layout.Pack(sourceKind, m_buffer.data(), n, m_buffer.data());
        int written = n;
        if (out->Write(m_buffer.data(), nullptr, written, 1) != 1 || written != n) return 0;
        at += n;
        m_copied = at;
        ShowProgress(progress, at, total, shown);
        if (AppendAborted(abort)) return 0;
    }
    out->Close();
    ShowProgress(progress, total, total, shown);
    return 1;
}
