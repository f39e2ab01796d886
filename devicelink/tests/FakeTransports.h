/*
 * Lets link code run without sockets, ports or devices and records what it does. A test takes a
 * fake from the factory after the link has made it, queues read steps in its StreamScript and
 * later inspects the captured bytes and counters; socket, COM and USB fakes share that script
 * through one template base. Owner, connection and log captures stand in for the window side. Logs
 * share their storage with the owner, so their lines can be read after the link has dropped the
 * log.
 */
#pragma once
// In-memory transports for the link tests: scripted reads, captured writes, no sleeping.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "devicelink/DevIo.h"
#include "devicelink/DevIoUsb.h"

namespace kx::test {

// One step a read meets: bytes (served across reads), an error code, or a read that brings nothing.
struct ReadStep {
    // The error is delivered with the last bytes of the step, or at once if there are none. The
    // nothing flag takes precedence over bytes: such a step is dropped unread.
    ReadStep(std::string b = {}, int e = 0, bool n = false) : bytes(std::move(b)), error(e), nothing(n) {}
    std::string bytes;
    int error = 0;
    bool nothing = false;
};

// Shared behaviour of the fake transports.
struct StreamScript {
    std::deque<ReadStep> reads;
    int silenceCode = kLinkTimedOut;  // what a read answers when the script has run out
    std::string written;
    std::vector<int> writeResults;  // per write call, 0 when absent
    // A capped write lowers count to the number taken, so the link has to send the rest itself: 10
    // bytes with a chunk of 4 need three calls, of 4, 4 and 2.
    uint32_t writeChunk = 0;        // at most this many bytes per write (0: all)
    bool writeStalls = false;       // writes report success with 0 bytes
    int readCalls = 0;
    int writeCalls = 0;
    bool open = false;
    int closeCalls = 0;

    void Queue(const std::string& bytes) { reads.push_back({bytes, 0, false}); }
    void QueueError(int code) { reads.push_back({std::string(), code, false}); }
    // Gives one read that returns 0 with no bytes, which differs from a time-out: an empty queue
    // answers silenceCode.
    void QueueNothing() { reads.push_back({std::string(), 0, true}); }

    int Write(const char* bytes, uint32_t& count, int);
    int Read(char* buffer, uint32_t& count, int);
};

template <class Base>
class CFakeStream : public Base {
public:
    StreamScript script;
    int Write(const char* bytes, uint32_t& count, int t) override { return script.Write(bytes, count, t); }
    int Read(char* buffer, uint32_t& count, int t) override { return script.Read(buffer, count, t); }
    bool IsOpen() const override { return script.open; }
    // Counts repeated closes as well, and leaves the queued reads and captured bytes in place for
    // the test.
    void Close() override {
        ++script.closeCalls;
        script.open = false;
    }
};

class CFakeSocket : public CFakeStream<ISocketTransport> {
public:
    bool createOk = true;
    bool connectOk = true;
    int creates = 0;
    bool broadcast = false;
    uint32_t connectedTo = 0;
    uint16_t connectedPort = 0;
    std::string knownName;
    uint32_t knownAddress = 0;
    int lastError = 0;
    std::vector<std::string> datagrams;

