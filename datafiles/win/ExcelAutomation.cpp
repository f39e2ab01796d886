/*
 * Drives Excel by late-bound automation: it finds the registered class, attaches to a running
 * instance or starts one, opens a workbook and writes blocks of cells to its current sheet. Calls
 * go in that order, since FindApplication fills the class id AttachOrCreate uses, and OpenWorkbook
 * sets the sheet the later calls work on. Requests pass through Call, mostly by way of GetObject,
 * which turns a failure into an empty reference that makes the next step fail too. COM is
 * initialised on first use and left in the destructor, so both belong on one thread.
 */
#include "datafiles/win/ExcelAutomation.h"

#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <vector>

namespace kx {

// 0 gives the version-independent name "Excel.Application"; 12 gives "Excel.Application.12".
std::wstring ExcelProgId(int n) {
    return n == 0 ? std::wstring(L"Excel.Application") : L"Excel.Application." + std::to_wstring(n);
}

namespace {

// One automation reference.
class CDispatchRef {
public:
    CDispatchRef() = default;
    // Takes over the caller's reference without AddRef, so a borrowed pointer must be AddRef'd
    // first, as GetObject does.
    explicit CDispatchRef(IDispatch* p) : m_p(p) {}
    ~CDispatchRef() { Reset(); }
    CDispatchRef(const CDispatchRef&) = delete;
    CDispatchRef& operator=(const CDispatchRef&) = delete;
    CDispatchRef(CDispatchRef&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    // The self check matters: Reset would otherwise release the very reference about to be taken.
    CDispatchRef& operator=(CDispatchRef&& o) noexcept {
        if (this != &o) {
            Reset();
            m_p = o.m_p;
            o.m_p = nullptr;
        }
        return *this;
    }
    void Reset() {
        if (m_p) m_p->Release();
        m_p = nullptr;
    }
    IDispatch* Get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    IDispatch* m_p = nullptr;
};

// A VARIANT that clears itself.
struct CVariant {
    VARIANT v;
    CVariant() { VariantInit(&v); }
    ~CVariant() { VariantClear(&v); }
    CVariant(const CVariant&) = delete;
    CVariant& operator=(const CVariant&) = delete;
};

// The automation convention for an omitted optional argument: an error variant holding
// DISP_E_PARAMNOTFOUND. It keeps the position of the arguments after it.
VARIANT Missing() {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_ERROR;
    V_ERROR(&v) = DISP_E_PARAMNOTFOUND;
    return v;
}

// The variant owns the new string; whoever receives it must clear it, which Call does for its
// arguments.
VARIANT Text(const std::wstring& text) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return v;
}

VARIANT Int(long value) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = value;
    return v;
}

// Adds a reference because clearing the argument in Call releases one; the caller's own reference
// stays intact.
VARIANT Object(IDispatch* p) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_DISPATCH;
    V_DISPATCH(&v) = p;
    if (p) p->AddRef();
    return v;
}

// Calls a member with the arguments in their natural order (the call takes them last first);
// the arguments are cleared afterwards.
HRESULT Call(IDispatch* object, DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result) {
    if (object == nullptr) return E_POINTER;
    // A shallow copy: {A, B} is sent as {B, A}, but both vectors share the same strings and
    // objects. Only args is cleared below, so each is freed once.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{};
    params.cArgs = static_cast<UINT>(reversed.size());
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    // A property put must pass its new value as an argument named DISPID_PROPERTYPUT, or Invoke
    // rejects the call.
    DISPID named = DISPID_PROPERTYPUT;
    if (flags & DISPATCH_PROPERTYPUT) {
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &named;
    }
    const HRESULT hr =
        object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr, nullptr);
    for (VARIANT& v : args) VariantClear(&v);
    return hr;
}

// A member that answers an object.
CDispatchRef GetObject(IDispatch* object, DISPID id, WORD flags, std::vector<VARIANT> args) {
    CVariant result;
    if (FAILED(Call(object, id, flags, std::move(args), &result.v)) || V_VT(&result.v) != VT_DISPATCH)
        return CDispatchRef();
    IDispatch* p = V_DISPATCH(&result.v);
    // The result variant releases its reference when it goes out of scope, so the returned one
    // needs its own.
    if (p) p->AddRef();
    return CDispatchRef(p);
}

