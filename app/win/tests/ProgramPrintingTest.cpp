// The program's print jobs through the Windows printing API: pages as enhanced metafiles played
// back onto a page bitmap and probed by pixels, and a printer of the system printing into a file
// (Wine's PostScript printer on a file port, added for the test when the prefix has none).
#include <windows.h>
#include <gtest/gtest.h>

#include <winspool.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/win/ProgramPrinting.h"
#include "app/win/tests/MetafilePage.h"
#include "tests/common/TempFolder.h"
#include "uikit/win/BitmapDrawEx.h"

namespace {

using kx::test::program::PlayMetafilePage;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A source picture: its left half red, its right half blue.
struct Source {
    Source() {
        screen = ::GetDC(nullptr);
        EXPECT_TRUE(surface.Create(32, screen, 400, 300, L"Source", kWhite));
        surface.FillRect(kRed, 0, 0, 200, 300);
        surface.FillRect(kBlue, 200, 0, 200, 300);
    }
    ~Source() {
        surface.Release();
        ::ReleaseDC(nullptr, screen);
    }
    HDC screen = nullptr;
    CBitmapDrawEx surface;
};

TEST(ProgramPrinting, MetafilePagesShowTheSourceScaledOnWhitePages) {
    kx::test::UniqueTempFolder folder("kx-print-emf");
    const std::wstring base = (folder.Path() / L"Pages").wstring();
    Source source;
    std::unique_ptr<kx::IPrintJob> job = kx::BeginMetafilePrint(base, SIZE{1240, 1754}, 150, L"Tessaview");
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->PageSize().cx, 1240);
    EXPECT_EQ(job->PageSize().cy, 1754);
    // Page one: the whole source on the page's width; page two: the same picture moved half a page
    // to the left (the second of two pages side by side).
    ASSERT_TRUE(job->PrintPage(source.surface, {0, 0, 400, 300}, {0, 0, 1240, 930}));
    ASSERT_TRUE(job->PrintPage(source.surface, {0, 0, 400, 300}, {-620, 0, 620, 930}));
    EXPECT_TRUE(job->End());
    const std::vector<COLORREF> one = PlayMetafilePage(base + L".1.emf", 1240, 1754);
    const std::vector<COLORREF> two = PlayMetafilePage(base + L".2.emf", 1240, 1754);
    ASSERT_EQ(one.size(), 1240u * 1754u);
    ASSERT_EQ(two.size(), 1240u * 1754u);
    auto at = [](const std::vector<COLORREF>& page, int x, int y) { return page[y * 1240 + x]; };
    EXPECT_EQ(at(one, 300, 400), kRed);
    EXPECT_EQ(at(one, 900, 400), kBlue);
    EXPECT_EQ(at(one, 600, 1500), kWhite);  // below the picture the page is white
    EXPECT_EQ(at(two, 300, 400), kBlue);
    EXPECT_EQ(at(two, 900, 400), kWhite);
    EXPECT_FALSE(std::filesystem::exists(base + L".3.emf"));
    // Nothing to print into: no job.
    EXPECT_EQ(kx::BeginMetafilePrint(L"", SIZE{1240, 1754}, 150, L"Tessaview"), nullptr);
}

// The prefix's printers by name.
std::vector<std::wstring> Printers() {
    std::vector<std::wstring> names;
    DWORD needed = 0, count = 0;
    ::EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0) return names;
    std::vector<BYTE> buffer(needed);
    if (!::EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count))
        return names;
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (info[i].pPrinterName) names.emplace_back(info[i].pPrinterName);
    return names;
}

// A page description of an A4 colour PostScript printer, as the printer's driver reads it.
constexpr const char* kPageDescription =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"KXTEST.PPD\"\n*Manufacturer: \"Tessaview\"\n"
    "*Product: \"(Tessaview Test)\"\n*ModelName: \"Tessaview Test File Printer\"\n"
    "*ShortNickName: \"Tessaview Test\"\n*NickName: \"Tessaview Test File Printer\"\n"
    "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n"
    "*FileSystem: False\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n*DefaultResolution: 300dpi\n"
    "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n*DefaultPageRegion: A4\n"
    "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n*CloseUI: *PageRegion\n"
    "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 18 577 824\"\n*DefaultPaperDimension: A4\n"
    "*PaperDimension A4/A4: \"595 842\"\n*DefaultFont: Courier\n"
    "*Font Courier: Standard \"(002.004S)\" Standard ROM\n";

