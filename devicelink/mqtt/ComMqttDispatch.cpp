// The MQTT client component bound by ProgID and called through IDispatch::Invoke.
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <array>

#include "devicelink/mqtt/MqttDispatch.h"

namespace kx {
namespace {

constexpr LCID kCallLocale = LOCALE_SYSTEM_DEFAULT;

// Owns one VARIANT for the length of a call.
class ScopedVariant {
public:
    // VariantClear reads the type tag in the destructor, so the tag must be valid even if no call
    // ever fills the variant.
    ScopedVariant() { VariantInit(&m_v); }
    ~ScopedVariant() { VariantClear(&m_v); }
    // A copy would make two destructors free the same string or interface.
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    VARIANT* get() { return &m_v; }

private:
    VARIANT m_v;
};

// Calls are late bound. Bind looks up one dispatch id per method name, and the three call methods
// pass through Invoke, which picks the id by the enum value. Results come back in a ScopedVariant
// that frees them on every return path.
class ComMqttDispatch final : public IMqttDispatch {
public:
    // Zero is a valid id, DISPID_VALUE, so unresolved entries need a value of their own.
    ComMqttDispatch() { m_ids.fill(DISPID_UNKNOWN); }

    ~ComMqttDispatch() override {
        // The interfaces must go before CoUninitialize, which can unload the component's DLL.
        ReleaseInterfaces();
        // COM was started for the building thread; only that thread may end it.
        if (m_comStarted && GetCurrentThreadId() == m_comThread) CoUninitialize();
    }

    int32_t Bind() override {
        // Each failure path below leaves m_unknown null, so a set pointer means a complete binding
        // and a failed Bind can be tried again.
        if (m_unknown) return 0;
        // A retry after a failure must not start COM a second time, because the destructor ends it
        // only once.
        if (!m_comStarted) {
            // This fails if the thread already runs in another apartment model. COM is then usable
            // all the same, so binding goes on, but no CoUninitialize is owed.
            const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            if (SUCCEEDED(hr)) {  // S_FALSE too: one CoUninitialize each
                m_comStarted = true;
                m_comThread = GetCurrentThreadId();
            }
        }
        CLSID clsid{};
        // -1 means an unknown ProgID or, further down, a missing method name. -2 means the object
        // could not be created, and -3 that it has no IDispatch.
        if (FAILED(CLSIDFromProgID(L"kxmqtt.KxMqttDll", &clsid))) return -1;
        if (FAILED(CoCreateInstance(
                clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&m_unknown))) ||
            !m_unknown) {
            m_unknown = nullptr;
            return -2;
        }
        if (FAILED(m_unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_dispatch))) ||
            !m_dispatch) {
            m_dispatch = nullptr;
            ReleaseInterfaces();
            return -3;
        }
        // The ids are stored by enum value, so the MqttMethod values must run from 0 to
        // kMqttMethodCount - 1 without gaps.
        for (int i = 0; i < kMqttMethodCount; ++i) {
            LPOLESTR name = const_cast<LPOLESTR>(MqttMethodName(static_cast<MqttMethod>(i)));
            DISPID id = DISPID_UNKNOWN;
            if (FAILED(m_dispatch->GetIDsOfNames(IID_NULL, &name, 1, kCallLocale, &id))) {
                // Half a binding is no binding: nothing may be called afterwards.
                ReleaseInterfaces();
                return -1;
            }
            m_ids[static_cast<size_t>(i)] = id;
        }
        return 0;
    }

    bool IsBound() const override { return m_dispatch != nullptr; }

    // 0 is also the answer when nothing is bound, the call fails or the result does not convert to
    // a number.
    int32_t CallInt(MqttMethod method, const std::vector<MqttArg>& args) override {
        ScopedVariant result;
        if (!Invoke(method, args, result.get())) return 0;
        return ToInt(result.get());
    }

    std::wstring CallText(MqttMethod method, const std::vector<MqttArg>& args) override {
        ScopedVariant result;
        if (!Invoke(method, args, result.get())) return {};
        VARIANT* v = result.get();
        if (V_VT(v) != VT_BSTR && FAILED(VariantChangeType(v, v, 0, VT_BSTR))) return {};
        const BSTR text = V_BSTR(v);
        // The length comes from the BSTR itself, so embedded NULs are kept. A null BSTR counts as
        // an empty string. The text is copied before the variant frees it.
        return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    }

    const uint8_t* ReadBytes(int32_t& count) override {
        // The component receives the address of our count in this process and writes the
        // number of bytes it gave back into it.
        m_count = count;
        ScopedVariant result;
        if (!Invoke(MqttMethod::GetBinaryDataByReadByte, {}, result.get(), &m_count)) {
            count = 0;
            return nullptr;
        }
        count = m_count;
        const VARIANT* v = result.get();
        // The component returns the address of its data as an integer, whose type may vary.
        // Nothing is copied or freed here.
        intptr_t where = 0;
        switch (V_VT(v)) {
            case VT_I4:
                where = static_cast<intptr_t>(V_I4(v));
                break;
            case VT_UI4:
                where = static_cast<intptr_t>(V_UI4(v));
                break;
            case VT_INT:
                where = static_cast<intptr_t>(V_INT(v));
                break;
            case VT_UINT:
                where = static_cast<intptr_t>(V_UINT(v));
                break;
            case VT_I8:
                where = static_cast<intptr_t>(V_I8(v));
                break;
            case VT_UI8:
                where = static_cast<intptr_t>(V_UI8(v));
                break;
            // A result of another type gives null although count keeps what the component wrote,
            // so callers must test the pointer too.
            default:
                where = 0;
                break;
        }
        return reinterpret_cast<const uint8_t*>(where);
    }

