// Settings object: construction, build, copies and defaults (the factories by model:
// SettingParamFactory.cpp).
#include "settings/SettingParam.h"

#include <algorithm>
#include <cstdio>

#include "core/values/NumberFormat.h"
#include "settings/SettingParamModels.h"
#include "settings/SettingsEnvironment.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

// Upper limit for a unit index. CopyDeviceInfo clamps the unit count to it, so a count of 250
// becomes 100 and -3 becomes 0, and the build loops can index the identification's unit lists
// without a further check.
constexpr int kMaxUnits = 100;

const stRgb kDefaultColors[20] = {
    {226, 41, 49},   {0, 108, 188},  {72, 182, 68},  {168, 0, 168},   {224, 128, 16},
    {41, 184, 243},  {244, 188, 10}, {227, 0, 142},  {143, 94, 58},   {152, 216, 0},
    {240, 128, 128}, {34, 139, 34},  {70, 130, 180}, {0, 100, 0},     {255, 20, 147},
    {95, 158, 160},  {33, 205, 50},  {255, 1, 255},  {123, 104, 238}, {85, 107, 47},
};

// Stamps the timer dates with the current local time. SetDefaults does this again, but the shared
// default object and an Init that ends in the placeholder unit never reach SetDefaults and rely on
// this call.
void StampTimers(stDeviceSetting& rec) {
    for (auto& t : rec.timer) t.date.SetValue(static_cast<int64_t>(LocalFileTimeNow().value));
}

}  // namespace

// Wraps the index into the 20-entry table and drops a minus sign first, because % on a negative
// number would give a negative index. Both 23 and -3 give entry 3.
stRgb kx::DefaultChannelColor(int index) {
    if (index < 0) index = -index;
    return kDefaultColors[index % 20];
}

CSettingParam::CSettingParam() = default;

CSettingParam::~CSettingParam() = default;

// An id without a row in the table gives an empty string, so callers need no null check.
std::wstring CSettingParam::ModelName(int32_t modelId) const {
    const VocabularyPair* row = ModelNameTable.At(modelId);
    return row ? std::wstring(row->wname) : std::wstring();
}

// The line is dropped when no environment is installed.
void CSettingParam::DebugLog(const std::wstring& line) const {
    if (ISettingsEnvironment* env = GetSettingsEnvironment()) env->AddDebugLog(line);
}

// Passes a range code on to the channel's scale object and does nothing for a channel without one.
// It doesn't store the code in the channel; the caller sets the matching field itself.
void CSettingParam::Tell(stChannelSetting& ch, int32_t code) {
    if (ch.scale) ch.scale->SetRange(code);
}

int CSettingParam::GetInfoChannelCount(const stDeviceInfo& info) const {
    return info.channelCount;
}

// Builds the record in a fixed order: the identification is copied first because the unit
// allocation and the numbering read the counts from the record. Returns 0 when the identification
// names no units. The object then still holds a record with one placeholder unit, but channel
// names and defaults have not been applied.
int CSettingParam::Init(stDeviceInfo& info) {
    // Replaces any earlier record, so pointers or references into the old one are invalid from
    // here on.
    m_record = std::make_unique<stDeviceSetting>();
    StampTimers(*m_record);
    m_record->infoChannelCount = GetInfoChannelCount(info);
    CopyDeviceInfo(info);
    if (!AllocateUnits(info)) return 0;
    if (!BuildUnits(info)) {
        // A logger without channels gets no units built: they keep what the identification
        // named, a logic/pulse unit its mode.
        for (size_t i = 0; i < m_record->units.size(); ++i) {
            stUnitSetting& u = m_record->units[i];
            // A unit that already has a type is left alone; only untyped ones take theirs from the
            // identification.
            if (u.type != 0) continue;
            u.type = info.unitType[i];
            u.lpKind = u.type == kUnitLp ? info.lpKind[i] : kLpOff;
        }
    }
    return FinishBuild();
}

