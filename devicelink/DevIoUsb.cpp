// USB open by identity: each device is asked ":IF:ID?" until the wanted number answers.
#include "devicelink/DevIoUsb.h"

#include <cstring>
#include <mutex>
#include <vector>

using namespace kx;

void CDevIoUsb::Close() {
    if (m_handle == -1) return;
    // The open's reason stays readable after a retry closes the device.
    const uint32_t code = m_api.LastError();
    m_api.CloseDevice(static_cast<uint32_t>(m_handle));
    m_handle = -1;
    m_api.SetLastError(code);
}

int CDevIoUsb::Write(const char* bytes, uint32_t& count, int timeoutMs) {
    if (m_handle == -1) {
        count = 0;
        return 6;  // ERROR_INVALID_HANDLE, as the library answers for a closed handle
    }
    uint32_t done = 0;
    if (m_api.WriteDevice(
            static_cast<uint32_t>(m_handle), bytes, count, &done, static_cast<uint32_t>(timeoutMs))) {
        count = done;
        return 0;
    }
    const uint32_t code = m_api.LastError();
    count = code != 0 ? 0 : done;
    return static_cast<int>(code);
}

int CDevIoUsb::Read(char* buffer, uint32_t& count, int timeoutMs) {
    if (m_handle == -1) {
        count = 0;
        return 6;
    }
    uint32_t done = 0;
    if (m_api.ReadDevice(
            static_cast<uint32_t>(m_handle), buffer, count, &done, static_cast<uint32_t>(timeoutMs))) {
        count = done;
        return 0;
    }
    const uint32_t code = m_api.LastError();
    count = code != 0 ? 0 : done;
    return static_cast<int>(code);
}

namespace {
// Opening takes the first free device and asks it; a scan for another identity holds each device
// it asks for that moment. One scan at a time in the program, so a link that reopens its logger
// never finds it held by another link's scan.
std::mutex& ScanLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

bool CDevIoUsb::OpenById(const std::string& query, int identity) {
    Close();
    std::lock_guard<std::mutex> scanning(ScanLock());
    std::vector<int> opened;
    int kept = -1;
    uint32_t code = kUsbNoFurtherDevice;
    while (opened.size() < 128) {
        const uint32_t handle = m_api.OpenDevice();
        if (handle == 0) {
            code = kUsbNoFurtherDevice;
            break;
        }
        m_handle = static_cast<int>(handle);
        opened.push_back(m_handle);

        char line[64];
        const size_t n = query.size() < 61 ? query.size() : 61;
        std::memcpy(line, query.data(), n);
        line[n] = '\r';
        line[n + 1] = '\n';
        line[n + 2] = '\0';
        uint32_t done = 0;
        bool written = true;
        while (done < n + 2) {
            uint32_t count = static_cast<uint32_t>(n + 2 - done);
            const int result = Write(line + done, count, 200);
            if (result != 0 || count == 0) {
                written = false;
                break;
            }
            done += count;
        }
        if (!written) {
            code = kUsbWriteFailed;
            break;
        }

        char reply[256] = {};
        uint32_t size = 255;
        if (ReadReplyLine(reply, size, 2000) != 0 || reply[7] < '0' || reply[7] > '9') {
            code = kUsbBadReply;
            break;
        }
        int number = 0;
        for (const char* p = reply + 7; *p >= '0' && *p <= '9' && number < 100000000; ++p)
            number = number * 10 + (*p - '0');
        if (number == identity) {
            kept = m_handle;
            code = 0;
            break;
        }
    }
    // Every device tried and not kept is closed again, also after a failure.
    for (const int handle : opened) {
        if (handle != kept) m_api.CloseDevice(static_cast<uint32_t>(handle));
    }
    m_handle = kept;
    m_api.SetLastError(code);
    return kept != -1;
}
