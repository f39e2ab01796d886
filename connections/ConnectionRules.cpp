#include "connections/ConnectionRules.h"

#include <algorithm>
#include <cwctype>
#include <initializer_list>
#include <mutex>
#include <set>

#include "connections/ConnectionModels.h"
#include "core/records/DeviceSetting.h"
#include "vocabulary/Codes.h"
#include "vocabulary/FirmwareGeneration.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

bool Occupied(const stLoggerDevice& s) {
    return s.ST != kStFree && s.ST != kStReserved;
}

std::wstring Trim(const std::wstring& text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && std::iswspace(text[b])) ++b;
    while (e > b && std::iswspace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// A decimal integer prefix (sign, digits); false when there are no digits. Saturates.
bool ParseInt(const std::wstring& text, int& value) {
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    int64_t v = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        any = true;
        if (v < 10000000000LL) v = v * 10 + (text[i] - L'0');
    }
    if (!any) return false;
    if (negative) v = -v;
    value = static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    return true;
}

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> fields;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        fields.push_back(text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
        if (at == std::wstring::npos) break;
        start = at + 1;
    }
    return fields;
}

std::wstring WithoutQuotes(std::wstring text) {
    text.erase(std::remove(text.begin(), text.end(), L'"'), text.end());
    return text;
}

struct IdRange {
    int first;
    int last;
};

std::vector<int> Expand(std::initializer_list<IdRange> ranges, std::initializer_list<int> without = {},
                        std::initializer_list<IdRange> with = {}) {
    std::set<int> ids;
    for (const IdRange& r : ranges)
        for (int id = r.first; id <= r.last; ++id) ids.insert(id);
    for (int id : without) ids.erase(id);
    for (const IdRange& r : with)
        for (int id = r.first; id <= r.last; ++id) ids.insert(id);
    std::vector<int> list(ids.begin(), ids.end());
    list.push_back(kCommandIdEnd);
    return list;
}

// clang-format off
const std::initializer_list<IdRange> kArvexIds = {
    {1, 11}, {13, 13}, {15, 15}, {17, 19}, {21, 21}, {53, 53}, {56, 56}, {58, 59}, {62, 65}, {77, 87},
    {89, 89}, {91, 91}, {93, 94}, {98, 99}, {102, 105}, {135, 135}, {141, 141}, {143, 144}, {146, 147},
    {149, 149}, {151, 157}, {165, 167}, {172, 174}, {176, 179}, {217, 224}, {229, 251}, {265, 265},
    {274, 277}, {279, 287}, {289, 290}, {294, 300}, {338, 354}};
const std::initializer_list<IdRange> kHovraIds = {
    {1, 11}, {13, 13}, {15, 15}, {17, 19}, {21, 21}, {53, 53}, {56, 56}, {58, 59}, {77, 87}, {91, 91},
    {94, 94}, {97, 97}, {102, 102}, {105, 105}, {128, 128}, {131, 133}, {137, 138}, {141, 141},
    {143, 144}, {146, 149}, {151, 155}, {157, 157}, {165, 174}, {176, 179}, {217, 224}, {226, 254},
    {262, 262}, {265, 265}, {274, 276}, {279, 279}, {281, 286}, {294, 300}, {338, 354}};
const std::initializer_list<IdRange> kModularIds = {
    {1, 19}, {21, 21}, {44, 49}, {53, 53}, {56, 56}, {58, 59}, {62, 65}, {67, 76}, {78, 87}, {89, 91},
    {93, 95}, {99, 100}, {102, 105}, {111, 114}, {135, 135}, {141, 141}, {143, 144}, {146, 147},
    {149, 149}, {151, 159}, {165, 167}, {170, 186}, {210, 210}, {217, 224}, {229, 263}, {265, 267},
    {274, 277}, {279, 287}, {289, 290}, {294, 300}, {302, 310}, {338, 354}};
