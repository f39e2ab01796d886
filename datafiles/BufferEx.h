// Grow-only read buffers that several data-file objects may share.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

template <typename T>
class CBufferEx {
public:
    CBufferEx() = default;
    virtual ~CBufferEx() = default;
    CBufferEx(const CBufferEx&) = delete;
    CBufferEx& operator=(const CBufferEx&) = delete;

    // The start of at least size elements (new ones zeroed); never shrinks.
    // nullptr when the memory cannot be had or nothing was ever asked for.
    virtual T* GetBuffer(int size) {
        if (size > 0 && (m_data.empty() || m_lastSize < size)) {
            try {
                m_data.resize(static_cast<std::size_t>(size));
            } catch (const std::bad_alloc&) {
                return nullptr;
            } catch (const std::length_error&) {
                return nullptr;
            }
            m_lastSize = size;
        }
        return m_data.empty() ? nullptr : m_data.data();
    }
    virtual std::vector<T>& GetVector() { return m_data; }

private:
    std::vector<T> m_data;
    int m_lastSize = 0;
};

template <typename T>
class CBufferRamEx : public CBufferEx<T> {};