private:
    // address: when given, the only argument, an address in this process as an integer of
    // pointer size (VT_I4 in the 32-bit program).
    bool Invoke(MqttMethod method, const std::vector<MqttArg>& args, VARIANT* result,
                const void* address = nullptr) {
        if (!m_dispatch) return false;
        // Positional arguments go last-first into rgvarg.
        std::vector<VARIANT> params(address ? 1 : args.size());
        if (address) {
            VariantInit(&params[0]);
            if constexpr (sizeof(void*) == 4) {
                V_VT(&params[0]) = VT_I4;
                V_I4(&params[0]) = static_cast<LONG>(reinterpret_cast<intptr_t>(address));
            } else {
                V_VT(&params[0]) = VT_I8;
                V_I8(&params[0]) = static_cast<LONGLONG>(reinterpret_cast<intptr_t>(address));
            }
        }
        for (size_t i = 0; !address && i < args.size(); ++i) {
            // With three arguments, the first goes to params[2] and the last to params[0].
            VARIANT& p = params[args.size() - 1 - i];
            VariantInit(&p);
            if (args[i].isText) {
                V_VT(&p) = VT_BSTR;
                // The copy belongs to the variant and is freed by the VariantClear loop after the
                // call.
                V_BSTR(&p) = SysAllocStringLen(args[i].text.data(), static_cast<UINT>(args[i].text.size()));
            } else {
                V_VT(&p) = VT_I4;
                V_I4(&p) = args[i].number;
            }
        }
        DISPPARAMS dp{};
        dp.rgvarg = params.empty() ? nullptr : params.data();
        dp.cArgs = static_cast<UINT>(params.size());
        EXCEPINFO excep{};
        UINT argErr = 0;
        const HRESULT hr = m_dispatch->Invoke(m_ids[static_cast<size_t>(method)],
                                              IID_NULL,
                                              kCallLocale,
                                              DISPATCH_METHOD,
                                              &dp,
                                              result,
                                              &excep,
                                              &argErr);
        // The caller of IDispatch::Invoke owns the arguments and the exception strings, so they
        // are freed whether it succeeded or not. SysFreeString accepts the null left when there
        // was no exception. The result stays with the calling method.
        for (VARIANT& p : params) VariantClear(&p);
        SysFreeString(excep.bstrSource);
        SysFreeString(excep.bstrDescription);
        SysFreeString(excep.bstrHelpFile);
        return SUCCEEDED(hr);
    }

    static int32_t ToInt(VARIANT* v) {
        if (V_VT(v) == VT_I4) return V_I4(v);
        if (FAILED(VariantChangeType(v, v, 0, VT_I4))) return 0;
        return V_I4(v);
    }

    // Clearing both pointers lets this run again, as when the destructor follows a failed Bind. It
    // also makes Invoke refuse calls.
    void ReleaseInterfaces() {
        if (m_dispatch) m_dispatch->Release();
        if (m_unknown) m_unknown->Release();
        m_dispatch = nullptr;
        m_unknown = nullptr;
    }

    IUnknown* m_unknown = nullptr;
    IDispatch* m_dispatch = nullptr;
    std::array<DISPID, kMqttMethodCount> m_ids{};
    bool m_comStarted = false;
    // Holds a thread id only while m_comStarted is true.
    DWORD m_comThread = 0;
    // ReadBytes calls on one object share this field, so they must not overlap.
    int32_t m_count = 0;
};

}  // namespace

// The object comes back unbound. Until Bind returns 0, its calls yield 0, empty text or null.
std::unique_ptr<IMqttDispatch> MakeComMqttDispatch() {
    return std::make_unique<ComMqttDispatch>();
}

}  // namespace kx
