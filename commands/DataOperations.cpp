// Data, capture and memory operations: capture destination and path, data points, ring and relay
// recording, data format, prefix, external sampling, DATA_ACC, X-Y pairs, recordable counts and times.
#include <algorithm>

#include "commands/SlaveCommand.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "core/values/NumberText.h"
#include "core/values/Numeric.h"
#include "core/values/TimeText.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

namespace {

// Each character is widened on its own, which is right for plain ASCII tokens.
std::wstring DriveToken(int drive) {
    const VocabularyRow& row = FindTableRowById(drive, DrivePathTable);
    const std::string_view token = row.Token();
    return std::wstring(token.begin(), token.end());
}

}  // namespace

// Both indexes are set to -1 because the command belongs to no channel. A form the caller has set
// is kept, and 0 becomes 2. In the calls below, form 2 goes with puts that read no reply, 3 with
// queries and 4 with puts whose reply is read. Any nonzero result becomes 1.
int CSlaveCommand::SetNoChannel(int id, stFunctionParam& inp, int threadFlag) {
    inp.channel = -1;
    inp.index2 = -1;
    if (inp.form == 0) inp.form = 2;
    return FunctionCall(id, &inp, nullptr, threadFlag) != 0 ? 1 : 0;
}

// The reply lands in out, and callers copy it to the record only when the result is not 0, so a
// failed query leaves the cached values alone.
int CSlaveCommand::QueryNoChannel(int id, stFunctionParam& out, int threadFlag) {
    stFunctionParam inp;
    inp.form = 3;
    inp.channel = -1;
    inp.index2 = -1;
    return FunctionCall(id, &inp, &out, threadFlag) != 0 ? 1 : 0;
}

// ---- capture

int CSlaveCommand::GetDataCapture(int& mode, int read) {
    stDeviceSetting* r = Record();
    mode = 0;
    if (!r) return 0;
    // A read of 1 asks the logger and refreshes the record; any other value answers from the
    // record and sends nothing.
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataCapt, o) == 0) return 0;
        r->captureMode = o.code;
        if (o.code == 1) {
            r->captureDrive = 1;
            r->dataRec = 1;
        } else if (o.code == 2) {
            r->captureDrive = 2;
        } else if (o.code == 3) {
            // Only mode 3 takes a path from the reply. The quotes have to go first, because
            // SetCapturePath derives both the drive and the file name type from the text.
            std::wstring path = o.str2;
            StripQuotes(path);
            SetCapturePath(3, path);
        }
    }
    mode = r->captureMode;
    return 1;
}

// This changes the record only and sends nothing. Drive, file name type and mode are set together
// so that they agree with the new path.
int CSlaveCommand::SetCapturePath(int mode, const std::wstring& path) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    Settings()->SetDataPath(path);
    r->captureDrive = FindDrivePathCode(std::wstring_view(path));
    // An empty path gives 0, a path with a known data extension gives 2, and any other path gives
    // 1.
    r->fileNameType = path.empty() ? 0 : (FindDataExtension(path) >= 0 ? 2 : 1);
    r->captureMode = mode;
    return 1;
}

// The cached path is sent with the mode, whichever mode it is, so a new path must be in the record
// before this call. The cached mode changes only once the logger has accepted.
int CSlaveCommand::PutDataCapture(int mode) {
    stDeviceSetting* r = Record();
    if (!r || mode < 1 || mode > 3) return 0;
    stFunctionParam inp;
    inp.code = mode;
    inp.str2 = r->dataPath;
    if (SetNoChannel(kx::kCmdDataCapt, inp) == 0) return 0;
    r->captureMode = mode;
    return 1;
}

// When the query fails, the drive is still filled from the record: the result is 0, but the last
// known drive is handed out.
int CSlaveCommand::GetCaptureMedium(int& drive, int read) {
    int mode = 0;
    const int result = GetDataCapture(mode, read);
    const stDeviceSetting* r = Record();
    drive = r ? r->captureDrive : 0;
    return result;
}

