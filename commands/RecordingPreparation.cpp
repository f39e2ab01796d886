// Around a recording: synchronised start and stop of a group, the logger's auto-save switch, the
// recording time stamps, the logger's internal memories and the checks before a start.
#include <algorithm>

#include "commands/SlaveCommand.h"
#include "core/hub/DataEx.h"
#include "core/hub/HubDefaults.h"
#include "core/records/TimeRecords.h"
#include "core/util/ProgramFolders.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/CommandIds.h"

namespace {

// The box of a ring count the logger changed.
constexpr int kTextRingCountChanged = 1168;

// The raw 64-bit count of the local file time. StampRecordStartTime relies on its unit, 10,000,000
// counts to the second.
int64_t LocalNow() {
    return static_cast<int64_t>(LocalFileTimeNow().value);
}

}  // namespace

// ---- synchronisation

int CSlaveCommand::GetSyncMaster(int& out, int, int threadFlag) {
    // out is written only on success. SyncStart depends on this: the value it set beforehand
    // survives a failed query.
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdSyncMas, o, threadFlag) == 0) return 0;
    // The block is copied, changed in one word and stored back whole, so the slave's answer in
    // word[1] is kept.
    stTextBlock block = r->textBlock;
    block.word[0] = o.code;
    r->textBlock = block;
    out = block.word[0];
    return 1;
}

// Works like GetSyncMaster, but the number is parsed from the start of the reply text instead of
// taken from its code, and it lands in word[1].
int CSlaveCommand::GetSyncSlave(int& out, int, int threadFlag) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdSyncSlave, o, threadFlag) == 0) return 0;
    stTextBlock block = r->textBlock;
    block.word[1] = static_cast<int32_t>(kx::ParseLeadingInteger(o.str1));
    r->textBlock = block;
    out = block.word[1];
    return 1;
}

// Returns 1 once the logger has answered OK and its status shows that it is ready. failed is set
// to 1 on some failures and is not cleared here, so a caller starts it at 0 and tests the return
// value as well.
int CSlaveCommand::SyncReady(int& failed, int dual) {
    stDeviceSetting* r = Record();
    if (dual != 0) {
        if (!r) return 0;
        if (r->dualTrigRepeat == 2) {
            int state = 1;
            GetDualSamplingStateForSync(state);
            if (state == 2) Pause(5000);
        }
    }
    if (!r) {
        failed = 1;
        return 0;
    }
    // Ten attempts at most. A reply without OK costs a second and is asked again, while a query
    // that fails outright ends the loop at once.
    for (int attempt = 0; attempt < 10; ++attempt) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdSyncReady, o) == 0) break;
        if (o.str1.find(L"OK") == std::wstring::npos) {
            Pause(1000);
            continue;
        }
        // After an OK the status is polled up to ten times, 100 ms apart. If neither bit appears,
        // the outer loop sends the ready query again.
        for (int poll = 0; poll < 10; ++poll) {
            int value = 0;
            // GetStatusCondition returns 1 with value -1 when its query fails. All bits of -1 are
            // set, so without the test for a negative value a failed query would pass as ready. A
            // value of 4 passes the mask, 8 does not.
            if (GetStatusCondition(value, 0) != 0 && value >= 0 && (value & 0x5) != 0) {
                Pause(200);
                stFunctionParam clr;
                // The result is not looked at: the logger counts as ready whether or not this
                // clear succeeds.
                owner->FunctionCall(kx::kCmdMeasOutpClr, nullptr, &clr, 1);
                return 1;
            }
            Pause(100);
        }
    }
    failed = 1;
    return 0;
}

int CSlaveCommand::GetDualSamplingStateForSync(int& state) {
    state = 1;
    return 1;
}

// The status events are initialised before the start command can go out; if that fails, nothing is
// started and the run mode stays as it was.
int CSlaveCommand::SyncStart(int& failed) {
    if (InitStatusEventsFall() == 0) {
        failed = 1;
        return 0;
    }
    // Starting at 1 means that a failed query skips the start command, just as a non-zero answer
    // does. Only a logger that answers 0 is sent it, but the run mode becomes 3 in each of these
    // cases.
    int master = 1;
    if (GetSyncMaster(master, 0, 0) != 0 && master == 0) {
        if (FunctionCall(kx::kCmdSyncStart, nullptr, nullptr, 0) == 0) {
            failed = 1;
            return 0;
        }
    }
    SetRunMode(3);
    return 1;
}

