// The shared forms of operations that families outside one line of classes have alike.
#include "commands/ModelHabits.h"

#include <algorithm>

#include "core/values/NumberFormat.h"
#include "core/values/NumberText.h"
#include "core/values/Value.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"

namespace kx {

namespace {

bool UsesTempSpan(int32_t input, TempSpanRule rule) {
    if (rule == TempSpanRule::TempDew) return input == kInpTemp || input == kInpDew;
    return IsTemperatureInput(input);
}

void StoreSpan(CSettingParam& s, int ch, const LimitPair& pair, TempSpanRule rule) {
    if (UsesTempSpan(s.GetInputType(ch), rule))
        s.SetTempSpan(ch, pair.first, pair.second);
    else
        s.SetSpan(ch, pair.first, pair.second);
}

std::wstring PointText(std::wstring text) {
    if (DecimalMarkIsComma()) std::replace(text.begin(), text.end(), L',', L'.');
    return text;
}

// A unit text cut to 8 bytes of the logger's code page, a double-byte character kept whole.
std::wstring UnitText8Bytes(std::wstring text) {
    text.erase(std::remove(text.begin(), text.end(), L'"'), text.end());
    size_t bytes = 0, keep = 0;
    for (; keep < text.size(); ++keep) {
        const size_t width = text[keep] < 0x80 ? 1 : 2;
        if (bytes + width > 8) break;
        bytes += width;
    }
    text.resize(keep);
    return text;
}

}  // namespace

// ---- the Arvex habits

int ModelHabits::GetSpan(CSlaveCommand& c, int ch, LimitPair& pair, int read, TempSpanRule rule) {
    CSettingParam* s = c.Settings();
    if (CSlaveCommand::IsBadChannel(ch)) return 0;
    if (!s) {
        pair = {0, 0};
        return 0;
    }
    const bool temp = UsesTempSpan(s->GetInputType(ch), rule);
    if (read == 1) {
        stFunctionParam inp, o;
        c.PrepareChannel(inp, 3, ch);
        if (c.FunctionCall(kx::kCmdSpanChxSet, &inp, &o, 0) == 0) return 0;
        LimitPair value;
        stValue conv(s);
        conv.TextToRaw(ch, o.str1, value.second, 0);
        conv.TextToRaw(ch, o.str2, value.first, 0);
        StoreSpan(*s, ch, value, rule);
    }
    pair = temp ? s->GetTempSpan(ch) : s->GetSpan(ch);
    return 1;
}

// Only the setting command exists. A span the logger did not take is neither cached nor reported as
// set.
int ModelHabits::PutSpan(CSlaveCommand& c, int ch, int32_t upper, int32_t lower, int queued,
                         TempSpanRule rule) {
    if (queued == 1) return c.QueueSpan(ch, upper, lower);
    CSettingParam* s = c.Settings();
    if (CSlaveCommand::IsBadChannel(ch) || !s) return 0;
    stFunctionParam inp, o;
    c.PrepareChannel(inp, 4, ch);
    stValue value(s);
    value.FormatChannelValue(ch, lower, inp.str1, 1, 1);
    value.FormatChannelValue(ch, upper, inp.str2, 1, 1);
    inp.str1 = PointText(inp.str1);
    inp.str2 = PointText(inp.str2);
    if (c.FunctionCall(kx::kCmdSpanChxSet, &inp, &o, 0) != 1) return 0;
    LimitPair pair{upper, lower};
    value.TextToRaw(ch, o.str1, pair.second, 0);
    value.TextToRaw(ch, o.str2, pair.first, 0);
    StoreSpan(*s, ch, pair, rule);
    return 1;
}

int ModelHabits::PutSpanValue(CSlaveCommand& c, int ch, const std::wstring& upper, const std::wstring& lower,
                              TempSpanRule rule) {
    CSettingParam* s = c.Settings();
    if (CSlaveCommand::IsBadChannel(ch) || !s) return 0;
    stFunctionParam inp, o;
    c.PrepareChannel(inp, 4, ch);
    inp.str1 = PointText(lower);
    inp.str2 = PointText(upper);
    if (c.FunctionCall(kx::kCmdSpanChxSet, &inp, &o, 0) != 1) return 0;
    LimitPair pair;
    stValue value(s);
    value.TextToRaw(ch, o.str1, pair.second, 0);
    value.TextToRaw(ch, o.str2, pair.first, 0);
    StoreSpan(*s, ch, pair, rule);
    return 1;
}

int ModelHabits::GetLogicPulseFunction(CSlaveCommand& c, int unit, int& out, int read) {
    stUnitSetting* u = c.UnitOf(unit);
    out = 0;
    if (!c.Settings()) return 0;
    if (read == 1) {
        stFunctionParam inp, o;
        inp.form = 3;
        inp.channel = 0;
        if (c.FunctionCall(kx::kCmdLogipulFunc, &inp, &o, 0) == 0) return 0;
        if (u) u->lpKind = o.code;
    }
    out = u ? u->lpKind : 0;
    return 1;
}

int ModelHabits::PutLogicPulseFunction(CSlaveCommand& c, int unit, int value) {
    stUnitSetting* u = c.UnitOf(unit);
    if (!c.Settings()) return 0;
    stFunctionParam inp, o;
    inp.form = 4;
    inp.channel = 0;
    inp.code = value;
    if (c.FunctionCall(kx::kCmdLogipulFunc, &inp, &o, 0) == 0) return 0;
    if (u) u->lpKind = o.code;
    return 1;
}

// The logger keeps the function and the scaling record apart: the record is not sent again.
int ModelHabits::PutPulseScalingFunction(CSlaveCommand& c, int ch, int value) {
    CSettingParam* s = c.Settings();
    if (CSlaveCommand::IsBadChannel(ch) || (value != 1 && value != 2) || !s) return 0;
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = ch;
    inp.code = value;
    if (c.FunctionCall(kx::kCmdPulChxScalFunc, &inp, nullptr, 0) == 0) return 0;
    s->SetPulseScalingFunction(ch, value);
    return 1;
}

int ModelHabits::PutPulseScaling(CSlaveCommand& c, int ch, const stScaleSpan& record) {
    CSettingParam* s = c.Settings();
    if (CSlaveCommand::IsBadChannel(ch) || !s) return 0;
    stFunctionParam inp, o;
    inp.form = 4;
    inp.channel = ch;
    inp.str1 = DecimalText(record.inputHigh);
    inp.str2 = DecimalText(record.scaleHigh);
    inp.str3 = record.unitText;
    if (c.FunctionCall(kx::kCmdPulChxScalSet, &inp, &o, 0) == 0) return 0;
    stScaleSpan fresh = record;
    fresh.inputHigh = ReadInt(o.str1);
    fresh.scaleHigh = ReadInt(o.str2);
    fresh.unitText = UnitText8Bytes(o.str3);
    s->SetPulseScaling(ch, fresh);
    return 1;
}

// Recording on or off and nothing more: no capture drive or dual sampling follows it.
int ModelHabits::PutDataRec(CSlaveCommand& c, int value) {
    stDeviceSetting* r = c.Record();
    if (!r || (value != 1 && value != 2)) return 0;
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = -1;
    inp.code = value;
    if (c.FunctionCall(kx::kCmdDataRec, &inp, nullptr, 0) == 0) return 0;
    r->dataRec = value;
    return 1;
}

int ModelHabits::GetAlarmCombination(CSlaveCommand& c, int& out, int read) {
    stDeviceSetting* r = c.Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (c.QueryNoChannel(kx::kCmdAlarmComb, o) == 0) return 0;
        r->alarmCombination = o.code;
    }
    out = r->alarmCombination;
    return 1;
}