int CSlaveCommand::PutCaptureDestination(int drive, int rebuild) {
    stDeviceSetting* r = Record();
    if (!r || drive < 1 || drive > 8) return 0;
    // Drives 1 and 2 have a mode of their own, while 3 to 8 share mode 3 and differ only by the
    // path. Drive 5, for example, goes out as mode 3 with the path of drive 5.
    const int mode = drive == 1 ? 1 : (drive == 2 ? 2 : 3);
    // This has to be a copy, because SetDataPath below replaces the text in the record.
    const std::wstring oldPath = r->dataPath;
    // The path is rebuilt only for mode 3 and only on request; otherwise PutDataCapture sends the
    // cached path as it stands.
    if (rebuild == 1 && mode == 3) {
        std::wstring path = DriveToken(drive) + L"\\";
        std::wstring name;
        SplitDataFilePath(path, name, r->fileNameType, r->dataFormat);
        Settings()->SetDataPath(path);
    }
    // A refused capture leaves the cached path as it was.
    if (PutDataCapture(mode) == 0) {
        Settings()->SetDataPath(oldPath);
        return 0;
    }
    return 1;
}

// This version sends nothing and reports success with the flag at 0.
int CSlaveCommand::GetDualSamplingStatus(stDualsStatusReply& status, int) {
    status.flag = 0;
    return 1;
}

// ---- data points and ring/relay

int CSlaveCommand::GetDataPoint(int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataPoint, o) == 0) return 0;
        int32_t value = kx::ReadInt(o.str1);
        // An upper bound of 0 switches the limits off. With {10, 1000000} a reply of 5 is stored
        // as 10 and one of 2000000 as 1000000. PutDataPoint applies no such limits and stores the
        // count it was given.
        const kx::IndexRange bounds = SettingsModelRow().dataPoints;
        if (bounds.high != 0) value = std::clamp(value, bounds.low, bounds.high);
        r->dataPoints = value;
    }
    out = r->dataPoints;
    return 1;
}

int CSlaveCommand::PutDataPoint(int count) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = count;
    // The count travels twice, as the code and as decimal text.
    inp.str1 = kx::DecimalText(count);
    if (SetNoChannel(kx::kCmdDataPoint, inp) == 0) return 0;
    r->dataPoints = count;
    return 1;
}

int CSlaveCommand::GetDataRing(int& mode, int& count, int read) {
    stDeviceSetting* r = Record();
    mode = count = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataRing, o) == 0) return 0;
        r->ringMode = o.code;
        // The count is read only in mode 2. In other modes the record keeps its earlier ring
        // count, and that is what the caller gets.
        if (o.code == 2) r->ringCount = kx::ReadInt(o.str2);
    }
    mode = r->ringMode;
    count = r->ringCount;
    return 1;
}

// Mode and count are sent and stored together, whatever the mode, and only after the logger has
// accepted them.
int CSlaveCommand::PutDataRing(int mode, int count) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = mode;
    inp.str2 = kx::DecimalText(count);
    if (SetNoChannel(kx::kCmdDataRing, inp) == 0) return 0;
    r->ringMode = mode;
    r->ringCount = count;
    return 1;
}

// The values themselves are dropped; the call is made for its effect on the record.
int CSlaveCommand::RefreshRingRelay() {
    int mode = 0, count = 0;
    return GetRingRelay(mode, count, 1);
}

namespace {

// Every ring/relay store keeps the two-state ring switch consistent.
void StoreRingRelay(stDeviceSetting& r, int mode, int value, bool withValue) {
    r.ringRelayMode = mode;
    r.ringMode = mode == 2 ? 2 : 1;
    if (!withValue) return;
    // The value goes to the one field its mode owns. Mode 4 with 60 sets relayTime to 60 and
    // leaves ringCount and relayCapacity alone; modes 1 and 3 store no value.
    if (mode == 2) r.ringCount = value;
    if (mode == 4) r.relayTime = value;
    if (mode == 5) r.relayCapacity = value;
}

}  // namespace

