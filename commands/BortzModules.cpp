// Bortz module settings: ambient-temperature correction, clamp-meter wiring, AC voltage, power factor,
// detection and CO2 calibration of the plug-in and wireless modules, and the modules group of the
// bulk write that puts them back.
#include <cstdio>

#include "commands/SlaveCommandModels.h"
#include "core/values/NumberText.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"

namespace {

// Command ids of the module settings.

std::wstring TenthsText(int32_t tenths) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", tenths / 10.0);
    return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}

bool IsThermoHygro(int32_t type) {
    return type == kx::kUnitTh || type == kx::kUnitThLu || type == kx::kUnitThCo2;
}

bool HasCo2(int32_t type) {
    return type == kx::kUnitCo2 || type == kx::kUnitThCo2 || type == kx::kUnitLuCo2;
}

}  // namespace

// ---- addressing

bool CSlaveCommandBortz::AddressUnitChannel(stFunctionParam& inp, int form, int unit, int index) const {
    const stUnitSetting* u = UnitOf(unit);
    if (!u) return false;
    inp.form = form;
    // The flat number only addresses modules of the logger's own family; the others go by position.
    inp.channel = u->firstChannel + index;
    inp.pos = stChannelPos{unit, index, u->family};
    return true;
}

int CSlaveCommandBortz::UnitOfChannel(int ch) const {
    const CSettingParam* s = Settings();
    return s ? s->ToUnitChannel(ch).unit : -1;
}

int CSlaveCommandBortz::Co2ChannelOf(int unit) const {
    const stUnitSetting* u = UnitOf(unit);
    return u && (u->type == kx::kUnitThCo2 || u->type == kx::kUnitLuCo2) ? 4 : 0;
}

int CSlaveCommandBortz::ReportNotCached(const wchar_t* operation, int32_t value) {
    owner->PutDevIoLog(std::wstring(operation) + L": the logger took " + std::to_wstring(value) +
                           L", which the settings cannot keep; the cached value is unchanged",
                       1);
    return kx::kPutNotCached;
}

// ---- ambient temperature

int CSlaveCommandBortz::RefreshAmbientTemp(int unit) {
    int mode = 1;
    CWlThTemp param;
    return GetAmbientTemp(unit, mode, param, 1);
}

int CSlaveCommandBortz::GetAmbientTemp(int unit, int& mode, CWlThTemp& param, int read) {
    CSettingParam* s = Settings();
    stUnitSetting* u = UnitOf(unit);
    if (!s || !u) return 0;
    int result = 1;
    if (read == 1) {
        stFunctionParam inp, o;
        if (!AddressUnitChannel(inp, 3, unit, 3)) return 0;
        if (FunctionCall(kx::kCmdAmpChxAtemp, &inp, &o, 0) == 0) {
            result = 0;
        } else {
            u->atemp = o.code;
            s->SetAtempFromText(unit, o.str2);
        }
    }
    mode = u->atemp;
    param.CopyValues(u->atempParam);
    return result;
}

int CSlaveCommandBortz::PutAmbientTemp(int unit, int mode, const CWlThTemp& param) {
    CSettingParam* s = Settings();
    stUnitSetting* u = UnitOf(unit);
    if (!s || !u) return 0;
    stFunctionParam inp;
    if (!AddressUnitChannel(inp, 2, unit, 3)) return 0;
    inp.code = mode;
    inp.str2 = TenthsText(param.GetValue());
    if (FunctionCall(kx::kCmdAmpChxAtemp, &inp, nullptr, 0) == 0) return 0;
    u->atemp = mode;
    // The limits that apply depend on the temperature unit; a value outside them is not kept.
    CWlThTemp kept;
    kept.CopyValues(param);
    if (!kept.IsValid(param.GetValue(), s->GetRecord()->tempUnit))
        return ReportNotCached(L"PutAmbientTemp", param.GetValue());
    u->atempParam.CopyValues(kept);
    return 1;
}

// ---- clamp meter (kept in channel 0 of the module)

int CSlaveCommandBortz::RefreshClampMeter(int ch) {
    int out = 0;
    return GetClampMeter(ch, out, 1);
}

int CSlaveCommandBortz::GetClampMeter(int ch, int& out, int read) {
    CSettingParam* s = Settings();
    const int unit = UnitOfChannel(ch);
    if (IsBadChannel(ch) || !s || unit < 0) return 0;
    int result = 1;
    if (read == 1) {
        stFunctionParam inp, o;
        if (!AddressUnitChannel(inp, 3, unit, 0)) return 0;
        if (FunctionCall(kx::kCmdAmpChxClampm, &inp, &o, 0) == 0)
            result = 0;
        else
            s->SetOutputValue(ch, o.code);
    }
    const stChannelSetting* first = ChannelAtPos(stChannelPos{unit, 0, 0});
    out = first ? first->outputValue : 0;
    return result;
}

