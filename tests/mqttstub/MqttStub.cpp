// Stand-in for the outside MQTT client component: an in-process COM server with the ProgID
// "kxmqtt.KxMqttDll" and the component's method names, reached late-bound through IDispatch.
// In place of a broker it carries the command texts over TCP to a logger at the "broker
// address" (host:port, loopback in the tests).
//
// Test knobs, read from the environment at each call:
//   KXMQTT_STUB_JOURNAL   file that gets one line per method call ("Name|arg|arg")
//   KXMQTT_STUB_TIMEOUT   reply wait in ms (default 2000)
//   KXMQTT_STUB_OVERREPORT  bytes to over-report in GetBinaryDataByReadByte's count
//   KXMQTT_STUB_HIDE      a method name the component pretends not to have
//   KXMQTT_STUB_NO_DISPATCH  1: the object refuses IDispatch
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/common/ComStubServer.h"

namespace {

// {1EE4B56E-7FB9-47C8-9B00-D63E1B8542AC}
const CLSID kStubClsid = {0x1ee4b56e, 0x7fb9, 0x47c8, {0x9b, 0x00, 0xd6, 0x3e, 0x1b, 0x85, 0x42, 0xac}};
const wchar_t kProgId[] = L"kxmqtt.KxMqttDll";
const wchar_t kClsidText[] = L"{1EE4B56E-7FB9-47C8-9B00-D63E1B8542AC}";

// Index m holds the name of DISPID m + 1, so this order must match the enum below; GetIDsOfNames
// and Journal both rely on it. For example, "Open" is at index 6 and has id 7, kOpen.
const wchar_t* const kMethods[] = {
    L"Msg",
    L"Create",
    L"SetClientIdReturnString",
    L"SetUserNameReturnString",
    L"SetPassWordReturnString",
    L"SetBrokerAddressReturnString",
    L"Open",
    L"SendCommand",
    L"SendReadDll",
    L"GetReceiveCommand",
    L"GetBinaryData",
    L"SetSerialReturnString",
    L"GetBinaryDataByReadByte",
    L"SendReadDllWaitCrLf",
    L"Close",
    L"Clearning",
    L"SetIsLogOutputFlgReturnString",
    L"SetOutputLogPathReturnString",
    L"GetIsTimeoutOccured",
    L"GetIsOffline",
};
constexpr DISPID kMethodCount = static_cast<DISPID>(sizeof(kMethods) / sizeof(kMethods[0]));
// Ids start at 1 because 0 is DISPID_VALUE, the default member, in Automation.
enum : DISPID {
    kMsg = 1,
    kCreate,
    kSetClientId,
    kSetUserName,
    kSetPassWord,
    kSetBroker,
    kOpen,
    kSendCommand,
    kSendReadDll,
    kGetReceiveCommand,
    kGetBinaryData,
    kSetSerial,
    kGetBinaryByReadByte,
    kSendReadDllWaitCrLf,
    kClose,
    kClearning,
    kSetLogFlag,
    kSetLogPath,
    kGetIsTimeout,
    kGetIsOffline,
};

// Each UTF-16 unit outside ASCII becomes one '?', so the length is kept and a surrogate pair gives
// two.
std::string Narrow(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) s.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return s;
}

long EnvNumber(const wchar_t* name, long fallback) {
    wchar_t buf[32];
    const DWORD n = GetEnvironmentVariableW(name, buf, 32);
    // A return of 32 or more is the size needed, not a length: the value did not fit and the
    // fallback applies. Text that is no number gives 0, not the fallback.
    if (n == 0 || n >= 32) return fallback;
    return wcstol(buf, nullptr, 10);
}

std::wstring EnvText(const wchar_t* name) {
    wchar_t buf[1024];
    const DWORD n = GetEnvironmentVariableW(name, buf, 1024);
    // Unset, empty and overlong values (1024 characters or more) all read as empty text, so
    // callers cannot tell them apart.
    return (n == 0 || n >= 1024) ? std::wstring() : std::wstring(buf, n);
}