int CSlaveCommand::GetRingRelay(int& mode, int& count, int read) {
    stDeviceSetting* r = Record();
    mode = count = 0;
    if (!r) return 0;
    const int since = SettingsModelRow().ringRelaySince;
    // The version check comes before the read test, so older firmware gets 0 even for a cached
    // answer. With 145 in the row, version 144 is refused and 145 goes on.
    if (since != 0 && Settings()->GetMainVersionNumber() < since) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataRingrelay, o) == 0) return 0;
        r->ringRelayMode = o.code;
        if (o.code == 1 || o.code == 3) r->ringMode = 1;
        if (o.code == 2) {
            r->ringCount = kx::ReadInt(o.str2);
            r->ringMode = 2;
        }
    }
    mode = r->ringRelayMode;
    count = r->ringCount;
    return 1;
}

// This query uses the command whose reply can also carry a relay amount, and it makes no check of
// the firmware version.
int CSlaveCommand::GetRingRelayMemory(int& mode, int& count, int read) {
    stDeviceSetting* r = Record();
    mode = count = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataRingrelaym, o) == 0) return 0;
        const int m = o.code;
        r->ringRelayMode = m;
        if (m == 1 || m == 3) r->ringMode = 1;
        if (m == 2) {
            r->ringCount = kx::ReadInt(o.str2);
            r->ringMode = 2;
        }
        if (m == 4 || m == 5) {
            if (m == 4) r->relayTime = kx::ReadInt(o.str2);
            if (m == 5) r->relayCapacity = kx::ReadInt(o.str2);
            // The relay kind is remembered apart from the mode, so that PutRingRelayMode can later
            // send a plain relay request, mode 3, as this kind.
            r->relayKind = m;
            r->ringMode = 1;
        }
    }
    mode = r->ringRelayMode;
    // The count handed out is the ring count in every mode; a relay time or capacity stays in the
    // record.
    count = r->ringCount;
    return 1;
}

int CSlaveCommand::PutRingRelay(int mode, int count, int version) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    // -1 means the firmware version of the current settings; any other value picks the command by
    // the version the caller names.
    if (version == -1) version = Settings()->GetMainVersionNumber();
    // Up to 144 the plain ring command is used, which gets only mode 1 or 2 here. Mode 4 therefore
    // goes out as ring mode 1, and the 4 is kept in the record alone.
    if (version <= 144) {
        if (PutDataRing(mode == 2 ? 2 : 1, count) == 0) return 0;
        r->ringRelayMode = mode;
        return 1;
    }
    stFunctionParam inp;
    inp.code = mode;
    inp.str2 = kx::DecimalText(count);
    if (SetNoChannel(kx::kCmdDataRingrelay, inp) == 0) return 0;
    r->ringRelayMode = mode;
    r->ringCount = count;
    r->ringMode = mode == 2 ? 2 : 1;
    return 1;
}

int CSlaveCommand::PutRingRelayMemory(int mode, int value) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = mode;
    inp.str2 = kx::DecimalText(value);
    if (SetNoChannel(kx::kCmdDataRingrelaym, inp) == 0) return 0;
    // StoreRingRelay runs only after the logger has accepted, and it keeps the amount in the field
    // that belongs to the mode.
    StoreRingRelay(*r, mode, value, true);
    return 1;
}

// The meaning of value depends on the mode: relay time for 4, relay capacity for 5 and ring count
// for the rest.
int CSlaveCommand::GetRingRelayMode(int& mode, int& value, int read) {
    stDeviceSetting* r = Record();
    mode = value = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataRingrelay, o) == 0) return 0;
        StoreRingRelay(*r, o.code, kx::ReadInt(o.str2), true);
        // Only the kinds 4 and 5 are remembered, so a later ring or plain relay reply doesn't wipe
        // out the last kind.
        if (o.code == 4 || o.code == 5) r->relayKind = o.code;
    }
    mode = r->ringRelayMode;
    value = mode == 4 ? r->relayTime : (mode == 5 ? r->relayCapacity : r->ringCount);
    return 1;
}

