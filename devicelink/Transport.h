#pragma once
// Byte transports under a logger link. The link talks to them only through these interfaces, so the
// framing above them builds and is tested without Windows; the Win32 ones live in devicelink/win.
#include <cstdint>
#include <memory>
#include <string>

#include "devicelink/LinkTypes.h"

namespace kx {

// The one transport a link owns: raw bytes with a time-out (results 0 or an error code, count
// in/out), dropping stale input, and close.
class IByteTransport {
public:
    virtual ~IByteTransport() = default;
    virtual int Write(const char* bytes, uint32_t& count, int timeoutMs) = 0;
    virtual int Read(char* buffer, uint32_t& count, int timeoutMs) = 0;
    // Drops whatever the peer sent that nobody asked for, each transport in its own way.
    virtual void DrainInput() = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;  // closing a closed transport does nothing
    // Bytes already received and held for the next reads, the oldest run of them, without taking
    // them; none from a transport that holds nothing (each of its reads goes to the peer). The line
    // framing scans them in place instead of reading one byte per call.
    virtual uint32_t PeekHeld(const char*& bytes) {
        bytes = nullptr;
        return 0;
    }
    // Takes count bytes of those PeekHeld showed.
    virtual void SkipHeld(uint32_t count) { (void)count; }
};

// TCP or UDP socket with its receive ring (kinds 0 and 3). DrainInput drops every byte held in the
// ring, without a network read.
class ISocketTransport : public IByteTransport {
public:
    // A fresh overlapped socket; stream = TCP, else UDP. Any earlier socket is closed first.
    virtual bool Create(bool stream) = 0;
    // Connect with a time-out; true when connected in time.
    virtual bool Connect(uint32_t address, uint16_t port, int timeoutMs) = 0;
    virtual bool SetBroadcast(bool on) = 0;
    // First IPv4 address of a host name, host order; false when it does not resolve.
    virtual bool Resolve(const std::string& name, uint32_t& address) = 0;
    virtual int SendTo(const char* bytes, uint32_t& count, const LinkAddress& to, int timeoutMs) = 0;
    // Waits its own fixed time (5000 ms), whatever the caller asks.
    virtual int RecvFrom(char* buffer, uint32_t& count, LinkAddress& from) = 0;
    // Last-error hook for failures found above the socket (a name that does not resolve).
    virtual void SetLastError(int code) = 0;
};

// Serial COM port (kind 2). Read answers -1 when no byte came, also on a closed port.
class IComTransport : public IByteTransport {
public:
    virtual bool Open(int portNumber) = 0;
    virtual int LastError() const = 0;
    // Reads of up to 10 bytes with 100 ms until four in a row bring nothing.
    void DrainInput() override;
};

// USB logger through the USB access library (kind 1).
class IUsbTransport : public IByteTransport {
public:
    // Opens devices in turn, asks each the identity query and keeps the one with the wanted number.
    // True when the wanted device is kept; the reason is the thread's last error (kUsbNoFurtherDevice ...).
    virtual bool OpenById(const std::string& query, int identity) = 0;
    // One reply line byte by byte (the buffer holds size + 1 bytes): 0 or the read's code. A line
    // that fills the buffer reports size 0; a read that brings nothing ends the line.
    int ReadReplyLine(char* buffer, uint32_t& size, int timeoutPerByteMs);
    // Reply lines of up to 10 characters with 100 ms per byte until four in a row come back with
    // length 0 (nothing, an empty line, or 10 characters without a line end).
    void DrainInput() override;
};

// Makes the transports of a link; the program's default is the Win32 one.
class ITransportFactory {
public:
    virtual ~ITransportFactory() = default;
    virtual std::unique_ptr<ISocketTransport> MakeSocket() = 0;
    virtual std::unique_ptr<IComTransport> MakeCom() = 0;
    virtual std::unique_ptr<IUsbTransport> MakeUsb() = 0;
};

// Win32 transports in the Windows build; transports that never open in the native build.
ITransportFactory& DefaultTransportFactory();

}  // namespace kx
