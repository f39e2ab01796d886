// Links built without a factory take the program's transports.
#include "devicelink/DevIo.h"

using namespace kx;

CDevIo::CDevIo(uint8_t kind) : CDevIo(kind, DefaultTransportFactory()) {}

CDevIoEx::CDevIoEx(uint8_t kind, ILinkOwner* owner, int slotHandle)
    : CDevIoEx(kind, owner, slotHandle, DefaultTransportFactory()) {}