// Member ids handed straight to Invoke, with no GetIDsOfNames lookup, so they must match the
// application's type library.
enum : DISPID {
    kVisible = 0x22E,
    kWorkbooks = 0x23C,
    kOpen = 0x783,
    kWorksheets = 0x1EE,
    kItem = 0xAA,
    kAdd = 0xB5,
    kMove = 0x27D,
    kRange = 0xC5,
    kValue2 = 0x56C,
};

class CExcelAutomationWin final : public IExcelAutomation {
public:
    // The references are dropped here rather than left to the member destructors, which run after
    // this body and so after CoUninitialize.
    ~CExcelAutomationWin() override {
        Release();
        m_workbooks.Reset();
        m_application.Reset();
        if (m_comInit) CoUninitialize();
    }

    // Tries the plain name first, then the numbered ones from 30 down to 1, so the highest
    // registered number wins.
    bool FindApplication() override {
        Init();
        if (SUCCEEDED(CLSIDFromProgID(ExcelProgId(0).c_str(), &m_clsid))) return true;
        for (int n = 30; n >= 1; --n)
            if (SUCCEEDED(CLSIDFromProgID(ExcelProgId(n).c_str(), &m_clsid))) return true;
        return false;
    }

    // startedHere is written only on success: false for an instance that was already running, true
    // for one created here. A running object without IDispatch falls through to creation.
    bool AttachOrCreate(bool& startedHere) override {
        Init();
        IUnknown* running = nullptr;
        if (SUCCEEDED(GetActiveObject(m_clsid, nullptr, &running)) && running) {
            IDispatch* d = nullptr;
            running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d));
            running->Release();
            if (d) {
                m_application = CDispatchRef(d);
                startedHere = false;
                return true;
            }
        }
        IDispatch* d = nullptr;
        if (FAILED(CoCreateInstance(m_clsid,
                                    nullptr,
                                    CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER,
                                    IID_IDispatch,
                                    reinterpret_cast<void**>(&d))) ||
            d == nullptr)
            return false;
        m_application = CDispatchRef(d);
        startedHere = true;
        return true;
    }

    // Makes the application visible before opening anything. m_workbooks must be set before
    // OpenBook, which calls through it. False can also mean that the book opened but has no such
    // sheet.
    bool OpenWorkbook(const std::wstring& path, const std::wstring& sheet) override {
        VARIANT yes;
        VariantInit(&yes);
        V_VT(&yes) = VT_BOOL;
        V_BOOL(&yes) = VARIANT_TRUE;
        if (FAILED(Call(m_application.Get(), kVisible, DISPATCH_PROPERTYPUT, {yes}, nullptr))) return false;
        m_workbooks = GetObject(m_application.Get(), kWorkbooks, DISPATCH_PROPERTYGET, {});
        CDispatchRef book = OpenBook(path);
        if (!book) return false;
        m_workbook = std::move(book);
        m_worksheets = GetObject(m_workbook.Get(), kWorksheets, DISPATCH_PROPERTYGET, {});
        m_sheet = GetObject(m_worksheets.Get(), kItem, DISPATCH_PROPERTYGET, {Text(sheet)});
        return static_cast<bool>(m_sheet);
    }

    // The first row sets the column count, so later rows must be at least as long. Empty input
    // returns false.
    bool PutTexts(const std::wstring& from, const std::wstring& to,
                  const std::vector<std::vector<std::wstring>>& cells) override {
        return PutArray(from, to, cells.size(), cells.empty() ? 0 : cells[0].size(), [&](size_t r, size_t c) {
            return Text(cells[r][c]);
        });
    }

    bool PutNumbers(const std::wstring& from, const std::wstring& to,
                    const std::vector<std::vector<double>>& cells) override {
        return PutArray(from, to, cells.size(), cells.empty() ? 0 : cells[0].size(), [&](size_t r, size_t c) {
            VARIANT v;
            VariantInit(&v);
            V_VT(&v) = VT_R8;
            V_R8(&v) = cells[r][c];
            return v;
        });
    }

    // Moves the named sheet out of the template book to just before the current sheet, then makes
    // sheet 1 current. That is the moved sheet when the former current one stood first.
    bool NewSheetFromTemplate(const std::wstring& path, const std::wstring& sheet) override {
        CDispatchRef book = OpenBook(path);
        CDispatchRef sheets = GetObject(book.Get(), kWorksheets, DISPATCH_PROPERTYGET, {});
        CDispatchRef source = GetObject(sheets.Get(), kItem, DISPATCH_PROPERTYGET, {Text(sheet)});
        if (!source ||
            FAILED(Call(source.Get(), kMove, DISPATCH_METHOD, {Object(m_sheet.Get()), Missing()}, nullptr)))
            return false;
        m_sheet = GetObject(m_worksheets.Get(), kItem, DISPATCH_PROPERTYGET, {Int(1)});
        return static_cast<bool>(m_sheet);
    }

    // Adding before the first sheet makes the new one number 1, which is why it can be fetched by
    // that index.
    bool AddSheet() override {
        CDispatchRef first = GetObject(m_worksheets.Get(), kItem, DISPATCH_PROPERTYGET, {Int(1)});
        if (!first || FAILED(Call(m_worksheets.Get(),
                                  kAdd,
                                  DISPATCH_METHOD,
                                  {Object(first.Get()), Missing(), Missing(), Missing()},
                                  nullptr)))
            return false;
        m_sheet = GetObject(m_worksheets.Get(), kItem, DISPATCH_PROPERTYGET, {Int(1)});
        return static_cast<bool>(m_sheet);
    }

    // Only lets go of references; no save or close is sent. The application and its workbook
    // collection stay held, so another workbook can be opened.
    void Release() override {
        m_sheet.Reset();
        m_worksheets.Reset();
        m_workbook.Reset();
    }