// Returns 1 only if the command, where one was sent, succeeded and isRecordingStop confirms the
// stop.
int CSlaveCommand::SyncStop(int repeatCheck, int threadFlag, int force) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    int result = 1;
    // The repeat setting that counts depends on the sampling: dualTrigRepeat when dualSampling is
    // 2, trigRepeat otherwise.
    const int repeat = r->dualSampling == 2 ? r->dualTrigRepeat : r->trigRepeat;
    // The command is held back only when repeatCheck is set, repeat is not 1 and force is not 1.
    // With repeatCheck 1, repeat 2 and force 0 nothing is sent and result stays 1.
    if (repeatCheck == 0 || repeat == 1 || force == 1)
        result = FunctionCall(kx::kCmdSyncStop, nullptr, nullptr, threadFlag) != 0;
    // The stop time is stamped and the stop state read even after a failed command, so the record
    // gets a stop time either way.
    UpdateRecordingTimes(threadFlag);
    const int stopped = isRecordingStop(threadFlag);
    return result != 0 && stopped != 0 ? 1 : 0;
}

// ---- auto-save

int CSlaveCommand::PutAutoSaveOff() {
    // The switch travels in the freeRun field of the request: 0 here, 1 in PutAutoSaveOn. Nothing
    // is cached, so the record does not show which one was sent last.
    WriteLinkLog(L"@@@@ PutAutoSaveOff(Send DATA_ASAV)");
    stFunctionParam inp;
    inp.freeRun = 0;
    return FunctionCall(kx::kCmdDataAsav, &inp, nullptr, 0) != 0 ? 1 : 0;
}

int CSlaveCommand::PutAutoSaveOn() {
    WriteLinkLog(L"@@@@ PutAutoSaveOn(Send DATA_ASAV)");
    stFunctionParam inp;
    inp.freeRun = 1;
    return FunctionCall(kx::kCmdDataAsav, &inp, nullptr, 0) != 0 ? 1 : 0;
}

// ---- recording times

int CSlaveCommand::UpdateRecordingTimes(int) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    // Only the stop time moves, at full resolution. The start time stays as StampRecordStartTime
    // left it, so repeated calls lengthen the recorded span.
    r->stopTime = LocalNow();
    return 1;
}

int CSlaveCommand::StampRecordStartTime() {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    const int64_t now = LocalNow();
    // Cuts the time down to a whole second: 123456789 loses its remainder 3456789 and becomes
    // 120000000. All three stamps get the same value, so a recording begins with a span of zero.
    const int64_t whole = now - now % 10000000;
    r->startTime = whole;
    r->stopTime = whole;
    r->timeValue = whole;
    return 1;
}

int CSlaveCommand::UpdateRecordingTimesNow() {
    return UpdateRecordingTimes(0);
}

// ---- logger memory

int CSlaveCommand::GetRecordedFileName(std::wstring& out) {
    // The name is cached without its quotes. If the query fails, both the cached name and out keep
    // their old values.
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdMeasRecName, o) == 0) return 0;
    std::wstring text = o.str1;
    StripQuotes(text);
    r->recordFileName = text;
    out = r->recordFileName;
    return 1;
}

// With read equal to 1 the logger is asked and the cache renewed; any other value returns the
// cached number. out is zeroed first, so it is 0 after any failure.
int CSlaveCommand::GetMemoryPartition(int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataMemPart, o) == 0) return 0;
        r->memoryPartition = o.code;
    }
    out = r->memoryPartition;
    return 1;
}

// Follows the same pattern as GetMemoryPartition, with its own command and cached field.
int CSlaveCommand::GetMemoryOverwrite(int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataMemOverw, o) == 0) return 0;
        r->memoryOverwrite = o.code;
    }
    out = r->memoryOverwrite;
    return 1;
}

// Values outside 1 to 9 are refused before anything is sent.
int CSlaveCommand::PutMemoryPartition(int value) {
    stDeviceSetting* r = Record();
    if (!r || value < 1 || value > 9) return 0;
    stFunctionParam inp, o;
    inp.form = 4;
    inp.channel = -1;
    inp.index2 = -1;
    inp.code = value;
    if (FunctionCall(kx::kCmdDataMemPart, &inp, &o, 0) == 0) return 0;
    // The cache takes the code in the reply, not the requested value, so it follows what the
    // logger reports back.
    r->memoryPartition = o.code;
    return 1;
}

