// The view's data blocks, taken round the ring and freed with their records' objects.
#include "app/view/ViewDataBlocks.h"

namespace kx {

int CViewDataBlocks::Alloc() {
    for (int tries = 0; tries < kDataBlockCount; ++tries) {
        const int block = m_next;
        m_next = (m_next + 1) % kDataBlockCount;
        if (m_blocks[static_cast<size_t>(block)] != nullptr) continue;
        // Every record starts empty: its owned object null, so a release never deletes garbage.
        auto* records = new DataRecord[kDataBlockRecords]();
        records[0].endMarker = -1;
        m_blocks[static_cast<size_t>(block)] = records;
        ++m_count;
        return block;
    }
    return -1;
}

int CViewDataBlocks::Free(int block) {
    DataRecord* records = Get(block);
    if (records == nullptr) return 0;
    for (int i = 0; i < kDataBlockRecords && records[i].endMarker != -1; ++i) {
        delete records[i].owned;
        records[i].owned = nullptr;
    }
    delete[] records;
    m_blocks[static_cast<size_t>(block)] = nullptr;
    --m_count;
    return 1;
}

void CViewDataBlocks::FreeAll() {
    for (int block = 0; block < kDataBlockCount; ++block) Free(block);
}

}  // namespace kx