const std::initializer_list<IdRange> kIstelIds = {
    {1, 11}, {13, 13}, {15, 15}, {17, 21}, {50, 50}, {53, 56}, {58, 59}, {77, 87}, {89, 97}, {99, 99},
    {102, 102}, {105, 110}, {128, 133}, {136, 144}, {146, 149}, {151, 155}, {157, 157}, {165, 171},
    {187, 209}, {217, 262}, {264, 265}, {274, 279}, {281, 286}, {288, 288}, {294, 300}, {302, 314},
    {338, 354}};
const std::initializer_list<IdRange> kOtherIds = {
    {1, 13}, {15, 15}, {17, 19}, {21, 43}, {51, 53}, {56, 66}, {75, 75}, {78, 87}, {89, 91}, {93, 94},
    {97, 99}, {101, 105}, {115, 134}, {136, 138}, {141, 141}, {143, 147}, {149, 157}, {160, 167},
    {172, 174}, {176, 179}, {211, 224}, {229, 262}, {265, 265}, {269, 287}, {289, 300}, {302, 311},
    {315, 354}};
// clang-format on

}  // namespace

// ---- slots

int FindFreeSlotIn(stLoggerDevice* slots, int count, const uint8_t* held) {
    int occupied = 0;
    for (int i = 0; i < count; ++i) {
        if (held && held[i]) {
            ++occupied;
            continue;
        }
        if (slots[i].IF == kIfFree) slots[i].ST = kStFree;
        const int st = slots[i].ST;
        if (st != kStFree && st != kStReusable && st != kStIdentifyFailed) ++occupied;
    }
    if (occupied >= count) return -1;
    for (int i = 0; i < count; ++i)
        if ((!held || !held[i]) && (slots[i].ST == kStFree || slots[i].ST == kStReusable)) return i;
    return -1;
}

int FindSlotByAddressIn(const stLoggerDevice* slots, int count, const stConnectRequest& request) {
    for (int i = 0; i < count; ++i) {
        const stLoggerDevice& s = slots[i];
        if (!Occupied(s)) continue;
        if (request.comNumber == -1) {
            if (s.IF != kIfLan && s.IF != kIfLanSearch) continue;
            if (!s.request.hostName.empty()) {
                if (s.request.hostName == request.hostName && s.request.port == request.port) return i;
            } else if (s.request.address == request.address && s.request.port == request.port) {
                return i;
            }
        } else if (s.request.comNumber == request.comNumber) {
            return i;
        }
    }
    return -1;
}

int FindSlotByIdentityIn(const stLoggerDevice* slots, int count, const std::wstring& identity) {
    for (int i = 0; i < count; ++i)
        if (!slots[i].identity.empty() && slots[i].identity == identity) return i;
    return -1;
}

int FindSlotByRemoteServiceIn(const stLoggerDevice* slots, int count, const stRemoteServiceParam& record) {
    for (int i = 0; i < count; ++i) {
        const stLoggerDevice& s = slots[i];
        if (!Occupied(s)) continue;
        if (s.remote.userName == record.userName && s.remote.password == record.password &&
            s.remote.serviceText3 == record.serviceText3)
            return i;
    }
    return -1;
}

int FindFileSlotIn(const stLoggerDevice* slots, int count, const std::wstring& path) {
    for (int i = 0; i < count; ++i) {
        const stLoggerDevice& s = slots[i];
        if (Occupied(s) && (s.IF == kIfDemo || s.IF == kIfFile) && s.path == path) return i;
    }
    return -1;
}

int GetFreeReviewCountIn(const stLoggerDevice* slots, int count) {
    int used = 0;
    for (int i = 0; i < count; ++i)
        if (slots[i].IF != kIfFree && slots[i].ST == kStReview) ++used;
    return 20 - used;
}

int TmpFileItemClass(int kind) {
    switch (kind) {
        case 1:
        case 2:
            return 1;
        case 3:
        case 18:
            return 2;
        case 4:
        case 5:
        case 6:
        case 7:
            return 3;
        case 8:
            return 4;
        case 9:
            return 5;
        default:
            return 0;
    }
}

bool IsSameTmpFileItemKind(int a, int b) {
    auto norm = [](int k) { return k == 18 ? 7 : k; };
    return norm(a) == norm(b);
}

// ---- supported command ids

