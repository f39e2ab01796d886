// Options, information and firmware versions of the logger, and the one-shot commands of the bulk
// operations (save, interface kind, display mode, clock).
#include <cwctype>

#include "commands/SlaveCommand.h"
#include "core/values/NumberText.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

namespace {

// A setting of the option group: its command id and its field of the record.
struct stOptionRow {
    int id;
    int32_t stDeviceSettingBody::*field;
};
constexpr stOptionRow kTempUnit{285, &stDeviceSettingBody::tempUnit};
constexpr stOptionRow kOptTemp{282, &stDeviceSettingBody::optTemp};
constexpr stOptionRow kOptPower{284, &stDeviceSettingBody::optPower};
constexpr stOptionRow kAlarmHold{286, &stDeviceSettingBody::alarmHold};
constexpr stOptionRow kBurnout{287, &stDeviceSettingBody::burnout};
constexpr stOptionRow kOptAcc{289, &stDeviceSettingBody::optAcc};
constexpr stOptionRow kAlarmBurnout{290, &stDeviceSettingBody::alarmBurnout};
constexpr stOptionRow kStrainUnit{293, &stDeviceSettingBody::strainUnit};

// The version texts: command id and field.
struct stVersionRow {
    int id;
    std::wstring stDeviceSettingBody::*field;
};
constexpr stVersionRow kVerSys{275, &stDeviceSettingBody::versionSys};
constexpr stVersionRow kVerMain{276, &stDeviceSettingBody::versionMain};
constexpr stVersionRow kVerRevi{277, &stDeviceSettingBody::versionRevi};
constexpr stVersionRow kVerPat{278, &stDeviceSettingBody::versionPat};
constexpr stVersionRow kVerOs{279, &stDeviceSettingBody::versionOs};

// A version field holds 15 characters and its terminator.
constexpr size_t kVersionChars = 15;

std::wstring Trimmed(std::wstring text) {
    StripQuotes(text);
    size_t b = 0;
    while (b < text.size() && std::iswspace(text[b])) ++b;
    size_t e = text.size();
    while (e > b && std::iswspace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

}  // namespace

// One option: query and store its code (0 when the answer matches no token).
int CSlaveCommand::ReadOptionRow(int id, int32_t stDeviceSettingBody::*field) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam o;
    if (QueryNoChannel(id, o) == 0) return 0;
    r->*field = o.code;
    return 1;
}

int CSlaveCommand::GetTempUnit(int& out, int read) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    if (read == 1 && !ReadOptionRow(kTempUnit.id, kTempUnit.field)) return 0;
    out = r->tempUnit;
    return 1;
}

int CSlaveCommand::GetAlarmHold(int& out, int read) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    if (read == 1 && !ReadOptionRow(kAlarmHold.id, kAlarmHold.field)) return 0;
    out = r->alarmHold;
    return 1;
}

int CSlaveCommand::GetAlarmBurnout(int& out, int read) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    if (read == 1 && !ReadOptionRow(kAlarmBurnout.id, kAlarmBurnout.field)) return 0;
    out = r->alarmBurnout;
    return 1;
}

int CSlaveCommand::ReadOptTemp() {
    return ReadOptionRow(kOptTemp.id, kOptTemp.field);
}
int CSlaveCommand::ReadOptPower() {
    return ReadOptionRow(kOptPower.id, kOptPower.field);
}
int CSlaveCommand::ReadBurnout() {
    return ReadOptionRow(kBurnout.id, kBurnout.field);
}
int CSlaveCommand::ReadOptAcc() {
    return ReadOptionRow(kOptAcc.id, kOptAcc.field);
}
int CSlaveCommand::ReadStrainUnit() {
    return ReadOptionRow(kStrainUnit.id, kStrainUnit.field);
}

// Only the two values of an option are ever sent; the record keeps a value the logger took.
int CSlaveCommand::PutOptionRow(int id, int32_t stDeviceSettingBody::*field, int value) {
    stDeviceSetting* r = Record();
    if (!r || (value != 1 && value != 2)) return 0;
    stFunctionParam inp;
    inp.form = 2;
    inp.code = value;
    if (SetNoChannel(id, inp) == 0) return 0;
    r->*field = value;
    return 1;
}