private:
    void Init() {
        if (m_comInit) return;
        const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // S_FALSE means COM was already initialised on this thread, yet it still needs a matching
        // CoUninitialize. A failure leaves the flag false, so nothing is undone later.
        m_comInit = hr == S_OK || hr == S_FALSE;
    }

    CDispatchRef OpenBook(const std::wstring& path) {
        std::vector<VARIANT> args{Text(path)};
        // The path and 14 omitted arguments fill the 15 parameters of the open call.
        for (int i = 0; i < 14; ++i) args.push_back(Missing());
        return GetObject(m_workbooks.Get(), kOpen, DISPATCH_METHOD, std::move(args));
    }

    // Sends the whole block in one property put instead of one call per cell. The range from..to
    // should match rows by columns.
    template <typename Cell>
    bool PutArray(const std::wstring& from, const std::wstring& to, size_t rows, size_t columns, Cell cell) {
        if (!m_sheet || rows == 0 || columns == 0) return false;
        CDispatchRef range = GetObject(m_sheet.Get(), kRange, DISPATCH_PROPERTYGET, {Text(from), Text(to)});
        if (!range) return false;
        // Each bound is a count and a lower index of 1. For 2 rows by 3 columns, cell (0, 0) goes
        // to {1, 1} and cell (1, 2) to {2, 3}.
        SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(rows), 1}, {static_cast<ULONG>(columns), 1}};
        SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
        if (array == nullptr) return false;
        for (size_t r = 0; r < rows; ++r)
            for (size_t c = 0; c < columns; ++c) {
                LONG at[2] = {static_cast<LONG>(r + 1), static_cast<LONG>(c + 1)};
                VARIANT v = cell(r, c);
                SafeArrayPutElement(array, at, &v);
                // SafeArrayPutElement stored a copy, so the temporary, with any string it owns, is
                // freed here.
                VariantClear(&v);
            }
        VARIANT value;
        VariantInit(&value);
        V_VT(&value) = VT_ARRAY | VT_VARIANT;
        // The variant now owns the array, and Call destroys it together with its elements when
        // clearing the arguments.
        V_ARRAY(&value) = array;
        return SUCCEEDED(Call(range.Get(), kValue2, DISPATCH_PROPERTYPUT, {value}, nullptr));
    }

    bool m_comInit = false;
    CLSID m_clsid{};
    CDispatchRef m_application, m_workbooks, m_workbook, m_worksheets, m_sheet;
};

}  // namespace

std::unique_ptr<IExcelAutomation> CreateExcelAutomation() {
    return std::make_unique<CExcelAutomationWin>();
}

}  // namespace kx
