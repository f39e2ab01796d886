// hexlor: byte-stream access to the KX loggers on USB through the maker's kernel-mode driver.
// Handles are 1 to 128; every export stores its result code for the calling thread
// (Hexlor_GetLastError) and as the system's last error.
#pragma once

#include <stdint.h>

#if defined(_WIN32)
#define HEXLOR_CALL __stdcall
#else
#define HEXLOR_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Caller's record of an asynchronous transfer: the library fills code and count, then sets the
// event (a Win32 event handle). Buffer and record must stay valid until the event is set.
typedef struct HexlorCompletion {
    uint32_t errorCode;
    uint32_t byteCount;
    void* event;
} HexlorCompletion;

// Result codes besides the Win32 codes of failing calls.
enum {
    HEXLOR_OK = 0,
    HEXLOR_INVALID_HANDLE = 6,  // handle outside 1..128 or not open
    HEXLOR_NO_MEMORY = 8,
    HEXLOR_SHORT_TRANSFER = 38,      // asynchronous read ended on a short transfer
    HEXLOR_BUSY = 170,               // an asynchronous transfer runs in that direction
    HEXLOR_ABORTED = 995,            // asynchronous read ended by Hexlor_CloseDevice
    HEXLOR_NO_DEVICE = 1167,         // no device interface of the driver's class
    HEXLOR_NO_USABLE_DEVICE = 1248,  // none could be opened, or no bulk IN/OUT pipe
    HEXLOR_TIMEOUT = 1460,           // nothing transferred within the time-out
    HEXLOR_TABLE_FULL = 4            // all 128 handles in use (ERROR_TOO_MANY_OPEN_FILES)
};

// Exports, ordinals 1 to 7 in this (alphabetical) order. Booleans are 32-bit, non-zero success.
int32_t HEXLOR_CALL Hexlor_CloseDevice(uint32_t handle);
uint32_t HEXLOR_CALL Hexlor_GetLastError(void);
uint32_t HEXLOR_CALL Hexlor_OpenDevice(void);
int32_t HEXLOR_CALL Hexlor_ReadDevice(uint32_t handle, void* buffer, uint32_t wanted, uint32_t* bytesRead,
                                      uint32_t timeoutMs);
int32_t HEXLOR_CALL Hexlor_ReadDeviceEx(uint32_t handle, void* buffer, uint32_t wanted,
                                        HexlorCompletion* completion);
int32_t HEXLOR_CALL Hexlor_WriteDevice(uint32_t handle, const void* bytes, uint32_t count,
                                       uint32_t* bytesWritten, uint32_t timeoutMs);
int32_t HEXLOR_CALL Hexlor_WriteDeviceEx(uint32_t handle, const void* bytes, uint32_t count,
                                         HexlorCompletion* completion);

#ifdef __cplusplus
}
#endif