int CSlaveCommandBortz::PutClampMeter(int ch, int code) {
    CSettingParam* s = Settings();
    const int unit = UnitOfChannel(ch);
    if (IsBadChannel(ch) || !s || unit < 0) return 0;
    stFunctionParam inp;
    if (!AddressUnitChannel(inp, 2, unit, 0)) return 0;
    inp.code = code;
    if (FunctionCall(kx::kCmdAmpChxClampm, &inp, nullptr, 0) == 0) return 0;
    s->SetOutputValue(ch, code);
    return 1;
}

// ---- AC voltage and power factor (per channel)

int CSlaveCommandBortz::GetAcNumber(int id, int ch, int& out, int read) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    int result = 1;
    if (read == 1) {
        stFunctionParam inp, o;
        PrepareChannel(inp, 3, ch);
        if (FunctionCall(id, &inp, &o, 0) == 0) {
            result = 0;
        } else {
            const int32_t value = kx::ReadInt(o.str1);
            if (id == kx::kCmdAmpChxVolt)
                s->SetAmpVolt(ch, value);
            else
                s->SetAmpPowf(ch, value);
        }
    }
    out = id == kx::kCmdAmpChxVolt ? s->GetAmpVolt(ch) : s->GetAmpPowf(ch);
    return result;
}

int CSlaveCommandBortz::PutAcNumber(int id, int ch, int value) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s || !AnalogChannel(ch)) return 0;
    stFunctionParam inp;
    PrepareChannel(inp, 2, ch);
    inp.str2 = std::to_wstring(value);
    if (FunctionCall(id, &inp, nullptr, 0) == 0) return 0;
    const int kept = id == kx::kCmdAmpChxVolt ? s->SetAmpVolt(ch, value) : s->SetAmpPowf(ch, value);
    if (kept == 0)
        return ReportNotCached(id == kx::kCmdAmpChxVolt ? L"PutAcVoltage" : L"PutPowerFactor", value);
    return 1;
}

int CSlaveCommandBortz::RefreshAcVoltage(int ch) {
    int out = 0;
    return GetAcVoltage(ch, out, 1);
}
int CSlaveCommandBortz::GetAcVoltage(int ch, int& out, int read) {
    return GetAcNumber(kx::kCmdAmpChxVolt, ch, out, read);
}
int CSlaveCommandBortz::PutAcVoltage(int ch, int value) {
    return PutAcNumber(kx::kCmdAmpChxVolt, ch, value);
}
int CSlaveCommandBortz::RefreshPowerFactor(int ch) {
    int out = 0;
    return GetPowerFactor(ch, out, 1);
}
int CSlaveCommandBortz::GetPowerFactor(int ch, int& out, int read) {
    return GetAcNumber(kx::kCmdAmpChxPowf, ch, out, read);
}
int CSlaveCommandBortz::PutPowerFactor(int ch, int value) {
    return PutAcNumber(kx::kCmdAmpChxPowf, ch, value);
}

// ---- detection and CO2 calibration (per module)

int CSlaveCommandBortz::GetUnitCode(int id, int unit, int index, int32_t stUnitSetting::*field, int& out,
                                    int read) {
    stUnitSetting* u = UnitOf(unit);
    if (!Settings() || !u) return 0;
    int result = 1;
    if (read == 1) {
        stFunctionParam inp, o;
        if (!AddressUnitChannel(inp, 3, unit, index)) return 0;
        if (FunctionCall(id, &inp, &o, 0) == 0)
            result = 0;
        else
            u->*field = o.code;
    }
    out = u->*field;
    return result;
}

int CSlaveCommandBortz::PutUnitCode(int id, int unit, int index, int32_t stUnitSetting::*field, int code) {
    stUnitSetting* u = UnitOf(unit);
    if (!Settings() || !u) return 0;
    stFunctionParam inp;
    if (!AddressUnitChannel(inp, 2, unit, index)) return 0;
    inp.code = code;
    if (FunctionCall(id, &inp, nullptr, 0) == 0) return 0;
    u->*field = code;
    return 1;
}

