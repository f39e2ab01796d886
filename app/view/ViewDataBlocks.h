#pragma once
// The view's data blocks: 100 blocks of records (10000 a block) that the conversion dialog and the
// convert/read loop fill and hand to the view by index (a message carries the index, never the
// records). A block's records end at the first end marker; each record's owned object goes with it.
#include <array>

#include "app/view/ViewRecords.h"

namespace kx {

class CViewDataBlocks {
public:
    CViewDataBlocks() = default;
    ~CViewDataBlocks() { FreeAll(); }
    CViewDataBlocks(const CViewDataBlocks&) = delete;
    CViewDataBlocks& operator=(const CViewDataBlocks&) = delete;

    // A free block with empty records (the first the end); its index, -1 when all 100 are taken.
    int Alloc();
    // 1 when the block was taken and is free now, 0 otherwise.
    int Free(int block);
    void FreeAll();
    // The records of a taken block (null for a free one or a bad index).
    DataRecord* Get(int block) const {
        return block >= 0 && block < kDataBlockCount ? m_blocks[static_cast<size_t>(block)] : nullptr;
    }
    int Count() const { return m_count; }

private:
    std::array<DataRecord*, kDataBlockCount> m_blocks{};
    int m_next = 0;
    int m_count = 0;
};

}  // namespace kx