int CSlaveCommand::PutRingRelayMode(int mode, int value) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    int sent = mode;
    // Mode 3 names no kind of its own. It goes out as the remembered kind, or as 4 while relayKind
    // is still 0.
    if (mode == 3) sent = r->relayKind == 0 ? 4 : r->relayKind;
    stFunctionParam inp;
    inp.code = sent;
    // -1 means no amount, and the text then stays empty. Otherwise the unit follows the code that
    // is sent, not the mode asked for: 30 with code 4 becomes "30s", and 64 with code 5 becomes
    // "64MB".
    if (value != -1) {
        inp.str2 = kx::DecimalText(value);
        if (sent == 4) inp.str2 += L"s";
        if (sent == 5) inp.str2 += L"MB";
    }
    if (SetNoChannel(kx::kCmdDataRingrelay, inp) == 0) return 0;
    // Without an amount only the mode changes; the ring switch and the stored amounts stay as they
    // were. The record gets the mode that was asked for, even when another code was sent for it.
    if (value == -1) {
        r->ringRelayMode = mode;
    } else {
        StoreRingRelay(*r, mode, value, true);
    }
    return 1;
}

int CSlaveCommand::PutRingRelayTwoStep(int mode, int value) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    // RELAYT and RELAYC are a RELAY followed by the relay kind with its amount.
    int code = mode;
    std::wstring text = kx::DecimalText(value);
    int secondCode = 0;
    std::wstring secondText;
    switch (mode) {
        case 1:
            text.clear();
            break;
        case 3:
            text.clear();
            break;
        case 4:
            // Mode 4 with 60 becomes two commands: first code 3 without text, then code 4 with
            // "60s".
            code = 3;
            text.clear();
            secondCode = 4;
            secondText = kx::DecimalText(value) + L"s";
            break;
        case 5:
            code = 3;
            text.clear();
            secondCode = 5;
            secondText = kx::DecimalText(value);
            break;
        default:
            break;
    }
    if (value == -1) text.clear();
    stFunctionParam inp;
    inp.code = code;
    inp.str2 = text;
    if (SetNoChannel(kx::kCmdDataRingrelay, inp) == 0) return 0;
    // The relay kind goes out only after the relay itself has been accepted. The record is changed
    // after both commands, so a refusal of either leaves it untouched.
    if (secondCode != 0) {
        stFunctionParam second;
        second.code = secondCode;
        second.str2 = secondText;
        if (SetNoChannel(kx::kCmdDataRingrelaym, second) == 0) return 0;
    }
    r->ringRelayMode = mode;
    if (value != -1) {
        r->ringMode = mode == 2 ? 2 : 1;
        if (mode == 2) r->ringCount = value;
        if (mode == 4) r->relayTime = value;
        if (mode == 5) r->relayCapacity = value;
    }
    return 1;
}