int CSlaveCommandBortz::RefreshSubs(int unit) {
    int out = 0;
    return GetSubs(unit, out, 1);
}
int CSlaveCommandBortz::GetSubs(int unit, int& out, int read) {
    return GetUnitCode(kx::kCmdAmpChxSubs, unit, 0, &stUnitSetting::detectionKind, out, read);
}
int CSlaveCommandBortz::PutSubs(int unit, int code) {
    return PutUnitCode(kx::kCmdAmpChxSubs, unit, 0, &stUnitSetting::detectionKind, code);
}
int CSlaveCommandBortz::RefreshCo2Calibration(int unit) {
    int out = 0;
    return GetCo2Calibration(unit, out, 1);
}
int CSlaveCommandBortz::GetCo2Calibration(int unit, int& out, int read) {
    return GetUnitCode(
        kx::kCmdAmpChxCo2cal, unit, Co2ChannelOf(unit), &stUnitSetting::co2Calibration, out, read);
}
int CSlaveCommandBortz::PutCo2Calibration(int unit, int code) {
    return PutUnitCode(kx::kCmdAmpChxCo2cal, unit, Co2ChannelOf(unit), &stUnitSetting::co2Calibration, code);
}

// ---- the slots of the base (the JSON loggers go back to the base's empty operations)

int CSlaveCommandBortz::RefreshAmpAtemp(int unit) {
    return HasModuleCommands() ? RefreshAmbientTemp(unit) : CSlaveCommand::RefreshAmpAtemp(unit);
}
int CSlaveCommandBortz::GetAmpAtemp(int unit, int& out, int read) {
    if (!HasModuleCommands()) return CSlaveCommand::GetAmpAtemp(unit, out, read);
    int mode = 1;
    CWlThTemp param;
    const int result = GetAmbientTemp(unit, mode, param, read);
    out = param.GetValue();
    return result;
}
int CSlaveCommandBortz::PutAmpAtemp(int unit, int value) {
    if (!HasModuleCommands()) return CSlaveCommand::PutAmpAtemp(unit, value);
    const stUnitSetting* u = UnitOf(unit);
    if (!u) return 0;
    // The cached limits with the value asked for.
    CWlThTemp param;
    param.CopyValues(absParam(value, u->atempParam.LowField(), u->atempParam.HighField()));
    return PutAmbientTemp(unit, u->atemp, param);
}
int CSlaveCommandBortz::RefreshAmpClampMeter(int ch) {
    return HasModuleCommands() ? RefreshClampMeter(ch) : CSlaveCommand::RefreshAmpClampMeter(ch);
}
int CSlaveCommandBortz::GetAmpClampMeter(int ch, int& out, int read) {
    return HasModuleCommands() ? GetClampMeter(ch, out, read)
                               : CSlaveCommand::GetAmpClampMeter(ch, out, read);
}
int CSlaveCommandBortz::PutAmpClampMeter(int ch, int value) {
    return HasModuleCommands() ? PutClampMeter(ch, value) : CSlaveCommand::PutAmpClampMeter(ch, value);
}
int CSlaveCommandBortz::RefreshAmpVoltage(int ch) {
    return HasModuleCommands() ? RefreshAcVoltage(ch) : CSlaveCommand::RefreshAmpVoltage(ch);
}
int CSlaveCommandBortz::GetAmpVoltage(int ch, int& out, int read) {
    return HasModuleCommands() ? GetAcVoltage(ch, out, read) : CSlaveCommand::GetAmpVoltage(ch, out, read);
}
int CSlaveCommandBortz::PutAmpVoltage(int ch, int value) {
    return HasModuleCommands() ? PutAcVoltage(ch, value) : CSlaveCommand::PutAmpVoltage(ch, value);
}
int CSlaveCommandBortz::RefreshAmpPowerFactor(int ch) {
    return HasModuleCommands() ? RefreshPowerFactor(ch) : CSlaveCommand::RefreshAmpPowerFactor(ch);
}
int CSlaveCommandBortz::GetAmpPowerFactor(int ch, int& out, int read) {
    return HasModuleCommands() ? GetPowerFactor(ch, out, read)
                               : CSlaveCommand::GetAmpPowerFactor(ch, out, read);
}
int CSlaveCommandBortz::PutAmpPowerFactor(int ch, int value) {
    return HasModuleCommands() ? PutPowerFactor(ch, value) : CSlaveCommand::PutAmpPowerFactor(ch, value);
}
int CSlaveCommandBortz::RefreshAmpSubs(int unit) {
    return HasModuleCommands() ? RefreshSubs(unit) : CSlaveCommand::RefreshAmpSubs(unit);
}
int CSlaveCommandBortz::GetAmpSubs(int unit, int& out, int read) {
    return HasModuleCommands() ? GetSubs(unit, out, read) : CSlaveCommand::GetAmpSubs(unit, out, read);
}
int CSlaveCommandBortz::PutAmpSubs(int unit, int value) {
    return HasModuleCommands() ? PutSubs(unit, value) : CSlaveCommand::PutAmpSubs(unit, value);
}
int CSlaveCommandBortz::RefreshAmpCo2Cal(int unit) {
    return HasModuleCommands() ? RefreshCo2Calibration(unit) : CSlaveCommand::RefreshAmpCo2Cal(unit);
}
int CSlaveCommandBortz::GetAmpCo2Cal(int unit, int& out, int read) {
    return HasModuleCommands() ? GetCo2Calibration(unit, out, read)
                               : CSlaveCommand::GetAmpCo2Cal(unit, out, read);
}
int CSlaveCommandBortz::PutAmpCo2Cal(int unit, int value) {
    return HasModuleCommands() ? PutCo2Calibration(unit, value) : CSlaveCommand::PutAmpCo2Cal(unit, value);
}