// Wine's PostScript driver with that page description (in the driver folder, where the driver
// looks for it), and a printer of it on the file port, added to the prefix; false when they cannot be.
bool AddFilePrinter(const std::wstring& name) {
    wchar_t folder[MAX_PATH] = {};
    DWORD size = 0;
    if (!::GetPrinterDriverDirectoryW(
            nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof(folder), &size))
        return false;
    const std::filesystem::path description = std::filesystem::path(folder) / L"3" / L"KXTEST.PPD";
    std::error_code error;
    std::filesystem::create_directories(description.parent_path(), error);
    std::ofstream(description, std::ios::binary) << kPageDescription;
    std::wstring driver = L"Wine PostScript Driver", file = L"wineps.drv", data = description.wstring();
    std::wstring type = L"RAW";
    DRIVER_INFO_3W d{};
    d.cVersion = 3;
    d.pName = driver.data();
    d.pDriverPath = file.data();
    d.pDataFile = data.data();
    d.pConfigFile = file.data();
    d.pDefaultDataType = type.data();
    if (!::AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&d), APD_COPY_NEW_FILES))
        std::cerr << "AddPrinterDriverExW: error " << ::GetLastError() << "\n";
    PRINTER_INFO_2W info{};
    std::wstring printer = name, port = L"FILE:", processor = L"WinPrint";
    info.pPrinterName = printer.data();
    info.pPortName = port.data();
    info.pDriverName = driver.data();
    info.pPrintProcessor = processor.data();
    info.pDatatype = type.data();
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE added = ::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (added == nullptr) {
        std::cerr << "AddPrinterW: error " << ::GetLastError() << "\n";
        return false;
    }
    ::ClosePrinter(added);
    return true;
}

TEST(ProgramPrinting, ASystemPrinterPrintsThePagesIntoAFile) {
    kx::test::UniqueTempFolder folder("kx-print-file");
    std::vector<std::wstring> printers = Printers();
    const std::wstring ours = L"Tessaview Test File Printer";
    bool added = false;
    if (printers.empty()) {
        added = AddFilePrinter(ours);
        printers = Printers();
    }
    if (printers.empty()) GTEST_SKIP() << "this prefix has no printer and none could be added";
    const std::wstring printer = added ? ours : printers.front();
    const std::wstring output = (folder.Path() / L"Printed.ps").wstring();
    Source source;
    {
        std::unique_ptr<kx::IPrintJob> job = kx::BeginNamedPrint(printer, output, L"Tessaview");
        ASSERT_NE(job, nullptr) << "printer " << std::string(printer.begin(), printer.end());
        const kx::SizeI page = job->PageSize();
        EXPECT_GT(page.cx, 1000);
        EXPECT_GT(page.cy, 1000);
        ASSERT_TRUE(job->PrintPage(source.surface, {0, 0, 400, 300}, {0, 0, page.cx, page.cx * 3 / 4}));
        ASSERT_TRUE(job->PrintPage(source.surface, {0, 0, 200, 300}, {0, 0, page.cx / 2, page.cx * 3 / 4}));
        EXPECT_TRUE(job->End());
    }
    std::ifstream in(std::filesystem::path(output), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(text.size(), 1000u);
    // A PostScript document (Wine's printer driver writes PostScript) of two pages, each a picture.
    EXPECT_EQ(text.rfind("%!PS", 0), 0u);
    size_t pages = 0;
    for (size_t at = text.find("%%Page:"); at != std::string::npos; at = text.find("%%Page:", at + 1))
        ++pages;
    EXPECT_EQ(pages, 2u);
    EXPECT_NE(text.find("image"), std::string::npos);
    if (added) {
        HANDLE handle = nullptr;
        if (::OpenPrinterW(const_cast<wchar_t*>(ours.c_str()), &handle, nullptr)) {
            ::DeletePrinter(handle);
            ::ClosePrinter(handle);
        }
    }
}

}  // namespace
