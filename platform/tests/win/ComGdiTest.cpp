/*
 * Tests the COM reference and the GDI scopes against real system objects. A probe object reports
 * its own reference count and sets a flag when it dies, so each copy, move, query and detach can
 * be checked by number. A small class factory lets the same probe be created through a ProgID
 * registered for the run. The GDI tests select objects into memory DCs, check that the previous
 * object comes back when a scope ends, and read drawn pixels back.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"
#include "platform/win/Com.h"
#include "platform/win/Gdi.h"

namespace {

// A tiny COM object of our own that tells its reference count.
struct IProbe : IUnknown {
    // Reads the count without changing it, so a check does not disturb what it measures.
    virtual ULONG STDMETHODCALLTYPE References() = 0;
};

}  // namespace

// Ties the interface to its id so that __uuidof(IProbe) works. The macro specialises a global
// template, so it has to stand at global scope, which is why the unnamed namespace is closed and
// opened again around it.
__CRT_UUID_DECL(IProbe, 0x5a1c7e20, 0x94d3, 0x4b6f, 0x8e, 0x12, 0x3f, 0x70, 0xa4, 0xc9, 0x1d, 0x06)

namespace {

// Heap object that starts with a count of one belonging to whoever called new. That first
// reference has to be taken over with Attach or given back with Release.
class ProbeObject : public IProbe {
public:
    explicit ProbeObject(bool* deleted) : m_deleted(deleted) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IProbe)) {
            *out = static_cast<IProbe*>(this);
            // A successful query hands the caller a reference of its own, which the caller must
            // release.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the object may be gone by the time it is returned.
        const LONG left = ::InterlockedDecrement(&m_refs);
        if (left == 0) {
            if (m_deleted) *m_deleted = true;
            delete this;
        }
        return static_cast<ULONG>(left);
    }
    ULONG STDMETHODCALLTYPE References() override { return static_cast<ULONG>(m_refs); }

private:
    // Private, so the object cannot be put on the stack or deleted from outside; Release is the
    // way it ends.
    virtual ~ProbeObject() = default;
    LONG m_refs = 1;
    // May be null when nobody asks about the end, as in the factory. Otherwise the bool must
    // outlive the object.
    bool* m_deleted;
};

// Class object that lives on the stack, so its counts are fixed numbers and Release does not
// delete it.
class ProbeFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IClassFactory)) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives on the test's stack
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* object = new ProbeObject(nullptr);
        const HRESULT hr = object->QueryInterface(iid, out);
        // Gives back the reference from new. After a successful query the count goes from 2 to 1
        // and the caller is the sole owner; after a failed one it goes from 1 to 0 and the object
        // is deleted.
        object->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

}  // namespace

TEST(ComRef, CountsReferencesAcrossCopyMoveQueryAndDetach) {
    bool deleted = false;
    {
        kx::CComRef<IProbe> probe;
        // Attach takes over the reference from new without adding one, hence the count of 1.
        probe.Attach(new ProbeObject(&deleted));
        EXPECT_EQ(probe->References(), 1u);
        {
            kx::CComRef<IProbe> copy(probe);
            EXPECT_EQ(probe->References(), 2u);
            kx::CComRef<IProbe> moved(std::move(copy));
            EXPECT_FALSE(copy);
            // The move passed the reference on: probe and moved hold one each, and copy holds
            // none.
            EXPECT_EQ(probe->References(), 2u);
            kx::CComRef<IProbe> assigned;
            assigned = moved;
            // The holders are now probe, moved and assigned. The end of the block releases two of
            // them.
            EXPECT_EQ(probe->References(), 3u);
        }
        EXPECT_EQ(probe->References(), 1u);

        kx::CComRef<IUnknown> unknown;
        EXPECT_EQ(probe.QueryInto(unknown), S_OK);
        // The probe answers both interface ids with the same pointer, so the addresses are equal.
        EXPECT_EQ(static_cast<void*>(unknown.Get()), static_cast<void*>(probe.Get()));
        EXPECT_EQ(probe->References(), 2u);
        kx::CComRef<IDispatch> dispatch;
        EXPECT_EQ(probe.QueryInto(dispatch), E_NOINTERFACE);
        EXPECT_FALSE(dispatch);
        unknown.Reset();
        EXPECT_EQ(probe->References(), 1u);

        // Detach empties the reference without releasing, so raw carries the one count until
        // Attach takes it back.
        IProbe* raw = probe.Detach();
        EXPECT_FALSE(probe);
        EXPECT_EQ(raw->References(), 1u);
        probe.Attach(raw);
        EXPECT_FALSE(deleted);

        kx::CComRef<IUnknown> none;
        EXPECT_EQ(kx::CComRef<IProbe>().QueryInto(none), E_POINTER);
    }
    EXPECT_TRUE(deleted);
}

TEST(ComRef, CreatesAComponentByProgId) {
    kx::CComInitScope com;
    ASSERT_TRUE(com.IsInitialized());
    {
        kx::CComInitScope nested;  // S_FALSE: counted, undone in turn
        EXPECT_TRUE(nested.IsInitialized());
        // The thread already has another threading model, so this call fails. A failed
        // initialisation must not be balanced by an uninitialise, hence IsInitialized is false.
        kx::CComInitScope otherModel(COINIT_MULTITHREADED);
        EXPECT_EQ(otherModel.GetResult(), RPC_E_CHANGED_MODE);
        EXPECT_FALSE(otherModel.IsInitialized());
    }

    // A ProgID of this run only, mapped to a class object this process registers.
    CLSID clsid;
    ASSERT_EQ(::CoCreateGuid(&clsid), S_OK);
    wchar_t clsidText[64] = {};
    ASSERT_GT(::StringFromGUID2(clsid, clsidText, 64), 0);
    // The process id keeps test runs going on at the same time from sharing a key.
    const std::wstring progId = kx::FormatW(L"KX.TestProbe%lu", ::GetCurrentProcessId());
    // Through HKEY_CLASSES_ROOT, which Wine does not merge with the user's classes.
    const std::wstring key = progId + L"\\CLSID";
    // The class id is the unnamed value of the CLSID subkey. The size is in bytes with the
    // terminator: 38 characters and one more, times two, is 78.
    const LSTATUS written = ::RegSetKeyValueW(HKEY_CLASSES_ROOT,
                                              key.c_str(),
                                              nullptr,
                                              REG_SZ,
                                              clsidText,
                                              static_cast<DWORD>((wcslen(clsidText) + 1) * sizeof(wchar_t)));
    if (written == ERROR_ACCESS_DENIED) GTEST_SKIP() << "no right to register a class here";
    ASSERT_EQ(written, ERROR_SUCCESS);
    struct Unregister {
        std::wstring progId;
        DWORD cookie = 0;
        ~Unregister() {
            if (cookie) ::CoRevokeClassObject(cookie);
            ::RegDeleteTreeW(HKEY_CLASSES_ROOT, progId.c_str());
        }
    } unregister{progId};
    ProbeFactory factory;
    DWORD cookie = 0;
    ASSERT_EQ(::CoRegisterClassObject(clsid, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
              S_OK);

    kx::CComRef<IProbe> probe;
    EXPECT_EQ(probe.CreateInstance(progId.c_str(), CLSCTX_INPROC_SERVER), S_OK);
    ASSERT_TRUE(probe);
    // The factory dropped its own reference, so the one held here is the only one left.
    EXPECT_EQ(probe->References(), 1u);

    kx::CComRef<IProbe> missing;
    EXPECT_TRUE(FAILED(missing.CreateInstance((progId + L"Missing").c_str())));
    EXPECT_FALSE(missing);
}

TEST(GdiScopes, SelectionPutsThePreviousObjectBack) {
    kx::CCompatibleDcScope dc(nullptr);
    ASSERT_TRUE(dc.IsValid());
    kx::CPenOwner pen(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    kx::CPenOwner innerPen(::CreatePen(PS_SOLID, 3, RGB(0, 0, 255)));
    kx::CBrushOwner brush(::CreateSolidBrush(RGB(1, 2, 3)));
    kx::CFontOwner font(
        ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    // A monochrome bitmap can be selected into any memory DC, whatever the screen's colour depth.
    kx::CBitmapOwner bitmap(::CreateBitmap(4, 4, 1, 1, nullptr));
    const struct {
        UINT type;
        HGDIOBJ object;
    } cases[] = {{OBJ_PEN, pen}, {OBJ_BRUSH, brush}, {OBJ_FONT, font}, {OBJ_BITMAP, bitmap}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_NE(c.object, nullptr);
        // Taken before the selection, since the scope must bring back this very object.
        const HGDIOBJ before = ::GetCurrentObject(dc, c.type);
        {
            kx::CSelectScope select(dc, c.object);
            EXPECT_TRUE(select.IsSelected());
            EXPECT_EQ(::GetCurrentObject(dc, c.type), c.object);
        }
        EXPECT_EQ(::GetCurrentObject(dc, c.type), before);
    }

    // Nested scopes must unwind in reverse: innerPen gives way to pen, and pen to the stock pen.
    const HGDIOBJ stockPen = ::GetCurrentObject(dc, OBJ_PEN);
    {
        kx::CSelectScope outer(dc, pen);
        {
            kx::CSelectScope inner(dc, innerPen);
            EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), innerPen.Get());
        }
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.Get());
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), stockPen);
}

TEST(GdiScopes, MemoryDcDrawsOffScreen) {
    kx::CWindowDcScope screen(nullptr);
    ASSERT_TRUE(screen.IsValid());
    kx::CCompatibleDcScope surface(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and a bitmap
    // compatible with it would have no colours.
    kx::CBitmapOwner bitmap(::CreateCompatibleBitmap(screen, 32, 16));
    kx::CBrushOwner fill(::CreateSolidBrush(RGB(0, 128, 255)));
    kx::CPenOwner line(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    ASSERT_TRUE(bitmap.IsValid());
    {
        kx::CSelectScope target(surface, bitmap);
        // FillRect leaves out the right and bottom edges, so left covers x from 0 to 15 and the
        // rest stays white.
        const RECT all{0, 0, 32, 16};
        const RECT left{0, 0, 16, 16};
        ::FillRect(surface, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::FillRect(surface, &left, fill);
        kx::CSelectScope pen(surface, line);
        ::MoveToEx(surface, 0, 10, nullptr);
        ::LineTo(surface, 32, 10);

        // The samples lie in the filled half, in the white half, on the line at y = 10 and just
        // below it, which shows that the line is one pixel thick.
        EXPECT_EQ(::GetPixel(surface, 3, 3), RGB(0, 128, 255));
        EXPECT_EQ(::GetPixel(surface, 20, 3), RGB(255, 255, 255));
        EXPECT_EQ(::GetPixel(surface, 25, 10), RGB(255, 0, 0));
        EXPECT_EQ(::GetPixel(surface, 25, 11), RGB(255, 255, 255));
    }
    // Deselected at the end of the scope, so the bitmap can be deleted.
    EXPECT_NE(::DeleteObject(bitmap.Detach()), FALSE);
}
