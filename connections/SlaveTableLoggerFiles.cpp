// A recorded file in a logger's memory, reviewed through the link of the window that holds the
// logger (link kind 6): opened by TRANS, its header turned into settings and controllers, its
// records read in pieces on request, and closed again.
#include <algorithm>
#include <cstring>
#include <memory>

#include "connections/ConnectionModels.h"
#include "connections/ConnectionRules.h"
#include "connections/SlaveTable.h"
#include "connections/SlaveTableModels.h"
#include "connections/SlaveTableRules.h"
#include "core/hub/DataEx.h"
#include "core/records/FunctionParam.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"

using namespace kx;

namespace {

constexpr int kCaptureHandle = 980;  // an Istel logger's capture memory instead of a file
constexpr wchar_t kNoRecords[] = L"Error: Data Point 0.";

// The header text into the settings through the model's file header; false without settings.
bool ReadHeaderIntoSettings(const std::string& header, CSettingParam* settings) {
    if (!settings || !settings->GetRecord()) return false;
    std::unique_ptr<CFileHeaderEx> reader(CFileHeaderEx::CreateForModel(settings));
    if (reader) reader->ReadHeaderFromBuffer(header.c_str(), settings);
    return true;
}

}  // namespace

// A logger-file window reaches the logger through the command layer of the window it shares.
ISlaveCommandLayer* CSlaveTable::TransferLayer() const {
    if (m_command) return m_command.get();
    return m_threadOwner && m_threadOwner != this ? m_threadOwner->m_command.get() : nullptr;
}

const std::string* CSlaveTable::ReadHeaderBytes(int handle, int flag, int extra) {
    if (!TransferLayer()) return nullptr;
    int size = 0;
    const int got = TransferLayer()->ReadTransferHeader(handle, size, flag);
    if (!got || size <= 0) return nullptr;
    std::vector<uint8_t> buffer(static_cast<size_t>(size) + 2, 0);
    if (!TransferLayer()->ReadTransferDataBlock(size + extra, buffer.data(), flag)) {
        return nullptr;
    }
    m_fileHeader.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(size + extra));
    return &m_fileHeader;
}

const std::string* CSlaveTable::ReadLoggerFileHeader(int handle, int flag) {
    return ReadHeaderBytes(handle, flag, 0);
}

const std::string* CSlaveTableHovra::ReadLoggerFileHeader(int handle, int flag) {
    return ReadHeaderBytes(handle, flag, 2);
}

const std::string* CSlaveTableIstel::ReadLoggerFileHeader(int handle, int flag) {
    if (handle != kCaptureHandle) return CSlaveTable::ReadLoggerFileHeader(handle, flag);
    if (!TransferLayer()) return nullptr;
    stFunctionParam in;
    stFunctionParam out;
    if (!TransferLayer()->RunCommand(kCmdCaptHead, &in, &out) || out.binLength <= 0) return nullptr;
    const uint8_t* bytes = out.binBuffer ? out.binBuffer : out.binStorage.data();
    const size_t available = out.binBuffer ? out.binCapacity : out.binStorage.size();
    const size_t length = std::min(static_cast<size_t>(out.binLength), available);
    if (!bytes) return nullptr;
    SetFileHeader(std::string(reinterpret_cast<const char*>(bytes), length));
    return &FileHeader();
}

bool CSlaveTable::ParseLoggerFileInfo(const std::string& header, stDeviceInfo& info) {
    info.Reset(0);
    CFileHeaderEx reader;
    if (!reader.ReadDeviceInfoFromBuffer(header.c_str(), info)) return false;
    // The sub-units of the logger are not part of a file.
    info.pzChannelCount = 0;
    info.wlChannelCount = 0;
    std::fill(std::begin(info.rtChannelCount), std::end(info.rtChannelCount), 0);
    info.infoVector.clear();
    if (ConnectionModelRowOf(info.modelId).fileTwoUnits) {
        info.unitCount = 2;
        info.unitType[0] = 2;
        info.unitType[1] = 4;
        info.lpKind[0] = 1;
        info.lpKind[1] = 1;
    }
    return true;
}

int CSlaveTable::ParseLoggerFileSettings(const std::string& header, CSettingParam* settings) {
    if (!ReadHeaderIntoSettings(header, settings)) return 0;
    return CheckLoggerFileRecords(settings);
}

int CSlaveTable::CheckLoggerFileRecords(CSettingParam* settings) {
    if (settings->GetRecord()->counts > 0) {
        settings->UpdateTimeDivAFromSampling(0);
        settings->UpdateTimeDivBFromSampling(0);
        return 1;
    }
    LogViewDebug(kNoRecords);
    if (CDataEx* hub = DataHub()) hub->ShowMessage(kNoRecords, 0);
    return 0;
}

