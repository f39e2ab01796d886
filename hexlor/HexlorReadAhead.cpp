#include "hexlor/HexlorReadAhead.h"

#include <algorithm>
#include <cstring>

namespace hexlor {

uint32_t ReadAhead::Take(uint8_t* dest, uint32_t wanted) {
    const uint32_t n = std::min(wanted, held_);
    if (n == 0) return 0;
    if (n == 1)
        *dest = buffer_[start_];
    else
        std::memcpy(dest, buffer_ + start_, n);
    start_ += n;
    held_ -= n;
    if (held_ == 0) start_ = 0;
    return n;
}

uint32_t ReadAhead::DeliverTransfer(uint8_t* dest, uint32_t wanted, uint32_t got) {
    got = std::min(got, kReadAheadSize);
    start_ = 0;
    held_ = got;
    return Take(dest, wanted);
}

}  // namespace hexlor
