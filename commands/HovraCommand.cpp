// Hovra (and the Istel line below it): their form of the bulk read, and the pause before the armed
// wait polls the event register.
#include <algorithm>

#include "commands/ReadProgress.h"
#include "commands/SlaveCommandModels.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"

void CSlaveCommandHovra::ArmedWaitPause() {
    Pause(200);
}

int CSlaveCommandHovra::GetAllSettings(IProgressBar* bar, int paused) {
    return ReadAllHovraLine(bar, paused, false);
}

int CSlaveCommandHovra::ReadAllHovraLine(IProgressBar* bar, int paused, bool istel) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    ReadProgress p{*this, bar, bar ? nullptr : ProgressReceiver()};
    if (paused == 0) PauseFreeRun();
    if (istel) {
        FunctionCall(314, nullptr, nullptr, 0);  // the logger's own replay stops first
    } else {
        CDeviceCommand* dispatcher = Dispatcher();
        if (CDevIoEx* link = dispatcher ? dispatcher->Link() : nullptr)
            link->SendCommandRecover(L":OPT:ALMOUT OFF", 1);
    }
    int logic = 0, pulse = 0;
    GetInfoLogicPulse(logic, pulse, 1);
    const int c = r->channelCount;
    const int lp = std::max(logic, pulse);
    p.total = (c * 2 + lp) * 5 + r->unitCount * 10 + 3;
    BeginRead(p);
    if (ReadMainVersion() == 0) return EndRead(p, paused, false);
    int v = 0;
    for (int u = 0; u < r->unitCount; ++u) GetLogicPulseFunction(u, v, 1);
    if (!ReadUnitPass(p)) return EndRead(p, paused, false);
    if (!ReadChannelPass(p, true)) return EndRead(p, paused, false);
    if (!ReadLogicPulsePass(p, lp, istel)) return EndRead(p, paused, false);
    ReadXyGraphs(false);

    GetDataRec(v, 1);
    GetDataCapture(v, 1);
    GetSampling(v, 1);
    PutSampling(std::max(r->samplingIndex, 1));
    GetSampling(v, 1);
    RefreshMemoryList();
    GetDataPoint(v, 1);
    GetDataFormat(v, 1);
    if (istel) {
        std::wstring text;
        stFunctionParam o;
        if (QueryNoChannel(95, o) != 0) r->recordFileName = o.str1;
        GetDataPulses(v);
        RefreshMinMaxOutput();
        int mode = 0, count = 0;
        CSlaveCommand::GetRingRelay(mode, count, 1);
        GetPreTriggerMode(v, 1);
        GetRepeatMode(v, 1);
        GetMemoryPartition(v, 1);
        GetMemoryOverwrite(v, 1);
        GetDataPrefix(text);
        RefreshMemoryNext();
    }
    GetPreTrigger(v, 1);
    GetTrigRepeat(v, 1);
    int repeat = 0;
    int64_t time = 0;
    GetTrigRepeatTime(repeat, time, 1);
    p.Report();
    p.position += 1;
    if (ReadStopped()) return EndRead(p, paused, false);
    for (int index = 0; index < 2; ++index) {
        GetTrigCombination(index, v);
        GetTrigSource(index, r->trigSource[index], 1);
        RefreshTimerCondition(index);
        if (istel) GetTrigDateRepeat(index, v, 1);
    }
    GetAlarmCombination(v, 1);
    ReadMarkGroup();
    if (ReadOptionGroup() == 0) {
        GetTempUnit(v, 1);
        ReadOptTemp();
        ReadOptPower();
        GetAlarmHold(v, 1);
        if (!istel) {
            ReadBurnout();
            GetAlarmBurnout(v, 1);
            ReadOptAcc();
        }
    }
    ReadSystemVersion();
    ReadRevisionVersion();
    ReadPatchVersion();
    ReadOsVersion();
    GetInterfaceSettings();
    ReadMacAddress();
    const int result = FinishRead(p, paused, true);
    if (istel) {
        int condition = 0;
        GetStatusCondition(condition, 0);
    }
    return result;
}