    // A new socket starts without broadcast, so a link that creates one again must also set the
    // option again. A failed create still counts in creates.
    bool Create(bool) override {
        ++creates;
        broadcast = false;
        script.open = createOk;
        return createOk;
    }
    // Records the target even when the connect is refused, and does not change the open state,
    // which belongs to Create and Close.
    bool Connect(uint32_t address, uint16_t port, int) override {
        connectedTo = address;
        connectedPort = port;
        return connectOk;
    }
    bool SetBroadcast(bool on) override {
        broadcast = on;
        return true;
    }
    // Knows one name at most; for another name the address is left untouched.
    bool Resolve(const std::string& name, uint32_t& address) override {
        if (name != knownName) return false;
        address = knownAddress;
        return true;
    }
    int SendTo(const char* bytes, uint32_t& count, const LinkAddress&, int) override {
        datagrams.emplace_back(bytes, count);
        return 0;
    }
    // Datagram receives time out at once; only sent datagrams can be checked, and the read queue
    // is not used here.
    int RecvFrom(char*, uint32_t& count, LinkAddress&) override {
        count = 0;
        return kLinkTimedOut;
    }
    // Throws away the steps still queued, errors included, so the next read answers silenceCode.
    void DrainInput() override { script.reads.clear(); }
    void SetLastError(int code) override { lastError = code; }
};

class CFakeCom : public CFakeStream<IComTransport> {
public:
    bool openOk = true;
    // Holds the port of each attempt, refused ones too, so retries can be counted.
    std::vector<int> opens;
    bool Open(int port) override {
        opens.push_back(port);
        script.open = openOk;
        return openOk;
    }
    int LastError() const override { return 2; }
};

class CFakeUsb : public CFakeStream<IUsbTransport> {
public:
    bool openOk = true;
    std::vector<int> opens;
    std::string lastQuery;
    bool OpenById(const std::string& query, int identity) override {
        lastQuery = query;
        opens.push_back(identity);
        script.open = openOk;
        return openOk;
    }
};

// Makes fakes and keeps a pointer to the latest of each (owned by the link).
class CFakeFactory : public ITransportFactory {
public:
    // Null until the link first asks for a transport, and replaced when it asks again. Once the
    // link has released a fake, its pointer must not be used.
    CFakeSocket* socket = nullptr;
    CFakeCom* com = nullptr;
    CFakeUsb* usb = nullptr;
    std::unique_ptr<ISocketTransport> MakeSocket() override;
    std::unique_ptr<IComTransport> MakeCom() override;
    std::unique_ptr<IUsbTransport> MakeUsb() override;
};

// Link whose pauses are recorded instead of slept.
template <class Link>
class CQuiet : public Link {
public:
    using Link::Link;
    std::vector<int> pauses;

protected:
    void Pause(int ms) override { pauses.push_back(ms); }
};

// Diagnostic log capture.
class CDiagnosticsCapture : public ILinkDiagnostics {
public:
    struct Entry {
        std::string function;
        std::string message;
        int level;
    };
    std::vector<Entry> entries;
    // Registers itself as the one global receiver, and the destructor sets that back to none
    // rather than to an earlier receiver, so captures must not be nested.
    CDiagnosticsCapture() { SetLinkDiagnostics(this); }
    ~CDiagnosticsCapture() override { SetLinkDiagnostics(nullptr); }
    void LogEvent(const void*, const std::string& function, const std::string& message, int level) override {
        entries.push_back({function, message, level});
    }
    int Count(const std::string& function) const;
};

// Debug-log window capture and a connection window with its event ring.
class CDebugLogCapture : public ILinkDebugLog {
public:
    // Shared so that the lines outlive the log, which belongs to the link; the owner below swaps
    // in its own vector.
    std::shared_ptr<std::vector<std::wstring>> lines = std::make_shared<std::vector<std::wstring>>();
    std::shared_ptr<int> flushes = std::make_shared<int>(0);
    void Add(const std::wstring& line) override { lines->push_back(line); }
    void Flush() override { ++*flushes; }
};

class CFakeConnection : public ILinkConnection {
public:
    int index = 0;
    // One place per event index; an index must stay within 0 to 9, as SetEventCode stores without
    // checking.
    int codes[10] = {};
    int state = 0;
    bool freeRunHeld = false;
    int EventIndex() const override { return index; }
    void SetEventIndex(int i) override { index = i; }
    void SetEventCode(int i, int code) override { codes[i] = code; }
    int LinkState() const override { return state; }
    bool IsFreeRunHeld() const override { return freeRunHeld; }
    int SetOnceFlag() override {
        if (state == 0) state = 1;
        return state;
    }
};

class CFakeOwner : public ILinkOwner {
public:
    CFakeConnection connection;
    bool hasConnection = true;
    std::vector<std::pair<int, int>> posted;
    std::shared_ptr<std::vector<std::wstring>> logLines = std::make_shared<std::vector<std::wstring>>();
    std::shared_ptr<int> flushes = std::make_shared<int>(0);
    // The slot number is ignored: hasConnection alone decides whether a window is found.
    ILinkConnection* FindConnection(int) override { return hasConnection ? &connection : nullptr; }
    void PostLinkEvent(int slot, int index) override { posted.emplace_back(slot, index); }
    std::unique_ptr<ILinkDebugLog> CreateDebugLog(void*, intptr_t, int) override {
        auto log = std::make_unique<CDebugLogCapture>();
        log->lines = logLines;
        log->flushes = flushes;
        return log;
    }
};

}  // namespace kx::test