// Same steps as PutMemoryPartition with a range of 1 to 3; here too the reply's code is what gets
// cached.
int CSlaveCommand::PutMemoryOverwrite(int value) {
    stDeviceSetting* r = Record();
    if (!r || value < 1 || value > 3) return 0;
    stFunctionParam inp, o;
    inp.form = 4;
    inp.channel = -1;
    inp.index2 = -1;
    inp.code = value;
    if (FunctionCall(kx::kCmdDataMemOverw, &inp, &o, 0) == 0) return 0;
    r->memoryOverwrite = o.code;
    return 1;
}

// read equal to 1 sends no command: the list is rebuilt from the model's row with one entry of 1
// for each memory, so a model with 3 memories gives 1, 1, 1. Otherwise the cached list is
// returned, which may be empty.
int CSlaveCommand::GetMemoryList(std::vector<int32_t>& out, int read) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    if (read == 1) r->memoryPartitionList.assign(static_cast<size_t>(SettingsModelRow().memories), 1);
    out = r->memoryPartitionList;
    return 1;
}

int CSlaveCommand::RefreshMemoryList() {
    std::vector<int32_t> list;
    return GetMemoryList(list, 1);
}

// The kinds are the same list as the memories, so refreshing either one renews both.
int CSlaveCommand::GetMemoryKinds(std::vector<int32_t>& out, int read) {
    return GetMemoryList(out, read);
}

int CSlaveCommand::RefreshMemoryKinds() {
    return RefreshMemoryList();
}

int CSlaveCommand::ClearMemory() {
    return FunctionCall(kx::kCmdDataMemClr, nullptr, nullptr, 0) != 0 ? 1 : 0;
}

// ---- checks and names before a recording

int CSlaveCommand::CheckTriggerSettings() {
    // Checks both trigger sources against the cached settings and returns 0 at the first one that
    // lacks what it needs.
    stDeviceSetting* r = Record();
    if (!r) return 0;
    for (int index = 0; index < 2; ++index) {
        stTrigSource& source = r->trigSource[index];
        // Source 2 needs at least one channel, in any unit, with a trigger set for this index: an
        // analogue or pulse mode other than 1, or a logic value above 1.
        if (source.source == 2) {
            bool any = false;
            for (const stUnitSetting& u : r->units) {
                for (const stChannelSetting& c : u.channels) {
                    if (c.trig[index].mode != 1 || c.pulseTrig[index].mode != 1 || c.logicTrig[index] > 1)
                        any = true;
                }
            }
            if (!any) return 0;
        } else if (source.source == 3) {
            // source refers into the record itself. Passing a copy keeps the argument steady
            // whatever the call does to that entry.
            stTrigSource copy = source;
            PutTrigSource(index, copy);
        } else if (source.source == 6 && source.sourceWord == 0) {
            return 0;
        }
    }
    return 1;
}

// A ring count of 0 means there is nothing to tell. A missing hub does not count as a failure
// either, so the result is 1 in every case.
int CSlaveCommand::WarnRingRelay() {
    const int count = CheckRingCount();
    if (count == 0) return 1;
    // The language text carries the number as "%d"; it is never used as a format of its own.
    std::wstring text = GetText(kTextRingCountChanged);
    // Only the two characters of the placeholder are replaced: "Now %d." with 4 becomes "Now 4.".
    // A text without one gets " 4" added at its end, so the number is shown in any case.
    const size_t at = text.find(L"%d");
    if (at == std::wstring::npos)
        text += L" " + std::to_wstring(count);
    else
        text.replace(at, 2, std::to_wstring(count));
    if (CDataEx* hub = GetDataEx()) hub->ShowMessage(text, 0);
    return 1;
}

int CSlaveCommand::CheckCaptureSpace() {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    // These combinations pass without looking at the free space; for the rest HasCaptureFreeSpace
    // decides.
    if ((r->dualSampling == 1 && r->captureMode == 2) || r->dataRec == 1 || r->captureMode == 1) return 1;
    return HasCaptureFreeSpace();
}

