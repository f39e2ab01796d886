#include "auxdialogs/DebugLogWindow.h"

#include <algorithm>

namespace kx {
namespace {

using DL = CDlgModelessDebugLayout;

// clang-format off
const DialogControlRow kDebugLogRows[] = {
    {DL::kDescription, ControlKind::Static, 0},   {DL::kFileLabel, ControlKind::Static, 1722},
    {DL::kFileName, ControlKind::Static, 0},      {DL::kOpen, ControlKind::Button, 1723},
    {DL::kEditLabel, ControlKind::Static, 1724},  {DL::kEdit, ControlKind::Edit, 0},
    {DL::kWrite, ControlKind::Button, 1725},      {DL::kLogClear, ControlKind::Button, 1726},
    {DL::kLogStop, ControlKind::CheckBox, 1727},  {DL::kFreeRunStop, ControlKind::CheckBox, 2034},
    {DL::kClose, ControlKind::Button, 1728},
};
// clang-format on

}  // namespace

const DialogControlTable CDlgModelessDebugLayout::kControls = MakeControlTable(kDebugLogRows);

std::map<int, CDlgModelessDebugLayout::Box> CDlgModelessDebugLayout::Arrange(
    int w, int h, const std::map<int, Box>& sizes) {
    auto size = [&](int id) {
        const auto it = sizes.find(id);
        return it == sizes.end() ? Box{} : it->second;
    };
    std::map<int, Box> out;
    auto place = [&](int id, int x, int y) {
        Box b = size(id);
        b.x = x;
        b.y = y;
        out[id] = b;
        return b;
    };
    const Box description = place(kDescription, 8, 8);
    const int row2 = description.y + description.height + 8;
    const Box fileLabel = place(kFileLabel, 8, row2);
    const Box open = place(kOpen, w - size(kOpen).width - 8, row2);
    Box file = place(kFileName, 8 + fileLabel.width + 8, row2);
    file.width = w - file.x - open.width - 16;
    out[kFileName] = file;
    const int secondBottom = row2 + std::max({fileLabel.height, open.height, file.height});

    const Box close = place(kClose, w - size(kClose).width - 8, h - size(kClose).height - 8);
    const Box clear = place(kLogClear, 8, h - size(kLogClear).height - 8);
    const Box stop = place(kLogStop, clear.width + 16, h - size(kLogStop).height - 8);
    place(kFreeRunStop, clear.width + stop.width + 24, h - size(kFreeRunStop).height - 8);

    const int editRowBottom = close.y - 8;
    const Box write = place(kWrite, w - size(kWrite).width - 8, editRowBottom - size(kWrite).height);
    place(kEditLabel, 8, editRowBottom - size(kEditLabel).height);
    Box edit = place(kEdit, file.x, editRowBottom - size(kEdit).height);
    edit.width = write.x - 16 - edit.x;
    out[kEdit] = edit;
    const int editTop = std::min(write.y, edit.y);

    Box list{8, secondBottom + 8, w - 16, editTop - 8 - (secondBottom + 8)};
    out[kList] = list;
    return out;
}

std::wstring CDlgModelessDebugLayout::WriteLine(const std::wstring& typed) {
    return typed.empty() ? std::wstring() : L"[" + typed + L"]";
}

}  // namespace kx