int ModelHabits::SyncStartPlain(CSlaveCommand& c, int& failed) {
    c.WaitMeasurementArmed();
    c.SetRunMode(3);
    // The falling edge of the recording bit from now on.
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = 0;
    inp.index2 = 0;
    inp.code = 3;
    stFunctionParam mask;
    mask.form = 2;
    mask.str1 = L"65535";
    if (c.FunctionCall(kx::kCmdStatFilt, &inp, nullptr, 0) == 0 ||
        c.FunctionCall(kx::kCmdStatEese, &mask, nullptr, 0) == 0) {
        failed = 1;
        return 0;
    }
    return 1;
}

// ---- the Cimra habits

int ModelHabits::IsTrigRepeatActive(CSlaveCommand& c, int context) {
    if (!c.Record() || !c.owner) return 0;
    if (c.owner->RemoteStartDirection() == 1 || context == 0) return 0;
    return c.RepeatSwitch() != 1 ? 1 : 0;
}

int ModelHabits::PutMeasWait(CSlaveCommand& c, int a, int context, int cc) {
    if (cc != 1 && a == 1) return ClearMeasWait(c, context);
    return SetMeasWait(c, c.RepeatSwitch() == 1 ? 1 : 2, context);
}

int ModelHabits::SetMeasWait(CSlaveCommand& c, int code, int context) {
    stFunctionParam inp;
    inp.code = code;
    return c.SetNoChannel(kx::kCmdMeasWaitSet, inp, context);
}

int ModelHabits::ClearMeasWait(CSlaveCommand& c, int context) {
    return c.FunctionCall(kx::kCmdMeasWaitClr, nullptr, nullptr, context) != 0 ? 1 : 0;
}

int ModelHabits::SyncReady(CSlaveCommand& c, int& failed, int a, int b) {
    if (c.InitStatusEvents() == 0) {
        failed = 1;
        return 0;
    }
    // Through the connection window: the free-run thread may be running.
    stFunctionParam cleared;
    c.owner->FunctionCall(kx::kCmdMeasOutpClr, nullptr, &cleared, 1);
    PutMeasWait(c, a, a, b);
    ISlaveView* view = c.View();
    std::unique_ptr<IProgressWindow> wait = view ? view->ShowWaitMessage(kx::kTextLoggerWait) : nullptr;
    if (c.owner->FunctionCall(kx::kCmdMeasStart, nullptr, nullptr, 1) == 0) {
        failed = 1;
        return 0;
    }
    return 1;
}

}  // namespace kx