// One object holds at most one logger connection. Input collects in m_inbox, from which ReadLine
// takes text lines and ReadBytes takes binary data; a query leaves its line in m_lastReply for
// GetReceiveCommand to fetch. The object starts with one reference, its creator's, and deletes
// itself at the last Release.
class StubComponent final : public IDispatch {
public:
    StubComponent() {
        ++kx::test::stub::StubObjects();
        WSADATA wsa;
        // Only a successful WSAStartup may be paired with WSACleanup, so the outcome is kept for
        // the destructor.
        m_wsa = WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
    }
    ~StubComponent() {
        // The socket goes first: after the last WSACleanup, Winsock calls fail.
        Disconnect();
        if (m_wsa) WSACleanup();
        --kx::test::stub::StubObjects();
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        // With the knob set, IUnknown is still given out and only IDispatch is refused, so a
        // caller can hold the object and yet be unable to call its methods.
        const bool dispatch =
            IsEqualIID(riid, IID_IDispatch) && EnvNumber(L"KXMQTT_STUB_NO_DISPATCH", 0) == 0;
        if (IsEqualIID(riid, IID_IUnknown) || dispatch) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is taken once into a local, because m_refs must not be read after the delete.
        const long left = --m_refs;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    // Only names[0], the method, can resolve. Further names are argument names: each gets
    // DISPID_UNKNOWN and makes the whole call fail, though ids[0] may still hold a valid id. Case
    // is ignored.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!names || !ids) return E_POINTER;
        HRESULT hr = S_OK;
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
            if (i > 0) {  // named arguments are not supported
                hr = DISP_E_UNKNOWNNAME;
                continue;
            }
            // When nothing is hidden this is empty text, which equals no method name. A hidden
            // method fails like an unknown one, but Invoke still accepts its id.
            const std::wstring hidden = EnvText(L"KXMQTT_STUB_HIDE");
            for (DISPID m = 0; m < kMethodCount; ++m)
                if (_wcsicmp(names[i], kMethods[m]) == 0 && _wcsicmp(names[i], hidden.c_str()) != 0)
                    ids[i] = m + 1;
            if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT* argErr) override;

private:
    // Positional argument i (0 = first), read as text or integer.
    static bool ArgText(DISPPARAMS* p, UINT i, std::wstring& out) {
        if (!p || i >= p->cArgs) return false;
        VARIANT v;
        VariantInit(&v);
        // Automation stores arguments last first: of three, the first is rgvarg[2]. The conversion
        // writes to v and leaves the caller's variant alone, so a number is also accepted as text.
        if (FAILED(VariantChangeType(&v, &p->rgvarg[p->cArgs - 1 - i], 0, VT_BSTR))) return false;
        // A null BSTR counts as an empty string, and SysStringLen keeps text with embedded nulls
        // whole.
        out.assign(V_BSTR(&v) ? V_BSTR(&v) : L"", V_BSTR(&v) ? SysStringLen(V_BSTR(&v)) : 0);
        // The converted BSTR belongs to v and would leak without this; the integer readers below
        // own nothing to free.
        VariantClear(&v);
        return true;
    }
    static bool ArgInt(DISPPARAMS* p, UINT i, LONG& out) {
        if (!p || i >= p->cArgs) return false;
        VARIANT v;
        VariantInit(&v);
        if (FAILED(VariantChangeType(&v, &p->rgvarg[p->cArgs - 1 - i], 0, VT_I4))) return false;
        out = V_I4(&v);
        return true;
    }
    // An address in the caller's process, given as an integer of pointer size.
    static bool ArgAddress(DISPPARAMS* p, UINT i, intptr_t& out) {
        if (!p || i >= p->cArgs) return false;
        VARIANT v;
        VariantInit(&v);
        // VT_I8 fits a pointer of either size. In a 32-bit process a VT_I4 address above 2 GB is
        // negative and gets sign-extended; the cast to intptr_t cuts it back to the same bits.
        if (FAILED(VariantChangeType(&v, &p->rgvarg[p->cArgs - 1 - i], 0, VT_I8))) return false;
        out = static_cast<intptr_t>(V_I8(&v));
        return true;
    }
    // The variant type follows the pointer size of the process, so the caller must read VT_I4 in a
    // 32-bit build and VT_I8 in a 64-bit one. A null r means the caller discards the result.
    static void SetAddress(VARIANT* r, const void* where) {
        if (!r) return;
        VariantInit(r);
        if constexpr (sizeof(void*) == 4) {
            V_VT(r) = VT_I4;
            V_I4(r) = static_cast<LONG>(reinterpret_cast<intptr_t>(where));
        } else {
            V_VT(r) = VT_I8;
            V_I8(r) = static_cast<LONGLONG>(reinterpret_cast<intptr_t>(where));
        }
    }
    static void SetInt(VARIANT* r, LONG value) {
        if (!r) return;
        VariantInit(r);
        V_VT(r) = VT_I4;
        V_I4(r) = value;
    }
    // The new BSTR passes to the caller, who frees it with the variant.
    static void SetText(VARIANT* r, const std::wstring& text) {
        if (!r) return;
        VariantInit(r);
        V_VT(r) = VT_BSTR;
        V_BSTR(r) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }

