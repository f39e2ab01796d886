/*
 * Builds the surroundings of one toolkit test and takes them down again. The constructor installs
 * the memory graphics, resets the shared hub, creates the main surface and the skin, and registers
 * the view last; the destructor starts with the view and ends with the temp folder. Graphics,
 * view, path overrides and hub are shared by the whole process, so only one fixture should be
 * alive at a time.
 */
#include "uikit/tests/ToolkitFixture.h"

#include <cstdio>
#include <filesystem>

#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "tests/common/SourceFolders.h"
#include "tests/common/TempFolder.h"
#include "uikit/TextReader.h"

namespace kx::test {

namespace {

// Binary mode keeps the line ends as the test wrote them; text mode on Windows would turn each
// line feed into two characters.
void WriteFile(const std::wstring& path, const std::string& bytes) {
#ifdef _WIN32
    std::FILE* f = ::_wfopen(path.c_str(), L"wb");
#else
    std::FILE* f = std::fopen(WideToUtf8(path).c_str(), "wb");
#endif
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace

// The message is recorded first, marked as sent and not posted. Only the value request gets the
// answer a test has prepared.
intptr_t CFakeUiView::SendViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    messages.push_back({message, wParam, lParam, false});
    return message == WM_APP_INPUT_VALUE ? valueAnswer : 0;
}

// Sent and posted messages count alike, from the last time the list was cleared.
int CFakeUiView::Count(uint32_t message) const {
    int n = 0;
    for (const ViewMessage& m : messages) n += m.message == message ? 1 : 0;
    return n;
}

ToolkitFixture::ToolkitFixture(int mainWidth, int mainHeight) {
    m_folder = MakeTempFolder("kx_uikit").wstring();
    m_graphics = std::make_shared<CMemoryGraphics>();
    SetGraphics(m_graphics);
    // Reading the language texts is slow under the sanitizers: one hub serves every test, and each
    // test starts it from fresh settings and pointer state.
    static CDataEx* shared = new CDataEx(nullptr, std::wstring(UikitResFolder()) + L"LanguageTable.txt");
    m_hub = shared;
    *m_hub->GetIniFile() = AppSettingsRecord{};
    // Must follow the reset of the record, which would overwrite it.
    m_hub->GetIniFile()->DefaultColorBit = 32;
    // The hub carries its state from test to test, so a field that a new test changes needs its
    // reset here, or later tests depend on their order.
    m_hub->m_ptMouse = {};
    m_hub->m_ptDragOrigin = {};
    m_hub->m_ptDeltaBase = {};
    m_hub->m_bDragging = m_hub->m_bLButtonDown = m_hub->m_nButtonDownByte = 0;
    m_hub->m_bMouseTracking = m_hub->m_bHoverLock = m_hub->m_bInputLocked = m_hub->m_nDrawOption = 0;
    m_hub->m_nFocusKey = -1;
    m_hub->m_nActiveWindowId = -1;
    m_hub->m_nHoverCursor = 1;
    m_hub->m_nArmState = 0;
    m_main = std::make_unique<CMemorySurface>();
    m_main->Create(32, m_main.get(), mainWidth, mainHeight, L"Main", 0);
    // The picture is registered under the name that LoadFromFile asks for next. It measures 64 *
    // 16 = 1024 pixels each way.
    m_graphics->AddBitmap(L"tiles", 64 * 16, 64 * 16, MakeTileSkin(64, 64));
    m_skin = std::make_unique<BitmapImage>(m_main.get());
    m_skin->LoadFromFile(nullptr, L"tiles");
    m_hub->m_pSkinBitmap = m_skin.get();
    SetUiView(&view);
}

// The hub loses its pointer to the skin before the skin is freed, and skin and main surface go
// while the graphics are still installed. Errors in removing the folder do not fail a test.
ToolkitFixture::~ToolkitFixture() {
    SetUiView(nullptr);
    SetLayoutFilePathOverride(std::wstring());
    SetShortcutFilePathOverride(std::wstring());
    m_hub->m_pSkinBitmap = nullptr;
    m_skin.reset();
    m_main.reset();
    SetGraphics(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::wstring ToolkitFixture::TempFile(const std::wstring& name) const {
    return (std::filesystem::path(m_folder) / name).wstring();
}

void ToolkitFixture::UseLayout(const std::string& text) {
    const std::wstring path = TempFile(L"ResourceFile.txt");
    WriteFile(path, text);
    SetLayoutFilePathOverride(path);
}

void ToolkitFixture::UseShortcuts(const std::string& text) {
    const std::wstring path = TempFile(L"ShortcutKeyFile.txt");
    WriteFile(path, text);
    SetShortcutFilePathOverride(path);
}

// The end marker keeps joined sections from running into each other. The body must end with a line
// feed, or the marker would land on its last line.
std::string Section(const std::string& name, const std::string& body) {
    return "[Section] " + name + "\n" + body + "[/Section]\n";
}

}  // namespace kx::test
