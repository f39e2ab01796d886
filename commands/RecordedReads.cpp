// Queued reads of recorded data for the main view, the positioning of the temporary files for them,
// and the PC recording options of the settings.
#include <cstdlib>

#include "commands/SlaveCommand.h"
#include "vocabulary/CommandIds.h"

namespace {

// Both words stay 0 when there is no view or GetTabWords reports failure, so the request is still
// built and queued in that case. Form 4 is set here for the three queued reads alike; the
// remaining fields are for the caller to fill.
std::unique_ptr<stFunctionParam> NewRequest(ISlaveView* view, int window, int tab) {
    auto inp = std::make_unique<stFunctionParam>();
    uintptr_t word1 = 0;
    uintptr_t word2 = 0;
    if (view && view->GetTabWords(window, tab, word1, word2)) {
        inp->word1 = word1;
        inp->word2 = word2;
    }
    inp->form = 4;
    return inp;
}

}  // namespace

// The arguments travel in general-purpose fields: step in code, slot in freeRun, the group key in
// int1, count in the int45 pair and limit in the int67 pair. The result is 1 only when the owner
// took the command, so it says nothing about the read itself.
int CSlaveCommand::QueueRecordedRead(int window, int tab, int count, int step, int64_t first, int timeLine,
                                     int slot, int groupKey, int64_t limit) {
    if (!owner) return 0;
    auto inp = NewRequest(view, window, tab);
    inp->channel = -1;
    inp->code = step;
    inp->value = timeLine == 1 ? 1 : 0;
    inp->unit = 0;
    inp->position = first;
    inp->freeRun = slot;
    inp->int1 = groupKey;
    inp->int2 = window;
    inp->int3 = tab;
    inp->SetInt45(count);
    inp->SetInt67(limit);
    // Copied out before the call because inp is moved into it. Arguments are evaluated in no fixed
    // order, so reading inp->word1 in the argument list could meet a pointer that is already
    // empty.
    const uintptr_t word1 = inp->word1;
    const uintptr_t word2 = inp->word2;
    const int id = timeLine == 1 ? 346 : 345;
    return owner->QueueCommand(
               id, 0, std::move(inp), std::make_unique<stFunctionParam>(), word1, word2, count == 0 ? 1 : 0)
               ? 1
               : 0;
}

// Differs from QueueRecordedRead in three points: unit is 1, the ids are 349 and 348, and there is
// no limit, so the int67 pair is left unset.
int CSlaveCommand::QueueRecordedReadEx(int window, int tab, int count, int step, int64_t first, int timeLine,
                                       int slot, int groupKey) {
    if (!owner) return 0;
    auto inp = NewRequest(view, window, tab);
    inp->channel = -1;
    inp->code = step;
    inp->value = timeLine == 1 ? 1 : 0;
    inp->unit = 1;
    inp->position = first;
    inp->freeRun = slot;
    inp->int1 = groupKey;
    inp->int2 = window;
    inp->int3 = tab;
    inp->SetInt45(count);
    const uintptr_t word1 = inp->word1;
    const uintptr_t word2 = inp->word2;
    const int id = timeLine == 1 ? 349 : 348;
    return owner->QueueCommand(
               id, 0, std::move(inp), std::make_unique<stFunctionParam>(), word1, word2, count == 0 ? 1 : 0)
               ? 1
               : 0;
}