// This is the reading side of PutRingRelayTwoStep. A reply of 3 says only that relay is on, so a
// second query fetches the kind and its amount.
int CSlaveCommand::GetRingRelayTwoStep(int& mode, int& value, int read) {
    stDeviceSetting* r = Record();
    mode = value = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataRingrelay, o) == 0) return 0;
        if (o.code == 3) {
            stFunctionParam kind;
            if (QueryNoChannel(kx::kCmdDataRingrelaym, kind) == 0) return 0;
            r->ringMode = 1;
            if (kind.code == 4) {
                r->relayTime = kx::ReadInt(kind.str2);
                r->ringRelayMode = r->relayKind = 4;
            } else if (kind.code == 5) {
                r->relayCapacity = kx::ReadInt(kind.str2);
                r->ringRelayMode = r->relayKind = 5;
            } else {
                // A kind other than 4 or 5 is kept as a plain relay, for which the value handed
                // out is 0.
                r->ringRelayMode = r->relayKind = 3;
            }
        } else if (o.code == 2) {
            r->relayKind = r->ringRelayMode = 2;
            r->ringCount = kx::ReadInt(o.str2);
            r->ringMode = 2;
        } else if (o.code == 1) {
            r->ringMode = 1;
            r->relayKind = 1;
        }
    }
    // The mode handed out is relayKind, not ringRelayMode, and it also decides which amount goes
    // with it.
    mode = r->relayKind;
    value = mode == 2 ? r->ringCount : (mode == 4 ? r->relayTime : (mode == 5 ? r->relayCapacity : 0));
    return 1;
}

// The ring setting is sent and read back, to find out whether the logger has changed the count. If
// 5000000 was sent and 4000000 comes back, the result is 4000000. A result of 0 means that the
// count was kept, that the ring is off or that the read failed.
int CSlaveCommand::CheckRingCount() {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    int mode = 0, count = 0;
    int sentCount = 0;
    // Adding 0.5 before the cut rounds to the nearest whole number, so a product that falls just
    // short of 145 still counts as 145.
    const int version = kx::TruncToInt32(kx::ReadReal(r->versionMain) * 100.0 + 0.5);
    const int since = SettingsModelRow().ringRelaySince;
    if (since != 0 && version >= since) {
        GetRingRelay(mode, count, 0);
        // The count is set aside here because the read below overwrites both the variable and the
        // record.
        sentCount = count;
        PutRingRelay(mode, count, -1);
        if (GetRingRelay(mode, count, 1) == 0) return 0;
    } else {
        sentCount = r->ringCount;
        PutDataRing(r->ringMode, r->ringCount);
        if (GetDataRing(mode, count, 1) == 0) return 0;
    }
    if (r->ringMode != 2 || count == sentCount) return 0;
    return count;
}

// ---- format, names, prefix, memory loop

int CSlaveCommand::GetDataFormat(int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataForm, o) == 0) return 0;
        r->dataFormat = o.code;
    }
    out = r->dataFormat;
    return 1;
}

// Form 4 asks for a reply, and the record takes the format the logger answers with, which need not
// be the one requested.
int CSlaveCommand::PutDataFormat(int format) {
    stDeviceSetting* r = Record();
    if (!r || format < 1 || format > 8) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = -1;
    inp.index2 = -1;
    inp.code = format;
    if (FunctionCall(kx::kCmdDataForm, &inp, &o, 0) == 0) return 0;
    r->dataFormat = o.code;
    return 1;
}

int CSlaveCommand::GetFileNameType(int& out) {
    const stDeviceSetting* r = Record();
    out = r ? r->fileNameType : 0;
    return r ? 1 : 0;
}

// Only the record changes; nothing goes to the logger. The range is 1 to 4, although
// SetCapturePath stores 0 for an empty path.
int CSlaveCommand::PutFileNameType(int value) {
    stDeviceSetting* r = Record();
    if (!r || value < 1 || value > 4) return 0;
    r->fileNameType = value;
    return 1;
}

int CSlaveCommand::GetDataPrefix(std::wstring& out) {
    CSettingParam* s = Settings();
    out.clear();
    if (!s) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdDataPref, o) == 0) return 0;
    s->SetDataPrefix(o.str2);
    // The caller gets the prefix as the record holds it after SetDataPrefix, not the raw text of
    // the reply.
    out = s->GetRecord()->dataPrefix;
    return 1;
}

// GetRelayMemoryLoop ignores its read argument, so nothing is sent here and the result only tells
// whether there is a record.
int CSlaveCommand::RefreshRelayMemoryLoop() {
    int value = 0;
    return GetRelayMemoryLoop(value, 1);
}