const std::vector<int>& SupportedCommandIds(int modelId) {
    static const std::vector<int> arvex = Expand(kArvexIds);
    static const std::vector<int> dulvo = Expand(kArvexIds, {99}, {{148, 148}, {252, 262}});
    static const std::vector<int> hovra = Expand(kHovraIds);
    static const std::vector<int> modular = Expand(kModularIds);
    static const std::vector<int> ermak =
        Expand(kModularIds, {111, 112, 113, 114, 170, 171, 183, 186, 210}, {{268, 268}});
    static const std::vector<int> lumsar =
        Expand(kModularIds,
               {111, 112, 113, 114, 170, 171, 183, 186, 210, 67, 68, 69, 70, 71, 72, 73, 74},
               {{268, 268}, {101, 101}, {301, 301}});
    static const std::vector<int> istel = Expand(kIstelIds);
    static const std::vector<int> other = Expand(kOtherIds);
    switch (ConnectionModelRowOf(modelId).commands) {
        case CommandSet::Arvex:
            return arvex;
        case CommandSet::Dulvo:
            return dulvo;
        case CommandSet::Hovra:
            return hovra;
        case CommandSet::Modular:
            return modular;
        case CommandSet::Ermak:
            return ermak;
        case CommandSet::Istel:
            return istel;
        case CommandSet::Lumsar:
            return lumsar;
        case CommandSet::Other:
            break;
    }
    return other;
}

// ---- identification answers

std::wstring AnswerValue(const std::wstring& reply) {
    const size_t blank = reply.find(L' ');
    return Trim(blank == std::wstring::npos ? reply : reply.substr(blank + 1));
}

int MainVersionNumber(const std::wstring& versionText) {
    std::wstring digits;
    for (wchar_t c : versionText)
        if (c != L'.') digits += c;
    int value = 0;
    return ParseInt(digits, value) ? value : 0;
}

int ParseMainVersionAnswer(const std::wstring& reply, bool decimalComma) {
    std::wstring value = WithoutQuotes(AnswerValue(reply));
    if (decimalComma) std::replace(value.begin(), value.end(), L',', L'.');
    return MainVersionNumber(Trim(value));
}

int ParseFirstValue(const std::wstring& reply) {
    std::wstring value = AnswerValue(reply);
    const size_t comma = value.find(L',');
    if (comma != std::wstring::npos) value.resize(comma);
    int number = 0;
    return ParseInt(WithoutQuotes(value), number) ? number : 0;
}

bool ParseHeaderText(const std::wstring& reply, const std::wstring& header, std::wstring& text) {
    if (reply.compare(0, header.size(), header) != 0) return false;
    const size_t blank = reply.find(L' ');
    text = WithoutQuotes(blank == std::wstring::npos ? std::wstring() : reply.substr(blank + 1));
    return true;
}

uint32_t ParseAddressValues(const std::wstring& reply) {
    const std::vector<std::wstring> parts = Split(WithoutQuotes(AnswerValue(reply)), L',');
    if (parts.size() != 4) return 0;
    uint32_t address = 0;
    for (const std::wstring& p : parts) {
        int octet = 0;
        if (!ParseInt(p, octet)) return 0;
        address = (address << 8) | static_cast<uint32_t>(octet & 0xFF);
    }
    return address;
}

bool IsStandAloneAnswer(const std::wstring& reply) {
    return reply.find(L"STAND_ALONE") != std::wstring::npos;
}

bool IsWlanInterfaceAnswer(const std::wstring& reply) {
    return WithoutQuotes(AnswerValue(reply)) == L"WLAN";
}

// ---- unit structure

std::vector<int32_t> ParseUnitTypeLetters(const std::wstring& reply, int& dCount) {
    static const std::wstring kLetters = L"NVMSLOHCDP";
    std::vector<int32_t> types;
    dCount = 0;
    const std::wstring value = WithoutQuotes(AnswerValue(reply));
    if (value.empty()) return types;
    for (const std::wstring& field : Split(value, L',')) {
        const std::wstring f = Trim(field);
        const size_t at = f.empty() ? std::wstring::npos : kLetters.find(f[0]);
        const int32_t type = at == std::wstring::npos ? kUnitNc : static_cast<int32_t>(at);
        if (type == kUnitDcb) ++dCount;
        types.push_back(type);
        if (types.size() >= 100) break;
    }
    return types;
}

