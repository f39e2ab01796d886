// Pictures of the settings pages in English and Japanese for a person to look at or to compare
// across builds: with KX_PAGE_SHOTS naming a folder, each page of a simulated logger is opened as
// a window, drawn and saved there as "<page>_<language>.bmp". Without it the test is skipped.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pages/BortzModulePage.h"
#include "pages/DataPage.h"
#include "pages/DualSamplingPage.h"
#include "pages/ExternalPage.h"
#include "pages/FilterPage.h"
#include "pages/ModuleWindow.h"
#include "pages/TrigPage.h"
#include "pages/tests/PageRig.h"
#include "pages/win/PageWindow.h"
#include "platform/win/MessageLoop.h"

namespace kx::test {
namespace {

void ShotSaveWindow(HWND window, const std::string& file) {
    RECT r = {};
    ::GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    ::SelectObject(memory, old);
    BITMAPFILEHEADER head{};
    head.bfType = 0x4D42;
    head.bfOffBits = sizeof head + sizeof info.bmiHeader;
    head.bfSize = head.bfOffBits + static_cast<DWORD>(w * h * 4);
    if (FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(&head, sizeof head, 1, out);
        std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
        std::fwrite(bits, 4, static_cast<size_t>(w) * h, out);
        std::fclose(out);
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

void ShotSettle() {
    for (int i = 0; i < 30; ++i) {
        PumpPendingMessages();
        ::Sleep(10);
    }
}

// Opens the page as a window at the screen's corner, saves it and closes it.
void ShotPage(CWin32PageRunner& runner, CDlgCommonMenu& page, const std::string& name) {
    std::printf("%s\n", name.c_str());
    std::fflush(stdout);
    CPageDialog* dialog = runner.OpenModeless(page);
    ASSERT_NE(dialog, nullptr) << name;
    ::SetWindowPos(dialog->GetHandle(), HWND_TOPMOST, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::UpdateWindow(dialog->GetHandle());
    ShotSettle();
    ShotSaveWindow(dialog->GetHandle(), name);
    runner.CloseModeless(page);
    ShotSettle();
}

void ShotDualsLogger(CSimLogger& l) {
    l.SetValue(":DUALS:FUNC", "ON");
    l.SetValue(":DUALS:EVENT:CAPT", "MEM");
    l.SetValue(":DUALS:EVENT:SAMP", "10US");
    l.SetValue(":DUALS:CURR:SAMP", "1S");
    l.SetValue(":DUALS:CURR:CAPT", "DISK,\"\\MEM\\\"");
    l.SetValue(":DUALS:ASAV", "CURR");
    l.SetValue(":DATA:POINT", "1000");
}

TEST(PageShots, ThePagesOfASimulatedLoggerAreSavedAsPictures) {
    const char* folder = std::getenv("KX_PAGE_SHOTS");
    if (folder == nullptr) GTEST_SKIP() << "KX_PAGE_SHOTS names no folder";
    INITCOMMONCONTROLSEX init = {
        sizeof(init), ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    const struct {
        int code;
        const char* name;
    } languages[] = {{2, "en"}, {1, "ja"}};
    for (const auto& language : languages) {
        auto file = [&](const char* page) { return std::string(folder) + "\\" + page + "_" + language.name + ".bmp"; };
        {
            PageRig rig;
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            auto data = CreateDataMenu(&rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *data, file("data"));
            auto ext = CreateExternalMenu(&rig.host, &rig.rig.hub);
            ShotPage(runner, *ext, file("external"));
            auto trig = CreateTrigMenu(4, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *trig, file("trigger"));
            CDlgHpfMenu filter(0, 0, 0, 10, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, filter, file("filter"));
            CDlgHpfMenuAll filterAll(0, -1, 0, 10, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, filterAll, file("filterall"));
            CDlgTabAmpMenu module(&rig.host, 0, nullptr, &rig.rig.hub, 0);
            ShotPage(runner, module, file("amp"));
        }
        {
            PageRig rig(SimModel::KelmarPlus, 4, ShotDualsLogger);
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            CDlgDualsMenu duals(&rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, duals, file("duals"));
            auto trig = CreateTrigMenu(4, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *trig, file("trigger_duals"));
            CDlgHpfMenuKelmarPlus filter(1, 0, 10, 10, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, filter, file("filter_cha"));
            CDlgHpfMenuAll filterAll(1, -1, 10, 10, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, filterAll, file("filterall_cha"));
            CDlgTabAmpMenu module(&rig.host, 1, nullptr, &rig.rig.hub, 0);
            ShotPage(runner, module, file("amp_cha"));
            CDlgTabAmpMenu bridge(&rig.host, 0, nullptr, &rig.rig.hub, 0);
            ShotPage(runner, bridge, file("amp_bridge"));
        }
        {
            const int model = kModelArvex;
            PageRig rig(SimModel::Arvex, model);
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            const std::string tag = "_arvex";
            auto data = CreateDataMenu(&rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *data, file(("data" + tag).c_str()));
            auto trig = CreateTrigMenu(model, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *trig, file(("trigger" + tag).c_str()));
            CDlgTabAmpMenu module(&rig.host, 0, nullptr, &rig.rig.hub, 0);
            ShotPage(runner, module, file(("amp" + tag).c_str()));
        }
        for (int model : {kModelCimra, kModelFenzu}) {
            PageRig rig(model == kModelCimra ? SimModel::Cimra : SimModel::Fenzu, model);
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            CDlgTabAmpMenu module(&rig.host, 0, nullptr, &rig.rig.hub, 0);
            const std::string tag = model == kModelCimra ? "_cimra" : "_fenzu";
            ShotPage(runner, module, file(("bortz" + tag).c_str()));
            auto data = CreateDataMenu(&rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *data, file(("data" + tag).c_str()));
            auto trig = CreateTrigMenu(model, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *trig, file(("trigger" + tag).c_str()));
        }
    }
}

}  // namespace
}  // namespace kx::test
