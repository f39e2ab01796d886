// The pure rules of the connection code: slot searches, supported command ids per model,
// identification answers, unit structures, the worker's step machine, poll intervals, the stream
// check, the free-run exchange variant and the status-word bits. No window, thread or link here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "connections/ConnectionModels.h"
#include "connections/ConnectionTypes.h"

struct stDeviceInfo;

namespace kx {

// ---- slots

// The lowest slot with status 0 or 5; -1 when 50 slots are occupied (a status other than 0, 5
// and 9 counts) or none is free. A slot of kind -1 counts as status 0 and its status word is set so.
// A slot marked in `held` (one the worker is filling) is occupied whatever its words say.
int FindFreeSlotIn(stLoggerDevice* slots, int count, const uint8_t* held = nullptr);
// The lowest slot (status not 0 or 1) holding the request's address: the COM number when the
// request has one, else host name and port (slots with a host name) or address and port (kinds 0, 3).
int FindSlotByAddressIn(const stLoggerDevice* slots, int count, const stConnectRequest& request);
int FindSlotByIdentityIn(const stLoggerDevice* slots, int count, const std::wstring& identity);
int FindSlotByRemoteServiceIn(const stLoggerDevice* slots, int count, const stRemoteServiceParam& record);
int FindFileSlotIn(const stLoggerDevice* slots, int count, const std::wstring& path);
int GetFreeReviewCountIn(const stLoggerDevice* slots, int count);
// Class of a temporary-file item kind: 0:0, 1:1, 2:1, 3:2, 4..7:3, 8:4, 9:5, 18:2, others 0.
int TmpFileItemClass(int kind);
// Kinds 7 and 18 count as the same.
bool IsSameTmpFileItemKind(int a, int b);

// ---- supported command ids

// The supported-id list of a model, ended by 356.
const std::vector<int>& SupportedCommandIds(int modelId);

// ---- identification answers

// A query's answer without its header: the text after the first blank, trimmed (the whole text
// trimmed when there is no blank).
std::wstring AnswerValue(const std::wstring& reply);
// ":INFO:VER:MAIN?" -> 170 for "1.70"; with a decimal comma "," counts as ".". 0 when no number.
int ParseMainVersionAnswer(const std::wstring& reply, bool decimalComma);
// The same rule on a bare version text ("1.70", "A02-1.31"): the dot removed, a decimal integer.
int MainVersionNumber(const std::wstring& versionText);
// The first value after the blank up to the first ","; 0 when it is no number.
int ParseFirstValue(const std::wstring& reply);
// The answer without its header (up to and including the first blank) and without any '"';
// false when it does not begin with the header.
bool ParseHeaderText(const std::wstring& reply, const std::wstring& header, std::wstring& text);
// ":IF:IP?" values "a,b,c,d" as one address, first octet highest; 0 when not four numbers.
uint32_t ParseAddressValues(const std::wstring& reply);
bool IsStandAloneAnswer(const std::wstring& reply);

// Where the UDP search goes and the port its loggers are then opened at: the broadcast to the
// loggers' port unless the program is told otherwise (a test's simulated loggers on loopback).
struct SearchTarget {
    uint32_t address = 0xFFFFFFFFu;
    int port = kLoggerPort;
    int loggerPort = kLoggerPort;
};
// "a.b.c.d:port" or "a.b.c.d:port:loggerPort"; false (target unchanged) for anything else.
bool ParseSearchTarget(const std::wstring& text, SearchTarget& target);
// The target of master tables made from now on (set once by the program before its view starts).
void SetSearchTarget(const SearchTarget& target);
SearchTarget GetSearchTarget();
// ":IF:CONIF?" names the wireless link.
bool IsWlanInterfaceAnswer(const std::wstring& reply);

// ---- unit structure

// Unit types of an INFO_TYP answer (letters "NVMSLOHCDP", fields separated by ","); the number of
// "D" units goes to dCount.
std::vector<int32_t> ParseUnitTypeLetters(const std::wstring& reply, int& dCount);
// Logic/pulse sub-kinds of an INFO_LOGIPUL answer, one per field.
std::vector<int32_t> ParseLogicPulseKinds(const std::wstring& reply);
// The modular line: analog, sensor (PZ), wireless and remote channel counts -> units in order.
// remote may be null (no remote units).
void BuildModularUnits(stDeviceInfo& info, int analog, int sensor, int wireless, const int* remote);
// Fenzu and Lumsar: ceil(n/10) analog units and one logic/pulse unit.
void BuildSimpleUnits(stDeviceInfo& info, int analog);
// Istel and Jorvan: one analog and one logic/pulse unit, 4 logic and 4 pulse channels.
void BuildIstelUnits(stDeviceInfo& info);
// Firmware generation of the Ermak line (kx::FirmwareGeneration) of a main version text; 0 when
// the version was not read and holds no "A02".
int FirmwareGenerationOf(int modelId, const std::wstring& versionText, bool versionRead);

// ---- the master-table worker's steps

enum class WorkerAction { Nothing, ProbeUsb, SearchLan, Idle, LanRequest, ComRequest, RemoteRequest };
struct WorkerStep {
    WorkerAction action = WorkerAction::Nothing;
    int usbIdNumber = -1;  // ProbeUsb
    int pauseMs = 10;      // pause of the next cycle
};
// The action of a step and the pause it sets (10 ms at and below 0, 100 ms when idle, else kept).
WorkerStep WorkerStepOf(int step, int currentPauseMs);
// After each cycle: below 14 (negative as 0) one on; 14 and above stay.
int NextWorkerStep(int step);

// ---- free run

// Wait between passes without data: grows by 1 ms up to 500 (more than 100 records: 1).
int NextPollInterval(int interval, int records);
// The fast rule: grows by 10 ms up to 1000.
int NextPollIntervalFast(int interval, int records);
// A model whose row has the fast poll rule, with more than 4 units capturing to 2, uses it.
bool UsesFastPollRule(int modelId, int unitCount, int capture);

// The exchange a window runs per pass.
enum class FreerunVariant { None, Ack, Data, CountedData, MinMax, IstelAck };
// The window class of a model at a main version (x100), by its row (ConnectionModels.h).
SlaveClass SlaveClassOf(int modelId, int version);
// Stream check: whether the logger reports its record counter.
bool IsStreamCheckedFor(SlaveClass cls, int modelId, int mainVersion, const std::wstring& versionText);
bool HasDataSequenceFor(SlaveClass cls, const std::wstring& versionText);
FreerunVariant FreerunVariantOf(SlaveClass cls, bool streamChecked, bool dataSequence, int firmwareGeneration,
                                bool istelMinMax);
// Istel min/max mode: not external, effective sampling index below 12, capture 2.
bool IsIstelMinMaxMode(int externalSampling, int effectiveSamplingIndex, int capture);
// The min/max interval of a sampling index 0..36; 0 outside.
int MinMaxIntervalOfIndex(int samplingIndex);
// Records in a block: whole records only; 0 for a record size below 1.
int RecordsInBlock(int bytes, int recordSize);
// A lost-record count from the logger as it may reach the store: the logger's counter going back
// gives a negative count and a corrupt counter a huge one; neither inserts anything.
int DummyRecordsToStore(int lost, int limit);
constexpr int kDummyRecordLimit = 1000000;

// ---- status

// The ":STAT:REC?" answer as a run mode: "1" 2, "2" and "3" 3, "4".."8" 4; 0 changes nothing.
int RunModeOfRecordingAnswer(const std::wstring& value);
// Remote lockout and remote start bits of the condition status.
bool IsRemoteLockRequestBits(int status, bool kelmarPlus);
bool IsRemoteStartBits(int status, bool kelmarPlus);
// flags bit 0 clear: 2; bit 3: 4; bit 2: 3; else 0.
int StatusKindOfFlags(int flags);
std::wstring RunModeName(int mode);
std::wstring RamSaveModeName(int mode);

}  // namespace kx