// Window, tab and memberKey sit in int1 to int3 here, whereas the two reads above put the group
// key first, so the layouts cannot be exchanged.
int CSlaveCommand::QueueRecordedReadRange(int window, int tab, int slot, int memberKey, int64_t cursorA,
                                          int64_t cursorB, int review, int progress) {
    if (!owner) return 0;
    // Without review the id is 352 and the view is not asked about the slot. With review equal to
    // 1 the slot's kind decides: kind 9 gives 351, kind 7 gives 350.
    int id = 352;
    if (review == 1) {
        int kind = 0;
        // A slot without a connection has no kind to choose by.
        if (!view || !view->SlotConnectionKind(slot, kind)) return 0;
        id = kind == 5 || kind == 6 || kind == 9 || kind == 10 ? 351 : 350;
    }
    auto inp = NewRequest(view, window, tab);
    inp->channel = 0;
    inp->code = 0;
    inp->value = 0;
    inp->unit = progress;
    inp->position = 0;
    inp->freeRun = slot;
    inp->int1 = window;
    inp->int2 = tab;
    inp->int3 = memberKey;
    inp->SetInt45(cursorA);
    inp->SetInt67(cursorB);
    const uintptr_t word1 = inp->word1;
    const uintptr_t word2 = inp->word2;
    return owner->QueueCommand(
               id, kx::kCmdFuncNop, std::move(inp), std::make_unique<stFunctionParam>(), word1, word2, 0)
               ? 1
               : 0;
}

int CSlaveCommand::SeekRecordedBlock(int count, int step, int64_t first, int timeLine, int groupKey,
                                     int64_t limit) {
    return kx::SeekRecordedBlockOf(owner, count, step, first, timeLine, groupKey, limit);
}

// Turns a block number into a record position. With count 3, step 10, first 1000 and a decimation
// of 5, the position is 1000 / 5 + 3 * 10 = 230.
int kx::SeekRecordedBlockOf(ISlaveConnection* owner, int count, int step, int64_t first, int timeLine,
                            int groupKey, int64_t limit) {
    if (!owner) return 0;
    ITmpFileController* controller = groupKey == -1 ? owner->TmpFileController(timeLine == 1)
                                                    : owner->GroupController(groupKey, timeLine == 1);
    if (!controller) return 0;
    // Block 0 starts the sequence over, so both temporary files are reset before the search; if
    // either reset fails, nothing is looked up.
    if (count == 0) {
        if (!controller->ResetTmpFile(0)) return 0;
        if (!controller->ResetTmpFile(1)) return 0;
    }
    // Widened to 64 bits before multiplying, as a long recording can take the product past the int
    // range.
    const int64_t offset = static_cast<int64_t>(count) * std::llabs(static_cast<long long>(step));
    int64_t position = 0;
    // A negative step shortens the last block to what the limit leaves. With limit 105, step -10
    // and count 10, the offset is 100, only 5 records remain and step becomes -5. A limit of 0
    // switches this off.
    if (step < 0) {
        if (limit != 0 && limit - offset < -static_cast<int64_t>(step))
            step = static_cast<int>(offset - limit);
        position = first + offset;
    } else {
        // Only first is divided; the offset already counts decimated records. The test for a
        // positive decimation also keeps a 0 from reaching the division.
        const int64_t decimation = controller->RecordDecimation();
        position = (decimation > 0 ? first / decimation : first) + offset;
    }
    return owner->FindTmpFileRecord(position, step, timeLine, groupKey);
}

int CSlaveCommand::GetRecordingOption(int& out) {
    const stDeviceSetting* r = Record();
    out = r ? r->pcAutoRecord : 0;
    return r ? 1 : 0;
}

int CSlaveCommand::GetPcAutoOption(int& out) {
    const stDeviceSetting* r = Record();
    out = r ? r->pcAutoWord : 0;
    return r ? 1 : 0;
}

// Changes the cached settings only, no command is sent. PrepareRecordingFile later hands this
// value to the automatic file naming.
int CSlaveCommand::SetPcAutoOption(int value) {
    stDeviceSetting* r = Record();
    if (!r || value < 1 || value > 4) return 0;
    r->pcAutoWord = value;
    return 1;
}

// An empty folder still returns 1 as long as there is a record, so a caller that needs a folder
// tests the text too, as PrepareRecordingFile does.
int CSlaveCommand::GetSaveFolder(std::wstring& out) {
    const stDeviceSetting* r = Record();
    out = r ? r->pcSaveFolder : std::wstring();
    return r ? 1 : 0;
}
