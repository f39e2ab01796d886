// Fuzz target of the layout file: the reader's tokens and the window, text-set and button-set
// sections read from it, then the read objects laid out and drawn once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/hub/DataEx.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/TextReader.h"
#include "uikit/WindowEx.h"
#include "uikit/fuzz/FuzzGraphics.h"
#include "uikit/tests/NullUiView.h"

namespace {

// Members are destroyed in reverse order, so the skin goes before the main surface it was built
// on.
struct World {
    kx::CNullUiViewScope view;
    std::shared_ptr<kx::test::CNullGraphics> graphics = std::make_shared<kx::test::CNullGraphics>();
    kx::test::CNullSurface main;
    CDataEx hub{nullptr, L"/nonexistent/LanguageTable.txt"};
    std::unique_ptr<BitmapImage> skin;
    World() {
        kx::SetGraphics(graphics);
        // The surface is its own owner, because Create sets no size and returns false for a null
        // one.
        main.Create(32, &main, 800, 600, L"Main", 0);
        skin = std::make_unique<BitmapImage>(&main);
        skin->LoadFromFile(nullptr, L"skin");
        hub.m_pSkinBitmap = skin.get();
    }
};

// The name after the file's first "[Section]" marker, as the reader compares it.
std::wstring FirstSection(const std::string& bytes) {
    const std::size_t at = bytes.find("[Section]");
    if (at == std::string::npos) return L"S";
    const std::size_t end = bytes.find('\n', at);
    // The 9 is the length of the marker. With the marker at 4 and the newline at 20, substr takes
    // 7 bytes from 13; without a newline it takes the rest of the file.
    return kx::TrimLayoutSpace(kx::DecodeSystemCodePage(
        bytes.substr(at + 9, end == std::string::npos ? std::string::npos : end - at - 9)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Built on the first input and kept for later ones, so what one input changes in the hub is
    // still there for the next.
    static World world;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring section = FirstSection(bytes);

    CTextReader tokens;
    if (tokens.OpenBytes(bytes, section)) {
        // The cap ends the loop even if the reader would go on returning tokens.
        for (int i = 0; i < 100000 && tokens.ReadToken() != kx::kEmptyToken; ++i) {}
    }

    CWindowEx window(nullptr, &world.hub);
    CTextReader windowReader;
    // Each object reads the same section through a reader of its own. If opening fails the load is
    // skipped, but the layout and drawing below still run on the object as constructed.
    if (windowReader.OpenBytes(bytes, section)) window.LoadLayoutFrom(nullptr, windowReader);

    auto texts = std::make_unique<CTextEx>();
    CTextReader textReader;
    if (textReader.OpenBytes(bytes, section)) texts->LoadLayoutFrom(&window, textReader);
    texts->LayoutLine(-1);
    texts->Draw(nullptr);

    CButtonEx buttons(&window, L"", nullptr, -1, &world.hub);
    CTextReader buttonReader;
    if (buttonReader.OpenBytes(bytes, section)) buttons.LoadLayoutFrom(buttonReader);
    for (int i = 0; i < buttons.GetCount(); ++i) {
        buttons.LayoutButton(i);
        buttons.IsMouseOver(i);
    }
    buttons.Draw(1, nullptr);
    window.Draw(0);
    return 0;
}
