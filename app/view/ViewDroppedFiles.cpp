// Files dropped on the view or passed to the running program: a bitmap becomes the connection
// screen's wallpaper, a data file is opened for review, anything else is refused with its message.
#include "app/view/TessaviewView.h"
#include "app/view/ViewLoggerRules.h"
#include "core/hub/DataEx.h"

namespace {

constexpr int kNotOpenedHere = 1969;

}  // namespace

void CTessaviewView::OpenPassedFile(int displayMode, const std::wstring& path) {
    if (path.empty() || m_pDataEx == nullptr) return;
    const kx::view::PassedFileKind kind = kx::view::PassedFileKindOf(path);
    using Kind = kx::view::PassedFileKind;
    auto refuse = [&] { m_pDataEx->ShowMessage(m_pDataEx->GetText(kNotOpenedHere), 0); };
    if (displayMode == 2) {
        if (kind == Kind::Bitmap) {
            m_parts.SetWallpaper(*this, path);
            m_pDataEx->GetIniFile()->WallBmp = path;
            m_parts.RebuildScreen(*this, 1, -1, -1, -1);
        } else if (kind == Kind::Data || kind == Kind::DualSamplingList) {
            m_parts.ReviewFile(*this, path, 1, 1);
        } else {
            refuse();
        }
        return;
    }
    if (displayMode == 3) {
        // The window under the pointer takes the file (the replay adds its review tab).
        if (kind == Kind::Data || kind == Kind::DualSamplingList)
            m_parts.ReviewFile(*this, path, 1, 1);
        else
            refuse();
    }
}

void CTessaviewView::OpenDroppedFiles(const std::vector<std::wstring>& paths) {
    // One after the other, each to its end; the screen may change between them.
    for (const std::wstring& path : paths) OpenPassedFile(m_nDisplayMode.load(), path);
}
