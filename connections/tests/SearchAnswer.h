#pragma once
// A logger's answer to a search request, as the tests send it.
#include <cstdint>
#include <cstring>
#include <string>

#include "connections/SearchDatagram.h"

namespace kx::test {

class SearchAnswer {
public:
    SearchAnswer(const Datagram& request, const std::string& model, const std::string& name,
                 uint32_t address) {
        std::memcpy(m_bytes.data(), request.data(), 28);  // tag, transaction, word, command echoed
        std::memcpy(m_bytes.data() + 28, model.data(), std::min<size_t>(model.size(), 47));
        std::memcpy(m_bytes.data() + 76, name.data(), std::min<size_t>(name.size(), 16));
        m_bytes[92] = static_cast<uint8_t>(address >> 24);
        m_bytes[93] = static_cast<uint8_t>(address >> 16);
        m_bytes[94] = static_cast<uint8_t>(address >> 8);
        m_bytes[95] = static_cast<uint8_t>(address);
    }
    // Busy word, ID number, channel and unit counts (PC order).
    void SetWords(int32_t busy, int32_t id, int32_t channels, int32_t units) {
        Put(100, busy);
        Put(104, id);
        Put(108, channels);
        Put(112, units);
    }
    void SetText156(const std::string& text) {
        std::memcpy(m_bytes.data() + 156, text.data(), std::min<size_t>(text.size(), 31));
    }
    uint8_t* Bytes() { return m_bytes.data(); }
    const uint8_t* Bytes() const { return m_bytes.data(); }

private:
    void Put(size_t at, int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) m_bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    Datagram m_bytes{};
};

}  // namespace kx::test
