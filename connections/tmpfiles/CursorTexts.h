// The request of one row of cursor value texts (the CSV export of the values between the cursors):
// the controller appends the value at cursor A, at cursor B, their difference, five statistics and
// the unit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kx {

// Text of a value that is not available.
inline constexpr const wchar_t* kNoValueText = L"*******";

struct stCursorTextRequest {
    std::vector<std::wstring>* texts = nullptr;  // appended to
    int channel = -1;                            // data column, or calculated channel (-1 none)
    int viewKind = 0;        // 5, 9, 10: recorded file; 6: the logger's monitor; other: newest display record
    int64_t positionA = -1;  // record numbers; -1 = not placed
    int64_t positionB = -1;
    std::wstring scratch;
    // View kind 6: the logger's monitor values at a position (one value per column); false when none.
    std::function<bool(int64_t position, std::vector<int32_t>& row)> monitorRow;
};

// The progress bar of a range read.
class IRangeProgress {
public:
    virtual ~IRangeProgress() = default;
    virtual void SetRange(int range) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void Repaint() = 0;
};

}  // namespace kx