int CSlaveCommand::PutTempUnit(int value) {
    return PutOptionRow(kTempUnit.id, kTempUnit.field, value);
}
int CSlaveCommand::PutOptTemp(int value) {
    return PutOptionRow(kOptTemp.id, kOptTemp.field, value);
}
int CSlaveCommand::PutOptPower(int value) {
    return PutOptionRow(kOptPower.id, kOptPower.field, value);
}
int CSlaveCommand::PutAlarmHold(int value) {
    return PutOptionRow(kAlarmHold.id, kAlarmHold.field, value);
}
int CSlaveCommand::PutBurnout(int value) {
    return PutOptionRow(kBurnout.id, kBurnout.field, value);
}
int CSlaveCommand::PutAlarmBurnout(int value) {
    return PutOptionRow(kAlarmBurnout.id, kAlarmBurnout.field, value);
}
int CSlaveCommand::PutOptAcc(int value) {
    return PutOptionRow(kOptAcc.id, kOptAcc.field, value);
}
int CSlaveCommand::PutStrainUnit(int value) {
    return PutOptionRow(kStrainUnit.id, kStrainUnit.field, value);
}

int CSlaveCommand::ReadOptionGroup() {
    stDeviceSetting* r = Record();
    if (!r || !Dispatcher()) return 0;
    Inp = stFunctionParam();
    Out = stFunctionParam();
    Inp.form = 3;
    if (FunctionCall(kx::kCmdOptGroup, &Inp, &Out, 0) == 0) return 0;
    return ApplyOptionGroupReply(Out.str2.empty() ? Out.str1 : Out.str2);
}

int CSlaveCommand::ApplyOptionGroupReply(std::wstring rest) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    StripCommandPath(rest);
    while (!rest.empty()) {
        std::wstring field;
        TakeSemicolonField(rest, field);
        // The word is looked for in the field's header, so a value can never pass for a setting.
        const std::wstring head = kx::UpperTrimmed(field.substr(0, field.find(L' ')));
        std::wstring value = field;
        StripReplyHeader(value);
        auto has = [&](const wchar_t* word) { return head.find(word) != std::wstring::npos; };
        auto token = [&](const kx::VocabularyTable& table) {
            return FindTableRowByToken(kx::UpperTrimmed(value), table).code;
        };
        if (has(L"STRUNIT")) {
            r->strainUnit = token(StrainUnitTable);
        } else if (has(L"TEMP")) {
            r->optTemp = ParseOnOffValue(value);
        } else if (has(L"POW")) {
            r->optPower = ParseOnOffValue(value);
        } else if (has(L"TUNIT")) {
            r->tempUnit = token(TempUnitTable);
        } else if (has(L"ALMHLD")) {
            r->alarmHold = ParseOnOffValue(value);
        } else if (has(L"BURN")) {
            r->burnout = ParseOnOffValue(value);
        } else if (has(L"ACC")) {
            const std::wstring v = kx::UpperTrimmed(value);
            r->optAcc = v == L"50" ? 1 : (v == L"60" ? 2 : 0);
        } else if (has(L"ALMBO")) {
            r->alarmBurnout = ParseOnOffValue(value);
        }
    }
    return 1;
}

int CSlaveCommand::PutOptDate(const std::wstring& text) {
    if (!Record()) return 0;
    stFunctionParam inp;
    inp.form = 2;
    inp.str1 = text;
    return SetNoChannel(kx::kCmdOptDate, inp);
}

int CSlaveCommand::GetInfoLogicPulse(int& logic, int& pulse, int read) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdInfoLogi, o) == 0) return 0;
        r->logicChannelCount = static_cast<int32_t>(kx::ParseLeadingInteger(o.str1));
        stFunctionParam p;
        if (QueryNoChannel(kx::kCmdInfoPul, p) == 0) return 0;
        r->pulseChannelCount = static_cast<int32_t>(kx::ParseLeadingInteger(p.str1));
    }
    logic = r->logicChannelCount;
    pulse = r->pulseChannelCount;
    return 1;
}