// Fills the record from the identification. It must run before AllocateUnits and BuildUnits, which
// read the unit and channel counts set here.
void CSettingParam::CopyDeviceInfo(const stDeviceInfo& info) {
    stDeviceSetting& rec = *m_record;
    rec.deviceInfo.CopyFrom(info);
    rec.modelId = info.modelId;
    // The identification comes from loggers and file headers: keep the unit
    // count within the identification's unit lists.
    rec.unitCount = std::clamp<int32_t>(info.unitCount, 0, kMaxUnits);
    rec.channelCount = info.channelCount;
    rec.logicChannelCount = info.logicChannelCount;
    rec.pulseChannelCount = info.pulseChannelCount;
    rec.pzChannelCount = info.pzChannelCount;
    rec.wlChannelCount = info.wlChannelCount;
    rec.infoWord = info.infoWord3;
    for (int i = 0; i < 5; ++i) {
        rec.wlUnitList[i] = info.wlUnitList[i];
        rec.rtUnitList[i] = info.rtUnitList[i];
        rec.rtChannelCount[i] = info.rtChannelCount[i];
    }
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 5; ++c) rec.infoTable[r][c] = info.infoTable[r][c];
    // Done after CopyFrom, which would otherwise leave the identification's own slot number in the
    // copy. Both slot numbers start at -1.
    rec.deviceInfo.slotNumber = -1;
    rec.slotNumber = -1;
    int dco = 0;
    for (int i = 0; i < rec.unitCount; ++i)
        if (info.unitType[i] == kUnitDco) ++dco;
    // Counts 8 channels per output unit, while BuildUnits gives such a unit 10 list entries and
    // numbers in steps of 10. Two output units give 16 here but start at 0 and 10 there, so the
    // two figures are not interchangeable.
    rec.outputChannelCount = 8 * dco;
}

// Returns 1 when real units were allocated and 0 when the placeholder was built instead. Init
// stops on 0, so the placeholder is not numbered again by BuildUnits.
int CSettingParam::AllocateUnits(stDeviceInfo& info) {
    stDeviceSetting& rec = *m_record;
    if (rec.unitCount < 1) {
        BuildPlaceholderUnit(info);
        return 0;
    }
    rec.units.assign(static_cast<size_t>(rec.unitCount), stUnitSetting{});
    return 1;
}

// Gives the record one logic/pulse unit with its mode off and 16 channels, so code that expects at
// least one unit finds one.
void CSettingParam::BuildPlaceholderUnit(stDeviceInfo& info) {
    stDeviceSetting& rec = *m_record;
    rec.unitCount = 1;
    rec.units.assign(1, stUnitSetting{});
    // Writes into the caller's identification, which is why Init and AllocateUnits take it as
    // non-const.
    info.unitType[0] = kUnitLp;
    stUnitSetting& u = rec.units[0];
    u.type = kUnitLp;
    u.lpKind = kLpOff;
    u.firstChannel = -1;
    u.firstLogicPulse = 0;
    u.firstLogic = 0;
    u.firstPulse = 0;
    u.endChannel = 16;
    u.channelCount = 16;
    u.channels.assign(16, stChannelSetting{});
}

// Numbers the units by running counters, one set per family. For units analog, logic, pulse,
// analog, the analog ones start at 0 and 10 and the two logic/pulse ones at 0 and 16. Returns 0,
// with the units untouched, when the record counts no channels of the four kinds tested.
int CSettingParam::BuildUnits(const stDeviceInfo& info) {
    stDeviceSetting& rec = *m_record;
    if (rec.infoChannelCount < 1 && rec.pulseChannelCount < 1 && rec.logicChannelCount < 1 &&
        rec.outputChannelCount < 1)
        return 0;
    int analog = 0, output = 0, lp = 0, logic = 0, pulse = 0;
    for (size_t i = 0; i < rec.units.size(); ++i) {
        stUnitSetting& u = rec.units[i];
        u.type = info.unitType[i];
        u.lpKind = kLpOff;
        // Set for each unit, whatever its type; -1 stands for no base here.
        u.relayChannelBase = -1;
        if (u.type == kUnitLp) {
            u.lpKind = info.lpKind[i];
            u.channelCount = 16;
            u.firstChannel = -1;
            u.firstLogicPulse = lp;
            u.firstLogic = 0;
            u.firstPulse = 0;
            // The separate logic and pulse counters advance only for a unit in that mode, whereas
            // lp advances for each logic/pulse unit. With modes logic, pulse, logic, the third
            // unit gets firstLogicPulse 32 but firstLogic 16.
            if (u.lpKind == kLpLogic) {
                u.firstLogic = logic;
                logic += 16;
            } else if (u.lpKind == kLpPulse) {
                u.firstPulse = pulse;
                pulse += 16;
            }
            lp += 16;
            u.endChannel = lp;
        } else if (u.type == kUnitDco) {
            u.channelCount = 10;
            u.firstChannel = output;
            u.firstLogicPulse = u.firstLogic = u.firstPulse = -1;
            output += 10;
            // endChannel is one past the last channel of the unit: the first output unit has
            // firstChannel 0 and endChannel 10.
            u.endChannel = output;
        } else {
            u.channelCount = 10;
            u.firstChannel = analog;
            u.firstLogicPulse = u.firstLogic = u.firstPulse = -1;
            analog += 10;
            u.endChannel = analog;
        }
        u.channels.assign(static_cast<size_t>(u.channelCount), stChannelSetting{});
    }
    return 1;
}