    // Needs an id that Invoke has already checked, because id - 1 indexes kMethods. SendCommand
    // with "*IDN?" gives the line "SendCommand|*IDN?".
    void Journal(DISPID id, DISPPARAMS* p) {
        const std::wstring path = EnvText(L"KXMQTT_STUB_JOURNAL");
        if (path.empty()) return;
        std::string line = Narrow(kMethods[id - 1]);
        for (UINT i = 0; p && i < p->cArgs; ++i) {
            std::wstring arg;
            // The outcome is ignored on purpose: an argument that has no text form leaves an empty
            // field, so the later ones keep their position.
            ArgText(p, i, arg);
            line.push_back('|');
            line += Narrow(arg);
        }
        line += "\n";
        // Opened and closed for each line, so a test can read the journal between calls. A file
        // that cannot be opened does not fail the call.
        if (FILE* f = _wfopen(path.c_str(), L"ab")) {
            fwrite(line.data(), 1, line.size(), f);
            fclose(f);
        }
    }

    void Log(const std::string& text) {
        // Nothing is written until both the flag and the path are set, in either order.
        if (!m_logOn || m_logPath.empty()) return;
        if (FILE* f = _wfopen(m_logPath.c_str(), L"ab")) {
            fprintf(f, "%s\r\n", text.c_str());
            fclose(f);
        }
    }

    bool Connect() {
        // The old connection goes even if the new one then fails, so a failed Open leaves the
        // component offline.
        Disconnect();
        const std::string broker = Narrow(m_broker);
        // The last colon splits off the port: "localhost:8023" gives "localhost" and "8023". There
        // is no default port, so an address without a colon fails.
        const size_t colon = broker.rfind(':');
        if (colon == std::string::npos) return false;
        const std::string host = broker.substr(0, colon);
        const std::string port = broker.substr(colon + 1);
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return false;
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        bool ok = s != INVALID_SOCKET && connect(s, found->ai_addr, static_cast<int>(found->ai_addrlen)) == 0;
        // The list may be freed only after connect, since ai_addr points into it.
        freeaddrinfo(found);
        if (!ok) {
            if (s != INVALID_SOCKET) closesocket(s);
            return false;
        }
        m_socket = s;
        // Without this reset, a component whose last peer had closed would stay offline after a
        // new Open.
        m_peerClosed = false;
        m_inbox.clear();
        return true;
    }

    void Disconnect() {
        if (m_socket != INVALID_SOCKET) closesocket(m_socket);
        m_socket = INVALID_SOCKET;
        m_inbox.clear();
    }

    // When the peer closes, the socket handle stays until Disconnect, so the flag has to be
    // checked as well.
    bool Offline() const { return m_socket == INVALID_SOCKET || m_peerClosed; }

