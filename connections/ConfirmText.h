// The summary of a logger's recording conditions shown before a recording starts, and the OK/Cancel
// box that asks the operator. The text builder is portable and needs only the settings record, the
// UI texts by id and the command layer's value texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CDataEx;
struct stDeviceSetting;

namespace kx {

// The value texts of a logger's command layer that the summary shows.
class IRecordingConfirmTexts {
public:
    virtual ~IRecordingConfirmTexts() = default;
    // count -1: the records that fit the free space of the capture medium.
    virtual std::wstring GetRecordableTimeText(int64_t count) = 0;
    // row 0 first, 1 second dual-sampling row; count -1 as above.
    virtual std::wstring GetDualRecordableTimeText(int row, int64_t count) = 0;
    virtual std::wstring GetCaptureFreeSpaceText() = 0;
    // Empty except for the models with two dual-sampling media.
    virtual std::wstring GetFirstDualSpaceText() { return {}; }
    virtual std::wstring GetSecondDualSpaceText() { return {}; }
};

using UiTextById = std::function<std::wstring(int id)>;

// The whole summary up to and including the question.
std::wstring BuildRecordingConfirmText(const stDeviceSetting& record, IRecordingConfirmTexts& texts,
                                       const UiTextById& uiText);

}  // namespace kx

// Shows the summary in an OK/Cancel box through the hub (bracketed by the modal-state message);
// true when the operator pressed OK.
bool MakeRecordingConfirmText(CDataEx& hub, const stDeviceSetting& record, kx::IRecordingConfirmTexts& texts);