// Gives each unit its channel defaults, then sets the record-wide ones. Output units take the
// analog branch, since only logic/pulse units are split off.
int CSettingParam::FinishBuild() {
    const int n = static_cast<int>(m_record->units.size());
    for (int u = 0; u < n; ++u) {
        if (IsLogicPulseUnit(u))
            NameLogicPulseChannels(u);
        else
            NameAnalogChannels(u);
    }
    SetDefaults();
    return 1;
}

// Resets the unit's channels to their starting values. Names and colours restart in each unit, so
// the first channel of a second analog unit is again CH1 with the first colour.
void CSettingParam::NameAnalogChannels(int unit) {
    stUnitSetting* u = UnitPtr(unit);
    if (!u) return;
    // Takes the type from the record's copy of the identification, so CopyDeviceInfo must have run
    // before.
    if (unit < kMaxUnits) u->type = m_record->deviceInfo.unitType[unit];
    const bool lp = IsLogicPulseUnit(unit);
    // Bounded by the count and by the list size, because a unit that BuildUnits did not build can
    // have a count that its channel list does not match.
    for (int c = 0; c < u->channelCount && c < static_cast<int>(u->channels.size()); ++c) {
        stChannelSetting& ch = u->channels[static_cast<size_t>(c)];
        ch.inputType = kInpOff;
        if (ch.scale) ch.scale->ResetInputType(kInpOff);
        int32_t range = lp ? 122 : 11;
        // The range code for this unit type depends on the strain unit, so the default code 11 is
        // converted before it is stored and passed to the scale.
        if (u->type == kUnitDcb) range = ConvertDcbRangeCode(range, m_record->strainUnit);
        ch.range = range;
        Tell(ch, range);
        ch.filter = 1;
        ch.tempInput = 110;
        if (ch.inputType == kInpTemp) Tell(ch, 110);
        ch.tempRange = 147;
        Tell(ch, 147);
        ch.scalingFunction = (ch.inputType == kInpStrainS && ch.tedsFlag == 1) ? 2 : 1;
        ch.span[0] = ch.tempSpan[0] = 10000;
        ch.span[1] = ch.tempSpan[1] = -10000;
        // Input and scaled ends are equal, so this default maps a value to itself: 10000 stays
        // 10000 and -10000 stays -10000.
        stScaleSpan s;
        s.inputHigh = 10000;
        s.inputLow = -10000;
        s.scaleHigh = 10000;
        s.scaleLow = -10000;
        s.decimals = 3;
        s.flag = 1;
        SetScalingAt(unit, c, s);
        ch.annotation = L"CH" + std::to_wstring(c + 1);
        ch.autoZeroPoint = 0;
        ch.calc = stCalcSetting{};
        ch.calc.operand[2] = 1;
        ch.calc.operand[3] = 3;
        const stTrigCondition t{1, 10000, 10000, -10000, 20000, 20000, -2000};
        ch.trig[0] = ch.trig[1] = t;
        ch.alarm = stAlarmCondition{1, 10000, 10000, -10000, 20000, 20000, -2000, 1};
        ch.color = DefaultChannelColor(c % 10);
        ch.colorFlag = 1;
        ch.colorWord = 1;
        ch.pulseFunction = 1;
        ch.pulseWord = 1;
        ch.pulseSlope = 1;
        SetLogicFilterAt(unit, c, 1);
        SetPulseFilterAt(unit, c, 1);
        ch.pulseScalingFunction = 1;
        ch.revolutionCount = -1;
    }
}