int CSlaveCommand::GetVersionRow(int id, std::wstring stDeviceSettingBody::*field, std::wstring& out,
                                 int read) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(id, o) == 0) return 0;
        std::wstring text = Trimmed(o.str1);
        if (text.size() > kVersionChars) text.resize(kVersionChars);
        r->*field = text;
    }
    out = r->*field;
    return 1;
}

int CSlaveCommand::GetSystemVersion(std::wstring& out, int read) {
    return GetVersionRow(kVerSys.id, kVerSys.field, out, read);
}
int CSlaveCommand::GetMainVersion(std::wstring& out, int read) {
    return GetVersionRow(kVerMain.id, kVerMain.field, out, read);
}
int CSlaveCommand::GetRevisionVersion(std::wstring& out, int read) {
    return GetVersionRow(kVerRevi.id, kVerRevi.field, out, read);
}
int CSlaveCommand::GetPatchVersion(std::wstring& out, int read) {
    return GetVersionRow(kVerPat.id, kVerPat.field, out, read);
}
int CSlaveCommand::GetOsVersion(std::wstring& out, int read) {
    return GetVersionRow(kVerOs.id, kVerOs.field, out, read);
}
int CSlaveCommand::ReadSystemVersion() {
    std::wstring t;
    return GetSystemVersion(t, 1);
}
int CSlaveCommand::ReadMainVersion() {
    std::wstring t;
    return GetMainVersion(t, 1);
}
int CSlaveCommand::ReadRevisionVersion() {
    std::wstring t;
    return GetRevisionVersion(t, 1);
}
int CSlaveCommand::ReadPatchVersion() {
    std::wstring t;
    return GetPatchVersion(t, 1);
}
int CSlaveCommand::ReadOsVersion() {
    std::wstring t;
    return GetOsVersion(t, 1);
}

int CSlaveCommand::GetMacAddress(std::wstring& out) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdIfMac, o) == 0) return 0;
    s->SetMacAddress(Trimmed(o.str1));
    out = s->GetRecord()->connection.macAddress;
    return 1;
}

int CSlaveCommand::ReadMacAddress() {
    std::wstring t;
    return GetMacAddress(t);
}

int CSlaveCommand::GetConnectionInterface() {
    if (!Record()) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdIfConif, o) == 0) return 0;
    return o.code != 0 ? o.code : static_cast<int>(kx::ParseLeadingInteger(o.str1));
}

int CSlaveCommand::GetErrorCode(int& out) {
    if (!Record()) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdStatErr, o) == 0) return 0;
    return kx::ReadErrorCodeReply(o.str1, out) ? 1 : 0;
}

bool kx::ReadErrorCodeReply(const std::wstring& text, int& code) {
    const std::wstring reply = Trimmed(text);
    const size_t comma = reply.find(L',');
    if (comma != std::wstring::npos) {
        code = static_cast<int>(kx::ParseLeadingInteger(reply.substr(0, comma)));
        return true;
    }
    if (kx::UpperTrimmed(reply) == L"NONE") {
        code = 0;
        return true;
    }
    return false;
}

int CSlaveCommand::ExecSaveSettings() {
    stFunctionParam inp;
    inp.form = 1;
    return FunctionCall(kx::kCmdComSav, &inp, nullptr, 0) != 0 ? 1 : 0;
}

int CSlaveCommand::PutInterfaceKind() {
    stFunctionParam inp;
    inp.code = 2;  // SERI
    return SetNoChannel(kx::kCmdOptIfc, inp);
}

int CSlaveCommand::PutDisplayModeYt() {
    stFunctionParam inp;
    inp.code = 1;  // YT
    return SetNoChannel(kx::kCmdDispMode, inp);
}

int CSlaveCommand::PutTimeDiv(int index) {
    stDeviceSetting* r = Record();
    if (!r || index < 1 || index > 36) return 0;
    r->timeDivA = index;
    if (ITmpFileController* c = owner->TmpFileController(false)) c->UpdateTimeBase(0);
    return 1;
}

int CSlaveCommand::PutTimeDivTimeline(int index) {
    stDeviceSetting* r = Record();
    if (!r || index < 1 || index > 36) return 0;
    r->timeDivB = index;
    if (ITmpFileController* c = owner->TmpFileController(true)) c->UpdateTimeBase(0);
    return 1;
}
