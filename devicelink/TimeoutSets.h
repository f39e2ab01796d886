#pragma once
// The four time-out sets of a logger link; they differ only in their values.
#include "devicelink/TimeoutInterface.h"

class CTimeoutUSB : public CTimeoutInterface {
public:
    CTimeoutUSB() : CTimeoutInterface(5, 1, 5, 10000, 10000, 10000, 256000) {}
};

class CTimeoutWiredLAN : public CTimeoutInterface {
public:
    CTimeoutWiredLAN() : CTimeoutInterface(5, 1, 5, 10000, 10000, 10000, 256000) {}
};

class CTimeoutWirelessLAN : public CTimeoutInterface {
public:
    CTimeoutWirelessLAN() : CTimeoutInterface(50, 1, 5, 10000, 10000, 10000, 256000) {}
};

class CTimeoutMQTT : public CTimeoutInterface {
public:
    CTimeoutMQTT() : CTimeoutInterface(1000, 1000, 500, 10000, 10000, 10000, 16384) {}
};

namespace kx {

// A COM link runs with the USB and wired-LAN values.
class CTimeoutCOM : public CTimeoutInterface {
public:
    CTimeoutCOM() : CTimeoutInterface(5, 1, 5, 10000, 10000, 10000, 256000) {}
};

}  // namespace kx