// Sets the logic and the pulse fields of each channel whatever the unit's mode is, so both sets
// hold defaults if the mode is changed later.
void CSettingParam::NameLogicPulseChannels(int unit) {
    SetUnitTypeLogicPulse(unit);
    stUnitSetting* u = UnitPtr(unit);
    if (!u) return;
    for (int c = 0; c < u->channelCount && c < static_cast<int>(u->channels.size()); ++c) {
        stChannelSetting& ch = u->channels[static_cast<size_t>(c)];
        ch.pulseFunction = 1;
        ch.pulseWord = 1;
        ch.pulseSlope = 1;
        SetLogicFilterAt(unit, c, 1);
        SetPulseFilterAt(unit, c, 1);
        ch.pulseScalingFunction = 1;
        ch.span[0] = 5000;
        ch.span[1] = 0;
        // Another one-to-one mapping, 5000 to 5000. The low ends are not assigned and keep the
        // defaults of stScaleSpan.
        stScaleSpan s;
        s.inputHigh = 5000;
        s.scaleHigh = 5000;
        s.decimals = 4;
        s.unitText = L"C";
        s.flag = 1;
        SetPulseScalingAt(unit, c, s);
        ch.revolutionCount = 360;
        ch.annotation = L"PULSE" + std::to_wstring(c + 1);
        const stTrigCondition t{1, 0, 100, 0, 0, 0, 0};
        ch.pulseTrig[0] = ch.pulseTrig[1] = t;
        ch.logicTrig[0] = ch.logicTrig[1] = 1;
        ch.pulseAlarm = stAlarmCondition{1, 0, 100, 0, 0, 0, 0, 1};
        ch.logicAlarm = stAlarmCondition{1, 0, 100, 0, 0, 0, 0, 1};
        // A 16-channel unit uses the first 16 of the 20 colours, so no table entry repeats within
        // it. Logic and pulse share the colour of their channel.
        ch.logicColor = ch.pulseColor = DefaultChannelColor(c % 20);
        ch.lpColorFlag = 1;
        ch.lpColorWord = 1;
    }
}

int CSettingParam::SetUnitTypeLogicPulse(int unit) {
    stUnitSetting* u = UnitPtr(unit);
    if (!u) return 0;
    u->type = kUnitLp;
    return 1;
}