// ---- modules group of the bulk write: unit-wide settings are written once per channel of the unit

int CSlaveCommandBortz::PutUnitAmbientTemp(const CSettingParam& saved, int ch) {
    const stChannelPos pos = saved.ToUnitChannel(ch);
    const stUnitSetting* u = SavedUnit(saved, pos.unit);
    if (!u || !IsThermoHygro(u->type)) return 0;
    return PutAmbientTemp(pos.unit, u->atemp, u->atempParam) == 0;
}

int CSlaveCommandBortz::PutUnitClampMeter(const CSettingParam& saved, int ch) {
    const stChannelPos pos = saved.ToUnitChannel(ch);
    const stUnitSetting* u = SavedUnit(saved, pos.unit);
    if (!u || u->type != kx::kUnitAc || u->channels.empty()) return 0;
    return PutClampMeter(ch, u->channels[0].outputValue) == 0;
}

int CSlaveCommandBortz::PutUnitAcVoltage(const CSettingParam& saved, int ch) {
    const stChannelPos pos = saved.ToUnitChannel(ch);
    const stUnitSetting* u = SavedUnit(saved, pos.unit);
    if (!u || u->type != kx::kUnitAc) return 0;
    return PutAcVoltage(ch, saved.GetAmpVolt(ch)) == 0;
}

int CSlaveCommandBortz::PutUnitPowerFactor(const CSettingParam& saved, int ch) {
    const stChannelPos pos = saved.ToUnitChannel(ch);
    const stUnitSetting* u = SavedUnit(saved, pos.unit);
    if (!u || u->type != kx::kUnitAc) return 0;
    return PutPowerFactor(ch, saved.GetAmpPowf(ch)) == 0;
}

int CSlaveCommandBortz::PutUnitSubs(const CSettingParam& saved, int ch) {
    const stChannelPos pos = saved.ToUnitChannel(ch);
    const stUnitSetting* u = SavedUnit(saved, pos.unit);
    if (!u || u->type != kx::kUnitAt) return 0;
    return PutSubs(pos.unit, u->detectionKind) == 0;
}

int CSlaveCommandBortz::PutUnitCo2Calibration(const CSettingParam& saved, int ch) {
    const stChannelPos pos = saved.ToUnitChannel(ch);
    const stUnitSetting* u = SavedUnit(saved, pos.unit);
    if (!u || !HasCo2(u->type)) return 0;
    return PutCo2Calibration(pos.unit, u->co2Calibration) == 0;
}

int CSlaveCommandBortz::PutAllModuleSettings(const CSettingParam& saved, stCommandProgress* progress) {
    int failures = 0;
    for (int ch = 0; ch < saved.GetRecord()->channelCount; ++ch) {
        failures += PutUnitAmbientTemp(saved, ch);
        failures += PutUnitClampMeter(saved, ch);
        failures += PutUnitAcVoltage(saved, ch);
        failures += PutUnitPowerFactor(saved, ch);
        failures += PutUnitSubs(saved, ch);
        failures += PutUnitCo2Calibration(saved, ch);
        if (progress) progress->Advance();
    }
    return failures;
}

const stUnitSetting* CSlaveCommandBortz::SavedUnit(const CSettingParam& saved, int unit) {
    const stDeviceSetting* r = saved.GetRecord();
    if (!r || unit < 0 || static_cast<size_t>(unit) >= r->units.size()) return nullptr;
    return &r->units[static_cast<size_t>(unit)];
}