std::vector<int32_t> ParseLogicPulseKinds(const std::wstring& reply) {
    std::vector<int32_t> kinds;
    const std::wstring value = WithoutQuotes(AnswerValue(reply));
    if (value.empty()) return kinds;
    for (const std::wstring& field : Split(value, L',')) {
        kinds.push_back(FindTableRowByToken(Trim(field), LogicPulseTable).code);
        if (kinds.size() >= 100) break;
    }
    return kinds;
}

namespace {

int CeilTenth(int n) {
    return n <= 0 ? 0 : (n + 9) / 10;
}

void AddUnit(stDeviceInfo& info, int type, int family) {
    if (info.unitCount >= 100) return;
    info.unitType[info.unitCount] = type;
    info.lpKind[info.unitCount] = kLpOff;
    info.infoList[info.unitCount] = family;
    ++info.unitCount;
}

}  // namespace

void BuildModularUnits(stDeviceInfo& info, int analog, int sensor, int wireless, const int* remote) {
    analog = std::clamp(analog, 0, 1200);
    sensor = std::clamp(sensor, 0, 1200);
    wireless = std::clamp(wireless, 0, 1200);
    info.unitCount = 0;
    info.pzChannelCount = sensor;
    info.wlChannelCount = wireless;
    int channels = analog + sensor + wireless;
    for (int i = 0; i < CeilTenth(analog); ++i) AddUnit(info, kUnitM, 0);
    for (int i = 0; i < sensor / 10; ++i) AddUnit(info, kUnitDummyAmp, 1);
    for (int i = 0; i < wireless / 10; ++i) AddUnit(info, kUnitDummyAmp, 2 + i);
    if (remote) {
        for (int r = 0; r < 5; ++r) {
            const int n = std::clamp(remote[r], 0, 1200);
            info.rtChannelCount[r] = n;
            info.rtUnitList[r] = n > 0 ? 1 : 0;
            channels += n;
            for (int u = 0; u < CeilTenth(n); ++u) {
                const int index = info.unitCount;
                AddUnit(info, kUnitM, 7 + r);
                if (index < 100) info.infoTable[index / 5][index % 5] = 10 * u;
            }
        }
    }
    AddUnit(info, kUnitLp, 0);
    for (int i = 0; i < sensor / 10; ++i) AddUnit(info, kUnitDummyLpAmp, 1);
    for (int i = 0; i < wireless / 10; ++i) AddUnit(info, kUnitDummyLpAmp, 2 + i);
    info.channelCount = std::min(channels, 1200);
    info.logicChannelCount = 0;
    info.pulseChannelCount = 0;
}

void BuildSimpleUnits(stDeviceInfo& info, int analog) {
    analog = std::clamp(analog, 0, 1200);
    info.unitCount = 0;
    info.pzChannelCount = info.wlChannelCount = 0;
    for (int r = 0; r < 5; ++r) info.rtChannelCount[r] = info.rtUnitList[r] = 0;
    for (int i = 0; i < CeilTenth(analog); ++i) AddUnit(info, kUnitM, 0);
    AddUnit(info, kUnitLp, 0);
    info.channelCount = analog;
    info.logicChannelCount = 0;
    info.pulseChannelCount = 0;
}

void BuildIstelUnits(stDeviceInfo& info) {
    info.unitCount = 0;
    AddUnit(info, kUnitM, 0);
    AddUnit(info, kUnitLp, 0);
    info.logicChannelCount = 4;
    info.pulseChannelCount = 4;
}

int FirmwareGenerationOf(int modelId, const std::wstring& versionText, bool versionRead) {
    if (!versionRead && versionText.find(L"A02") == std::wstring::npos) return 0;
    return FirmwareGeneration(modelId, versionText, MainVersionNumber(versionText));
}