// Sets the record-wide defaults and needs an existing record. It works without an environment:
// folder strings then start empty.
void CSettingParam::SetDefaults() {
    stDeviceSetting& r = *m_record;
    ISettingsEnvironment* env = GetSettingsEnvironment();
    r.samplingIndex = 23;
    r.captureMode = 3;
    r.captureDrive = 3;
    r.currentCaptDest = 2;
    r.currentDriveType = 3;
    r.eventCaptDest = 1;
    r.eventDriveType = 2;
    r.dataPath = r.currentPath = r.eventPath = L"\\MEM\\";
    r.dataFormat = 1;
    r.ringMode = 1;
    r.ringRelayMode = 0;
    r.ringCount = 1000;
    r.timeDivA = 22;
    r.timeDivB = 25;
    r.externalSampling = 1;
    r.dataAcc = 1;
    r.tempUnit = 1;
    r.dualSampling = 1;
    r.trigRepeat = 1;
    r.trigRepeatTime = 0;
    r.preTrigger = 0;
    for (int i = 0; i < 2; ++i) {
        r.trigSource[i].source = 1;
        r.trigCombination[i] = 3;
        r.trigSource[i].dateTime = stFileTime{};
        r.trigSource[i].timeValue = 0;
        r.trigSource[i].timeOfDay = stFileTime{};
        r.trigSource[i].weekTime = stFileTime{};
        // Clears only the low byte and keeps the higher bits of the word.
        r.trigSource[i].weekday &= ~0xFF;
        r.timer[i].date.SetValue(static_cast<int64_t>(LocalFileTimeNow().value));
        r.timer[i].time.SetValue(0);
        r.timer[i].minutes.SetValue(0);
        r.dualWaitSet[i] = 1;
    }
    r.preTriggerMode = 1;
    r.dualTrigRepeat = 1;
    r.alarmMode = 1;
    r.alarmCombination = 1;
    r.alarmHold = 1;
    r.alarmBurnout = 1;
    r.timerMode = 1;
    r.optTemp = 2;
    r.burnout = 2;
    r.optPower = 1;
    r.optAcc = 1;
    r.strainAdjust = 1;
    for (int i = 0; i < 4; ++i) {
        r.xyPair[i].xChannel = 0;
        r.xyPair[i].yChannel = 0;
        // The first pair gets 2 for both words and the other three get 1.
        r.xyPair[i].trace = i == 0 ? 2 : 1;
        r.xyPair[i].pairWord = i == 0 ? 2 : 1;
        r.xyPair[i].color = DefaultChannelColor(i);
    }
    r.versionSys = r.versionMain = r.versionRevi = r.versionPat = r.versionOs = r.versionSub = L"0.00";
    r.fileKind = 1;
    r.headerSize = 0;
    r.exportWord = 1;
    r.binaryFormat = 1;
    r.setupConverted = 1;
    r.recordBytes = 0;
    r.counts = r.triggerPosition = r.timeValue = r.startTime = r.stopTime = r.fileInt64B = 0;
    r.csvSeparator = env ? env->GetCsvSeparator() : 2;
    r.decimalMark = GetDecimalMark();
    r.optWord = 0;
    r.fastDisplay = 0;
    // Turns each column into an end marker before the items are counted, so no earlier column is
    // left in the list.
    for (stDataColumn& c : r.dataOrder) {
        c = stDataColumn{};
        c.kind = kDataEnd;
    }
    CountDataOrderItems();
    r.pcAutoRecord = 2;
    r.pcAutoWord = 1;
    r.pcAutoName = 1;
    r.relayKind = 4;
    r.relayTime = 60;
    r.relayCapacity = 10;
    r.relayMemoryLoop = 1;
    r.pcSaveFolder = env ? env->GetDataFolder() : std::wstring();
    r.pcFileName.clear();
    r.pcAutoCopy = 2;
    r.pcWords[0] = r.pcWords[1] = 0;
    r.csvSeparator = 2;
    r.decimalMark = 1;
    r.shrink = 0;
    r.samplingIndexOverride = 0;
    r.fileWord = 0;
    r.pulseRateMode = 1;
    r.xyOrigin = 1;
    r.xyPenDown = 1;
    // The root folder is joined to the file path without adding a separator, so it has to end in
    // one. Without an environment the path is relative.
    r.excel = stExcelSetting{
        1, 0, (env ? env->GetRootFolder() : std::wstring()) + L"temp\\default.xlt", L"Sheet1", 1, 0, 0};
    r.markSetting = stMarkSetting{};
    r.markSetting.markStart = r.markSetting.markTrig = r.markSetting.markAlarm = 1;
    stDeviceConnection conn;
    // The first octet sits in the top byte. The literals are unsigned because 192 shifted by 24 is
    // 3221225472, which a signed 32-bit int cannot hold.
    conn.ipAddress = (192u << 24) | (168u << 16) | (0u << 8) | 1u;
    conn.subnetMask = 0xFFFFFF00u;
    conn.domainName = L"HostName";
    r.connection = conn;
    r.textBlock = stTextBlock{};
    // This is a member of the object, not of the record, so copying a record body does not carry
    // it along.
    recordingOption = 5;
}

// Copies unit and channel settings only; record-wide ones such as sampling and triggers stay as
// they are. The number of units also stays that of this object. Does nothing when either record is
// missing or this one has no units.
void CSettingParam::CopyAllFrom(const CSettingParam& source) {
    if (!m_record || m_record->units.empty() || !source.m_record) return;
    const stDeviceSetting& src = *source.m_record;
    for (size_t j = 0; j < m_record->units.size(); ++j) {
        stUnitSetting& u = m_record->units[j];
        const stUnitSetting& s = GetUnitSetting(src, static_cast<int>(j));
        u.type = s.type;
        u.lpKind = s.lpKind;
        u.atemp = s.atemp;
        u.atempParam.CopyValues(s.atempParam);
        u.co2Calibration = s.co2Calibration;
        u.detectionKind = s.detectionKind;
        // Taken over unclamped, while the list below is limited to 1200 entries: a count of 1500
        // gives 1200 channels and -1 gives none. Code that walks the channels should therefore
        // check the list size too.
        u.channelCount = s.channelCount;
        u.firstChannel = s.firstChannel;
        u.firstLogicPulse = s.firstLogicPulse;
        u.firstLogic = s.firstLogic;
        u.firstPulse = s.firstPulse;
        u.endChannel = s.endChannel;
        u.relayChannelBase = s.relayChannelBase;
        // Keep the channel list as long as the count it now carries.
        u.channels.resize(static_cast<size_t>(std::clamp<int32_t>(u.channelCount, 0, 1200)));
        for (size_t c = 0; c < u.channels.size(); ++c)
            u.channels[c] = GetChannelSetting(src, static_cast<int>(j), static_cast<int>(c));
    }
}

