#pragma once
// The window class a page's control of each kind is made with in its dialog template.
#include "pages/PageBase.h"

namespace kx::test {

inline const wchar_t* PageControlClass(PageControlKind kind) {
    switch (kind) {
        case PageControlKind::Static:
            return L"Static";
        case PageControlKind::Edit:
            return L"Edit";
        case PageControlKind::Button:
        case PageControlKind::CheckBox:
            return L"Button";
        case PageControlKind::ComboBox:
            return L"ComboBox";
        case PageControlKind::ScrollBar:
            return L"ScrollBar";
        case PageControlKind::Tab:
            return L"SysTabControl32";
        case PageControlKind::Progress:
            return L"msctls_progress32";
        case PageControlKind::TrackBar:
            return L"msctls_trackbar32";
        case PageControlKind::Spin:
            return L"msctls_updown32";
    }
    return L"";
}

}  // namespace kx::test
