#pragma once
// Time-out set of one logger link: seven values, read before every exchange.
// The per-link subclasses only set their values; the set is owned by the link.
#include <cstdint>

class CTimeoutInterface {
public:
    virtual ~CTimeoutInterface() = default;

    int32_t SendDelay = 0;          // ms, pause around writes
    int32_t CommandDelay = 0;       // ms, pause after a plain command
    int32_t PollInterval = 0;       // ms, free-run poll interval
    int32_t SendTimeout = 0;        // ms
    int32_t ReceiveTimeout = 0;     // ms
    int32_t SpareTimeout = 0;       // ms
    int32_t TransferBlockSize = 0;  // bytes per file-transfer block

protected:
    CTimeoutInterface() = default;
    CTimeoutInterface(int32_t sendDelay, int32_t commandDelay, int32_t pollInterval, int32_t sendTimeout,
                      int32_t receiveTimeout, int32_t spareTimeout, int32_t transferBlockSize)
        : SendDelay(sendDelay),
          CommandDelay(commandDelay),
          PollInterval(pollInterval),
          SendTimeout(sendTimeout),
          ReceiveTimeout(receiveTimeout),
          SpareTimeout(spareTimeout),
          TransferBlockSize(transferBlockSize) {}
    CTimeoutInterface(const CTimeoutInterface&) = default;
    CTimeoutInterface& operator=(const CTimeoutInterface&) = default;
};
