// Stand-in for the spreadsheet application's automation server: an in-process COM server under
// the ProgID "Excel.Application" whose objects answer the dispatch ids the direct output calls
// (application, workbooks, workbook, worksheets, worksheet, range) and record every call, with
// the cells a range is given, in a journal.
//
// Test knobs, read from the environment at each call:
//   KX_EXCEL_STUB_JOURNAL  file that gets one line per call ("Open|path", "Value2|A5:C6|a;b;c/...")
//   KX_EXCEL_STUB_FAIL     a number of Value2 puts that fail before they succeed again
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/common/ComStubServer.h"

namespace {

// Counts the Value2 puts refused so far in this process and is never reset, so KX_EXCEL_STUB_FAIL
// is a running total: with 2, the first two puts fail and the third succeeds; raising it to 3
// later gives just one more failure.
std::atomic<long> g_failed{0};

// {6D3C2A51-9E4B-4C1F-A1B7-3F52C8E0D914}
const CLSID kStubClsid = {0x6d3c2a51, 0x9e4b, 0x4c1f, {0xa1, 0xb7, 0x3f, 0x52, 0xc8, 0xe0, 0xd9, 0x14}};
const wchar_t kProgId[] = L"Excel.Application";
const wchar_t kClsidText[] = L"{6D3C2A51-9E4B-4C1F-A1B7-3F52C8E0D914}";

// Appends one UTF-8 line. The file is opened and closed for each line, so a test can read the line
// once the call has returned. Binary mode keeps the line end a bare LF. Without the variable, or
// when the file can't be opened, the call goes unrecorded but its answer stays the same.
void Journal(const std::wstring& line) {
    const char* path = std::getenv("KX_EXCEL_STUB_JOURNAL");
    if (path == nullptr) return;
    std::FILE* f = std::fopen(path, "ab");
    if (f == nullptr) return;
    // The first conversion only measures. The length is passed explicitly, so n counts no
    // terminating null.
    const int n = WideCharToMultiByte(
        CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), bytes.data(), n, nullptr, nullptr);
    bytes += "\n";
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Gives an argument as journal text. Three types are caught before the general conversion: an
// error value, which is how a left-out optional argument arrives, has no string form; an object
// would be asked for its default value; and a Boolean would come out as -1 or 0. Numbers are
// written in the user's locale.
std::wstring ArgText(const VARIANT& v) {
    VARIANT copy;
    VariantInit(&copy);
    if (V_VT(&v) == VT_ERROR) return L"<missing>";
    if (V_VT(&v) == VT_DISPATCH) return L"<object>";
    if (V_VT(&v) == VT_BOOL) return V_BOOL(&v) ? L"True" : L"False";
    if (FAILED(VariantChangeType(&copy, const_cast<VARIANT*>(&v), 0, VT_BSTR))) return L"?";
    std::wstring text(V_BSTR(&copy), SysStringLen(V_BSTR(&copy)));
    VariantClear(&copy);
    return text;
}

// The cells of a two-dimensional array: rows joined by "/", cells by ";".
std::wstring CellsText(const VARIANT& v) {
    if ((V_VT(&v) & VT_ARRAY) == 0) return L"<not an array>";
    // A by-reference variant holds a pointer to the array pointer, so it needs one more step to
    // reach the same SAFEARRAY.
    SAFEARRAY* array = (V_VT(&v) & VT_BYREF) ? *V_ARRAYREF(&v) : V_ARRAY(&v);
    if (array == nullptr || SafeArrayGetDim(array) != 2) return L"<not two-dimensional>";
    // SAFEARRAY dimensions count from 1 and both bounds are inclusive. Dimension 1 is the rows and
    // 2 the columns, so bounds 1..2 and 1..3 give "a;b;c/d;e;f". Lower bounds are read, not
    // assumed, so arrays from 0 work too.
    LONG r0, r1, c0, c1;
    SafeArrayGetLBound(array, 1, &r0);
    SafeArrayGetUBound(array, 1, &r1);
    SafeArrayGetLBound(array, 2, &c0);
    SafeArrayGetUBound(array, 2, &c1);
    std::wstring text;
    for (LONG r = r0; r <= r1; ++r) {
        if (r > r0) text += L"/";
        for (LONG c = c0; c <= c1; ++c) {
            if (c > c0) text += L";";
            LONG at[2] = {r, c};
            VARIANT cell;
            VariantInit(&cell);
            // The element arrives as a copy that this loop owns, hence the clear below. An empty
            // cell adds no text but keeps its separator, as in "a;;c".
            if (SUCCEEDED(SafeArrayGetElement(array, at, &cell))) text += ArgText(cell);
            VariantClear(&cell);
        }
    }
    return text;
}

enum class Kind { Application, Workbooks, Workbook, Worksheets, Worksheet, Range };

// One class plays every object of the automation tree, told apart by m_kind. m_name holds what the
// journal needs later: the path for a workbook, the requested name or index for a worksheet,
// "A5:C6" for a range. A node starts with one reference, which belongs to its creator, and is
// destroyed through Release.
class StubNode final : public IDispatch {
public:
    StubNode(Kind kind, std::wstring name) : m_kind(kind), m_name(std::move(name)) {
        ++kx::test::stub::StubObjects();
    }
    ~StubNode() { --kx::test::stub::StubObjects(); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local because m_refs is gone after the delete.
        const long n = --m_refs;
        if (n == 0) delete this;
        return static_cast<ULONG>(n);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
        if (n) *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // No name resolves to an id, so a caller has to use the numeric dispatch ids that Invoke
    // switches on.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override {
        const UINT n = params ? params->cArgs : 0;
        // Arguments come last first.
        auto arg = [&](UINT i) -> const VARIANT& { return params->rgvarg[n - 1 - i]; };
        // Hands a new node to the caller through result, together with the node's first reference,
        // so no AddRef is needed. Without a place for the result no node is made.
        auto child = [&](Kind kind, const std::wstring& name) {
            if (result == nullptr) return E_INVALIDARG;
            VariantInit(result);
            V_VT(result) = VT_DISPATCH;
            V_DISPATCH(result) = new StubNode(kind, name);
            return S_OK;
        };
        switch (id) {
            case 0x22E:  // Application.Visible
                // Wrong flags or a wrong kind of object are answered with the same error as a
                // wrong argument count, and nothing is journaled.
                if ((flags & DISPATCH_PROPERTYPUT) == 0 || n != 1) return DISP_E_BADPARAMCOUNT;
                Journal(L"Visible|" + ArgText(arg(0)));
                return S_OK;
            case 0x23C:  // Application.Workbooks
                return child(Kind::Workbooks, L"");
            case 0x783:  // Workbooks.Open(file name, 14 missing)
                if (m_kind != Kind::Workbooks || n != 15) return DISP_E_BADPARAMCOUNT;
                // Journaled before the child is made, so the call is recorded even when the caller
                // passes no result.
                Journal(L"Open|" + ArgText(arg(0)));
                return child(Kind::Workbook, ArgText(arg(0)));
            case 0x1EE:  // Workbook.Worksheets
                return child(Kind::Worksheets, m_name);
            case 0xAA:  // Worksheets.Item(name or index)
                if (n != 1) return DISP_E_BADPARAMCOUNT;
                Journal(L"Item|" + ArgText(arg(0)));
                return child(Kind::Worksheet, ArgText(arg(0)));
            // Only the call is recorded: no sheet object is returned and result stays as the
            // caller set it.
            case 0xB5:  // Worksheets.Add(Before, 3 missing)
                if (n != 4) return DISP_E_BADPARAMCOUNT;
                Journal(L"Add|" + ArgText(arg(0)));
                return S_OK;
            case 0x27D:  // Worksheet.Move(Before, After)
                if (n != 2) return DISP_E_BADPARAMCOUNT;
                // Records the sheet being moved and the Before argument; After is counted but not
                // written.
                Journal(L"Move|" + m_name + L"|" + ArgText(arg(0)));
                return S_OK;
            case 0xC5:  // Worksheet.Range(first cell, last cell)
                if (n != 2) return DISP_E_BADPARAMCOUNT;
                return child(Kind::Range, ArgText(arg(0)) + L":" + ArgText(arg(1)));
            case 0x56C: {  // Range.Value2 = array
                if ((flags & DISPATCH_PROPERTYPUT) == 0 || n != 1 || m_kind != Kind::Range)
                    return DISP_E_BADPARAMCOUNT;
                // The failure check comes before the journal line, so a refused put leaves no
                // trace there and a retried one appears once. Text that isn't a number reads as 0
                // and fails nothing.
                const char* fail = std::getenv("KX_EXCEL_STUB_FAIL");
                if (fail != nullptr && g_failed.load() < std::atol(fail)) {
                    ++g_failed;
                    return E_FAIL;
                }
                Journal(L"Value2|" + m_name + L"|" + CellsText(arg(0)));
                return S_OK;
            }
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    std::atomic<long> m_refs{1};
    Kind m_kind;
    std::wstring m_name;
};

}  // namespace

namespace kx::test::stub {

const ClassNames& StubClass() {
    static const ClassNames names{kStubClsid, kProgId, kClsidText, L"KX spreadsheet stand-in"};
    return names;
}

// QueryInterface takes the caller's reference and the Release below drops the one from
// construction. For an unsupported interface that Release destroys the object, and out is null.
// "Create" is journaled in both cases.
HRESULT CreateStubObject(REFIID riid, void** out) {
    StubNode* object = new (std::nothrow) StubNode(Kind::Application, L"");
    if (!object) return E_OUTOFMEMORY;
    Journal(L"Create");
    const HRESULT hr = object->QueryInterface(riid, out);
    object->Release();
    return hr;
}

}  // namespace kx::test::stub