// Builds the settings for a calculated device. The record body of the first entry's slot serves as
// the base, then each channel named by an entry is replaced from that entry's own source. Returns
// 0 before changing anything when there are no entries, no record here, or no settings in the
// first slot.
int CSettingParam::BuildFromCalcSources(const stCalcDeviceInfo& info) {
    if (info.entries.empty() || !m_record) return 0;
    ISettingsEnvironment* env = GetSettingsEnvironment();
    CSettingParam* first = env ? env->GetSlotSettings(info.entries[0].sourceSlot) : nullptr;
    if (!first || !first->m_record) return 0;
    m_record->Body() = first->m_record->Body();
    for (size_t i = 0; i < m_record->units.size(); ++i) {
        stUnitSetting& u = m_record->units[i];
        for (size_t c = 0; c < u.channels.size(); ++c) {
            stChannelSetting& ch = u.channels[c];
            const stCalcEntry* match = nullptr;
            // The first entry for a unit and channel wins; later duplicates are ignored.
            for (const stCalcEntry& e : info.entries)
                if (e.unit == static_cast<int>(i) && e.channel == static_cast<int>(c)) {
                    match = &e;
                    break;
                }
            if (match) {
                // env cannot be null here, since the first slot's settings were obtained through
                // it.
                CSettingParam* src = env->GetSlotSettings(match->sourceSlot);
                if (src && src->m_record) {
                    const stDeviceSetting& sr = *src->m_record;
                    ch = GetChannelSetting(sr, match->sourcePos[0], match->sourcePos[1]);
                    if (u.type == kUnitLp && u.lpKind == kLpLogic) {
                        const stUnitSetting& su = GetUnitSetting(sr, match->sourcePos[0]);
                        // Copies the colours of the whole source unit, not just this channel's. If
                        // the channels of a logic unit come from different source units, the last
                        // matched channel with an available source decides the colours of all 16.
                        // Channels the source unit lacks get a default stRgb.
                        for (size_t k = 0; k < 16 && k < u.channels.size(); ++k)
                            u.channels[k].logicColor =
                                k < su.channels.size() ? su.channels[k].logicColor : stRgb{};
                    }
                }
                // Recorded even when the source slot has no settings. The channel then keeps the
                // values from the base body. These fields must be set after the channel assignment
                // above, which would overwrite them.
                ch.calcSourcePos[0] = match->sourcePos[0];
                ch.calcSourcePos[1] = match->sourcePos[1];
                ch.calcSourceSub = match->sourceSub;
            }
            // Set for unmatched channels too, by unit index; units from index 100 on get -1.
            ch.calcSourceSlot = i < 100 ? info.sourceSlots[i] : -1;
        }
    }
    BindCalcDataOrder(info);
    MapCalcSourceUnits(info.sourceSlots);
    return 1;
}

// Returns one shared object, built on the first call. The static flag makes the lambda run once,
// even with concurrent first calls, and an exception in it would make the next call try again.
// FinishBuild is not run, so this object has no channel names or SetDefaults values.
CSettingParam& ConstructDefaultSettingParamImpl() {
    static CSettingParam obj;
    static const bool built = [] {
        obj.m_record = std::make_unique<stDeviceSetting>();
        StampTimers(*obj.m_record);
        stDeviceInfo info;
        obj.m_record->infoChannelCount = obj.GetInfoChannelCount(info);
        obj.CopyDeviceInfo(info);
        obj.AllocateUnits(info);
        return true;
    }();
    (void)built;
    return obj;
}

const CSettingParam& ConstructDefaultSettingParam() {
    return ConstructDefaultSettingParamImpl();
}

namespace {
// Hands out the shared object through its interface type, in the form the registration expects.
const ISettingParam& DefaultProvider() {
    return ConstructDefaultSettingParamImpl();
}
}  // namespace

// Registers only the function, so this call itself does not build the default object.
void kx::InstallDefaultSettingParam() {
    RegisterDefaultSettingParam(&DefaultProvider);
}