int CSlaveTableIstel::ParseLoggerFileSettings(const std::string& header, CSettingParam* settings) {
    if (!ReadHeaderIntoSettings(header, settings)) return 0;
    if (GetOpenLoggerFile() == kCaptureHandle && TransferLayer()) {
        stFunctionParam out;
        if (TransferLayer()->RunCommand(kCmdCaptSize, nullptr, &out))
            settings->GetRecord()->counts = ParseFirstValue(L"X " + AnswerValue(L"X " + out.str1));
    }
    return CheckLoggerFileRecords(settings);
}

int CSlaveTable::ReadSettingFile(const std::wstring& path, int& handle, int) {
    handle = 0;
    if (!TransferLayer() || !TransferLayer()->OpenTransfer(path, handle, 1)) {
        handle = -1;
        return 0;
    }
    if (handle == -1) return 0;
    m_openLoggerFile = handle;
    const std::string* header = ReadLoggerFileHeader(handle, 1);
    stDeviceInfo info;
    if (!header || !ParseLoggerFileInfo(*header, info)) return 0;
    SetSettingParam(CSettingParam::Factory(info), false);
    if (!m_settings || !m_settings->GetRecord()) return 0;
    m_settingsFromFile = 2;
    m_settings->GetRecord()->slotNumber = m_slot;
    bool ok = ParseLoggerFileSettings(*header, m_settings) != 0;
    if (ok) {
        CreateTmpFileCtrls();
        ok = m_tmpFile[0] && m_tmpFile[1];
        if (ok) {
            for (auto& controller : m_tmpFile)
                if (controller) controller->ResetSecondSet();
            ok = ApplyExcelSetting() != 0;
            FlushTmpFileCtrls();
        }
    }
    if (!ok) {
        FlushTmpFileCtrls();
        DeleteTmpFileCtrls();
        m_tmpFile[2].reset();
        SetSettingParam(nullptr, false);
        return 0;
    }
    if (m_settings->GetRecord()->fileKind == 3 &&
        ConnectionModelRowOf(m_settings->GetRecord()->modelId).fileSubUnits)
        BuildSubUnitEntries();
    SetSlaveRunMode(kRunDeviceReplay);
    return 1;
}

int CSlaveTable::CloseReview(int handle) {
    if (handle == -1) handle = m_openLoggerFile;
    if (handle == -1 || !TransferLayer()) return 0;
    stFunctionParam id;
    id.form = 2;
    id.code = handle;
    if (!TransferLayer()->RunCommand(kCmdTransId, &id, nullptr)) return 0;
    // The close answers a fixed block of two bytes.
    uint8_t answer[2] = {0, 0};
    stFunctionParam in;
    in.binKind = 2;
    in.binLength = 2;
    in.packetSize = 2;
    stFunctionParam out;
    out.SetBinBuffer(answer, sizeof answer);
    return TransferLayer()->RunCommand(kCmdTransClose, &in, &out) ? 1 : 0;
}

std::vector<ITmpFileCtrl*> CSlaveTable::LoggerFileTargets(int targetKind, int key) {
    std::vector<ITmpFileCtrl*> targets;
    const int which = targetKind == 1 ? 1 : 0;
    if (key == -1) {
        if (m_tmpFile[which]) targets.push_back(m_tmpFile[which].get());
        return targets;
    }
    std::lock_guard<std::mutex> hold(m_groupMutex);
    std::vector<const stGroupEntry*> entries;
    for (const stGroupEntry& entry : m_group)
        if (entry.key >= 0 && entry.key <= 49) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const stGroupEntry* a, const stGroupEntry* b) {
        return a->key < b->key;
    });
    for (const stGroupEntry* entry : entries) {
        ITmpFileCtrl* controller = which == 1 ? entry->timeLine.get() : entry->main.get();
        if (controller) targets.push_back(controller);
    }
    return targets;
}

bool CSlaveTable::ReadLoggerFileRecords(const stLoggerFileRequest& request) {
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (!TransferLayer() || !r || r->recordBytes <= 0) return false;
    const int bytes = r->recordBytes;
    const int chunk = LoggerFileChunkOf(request.count);
    m_fileBuffer.resize(
        std::max(m_fileBuffer.size(), static_cast<size_t>(chunk) * static_cast<size_t>(bytes)));
    const std::vector<ITmpFileCtrl*> targets = LoggerFileTargets(request.targetKind, request.key);
    if (!request.append)
        for (ITmpFileCtrl* target : targets) target->ResetSecondSet();
    // Records and the free run share the link: the run stands still while records move, and a run
    // that cannot be stopped is not read across.
    CSlaveTable* runner = m_threadOwner ? m_threadOwner : this;
    const bool pause = !request.noPause && runner->HasFreerunThread();
    if (pause && !runner->FreerunThreadPause()) {
        runner->FreerunThreadStart();
        return false;
    }
    int64_t position = request.first;
    int64_t remaining = LoggerFileRunOf(request.first, request.count, r->counts);
    bool ok = true;
    std::vector<int32_t> values;
    while (remaining > 0) {
        int count = static_cast<int>(std::min<int64_t>(remaining, chunk));
        if (!TransferLayer()->ReadTransferData(
                m_openLoggerFile, position, count, bytes, m_fileBuffer.data(), request.noPause)) {
            ok = false;
            break;
        }
        if (count <= 0) break;
        count = std::min<int>(count, chunk);
        if (ITmpFileCtrl* main = m_tmpFile[0].get())
            for (int i = 0; i < count; ++i)
                main->DecodeRecord(m_fileBuffer.data() + static_cast<size_t>(i) * bytes, values);
        for (ITmpFileCtrl* target : targets) target->AppendSecondSet(count, m_fileBuffer.data(), bytes);
        position += count;
        remaining -= count;
        ++m_loggerFileReads;
    }
    if (pause) runner->FreerunThreadStart();
    return ok;
}