    bool SendLine(const std::wstring& text) {
        if (Offline()) return false;
        const std::string line = Narrow(text) + "\r\n";
        size_t done = 0;
        // send may take only part of the line, so the rest is offered again from where it stopped.
        while (done < line.size()) {
            const int n = send(m_socket, line.data() + done, static_cast<int>(line.size() - done), 0);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // Waits up to ms for more input; false on silence, close or error.
    bool Fill(long ms) {
        if (Offline()) return false;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(m_socket, &set);
        // Seconds and microseconds: 2500 ms becomes 2 and 500000. With 0 ms select only polls.
        timeval tv{ms / 1000, (ms % 1000) * 1000};
        if (select(0, &set, nullptr, nullptr, &tv) <= 0) return false;
        char buf[4096];
        const int n = recv(m_socket, buf, sizeof buf, 0);
        // 0 is an orderly close and a negative value an error; both make the component offline,
        // but bytes already in m_inbox can still be read.
        if (n <= 0) {
            m_peerClosed = true;
            return false;
        }
        m_inbox.append(buf, static_cast<size_t>(n));
        return true;
    }

    std::wstring ReadLine(long ms) {
        const DWORD start = GetTickCount();
        size_t lf;
        while ((lf = m_inbox.find('\n')) == std::string::npos) {
            // The unsigned difference stays right when the tick count wraps. The limit covers the
            // whole line: with 2000 ms, a piece that arrives after 1500 leaves 500 for the rest.
            const long spent = static_cast<long>(GetTickCount() - start);
            // A partial line stays in m_inbox and the next read continues it. The empty result can
            // also stand for a blank line.
            if (spent >= ms || !Fill(ms - spent)) return {};
        }
        std::string line = m_inbox.substr(0, lf);
        // Bytes behind the LF, such as the start of a binary block, stay for the next read.
        m_inbox.erase(0, lf + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return std::wstring(line.begin(), line.end());
    }

    // Gives up to wanted bytes: waits for the first, then takes what follows without a pause.
    void ReadBytes(size_t wanted, long ms) {
        if (m_inbox.empty()) Fill(ms);
        // After the first bytes, a pause of 100 ms ends the read, so a short block does not use up
        // the full wait.
        while (m_inbox.size() < wanted && Fill(100)) {}
        const size_t given = std::min(wanted, m_inbox.size());
        const long over = std::max(0L, EnvNumber(L"KXMQTT_STUB_OVERREPORT", 0));
        m_bytes.assign(m_inbox.begin(), m_inbox.begin() + static_cast<long>(given));
        m_inbox.erase(0, given);
        // With 4 bytes given and 3 over-reported, the count is 7 and the buffer holds 8 bytes, the
        // last four 0xEE. The extra byte keeps the buffer from being empty, so its address is not
        // null even for a count of 0.
        m_reported = static_cast<LONG>(given) + over;
        // A component that over-reports still owns readable bytes up to its count.
        m_bytes.resize(static_cast<size_t>(m_reported) + 1, static_cast<uint8_t>(0xEE));
    }

    std::atomic<long> m_refs{1};
    bool m_wsa = false;
    SOCKET m_socket = INVALID_SOCKET;
    bool m_peerClosed = false;
    std::string m_inbox;
    std::wstring m_broker, m_user, m_password, m_clientId, m_serial, m_logPath;
    bool m_logOn = false;
    std::wstring m_lastReply;
    // The caller gets the address of this buffer, not a copy; it holds until the next
    // GetBinaryDataByReadByte or the end of the object.
    std::vector<uint8_t> m_bytes;
    LONG m_reported = 0;
};

HRESULT STDMETHODCALLTYPE StubComponent::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* p,
                                                VARIANT* result, EXCEPINFO*, UINT* argErr) {
    if (id < 1 || id > kMethodCount) return DISP_E_MEMBERNOTFOUND;
    // One bit is tested rather than the whole value, because late-bound callers may combine
    // DISPATCH_METHOD with DISPATCH_PROPERTYGET.
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    if (p && p->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    if (argErr) *argErr = 0;
    // Written before the arguments are checked, so a call refused for its arguments still shows in
    // the journal.
    Journal(id, p);
    const long wait = EnvNumber(L"KXMQTT_STUB_TIMEOUT", 2000);
    std::wstring text;
    LONG number = 0;
    switch (id) {
        case kMsg:
        case kGetBinaryData:
        case kGetIsTimeout:
            SetInt(result, 0);
            return S_OK;
        case kCreate:
            // Both arguments must convert to integers, but their values are not used.
            if (!ArgInt(p, 0, number) || !ArgInt(p, 1, number)) return DISP_E_BADPARAMCOUNT;
            SetInt(result, 0);
            return S_OK;
        case kSetClientId:
        case kSetUserName:
        case kSetPassWord:
        case kSetBroker:
        case kSetSerial:
        case kSetLogPath: {
            if (!ArgText(p, 0, text)) return DISP_E_BADPARAMCOUNT;
            std::wstring& field = id == kSetClientId   ? m_clientId
                                  : id == kSetUserName ? m_user
                                  : id == kSetPassWord ? m_password
                                  : id == kSetBroker   ? m_broker
                                  : id == kSetSerial   ? m_serial
                                                       : m_logPath;
            // A new broker address takes effect at the next Open; an existing connection stays as
            // it is.
            field = text;
            SetText(result, L"OK");
            return S_OK;
        }
        case kSetLogFlag:
            if (!ArgInt(p, 0, number)) return DISP_E_BADPARAMCOUNT;
            m_logOn = number != 0;
            SetText(result, L"OK");
            return S_OK;
        case kOpen:
            // Must come before the Log call, which reads the outcome from Offline().
            SetInt(result, Connect() ? 1 : 0);
            Log("Open " + Narrow(m_broker) + " serial " + Narrow(m_serial) + (Offline() ? " failed" : " ok"));
            return S_OK;
        case kClose:
            Disconnect();
            Log("Close");
            SetInt(result, 0);
            return S_OK;
        case kSendCommand:
            if (!ArgText(p, 0, text)) return DISP_E_BADPARAMCOUNT;
            Log("SendCommand " + Narrow(text));
            // 1 means the whole line was handed to the socket, not that the logger has answered.
            SetInt(result, SendLine(text) ? 1 : 0);
            return S_OK;
        case kSendReadDll:
        case kSendReadDllWaitCrLf: {
            if (!ArgText(p, 0, text)) return DISP_E_BADPARAMCOUNT;
            // Cleared before sending, so a query that fails or times out cannot hand out the reply
            // of the one before.
            m_lastReply.clear();
            const bool sent = SendLine(text);
            if (sent) m_lastReply = ReadLine(wait);
            Log("Query " + Narrow(text) + " -> " + Narrow(m_lastReply));
            // Reports the sending only: after a timeout this is still 1, and the caller sees the
            // missing reply as empty text from GetReceiveCommand.
            SetInt(result, sent ? 1 : 0);
            return S_OK;
        }
        case kGetReceiveCommand:
            SetText(result, m_lastReply);
            // A reply is handed out once; a second call gets empty text.
            m_lastReply.clear();
            return S_OK;
        case kGetBinaryByReadByte: {
            // The argument is the caller's address of a 32-bit count, in this same process.
            intptr_t where = 0;
            if (!ArgAddress(p, 0, where)) return DISP_E_BADPARAMCOUNT;
            LONG* count = reinterpret_cast<LONG*>(where);
            if (!count) return E_POINTER;
            // The count works both ways: the caller puts in the bytes wanted and gets back the
            // bytes reported. A negative request is taken as 0.
            ReadBytes(static_cast<size_t>(std::max(0L, *count)), wait);
            *count = m_reported;
            SetAddress(result, m_bytes.data());
            return S_OK;
        }
        case kGetIsOffline:
            // A close shows only when the socket is read. Data that this poll finds instead is
            // kept in m_inbox for the next read.
            if (!Offline() && m_inbox.empty()) Fill(0);  // notice a peer that closed meanwhile
            SetInt(result, Offline() ? 1 : 0);
            return S_OK;
        case kClearning:
            if (Offline()) {
                SetInt(result, 1);
                return S_OK;
            }
            // Drops what was read and, in the loop, what already waits at the socket, so a late
            // reply is not taken for the answer to the next query. Fill(0) does not wait, so bytes
            // still on their way are missed.
            m_inbox.clear();
            m_lastReply.clear();
            while (Fill(0)) m_inbox.clear();
            SetInt(result, 0);
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
    }
}

}  // namespace

namespace kx::test::stub {

const ClassNames& StubClass() {
    // Built once, on first use, and kept for the life of the module, so the returned reference
    // stays valid.
    static const ClassNames names{kStubClsid, kProgId, kClsidText, L"KX MQTT client stand-in"};
    return names;
}

HRESULT CreateStubObject(REFIID riid, void** out) {
    StubComponent* object = new (std::nothrow) StubComponent();
    if (!object) return E_OUTOFMEMORY;
    const HRESULT hr = object->QueryInterface(riid, out);
    // Drops the creator's reference. After a successful QueryInterface the caller's remains; after
    // a refused one the count reaches 0 and the object deletes itself.
    object->Release();
    return hr;
}

}  // namespace kx::test::stub
