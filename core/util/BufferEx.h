// A grow-only array with a recorded size, shared by the free-run data path and the data files'
// read buffers (one definition: both are linked into one program).
#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

template <typename T>
class CBufferEx {
public:
    CBufferEx() = default;
    virtual ~CBufferEx() = default;
    CBufferEx(const CBufferEx&) = delete;
    CBufferEx& operator=(const CBufferEx&) = delete;

    // The start of at least n elements (new ones zeroed), n becoming the recorded size; never
    // shrinks. Null for n <= 0 or when the memory cannot be had.
    T* GetBuffer(std::ptrdiff_t n) {
        if (n <= 0) return nullptr;
        const auto wanted = static_cast<std::size_t>(n);
        if (m_storage.size() < wanted) {
            try {
                m_storage.resize(wanted);
            } catch (const std::bad_alloc&) {
                return nullptr;
            } catch (const std::length_error&) {
                return nullptr;
            }
        }
        m_size = wanted;
        return m_storage.data();
    }
    std::size_t Size() const { return m_size; }
    std::size_t Capacity() const { return m_storage.size(); }
    std::vector<T>& GetVector() { return m_storage; }

private:
    std::vector<T> m_storage;
    std::size_t m_size = 0;
};

template <typename T>
class CBufferRamEx : public CBufferEx<T> {};
