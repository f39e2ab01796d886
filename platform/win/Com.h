#pragma once
// COM: a counted interface pointer, and the per-thread initialisation scope.
#include <windows.h>
#include <objbase.h>

#include <cstddef>
#include <utility>

namespace kx {

// Holds one reference to a COM interface and releases it once.
template <class T>
class CComRef {
public:
    CComRef() = default;
    CComRef(std::nullptr_t) {}
    // Takes a reference of its own to `p`.
    explicit CComRef(T* p) : m_p(p) {
        if (m_p) m_p->AddRef();
    }
    CComRef(const CComRef& other) : CComRef(other.m_p) {}
    CComRef(CComRef&& other) noexcept : m_p(other.Detach()) {}
    CComRef& operator=(const CComRef& other) {
        CComRef(other).Swap(*this);
        return *this;
    }
    CComRef& operator=(CComRef&& other) noexcept {
        CComRef(std::move(other)).Swap(*this);
        return *this;
    }
    ~CComRef() { Reset(); }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    void Reset() {
        if (T* p = std::exchange(m_p, nullptr)) p->Release();
    }
    // Takes over a reference the caller already holds (no AddRef).
    void Attach(T* p) {
        Reset();
        m_p = p;
    }
    // Hands the reference to the caller (no Release).
    T* Detach() { return std::exchange(m_p, nullptr); }
    // For an out parameter that returns a new reference: releases the old one first.
    T** Put() {
        Reset();
        return &m_p;
    }
    void Swap(CComRef& other) noexcept { std::swap(m_p, other.m_p); }

    // QueryInterface into another pointer; `out` is empty on failure.
    template <class U>
    HRESULT QueryInto(CComRef<U>& out) const {
        return QueryInto(__uuidof(U), out);
    }
    template <class U>
    HRESULT QueryInto(REFIID iid, CComRef<U>& out) const {
        CComRef<U> result;
        const HRESULT hr = m_p ? m_p->QueryInterface(iid, reinterpret_cast<void**>(result.Put())) : E_POINTER;
        out = std::move(result);
        return hr;
    }

    HRESULT CreateInstance(REFCLSID clsid, DWORD context = CLSCTX_ALL) {
        return ::CoCreateInstance(clsid, nullptr, context, __uuidof(T), reinterpret_cast<void**>(Put()));
    }
    // By ProgID ("Maker.Component"), as registered on this machine.
    HRESULT CreateInstance(const wchar_t* progId, DWORD context = CLSCTX_ALL) {
        CLSID clsid;
        const HRESULT hr = ::CLSIDFromProgID(progId, &clsid);
        if (FAILED(hr)) {
            Reset();
            return hr;
        }
        return CreateInstance(clsid, context);
    }

private:
    T* m_p = nullptr;
};

// COM for the calling thread, undone at the end of the scope when this scope did it.
// RPC_E_CHANGED_MODE means COM runs here already in the other model: usable, not ours to undo.
class CComInitScope {
public:
    explicit CComInitScope(DWORD model = COINIT_APARTMENTTHREADED)
        : m_result(::CoInitializeEx(nullptr, model)) {}
    CComInitScope(const CComInitScope&) = delete;
    CComInitScope& operator=(const CComInitScope&) = delete;
    ~CComInitScope() {
        if (SUCCEEDED(m_result)) ::CoUninitialize();
    }
    bool IsInitialized() const { return SUCCEEDED(m_result); }
    HRESULT GetResult() const { return m_result; }

private:
    HRESULT m_result;
};

}  // namespace kx