// ---- worker steps

WorkerStep WorkerStepOf(int step, int currentPauseMs) {
    WorkerStep s;
    s.pauseMs = currentPauseMs;
    if (step <= 0) {
        s.pauseMs = 10;
    } else if (step <= 11) {
        s.action = WorkerAction::ProbeUsb;
        s.usbIdNumber = step - 1;
    } else if (step == 13) {
        s.action = WorkerAction::SearchLan;
    } else if (step == 15) {
        s.action = WorkerAction::LanRequest;
    } else if (step == 16) {
        s.action = WorkerAction::ComRequest;
    } else if (step == 17) {
        s.action = WorkerAction::RemoteRequest;
    } else if (step == 14 || step > 17) {
        s.action = WorkerAction::Idle;
        s.pauseMs = 100;
    }
    return s;
}

int NextWorkerStep(int step) {
    if (step >= 14) return step;
    return (step < 0 ? 0 : step) + 1;
}

// ---- free run

int NextPollInterval(int interval, int records) {
    if (records > 100) return 1;
    if (records >= 10) return std::max(interval - 1, 1);
    return std::min(interval + 1, 500);
}

int NextPollIntervalFast(int interval, int records) {
    if (records > 3000) return 10;
    if (records >= 1000) return interval <= 10 ? interval : interval - 10;
    return interval >= 1000 ? interval : interval + 10;
}

bool UsesFastPollRule(int modelId, int unitCount, int capture) {
    return ConnectionModelRowOf(modelId).fastPollRule && unitCount > 4 && capture == 2;
}

SlaveClass SlaveClassOf(int modelId, int version) {
    const ConnectionModelRow& row = ConnectionModelRowOf(modelId);
    if (row.plusClassSince != 0 && version >= row.plusClassSince) return SlaveClass::KelmarPlus;
    return row.windowClass;
}

bool IsStreamCheckedFor(SlaveClass cls, int modelId, int mainVersion, const std::wstring& versionText) {
    switch (cls) {
        case SlaveClass::Base:
        case SlaveClass::Arvex:
        case SlaveClass::Dulvo:
        case SlaveClass::KelmarPlus:
            return modelId == kModelKelmar && (mainVersion < 100 || mainVersion >= 170);
        case SlaveClass::Bortz:
        case SlaveClass::Cimra:
            return (modelId == kModelBortz || modelId == kModelCimra) &&
                   (mainVersion < 100 || mainVersion >= 128);
        case SlaveClass::Ermak:
            return versionText.find(L"A02") != std::wstring::npos ||
                   (modelId == kModelErmak && (mainVersion < 100 || mainVersion >= 131));
        case SlaveClass::Lumsar:
        case SlaveClass::Fenzu:
            return true;
        case SlaveClass::Hovra:
        case SlaveClass::Istel:
            return false;
    }
    return false;
}

bool HasDataSequenceFor(SlaveClass cls, const std::wstring& versionText) {
    switch (cls) {
        case SlaveClass::Bortz:
        case SlaveClass::Ermak:
        case SlaveClass::Lumsar:
        case SlaveClass::Fenzu:
        case SlaveClass::Cimra:
            return versionText.find(L"A03") != std::wstring::npos;
        default:
            return false;
    }
}

FreerunVariant FreerunVariantOf(SlaveClass cls, bool streamChecked, bool dataSequence, int firmwareGeneration,
                                bool istelMinMax) {
    switch (cls) {
        case SlaveClass::Bortz:
            return streamChecked && dataSequence ? FreerunVariant::Data : FreerunVariant::Ack;
        case SlaveClass::Ermak:
        case SlaveClass::Lumsar:
            return streamChecked && firmwareGeneration != 1 ? FreerunVariant::Data : FreerunVariant::Ack;
        case SlaveClass::Cimra:
        case SlaveClass::Fenzu:
            return FreerunVariant::CountedData;
        case SlaveClass::Istel:
            return istelMinMax ? FreerunVariant::MinMax : FreerunVariant::IstelAck;
        default:
            return FreerunVariant::Ack;
    }
}