int CSlaveCommand::GetRelayMemoryLoop(int& out, int) {
    const stDeviceSetting* r = Record();
    out = r ? r->relayMemoryLoop : 0;
    return r ? 1 : 0;
}

int CSlaveCommand::PutRelayMemoryLoop(int value) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    r->relayMemoryLoop = value;
    return 1;
}

int CSlaveCommand::SetMemoryPath(const std::wstring& path) {
    CSettingParam* s = Settings();
    // An empty path is refused, so it can't wipe out the stored one.
    if (!s || path.empty()) return 0;
    s->SetDataPath(path);
    return 1;
}

// ---- recordable counts, times, free space

int64_t CSlaveCommand::GetRecordCapacity() {
    // The result is the number of records that fit into the free space of the capture drive, with
    // a record size that depends on the data format.
    CSettingParam* s = Settings();
    if (!s) return 0;
    int64_t space = GetCaptureFreeSpaceValue();
    int64_t bytes =
        s->GetRecord()->dataFormat == 1 ? s->GetMemoryRecordBytes() : s->GetDataOrderRecordByteCsv();
    // A size of 0 or less would break the division below, so it counts as one byte.
    if (bytes <= 0) bytes = 1;
    // The space is capped at 2147483647 bytes first, and then 4096 bytes are held back. With
    // 1004096 bytes free and 100 bytes a record, 1000000 / 100 gives 10000 records. Space of 4096
    // bytes or less is used without the deduction.
    if (space > 0x7FFFFFFF) space = 0x7FFFFFFF;
    if (space > 4096) space -= 4096;
    return space / bytes;
}

// A nonzero current picks the free space, drive and sampling index of the current data; 0 picks
// those of the event data.
int64_t CSlaveCommand::GetDualRecordCapacity(int current) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    const stDeviceSetting* r = s->GetRecord();
    int64_t space = current ? GetDualCurrentFreeSpace() : GetDualEventFreeSpace();
    int64_t bytes = 0;
    if (r->dataFormat == 1) {
        const int drive = current ? r->currentDriveType : r->eventDriveType;
        const int index = current ? r->dualSamplingIndex : r->eventSamplingIndex;
        // In format 1 the record size is doubled whichever branch is taken; the drive and the
        // sampling index only choose which size is doubled.
        bytes = drive == 7 && index < 12 ? 2 * int64_t{s->GetDataOrderRecordByteQzvSsd(drive)}
                                         : 2 * int64_t{s->GetDataOrderRecordByteQzvDetail()};
    } else {
        bytes = s->GetDataOrderRecordByteCsv();
    }
    if (bytes <= 0) bytes = 1;
    // Any bit above the low 32 triggers the cap, so space of 4 GiB or more is taken as 0xFBFFFFFF
    // bytes.
    if ((static_cast<uint64_t>(space) >> 32) != 0) space = 0xFBFFFFFF;
    if (space > 4096) space -= 4096;
    return space / bytes;
}

namespace {

std::wstring TimeTextOf(int64_t count, int index) {
    return FormatTimeByInterval(count, GetText(431), GetText(430), GetText(429), GetText(428), index);
}

}  // namespace

int CSlaveCommand::GetRecordTimeText(int64_t count, std::wstring& out) {
    const stDeviceSetting* r = Record();
    out.clear();
    if (!r) return 0;
    // In ring mode the stored ring count replaces the count passed in, unless the capture drive is
    // 2. Outside ring mode -1 asks for the count that the free space allows.
    if (r->ringMode == 2) {
        if (r->captureDrive != 2) count = r->ringCount;
    } else if (count == -1) {
        count = GetRecordCapacity();
    }
    out = TimeTextOf(count, EffectiveSamplingIndex());
    return 1;
}

