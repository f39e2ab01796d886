// The program's transports: Winsock, the COM port and USB through the USB access library.
#include "devicelink/win/DevIoSocket.h"  // winsock2.h before windows.h

#include "devicelink/DevIoUsb.h"
#include "devicelink/win/DevIoCom.h"
#include "devicelink/win/HexlorApiWin.h"

namespace kx {

namespace {

class CWin32Factory : public ITransportFactory {
public:
    std::unique_ptr<ISocketTransport> MakeSocket() override { return std::make_unique<CDevIoSocket>(); }
    std::unique_ptr<IComTransport> MakeCom() override { return std::make_unique<CDevIoCom>(); }
    std::unique_ptr<IUsbTransport> MakeUsb() override { return std::make_unique<CDevIoUsb>(HexlorApi()); }
};

}  // namespace

ITransportFactory& DefaultTransportFactory() {
    static CWin32Factory factory;
    return factory;
}

}  // namespace kx
