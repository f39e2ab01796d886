// Native build: transports that never open, so a link built without a factory moves no bytes.
#include "devicelink/Transport.h"

namespace kx {

namespace {

template <class Base>
class CClosed : public Base {
public:
    int Write(const char*, uint32_t& count, int) override {
        count = 0;
        return kLinkNoTransport;
    }
    int Read(char*, uint32_t& count, int) override {
        count = 0;
        return kLinkNoTransport;
    }
    bool IsOpen() const override { return false; }
    void Close() override {}
};

class CClosedSocket : public CClosed<ISocketTransport> {
public:
    bool Create(bool) override { return false; }
    bool Connect(uint32_t, uint16_t, int) override { return false; }
    bool SetBroadcast(bool) override { return false; }
    bool Resolve(const std::string&, uint32_t&) override { return false; }
    int SendTo(const char*, uint32_t& count, const LinkAddress&, int) override {
        count = 0;
        return kLinkNoTransport;
    }
    int RecvFrom(char*, uint32_t& count, LinkAddress&) override {
        count = 0;
        return kLinkNoTransport;
    }
    void DrainInput() override {}
    void SetLastError(int) override {}
};

class CClosedCom : public CClosed<IComTransport> {
public:
    bool Open(int) override { return false; }
    int LastError() const override { return kLinkNoTransport; }
};

class CClosedUsb : public CClosed<IUsbTransport> {
public:
    bool OpenById(const std::string&, int) override { return false; }
};

class CClosedFactory : public ITransportFactory {
public:
    std::unique_ptr<ISocketTransport> MakeSocket() override { return std::make_unique<CClosedSocket>(); }
    std::unique_ptr<IComTransport> MakeCom() override { return std::make_unique<CClosedCom>(); }
    std::unique_ptr<IUsbTransport> MakeUsb() override { return std::make_unique<CClosedUsb>(); }
};

}  // namespace

ITransportFactory& DefaultTransportFactory() {
    static CClosedFactory factory;
    return factory;
}

}  // namespace kx