int CSlaveCommand::GetDualRecordTimeText(int current, int64_t count, std::wstring& out) {
    const stDeviceSetting* r = Record();
    out.clear();
    if (!r) return 0;
    // -1 asks for the count that the free space allows; the sampling index below must belong to
    // the same side, current or event.
    if (count == -1) count = GetDualRecordCapacity(current);
    out = TimeTextOf(count, current ? r->dualSamplingIndex : r->eventSamplingIndex);
    return 1;
}

int CSlaveCommand::GetRelayTimeText(std::wstring& out) {
    out.clear();
    return 1;
}

int64_t CSlaveCommand::GetCaptureFreeSpaceValue() {
    const stDeviceSetting* r = Record();
    if (!r) return 0;
    // The result of GetFreeSpace is not used, so this 0 is the answer whenever that call leaves
    // the variable alone.
    int64_t space = 0;
    GetFreeSpace(space, DriveToken(r->captureDrive));
    return space;
}

int64_t CSlaveCommand::GetCaptureFreeSpace() {
    return GetCaptureFreeSpaceValue();
}

int CSlaveCommand::GetCaptureFreeSpaceText(std::wstring& out) {
    if (!Record()) {
        out.clear();
        return 0;
    }
    // A negative space is raised to 0 before the cast, because as an unsigned number it would show
    // as an enormous size.
    out = FormatUnitSize(static_cast<uint64_t>(std::max<int64_t>(GetCaptureFreeSpaceValue(), 0)));
    return 1;
}

int CSlaveCommand::HasCaptureFreeSpace() {
    // The answer is yes from 8192 bytes up. As GetRecordCapacity holds back 4096, at least 4096
    // bytes are then left for records.
    return GetCaptureFreeSpaceValue() > 8191 ? 1 : 0;
}

// With 0 here, GetDualRecordCapacity also comes to 0 records for the current data.
int64_t CSlaveCommand::GetDualCurrentFreeSpace() {
    return 0;
}

int CSlaveCommand::GetDualCurrentFreeText(std::wstring& out) {
    out.clear();
    return 1;
}

int64_t CSlaveCommand::GetDualEventFreeSpace() {
    return 0;
}

int CSlaveCommand::GetDualEventFreeText(std::wstring& out) {
    out.clear();
    return 1;
}

// ---- external sampling, DATA_ACC

int CSlaveCommand::GetExternalSampling(int& out) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    // There is no read argument, so every call asks the logger, and the cached value is only a
    // copy of the last answer.
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdDataExt, o) == 0) return 0;
    r->externalSampling = o.code;
    out = o.code;
    return 1;
}

int CSlaveCommand::PutExternalSampling(int value) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (SetNoChannel(kx::kCmdDataExt, inp) == 0) return 0;
    r->externalSampling = value;
    return 1;
}

int CSlaveCommand::GetDataAcc(int& out) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdDataAcc, o) == 0) return 0;
    r->dataAcc = o.code;
    // The reply also names a sampling interval as text, which is kept as its code from the table.
    // PutDataAcc sends no such text and leaves this field alone.
    r->dataAccCode = FindTableRowByToken(std::wstring_view(o.str1), SamplingIntervalTable).code;
    out = r->dataAcc;
    return 1;
}

int CSlaveCommand::PutDataAcc(int value) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (SetNoChannel(kx::kCmdDataAcc, inp) == 0) return 0;
    r->dataAcc = value;
    return 1;
}

// ---- X-Y pairs

int CSlaveCommand::GetXyAxis(int axis, int pair) {
    stDeviceSetting* r = Record();
    if (!r || pair < 0 || pair > 3) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 3;
    inp.channel = pair;
    if (FunctionCall(axis == 0 ? 131 : 132, &inp, &o, 0) == 0) return 0;
    std::wstring text = o.str1;
    StripQuotes(text);
    // The logger counts channels from 1 and the record from 0, so a reply of 5 is stored as 4. The
    // lower limit keeps a reply of 0 from becoming -1.
    const int channel = std::max(kx::ReadInt(text) - 1, 0);
    (axis == 0 ? r->xyPair[pair].xChannel : r->xyPair[pair].yChannel) = channel;
    return 1;
}

