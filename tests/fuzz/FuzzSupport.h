// Shared by the fuzz targets: reading the fuzzer's bytes as fields and texts, and the check that
// stops a run when a defined result is wrong (libFuzzer then keeps the input as a crash file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace kx::test {

[[noreturn]] inline void FuzzFailure(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: expectation failed: %s\n", file, line, what);
    std::abort();
}

// The fuzz targets' assertion: any build type, any input.
#define KX_FUZZ_CHECK(cond) \
    ((cond) ? static_cast<void>(0) : ::kx::test::FuzzFailure(__FILE__, __LINE__, #cond))

// The input read front to back; reads past the end give zeros and empty texts.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_pos >= m_size; }
    size_t Left() const { return m_size - m_pos; }

    uint8_t Byte() { return Empty() ? 0 : m_data[m_pos++]; }

    // A little-endian number of sizeof(T) bytes (fewer at the end of the input).
    template <typename T>
    T Number() {
        uint8_t bytes[sizeof(T)] = {};
        for (size_t i = 0; i < sizeof(T) && !Empty(); ++i) bytes[i] = m_data[m_pos++];
        T v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }

    // The next count bytes (or what is left).
    std::string_view Bytes(size_t count) {
        if (count > Left()) count = Left();
        const std::string_view v(reinterpret_cast<const char*>(m_data + m_pos), count);
        m_pos += count;
        return v;
    }

    // Up to the next LF, which is consumed and not returned.
    std::string_view Line() {
        const std::string_view rest(reinterpret_cast<const char*>(m_data + m_pos), Left());
        const size_t lf = rest.find('\n');
        if (lf == std::string_view::npos) {
            m_pos = m_size;
            return rest;
        }
        m_pos += lf + 1;
        return rest.substr(0, lf);
    }

    std::string_view Rest() { return Bytes(Left()); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Fuzz bytes as UI text: UTF-8, so seed files stay readable and any character can be reached.
inline std::wstring WideOf(std::string_view utf8) {
    return kx::Utf8ToWide(utf8);
}

}  // namespace kx::test