int CSlaveTable::ReadDeviceFileBlock(int64_t start, int step, int count, int timeLine, int groupKey, int) {
    stLoggerFileRequest request;
    request.first = start;
    request.count = step;
    request.append = count != 0 ? 1 : 0;
    request.targetKind = timeLine;
    request.key = groupKey;
    return ReadLoggerFileRecords(request) ? 1 : 0;
}

int CSlaveTable::ReadLoggerFileValues(int64_t first, std::vector<int32_t>& values, int& count) {
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    ITmpFileCtrl* main = m_tmpFile[0].get();
    if (!TransferLayer() || !r || r->recordBytes <= 0) return 0;
    const int bytes = r->recordBytes;
    m_fileBuffer.resize(std::max(m_fileBuffer.size(), static_cast<size_t>(kLoggerFileChunk) * bytes + 1));
    int remaining = count;
    int total = 0;
    int64_t position = first;
    std::vector<int32_t> record;
    while (remaining > 0) {
        int n = std::min(remaining, kLoggerFileChunk);
        if (!TransferLayer()->ReadTransferData(
                m_openLoggerFile, position, n, bytes, m_fileBuffer.data(), 1) ||
            n <= 0) {
            count = total;
            return 0;
        }
        n = std::min(n, kLoggerFileChunk);
        values.clear();
        for (int i = 0; i < n; ++i) {
            if (main) main->DecodeRecord(m_fileBuffer.data() + static_cast<size_t>(i) * bytes, record);
            values.insert(values.end(), record.begin(), record.end());
        }
        remaining -= n;
        total += n;
        position += n;
    }
    count = total;
    return 1;
}

int CSlaveTable::ComputeRangeStatistics(int64_t first, int64_t last, IProgressBar* bar) {
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    ITmpFileCtrl* main = m_tmpFile[0].get();
    if (!TransferLayer() || !r || r->recordBytes <= 0 || !main) return 0;
    if (first > last) std::swap(first, last);
    const int64_t run = std::min(last - first + 1, std::max<int64_t>(0, r->counts - first));
    const int range = static_cast<int>(run / 1000);
    if (bar) bar->SetRange(0, range);
    if (!main->ResetCalculation()) return 0;
    const int bytes = r->recordBytes;
    m_fileBuffer.resize(std::max(m_fileBuffer.size(), static_cast<size_t>(kStatisticsChunk) * bytes));
    int64_t done = 0;
    std::vector<int32_t> values;
    while (done < run) {
        int n = static_cast<int>(std::min<int64_t>(run - done, kStatisticsChunk));
        if (!TransferLayer()->ReadTransferData(
                m_openLoggerFile, first + done, n, bytes, m_fileBuffer.data(), 1) ||
            n <= 0)
            return 0;
        n = std::min(n, kStatisticsChunk);
        for (int i = 0; i < n; ++i) {
            main->DecodeRecord(m_fileBuffer.data() + static_cast<size_t>(i) * bytes, values);
            if (!main->AddSample(values, first + done + i)) break;
        }
        done += n;
        if (bar && range > 0) bar->SetPos(static_cast<int>((done / 1000) % range));
    }
    return 1;
}

int CSlaveTable::ReadMonitorValues(int64_t position, std::vector<int32_t>& values, int noPause) {
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (!TransferLayer() || !r || r->recordBytes <= 0) return 0;
    if (values.size() < static_cast<size_t>(r->recordBytes))
        values.resize(static_cast<size_t>(r->recordBytes));
    const bool paused = !noPause && TransferLayer()->PauseFreeRun() != 0;
    std::vector<uint8_t> buffer(static_cast<size_t>(r->recordBytes) * 2);
    int count = 1;
    const bool read = TransferLayer()->ReadTransferData(
                          m_openLoggerFile, position, count, r->recordBytes, buffer.data(), 1) &&
                      count == 1;
    if (read && m_tmpFile[0]) m_tmpFile[0]->DecodeRecord(buffer.data(), values);
    if (paused) TransferLayer()->RestartFreeRun();
    return read ? 1 : 0;
}

int32_t CSlaveTable::ReadChannelValueAt(int64_t position, int channel) {
    std::vector<int32_t> values;
    if (!ReadMonitorValues(position, values, 0) || channel < 0 ||
        static_cast<size_t>(channel) >= values.size())
        return 0;
    return values[static_cast<size_t>(channel)];
}