bool IsIstelMinMaxMode(int externalSampling, int effectiveSamplingIndex, int capture) {
    return externalSampling != 2 && effectiveSamplingIndex < 12 && capture == 2;
}

int MinMaxIntervalOfIndex(int samplingIndex) {
    static const int kFrom13[] = {
        2, 5, 10, 20, 50, 100, 125, 200, 250, 500, 1000, 2000, 5000, 10000, 20000, 30000};
    if (samplingIndex <= 0 || samplingIndex > 36) return 0;
    if (samplingIndex <= 12) return 1;
    if (samplingIndex <= 28) return kFrom13[samplingIndex - 13];
    if (samplingIndex <= 35) return 60000;
    return 1000;
}

int RecordsInBlock(int bytes, int recordSize) {
    if (recordSize < 1 || bytes < 1) return 0;
    return bytes / recordSize;
}

int DummyRecordsToStore(int lost, int limit) {
    if (lost <= 0 || lost > limit) return 0;
    return lost;
}

// ---- status

int RunModeOfRecordingAnswer(const std::wstring& value) {
    const std::wstring v = WithoutQuotes(Trim(value));
    if (v == L"1") return kRunFreeRun;
    if (v == L"2" || v == L"3") return kRunArmed;
    if (v.size() == 1 && v[0] >= L'4' && v[0] <= L'8') return kRunRecording;
    return 0;
}

bool IsRemoteLockRequestBits(int status, bool kelmarPlus) {
    return (status >> (kelmarPlus ? 8 : 7)) & 1;
}

bool IsRemoteStartBits(int status, bool kelmarPlus) {
    return (status >> (kelmarPlus ? 9 : 8)) & 1;
}

int StatusKindOfFlags(int flags) {
    if ((flags & 1) == 0) return 2;
    if (flags & 8) return 4;
    if (flags & 4) return 3;
    return 0;
}

std::wstring RunModeName(int mode) {
    return std::wstring(NameAt(RunModeNameTable, mode).wname);
}

std::wstring RamSaveModeName(int mode) {
    static const wchar_t* const kNames[] = {L"NOP", L"ON", L"OFF", L"MAX"};
    return mode >= 0 && mode <= 3 ? kNames[mode] : L"";
}

}  // namespace kx

namespace kx {

namespace {
std::mutex g_searchTargetLock;
SearchTarget g_searchTarget;

// A decimal number of at most `limit` from the text at `at`; -1 when there is none.
long ReadDecimal(const std::wstring& text, size_t& at, long limit) {
    const size_t start = at;
    long value = 0;
    while (at < text.size() && text[at] >= L'0' && text[at] <= L'9' && at - start < 6) {
        value = value * 10 + (text[at] - L'0');
        ++at;
    }
    return at == start || value > limit ? -1 : value;
}
}  // namespace

bool ParseSearchTarget(const std::wstring& text, SearchTarget& target) {
    size_t at = 0;
    uint32_t address = 0;
    for (int octet = 0; octet < 4; ++octet) {
        const long value = ReadDecimal(text, at, 255);
        if (value < 0) return false;
        address = (address << 8) | static_cast<uint32_t>(value);
        if (octet < 3 && (at >= text.size() || text[at++] != L'.')) return false;
    }
    if (at >= text.size() || text[at++] != L':') return false;
    const long port = ReadDecimal(text, at, 65535);
    if (port <= 0) return false;
    long loggerPort = kLoggerPort;
    if (at < text.size()) {
        if (text[at++] != L':') return false;
        loggerPort = ReadDecimal(text, at, 65535);
        if (loggerPort <= 0 || at != text.size()) return false;
    }
    target.address = address;
    target.port = static_cast<int>(port);
    target.loggerPort = static_cast<int>(loggerPort);
    return true;
}

void SetSearchTarget(const SearchTarget& target) {
    std::lock_guard<std::mutex> hold(g_searchTargetLock);
    g_searchTarget = target;
}

SearchTarget GetSearchTarget() {
    std::lock_guard<std::mutex> hold(g_searchTargetLock);
    return g_searchTarget;
}

}  // namespace kx