int CSlaveCommand::PutXyAxis(int axis, int pair, int channel) {
    stDeviceSetting* r = Record();
    // The channel counts from 0 here and must lie below the record's channel count; with 20
    // channels, 19 is the last one accepted.
    if (!r || pair < 0 || pair > 3 || channel < 0 || channel >= r->channelCount) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = pair;
    // The logger's numbers start at 1, so channel 4 is sent as "5".
    inp.str2 = kx::DecimalText(channel + 1);
    // A refused axis leaves the cached pair as it was.
    if (FunctionCall(axis == 0 ? 131 : 132, &inp, &o, 0) != 1) return 0;
    // The record takes the channel from the reply rather than the argument, so it shows what the
    // logger really set.
    std::wstring text = o.str1;
    text.erase(std::remove(text.begin(), text.end(), L'"'), text.end());
    (axis == 0 ? r->xyPair[pair].xChannel : r->xyPair[pair].yChannel) = std::max(kx::ReadInt(text) - 1, 0);
    return 1;
}

int CSlaveCommand::PutXyTrace(int pair, int trace) {
    stDeviceSetting* r = Record();
    // There are four pairs, 0 to 3, and the trace is either 1 or 2; anything else is refused
    // before a command is sent.
    if (!r || pair < 0 || pair > 3 || (trace != 1 && trace != 2)) return 0;
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = pair;
    inp.code = trace;
    if (FunctionCall(kx::kCmdFormXyxTrace, &inp, nullptr, 0) == 0) return 0;
    r->xyPair[pair].trace = trace;
    return 1;
}

int CSlaveCommand::GetXyColor(int pair, stRgb& out, int read) {
    stDeviceSetting* r = Record();
    out = stRgb{};
    if (!r || pair < 0 || pair > 3) return 0;
    int result = 1;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        inp.form = 3;
        inp.channel = pair;
        if (FunctionCall(kx::kCmdFormXyxCol, &inp, &o, 0) != 0) {
            auto part = [](const std::wstring& t) {
                // The logger gives each part of a colour in five bits. The mask keeps the part
                // within 0 to 31 and the shift widens it to a byte, so 31 becomes 248 and 28
                // becomes 224.
                return static_cast<uint8_t>((kx::ReadInt(t) & 0x1F) << 3);
            };
            r->xyPair[pair].color = stRgb{part(o.str1), part(o.str2), part(o.str3)};
        } else {
            static constexpr stRgb kDefaults[4] = {
                {226, 41, 49}, {0, 108, 188}, {72, 182, 68}, {168, 0, 168}};
            // A failed read replaces the cached colour with the default of the pair. The result is
            // 0, but the caller still gets a colour it can draw with.
            r->xyPair[pair].color = kDefaults[pair];
            result = 0;
        }
    }
    out = r->xyPair[pair].color;
    return result;
}

int CSlaveCommand::PutXyColor(int pair, stRgb colour) {
    stDeviceSetting* r = Record();
    if (!r || pair < 0 || pair > 3) return 0;
    // This one colour is both sent and stored as white.
    if (colour.red == 255 && colour.green == 1 && colour.blue == 255) colour = stRgb{255, 255, 255};
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = pair;
    // The shift drops the three low bits, which the logger doesn't take: 226 goes out as 28 and
    // would be read back as 224. The record keeps the full colour until the next read.
    inp.str1 = kx::DecimalText(colour.red >> 3);
    inp.str2 = kx::DecimalText(colour.green >> 3);
    inp.str3 = kx::DecimalText(colour.blue >> 3);
    if (FunctionCall(kx::kCmdFormXyxCol, &inp, nullptr, 0) == 0) return 0;
    r->xyPair[pair].color = colour;
    return 1;
}