// Works out the file path, creates its folder and only then stores the path. A failure on the way
// therefore leaves pcFileName as it was.
int CSlaveCommand::PrepareRecordingFile() {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    const int kind = r->pcAutoName;
    const int mode = r->pcAutoWord;
    std::wstring folder;
    if (GetSaveFolder(folder) == 0 || folder.empty()) return 0;
    int repeat = r->trigRepeat;
    // The group's function is asked only when the logger's own repeat is 1, and its answer
    // replaces that value for the naming below.
    if (repeat == 1 && m_groupRepeat) repeat = m_groupRepeat(repeat);
    // The counter is raised by one for the name, so a counter of 0 gives number 1.
    const int repeatNumber = owner->RepeatCounter() + 1;
    std::wstring path = r->pcFileName;
    // A bare name is placed in the save folder; a name that already holds a backslash is taken as
    // a path of its own.
    if (!path.empty() && LastBackslash(path) < 0) {
        std::wstring full = folder;
        AppendPath(full, path);
        path = full;
    }
    // For kind 2 the repeat number goes in before MakeCopyFileName sees the path. Kind 1 gets its
    // number later, since its name is only made below.
    if (kind == 2 && repeat == 2 && !path.empty()) MakeReplayFileName(path, repeatNumber);
    // Capture drives 2 and 7 keep the path as it stands. On other drives kind must be 1, for a
    // generated name, or 2, for a copy name; any other kind ends the preparation.
    if (r->captureDrive != 2 && r->captureDrive != 7) {
        if (kind == 1) {
            std::wstring named = folder;
            if (MakeAutoDataFileName(named, mode, unitNo, r->dataPrefix + L"_") == 0) return 0;
            path = named;
            if (repeat == 2) MakeReplayFileName(path, repeatNumber);
        } else if (kind == 2) {
            if (path.empty() || MakeCopyFileName(path) == 0) return 0;
        } else {
            return 0;
        }
    }
    // The result is not used: the file on the PC is prepared even when the logger's folder is not.
    if (IsGroupCapture() != 0) PrepareLoggerFolder();
    if (CreateFolderPath(GetFolderPart(path)) == 0) return 0;
    r->pcFileName = path;
    return 1;
}

// Needs capture drive 7, dataWord 1 and at least two loggers in the recording group, so a group of
// one counts as no group.
int CSlaveCommand::IsGroupCapture() {
    const stDeviceSetting* r = Record();
    if (!r || r->captureDrive != 7 || r->dataWord != 1) return 0;
    return owner->RecordingGroupSize() > 1 ? 1 : 0;
}

// The name is built on a copy, so dataPath is not touched directly here. The new path must be
// accepted before PutDataCapture(3) is sent; otherwise the logger would capture under its previous
// path.
int CSlaveCommand::PrepareLoggerFolder() {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    std::wstring path = r->dataPath;
    const int ok = r->fileNameType == 1 ? MakeLoggerDatedFolder(path) : MakeLoggerDatedName(path);
    if (ok == 0) return 0;
    if (SetMemoryPath(path) == 0) return 0;
    return PutDataCapture(3);
}

// Fields are padded with zeros, month 3 being written as 03, so names with four-digit years sort
// by time when sorted as text.
static std::wstring DatedName(const stSystemTime& t) {
    wchar_t text[40];
    std::swprintf(text, 40, L"%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

// The clock is read once, so folder and file carry the same stamp. For unitNo 0 and D:\Rec the
// path becomes D:\Rec\<stamp>\No1_<stamp>. Only the folder is created, and path changes only after
// that has worked.
int CSlaveCommand::MakeLoggerDatedFolder(std::wstring& path) {
    const std::wstring name = DatedName(LocalTime());
    std::wstring folder = path;
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    folder += name;
    if (MakeDirectory(folder) == 0) return 0;
    path = folder + L"\\No" + std::to_wstring(unitNo + 1) + L"_" + name;
    return 1;
}

// Puts the unit number and the time in front of the extension: for unitNo 1, run.dat becomes
// run_No2_<stamp>.dat. A path without a dot gets them at its end. Nothing is created on disk.
int CSlaveCommand::MakeLoggerDatedName(std::wstring& path) {
    const size_t dot = path.rfind(L'.');
    const std::wstring ext = dot == std::wstring::npos ? std::wstring() : path.substr(dot);
    const std::wstring base = dot == std::wstring::npos ? path : path.substr(0, dot);
    path = base + L"_No" + std::to_wstring(unitNo + 1) + L"_" + DatedName(LocalTime()) + ext;
    return 1;
}
