/*
 * Does a tab's background work: it copies recorded data, thinned to the display rate, into a new
 * file, and keeps the latest camera picture at or before the cursor time loaded. Each job has its
 * own thread and a state object held by shared_ptr, so a thread that outlives the tab still finds
 * its state. The tab's methods start and stop the threads; results return as posted messages or
 * through fields read under a lock. StartConvertReadLoop prepares settings and header, the loop
 * thread writes the records, and OnLoopFinished joins it. The tab's FFT objects are also created
 * and served here.
 */
#include "tabs/TabParts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwctype>

#include "connections/ConnectionServices.h"
#include "connections/FastTrans.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/ThreadPriority.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/hub/DataEx.h"
#include "core/records/DataColumn.h"
#include "core/util/FileIo.h"
#include "core/values/TimeText.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "waveform/ScaleTimeEx.h"
#include "waveform/fft/FftCursorEx.h"
#include "waveform/fft/FftEx.h"

using namespace kx;

namespace {

constexpr int kBlockRecords = 10000;
constexpr int kProgressReads = 1000;
// With kPoll the longest wait for a thread to end: 100 x 100 ms = 10 s.
constexpr int kStopPolls = 100;  // x 100 ms
constexpr auto kPoll = std::chrono::milliseconds(100);

using SettingsPtr = std::shared_ptr<CSettingParam>;

// Settings made by FactoryCopy go back through DeleteFactory, so the shared pointer carries that
// as its deleter.
SettingsPtr Owned(CSettingParam* settings) {
    return SettingsPtr(settings, [](CSettingParam* s) { CSettingParam::DeleteFactory(s); });
}

// Heap records posted to the view belong to it once posted; a post that fails frees its own.
template <typename T>
void PostRecord(IMessagePort* port, uint32_t message, uintptr_t wParam, std::unique_ptr<T> record) {
    // Without a port the record is freed here, when the unique_ptr goes out of scope.
    if (!port) return;
    // Ownership is given up before posting, because the receiver may already have deleted the
    // record when Post returns.
    T* raw = record.release();
    if (!port->Post(message, wParam, reinterpret_cast<intptr_t>(raw))) delete raw;
}

std::wstring FilePart(const std::wstring& path) {
    const size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

}  // namespace

// ================================================================ snapshots

namespace kx {

// Joins the first 12 digits of the file name and skips everything between them:
// "a12345-678901_23.jpg" gives 123456789012. Digits in the folder names do not count. A name with
// fewer than 12 digits gives -1, which the search passes over.
int64_t SnapshotStamp(const std::wstring& name) {
    int64_t stamp = 0;
    int digits = 0;
    for (wchar_t c : FilePart(name)) {
        if (!std::iswdigit(c)) continue;
        stamp = stamp * 10 + (c - L'0');
        if (++digits == 12) return stamp;
    }
    return -1;
}

// Finds the latest snapshot that is not after the stamp; the list need not be sorted. Returns 0
// for an exact hit, 1 for an earlier picture and 2 for none, with index -1. For stamps 100, 300,
// 200 and a wanted 250, 100 is taken first, 300 is too late, 200 replaces 100: index 2, result 1.
int FindCameraSnapshotByStamp(const std::vector<stTabSnapshot>& snapshots, int64_t stamp, int& index) {
    index = -1;
    int64_t best = -1;
    for (size_t i = 0; i < snapshots.size(); ++i) {
        const int64_t s = snapshots[i].stamp;
        // Equal stamps keep the first one found, because a later one has to be greater than the
        // best so far.
        if (s < 0 || s > stamp || s <= best) continue;
        best = s;
        index = static_cast<int>(i);
    }
    if (index < 0) return 2;
    return best == stamp ? 0 : 1;
}

int FindCameraSnapshotByTime(const std::vector<std::wstring>& names, int64_t stamp, int& index) {
    std::vector<stTabSnapshot> snapshots;
    snapshots.reserve(names.size());
    // Names without a stamp stay in the list, so that the index found also fits names.
    for (const std::wstring& name : names) snapshots.push_back({SnapshotStamp(name), name});
    return FindCameraSnapshotByStamp(snapshots, stamp, index);
}

}  // namespace kx

// ================================================================ states shared with the threads

struct CTabParts::LoopState {
    // 1 while the loop runs, -1 once a stop is asked for, 0 when the thread is done with its work.
    std::atomic<int> state{0};
    std::thread thread;
    // Used with ended for the wait in StopConvertReadLoop; the other fields are filled in before
    // the thread starts.
    std::mutex lock;
    std::condition_variable ended;
    SettingsPtr settings;        // the output's settings
    SettingsPtr sourceSettings;  // a copy of the reference unit's settings
    std::wstring path, sourcePath, label;
    int64_t start = 0;
    int64_t count = 0;  // records to write
    // Source records for each record written.
    int64_t decimation = 1;
    // 0 writes single records as they are; otherwise statistic number thinning - 1 is taken over
    // each group.
    int thinning = 0;
    int window = -1, tab = -1;
    IMessagePort* port = nullptr;
    CTabParts::BlockObserver observer;
};

struct CTabParts::ImageState {
    std::atomic<int> stop{0};
    std::atomic<bool> running{false};
    // Polls left until the next lookup. While it is above 0, request is not looked at.
    std::atomic<int> countdown{0};
    std::atomic<int> request{0};
    std::atomic<int64_t> stamp{0};
    std::atomic<int> result{2};  // of the last lookup
    int64_t shownFor = 0;        // the stamp the picture was last found for
    std::thread thread;
    // Guards the lists, the lister, the picture with its key and path, fresh and shownFor. The
    // atomics are used without it.
    std::mutex lock;  // the tab's lock of the picture
    std::condition_variable wake;
    std::vector<stTabSnapshot> snapshots;  // the unit's own list
    TabCameraLister lister;                // else the host's listing of the unit's camera
    std::shared_ptr<ITabImage> image;
    // Stamp of the picture held, 0 when there is none.
    int64_t key = 0;
    std::wstring path;
    // Set when the picture or the time it is shown for changed, and cleared by GetImage.
    bool fresh = false;
    ITabPartsHost* host = nullptr;
    IMessagePort* port = nullptr;  // the view: told when the picture changed
    std::atomic<int> window{-1};
    // Counts attempts, also those that gave no picture.
    std::atomic<int> loads{0};
};

// ================================================================ CTabParts

int CTabParts::GetConvertReadState() const {
    return m_loop ? m_loop->state.load() : 0;
}

int CTabParts::GetImageLoads() const {
    return m_image ? m_image->loads.load() : 0;
}

bool CTabParts::IsImageThreadRunning() const {
    return m_image && m_image->running.load();
}

CTabParts::CTabParts(CTabEx& tab, ITabPartsHost* host, int window) : m_tab(tab), m_host(host) {
    // A tab without an FFT host is valid: m_fft stays null, and the methods that use it check for
    // that.
    IFftScreenHost* fftHost = host ? host->GetFftHost() : nullptr;
    if (!fftHost) return;
    m_fft = std::make_unique<CFftEx>(static_cast<int>(tab.tabId));
    m_fft->CreateWorkData();
    m_fft->BuildWindowTables();
    m_fft->SetTempFileEnabled(IsLiveTabType(tab.GetTabType()) ? 1 : 0);
    m_fftCursors = std::make_unique<CFftCursorExCtrl>(this, fftHost, host->GetFftCursorLayer(window));
    m_fftCursors->AddDefaultCursors();
}

// May block for up to 10 s for each of the two threads. A thread that has not ended by then is
// detached and keeps its state object alive through its own shared_ptr.
CTabParts::~CTabParts() {
    StopConvertReadLoop();
    if (m_loop && m_loop->thread.joinable()) m_loop->thread.detach();  // it works on its own copies
    if (m_image) {
        m_image->stop = 1;
        m_image->wake.notify_all();
        if (m_image->thread.joinable()) {
            // The wait gives the lock up while it sleeps, which the picture thread needs to clear
            // running.
            std::unique_lock hold(m_image->lock);
            const bool ended =
                m_image->wake.wait_for(hold, kStopPolls * kPoll, [this] { return !m_image->running.load(); });
            hold.unlock();
            if (ended)
                m_image->thread.join();
            else
                m_image->thread.detach();
        }
    }
}

void CTabParts::SetStreaming(int live) {
    if (m_fft) m_fft->SetTempFileEnabled(live);
}

const stFftSetting* CTabParts::GetFftSetting() {
    return m_fft ? m_fft->GetSetting() : nullptr;
}

// The adapter returned belongs to the tab and is replaced by the next successful call, so callers
// must not keep the pointer.
IFftChannels* CTabParts::GetChannels() {
    CMasterTable* table = m_tab.GetMasterTable();
    CSettingParam* settings = table ? table->GetSettingParam(m_tab.GetChannelDevice(-1)) : nullptr;
    if (!settings) return nullptr;
    m_channels = std::make_unique<CFftSettingChannels>(settings);
    return m_channels.get();
}

bool CTabParts::IsSelectedInWindow() const {
    CTabWindowCtrlEx* windows = m_host ? m_host->GetTabWindows() : nullptr;
    return windows && windows->GetTab(m_tab.windowIndex, -1) == &m_tab;
}

int CTabParts::GetSelectedTabState() const {
    CTabWindowCtrlEx* windows = m_host ? m_host->GetTabWindows() : nullptr;
    const CTabEx* selected = windows ? windows->GetTab(m_tab.windowIndex, -1) : nullptr;
    return selected ? selected->tabState : -1;
}

bool CTabParts::IsTraceSelected(int trace) const {
    const CTabChannel* c = const_cast<CTabEx&>(m_tab).GetChannel(trace);
    return c && c->marked == 1;
}

// Indexes of 0 and below are reported as -1.
int CTabParts::GetSamplingIndex() const {
    return m_tab.GetChannelSamplingIndex(-1) > 0 ? m_tab.GetChannelSamplingIndex(-1) : -1;
}

// The values are kept in the device entry and not in the tab. False means there is no manager or
// no entry for the tab's device.
bool CTabParts::StoreSavedPeakFilter(int value1, int value2) {
    CTabDeviceManager* manager = m_tab.GetDeviceManager();
    stDeviceEntry* entry =
        manager ? manager->GetDeviceEntryPtr(manager->FindDevice(m_tab.GetChannelDevice(-1))) : nullptr;
    if (!entry) return false;
    entry->View.Fft.peakFilter[0] = value1;
    entry->View.Fft.peakFilter[1] = value2;
    return true;
}

// ---------------------------------------------------------------- the convert/read loop

std::vector<stLoopColumn> CTabParts::CollectChannelColumns() {
    std::vector<stLoopColumn> columns;
    CMasterTable* table = m_tab.GetMasterTable();
    for (int i = 0; i < m_tab.GetChannelCount(); ++i) {
        const CTabChannel& c = *m_tab.GetChannel(i);
        // Only channels that are switched on and effective are collected, and of those only the
        // analog, pulse and logic kinds.
        if (!c.displayOn || c.effective == 0) continue;
        if (c.dataOrderKind != kDataAnalog && c.dataOrderKind != kDataPulse && c.dataOrderKind != kDataLogic)
            continue;
        CSettingParam* s = table ? table->GetSettingParam(c.deviceSlot) : nullptr;
        if (!s) continue;
        // Channel numbers are counted separately for each kind, so each kind needs its own
        // conversion to unit and channel. A negative unit means the device has no such channel,
        // and it is left out.
        const stChannelPos pos = c.dataOrderKind == kDataAnalog  ? s->ToUnitChannel(c.channelNumber)
                                 : c.dataOrderKind == kDataPulse ? s->ToPulseUnitChannel(c.channelNumber)
                                                                 : s->ToLogicUnitChannel(c.channelNumber);
        if (pos.unit < 0) continue;
        stLoopColumn column;
        column.unit = pos.unit;
        column.channel = pos.channel;
        // Only analog channels ask for their unit type; pulse and logic columns get 4. The kind
        // codes below are 1 for analog, 2 for logic and 3 for pulse.
        column.unitType = c.dataOrderKind == kDataAnalog ? s->GetUnitTypeOfChannel(c.channelNumber) : 4;
        column.kind = c.dataOrderKind == kDataAnalog ? 1 : c.dataOrderKind == kDataPulse ? 3 : 2;
        column.slot = c.deviceSlot;
        column.addId = c.addId;
        column.column = c.tmpFileItem;
        columns.push_back(column);
    }
    return columns;
}

// The caller owns the copy returned and has to release it with DeleteFactory. The device of the
// first collected column is the model for it, and a row of 0 keeps that device's own sampling
// index.
CSettingParam* CTabParts::BuildLoopSettings(int row, int64_t length, int64_t start) {
    (void)start;
    const std::vector<stLoopColumn> columns = CollectChannelColumns();
    if (columns.empty()) return nullptr;
    CMasterTable* table = m_tab.GetMasterTable();
    CSettingParam* source = table ? table->GetSettingParam(columns.front().slot) : nullptr;
    if (!source) return nullptr;
    CSettingParam* settings = CSettingParam::FactoryCopy(source);
    if (!settings || !settings->GetRecord()) {
        if (settings) CSettingParam::DeleteFactory(settings);
        return nullptr;
    }
    if (row != 0) settings->GetRecord()->samplingIndex = row;
    settings->GetRecord()->counts = length;
    return settings;
}

// Prepares everything that can fail before the thread starts. Returns the output's settings, which
// stay owned by the loop, or nullptr when nothing was started.
CSettingParam* CTabParts::StartConvertReadLoop(const std::wstring& given) {
    const std::wstring file = given.empty() ? m_tab.convertReadFile : given;
    if (file.empty() || GetConvertReadState() == 1) return nullptr;
    m_loop.reset();
    CMasterTable* table = m_tab.GetMasterTable();
    // The fastest shown channel decides which device is read, so its file and sampling index apply
    // to the whole loop. Without one the current channel stands in.
    int reference = m_tab.FindFastestShownChannel();
    if (reference < 0) reference = m_tab.GetCurrentChannel();
    const int slot = m_tab.GetChannelDevice(reference);
    CSettingParam* unitSettings = table && slot >= 0 ? table->GetSettingParam(slot) : nullptr;
    CSlaveTable* unit = table && slot >= 0 ? table->GetSlaveTable(slot) : nullptr;
    if (!unitSettings || !unit) return nullptr;
    const int loopRow = unitSettings->GetSamplingIndex();
    // Row 37 stands for the recording's own rate.
    const int displayRow = m_tab.displaySamplingRow == 37 ? loopRow : m_tab.displaySamplingRow;
    m_tab.loopSamplingRow = loopRow;
    int64_t length = m_tab.GetLongestDataLength(loopRow);
    // Without a longest length the reference channel's highest position is used; if that is
    // negative too, there is nothing to convert.
    if (length < 0) length = m_tab.GetChannel(reference)->highestPosition;
    if (length < 0) return nullptr;
    int64_t start = 0;
    // The cursors may stand in either order: 500 and 200 give start 200 and length 300.
    if (m_tab.useCursorRange) {
        start = std::min(m_tab.GetCursorA(), m_tab.GetCursorB());
        length = std::llabs(m_tab.GetCursorA() - m_tab.GetCursorB());
    }
    m_tab.scaleFactor = SamplingIntervalRatio(loopRow, displayRow);
    // The ratio is cut to a whole number and is at least 1, so records are dropped but not
    // invented. For 1000 records and a ratio of 4.5, every 4th is written and 250 are expected.
    const int64_t decimation = std::max<int64_t>(1, static_cast<int64_t>(m_tab.scaleFactor));
    const int64_t scaledLength = length / decimation;
    // The recorded data of the reference unit: its file, or the recording's temporary file.
    std::wstring sourcePath = table->GetSlot(slot).path;
    if (sourcePath.empty())
        if (auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(unit->GetTmpFileCtrl(0)); ctrl && ctrl->GetFileInfo(0))
            sourcePath = ctrl->GetFileInfo(0)->GetPath();
    IRecordFileFactory* factory = GetRecordFileFactory();
    // The columns are collected here only to refuse a tab that shows no data channel; the layout
    // comes from the headers.
    if (sourcePath.empty() || !factory || CollectChannelColumns().empty()) return nullptr;
    // The source is read the way its own header lays its records out, and the output takes that
    // layout at the display rate.
    SettingsPtr sourceSettings = Owned(CSettingParam::FactoryCopy(unitSettings));
    std::unique_ptr<IRecordFileHeader> sourceHeader =
        sourceSettings ? factory->CreateHeaderForModel(sourceSettings.get()) : nullptr;
    if (!sourceHeader || !sourceHeader->ReadSettings(sourcePath, sourceSettings.get())) return nullptr;
    SettingsPtr settings = Owned(CSettingParam::FactoryCopy(sourceSettings.get()));
    if (!settings || !settings->GetRecord()) return nullptr;
    if (displayRow != 0) settings->GetRecord()->samplingIndex = displayRow;
    settings->GetRecord()->counts = scaledLength;
    std::unique_ptr<IRecordFileHeader> header = factory->CreateHeaderForModel(settings.get());
    if (!header || !header->WriteHeader(file, settings.get())) return nullptr;
    // The records follow the layout the written header gives (read back), each column taken from
    // the source's column of the same kind and number.
    if (!header->ReadSettings(file, settings.get())) {
        // The file exists by now but holds only a header, so it is removed before giving up.
        DeleteOneFile(file);
        return nullptr;
    }
    auto loop = std::make_shared<LoopState>();
    loop->settings = settings;
    loop->sourceSettings = sourceSettings;
    loop->path = file;
    loop->sourcePath = sourcePath;
    loop->start = start;
    loop->count = scaledLength;
    loop->decimation = decimation;
    loop->thinning = m_tab.thinningStatistic;
    loop->window = m_tab.windowIndex;
    loop->tab = m_tab.tabIndex;
    loop->port = m_host ? m_host->GetViewPort() : nullptr;
    loop->observer = m_blockObserver;
    CDataEx* hub = table->GetDataHub();
    loop->label = hub ? hub->GetText(318) : L"";
    // Set before the thread starts: set afterwards it could overwrite the 0 of a loop that has
    // already finished.
    loop->state = 1;
    m_loop = loop;
    m_tab.SetRecordingState(1);
    loop->thread = std::thread(ConvertReadLoopThread, loop);
    return settings.get();
}

// Returns 1 when the thread ended in time, and 0 when no loop was running or it was still busy
// after 10 s.
int CTabParts::StopConvertReadLoop() {
    if (!m_loop || m_loop->state.load() != 1) return 0;
    m_loop->state = -1;
    std::unique_lock hold(m_loop->lock);
    const bool ended =
        m_loop->ended.wait_for(hold, kStopPolls * kPoll, [this] { return m_loop->state.load() == 0; });
    hold.unlock();
    // The state has reached 0, so little of the thread is left and the join is short.
    if (ended && m_loop->thread.joinable()) m_loop->thread.join();
    return ended ? 1 : 0;
}

void CTabParts::OnLoopFinished(const stLoopFinished& record) {
    (void)record;
    m_tab.SetRecordingState(0);
    // Joined only once the state is 0, so the caller does not wait for the loop's work.
    if (m_loop && m_loop->thread.joinable() && m_loop->state.load() == 0) m_loop->thread.join();
}

void CTabParts::ConvertReadLoopThread(std::shared_ptr<LoopState> loop) {
    IRecordFileFactory* factory = GetRecordFileFactory();
    std::unique_ptr<IRecordDataFile> source =
        factory ? factory->CreateDataFile(loop->sourcePath, 0) : nullptr;
    std::unique_ptr<IRecordDataFile> output = factory ? factory->CreateDataFile(loop->path, 0) : nullptr;
    // If either file fails to open, the read loop is skipped but the steps after it still run, so
    // the view gets its finishing record and a waiting StopConvertReadLoop is released.
    const bool open = source && output && source->Open(loop->sourcePath, 1, loop->sourceSettings.get()) &&
                      output->Open(loop->path, 0, loop->settings.get());
    const stDataColumn* out = loop->settings->GetRecord()->dataOrder.data();
    const stDataColumn* in = loop->sourceSettings->GetRecord()->dataOrder.data();
    const int columns = CountColumns(out);
    const int sourceColumns = std::max(CountColumns(in), 1);
    // For each output column the source column it is copied from, or -1. Kind, number, unit and
    // channel must all agree, and the first match is taken.
    std::vector<int> map(static_cast<size_t>(std::max(columns, 1)), -1);
    for (int c = 0; c < columns; ++c)
        for (int k = 0; k < sourceColumns; ++k)
            if (in[k].kind == out[c].kind && in[k].number == out[c].number && in[k].unit == out[c].unit &&
                in[k].channel == out[c].channel) {
                map[static_cast<size_t>(c)] = k;
                break;
            }
    // Stays empty until the first record has been written, see below.
    std::unique_ptr<IChannelStatistics> statistics;
    std::vector<int32_t> block(static_cast<size_t>(kBlockRecords) * static_cast<size_t>(sourceColumns));
    std::vector<int32_t> mapped(static_cast<size_t>(std::max(columns, 1)));
    std::vector<int32_t> record(static_cast<size_t>(std::max(columns, 1)));
    int64_t written = 0;
    int64_t position = loop->start;
    // With a decimation of 4 and no statistic, the records at offsets 0, 4, 8 and so on are
    // written. With a statistic, offset 0 is written alone, then one result for offsets 1 to 4,
    // one for 5 to 8.
    int64_t countdown = 1;  // the first record is written as it is
    int64_t reads = 0;
    std::wstring lastText;
    // Counts only records the file accepted, so written can be given to the header as the true
    // length.
    auto write = [&](const int32_t* values) {
        int32_t n = 1;
        if (output->Write(values, nullptr, n, 0) && n == 1) ++written;
    };
    while (open && loop->state.load() != -1 && written < loop->count) {
        if (loop->observer) loop->observer(position, loop->state);
        // Goes in as the number wanted and comes back as the number read. A source that ends early
        // ends the loop without an error.
        int32_t n = kBlockRecords;
        if (!source->Read(position, n, block.data(), nullptr) || n <= 0) break;
        // The stop request is checked at each record, so a large block does not delay it.
        for (int32_t r = 0; r < n && written < loop->count && loop->state.load() != -1; ++r) {
            const int32_t* from = block.data() + static_cast<size_t>(r) * static_cast<size_t>(sourceColumns);
            for (int c = 0; c < columns; ++c) {
                const int k = map[static_cast<size_t>(c)];
                // An analog column without a source gets the "no value" mark, since 0 would look
                // like a measurement. Pulse and logic columns get 0.
                mapped[static_cast<size_t>(c)] =
                    k >= 0 ? from[k] : (out[c].kind == kDataAnalog ? kNoValue : 0);
            }
            const int32_t* values = mapped.data();
            if (statistics) {
                statistics->AddSample(values, position + r);
                if (--countdown <= 0) {
                    for (int c = 0; c < columns; ++c)
                        record[static_cast<size_t>(c)] = statistics->GetChannelResult(c, loop->thinning - 1);
                    write(record.data());
                    // Emptied after each result, so that no sample counts in two groups.
                    statistics->Reset();
                    countdown = loop->decimation;
                }
            } else if (--countdown <= 0) {
                write(values);
                countdown = loop->decimation;
                // Created only after the first record was written, which keeps that record out of
                // the first group. If no statistics object can be made, single records go on being
                // written at the same spacing.
                if (loop->thinning != 0) {
                    if (IChannelStatisticsFactory* make = GetChannelStatisticsFactory())
                        statistics = make->Create(loop->settings.get(), false);
                    if (statistics) statistics->Reset();
                }
            }
            // Checked once per 1000 source records, while the percentage comes from the records
            // written.
            if (++reads % kProgressReads == 0) {
                const double percent =
                    loop->count > 0 ? static_cast<double>(written) * 100.0 / loop->count : 0.0;
                wchar_t text[512];
                std::swprintf(text,
                              512,
                              L"%ls (%.2f%% : ) %ls",
                              loop->label.c_str(),
                              percent,
                              FilePart(loop->path).c_str());
                // The text shows two decimals; a message that would look the same as the last one
                // is not posted.
                if (lastText != text) {
                    lastText = text;
                    auto progress = std::make_unique<stProgressMessage>();
                    progress->state = 3;
                    progress->text = text;
                    progress->textColor = 0xFFFF00;
                    // Sent in hundredths of a percent: 12.34 % goes out as 1234.
                    progress->percent = percent * 100.0;
                    progress->barColor = 0;
                    progress->windowIndex = loop->window;
                    progress->tabIndex = loop->tab;
                    PostRecord(loop->port, WM_APP_PROGRESS, 0, std::move(progress));
                }
            }
        }
        position += n;
    }
    // Both files are closed before the output is deleted or its header updated.
    if (source) source->Close();
    if (output) output->Close();
    // Read once, so that the fate of the file and the finishing record agree even if a stop is
    // asked for in between.
    const bool stopped = loop->state.load() == -1;
    auto last = std::make_unique<stProgressMessage>();
    last->state = 3;
    last->textColor = 0xFFFF00;
    // The closing progress record carries this value in place of a percentage, and no text.
    last->percent = 2147483647.0;
    last->barColor = 0;
    last->windowIndex = loop->window;
    last->tabIndex = loop->tab;
    PostRecord(loop->port, WM_APP_PROGRESS, 0, std::move(last));
    if (stopped) {
        DeleteOneFile(loop->path);  // a stopped loop leaves no partial file
    } else if (factory) {
        // The header was written with the expected count; now it gets the real one, which is
        // smaller when the source ended early.
        if (std::unique_ptr<IRecordFileHeader> header = factory->CreateHeaderForModel(loop->settings.get()))
            header->UpdateHeaderTail(loop->path, loop->settings.get(), written);
    }
    auto finished = std::make_unique<stLoopFinished>();
    finished->window = loop->window;
    finished->tab = loop->tab;
    finished->path = loop->path;
    finished->stopped = stopped ? 1 : 0;
    finished->written = written;
    PostRecord(loop->port, WM_APP_CONVERTED_FILES, static_cast<uintptr_t>(-1), std::move(finished));
    {
        // Changed under the lock, so that StopConvertReadLoop cannot miss the notification between
        // its check and its wait.
        std::lock_guard hold(loop->lock);
        loop->state = 0;
    }
    loop->ended.notify_all();
}

// ---------------------------------------------------------------- camera pictures

void CTabParts::SetSnapshotNames(std::vector<std::wstring> names) {
    // The first call creates the shared state and fixes its host and port, before any thread uses
    // them.
    if (!m_image) {
        m_image = std::make_shared<ImageState>();
        m_image->host = m_host;
        m_image->port = m_host ? m_host->GetViewPort() : nullptr;
    }
    std::vector<stTabSnapshot> snapshots;
    snapshots.reserve(names.size());
    // Braces evaluate from left to right, so the stamp is read before the name is moved away.
    for (std::wstring& name : names) snapshots.push_back({SnapshotStamp(name), std::move(name)});
    std::lock_guard hold(m_image->lock);
    m_image->snapshots = std::move(snapshots);
}

void CTabParts::StartImageThread() {
    if (!m_image) SetSnapshotNames({});
    // The cursor time and the unit's snapshot list, taken here on the user-interface thread.
    int64_t fileTime = 0;
    // Without a cursor time the previous stamp stays in force.
    if (m_host && m_host->GetCursorTime(m_tab.windowIndex, fileTime)) {
        int64_t stamp = 0;
        FileTimeToDecimalStamp(stFileTime{static_cast<uint64_t>(fileTime)}, stamp);
        m_image->stamp = stamp;
    }
    m_image->window = m_tab.windowIndex;
    CMasterTable* table = m_tab.GetMasterTable();
    const int slot = m_tab.GetChannelDevice(-1);
    bool ownList = false;
    if (CSlaveTable* unit = table && slot >= 0 ? table->GetSlaveTable(slot) : nullptr)
        if (stSnapshotList* list = unit->GetSnapshotList(); list && !list->snapshots.empty()) {
            // Takes the lock itself, so it must be called without holding it.
            SetSnapshotNames(list->snapshots);
            ownList = true;
        }
    // Without a list of its own the unit's camera folder is listed at each lookup.
    TabCameraLister lister = !ownList && m_host && slot >= 0 ? m_host->MakeCameraLister(slot) : nullptr;
    {
        // An empty lister is stored as well: it tells the thread to use the unit's own list.
        std::lock_guard hold(m_image->lock);
        m_image->lister = std::move(lister);
    }
    CTabWindowCtrlEx* windows = m_host ? m_host->GetTabWindows() : nullptr;
    if (windows && windows->GetActiveWindow() == m_tab.windowIndex && IsSelectedInWindow())
        m_image->request = 1;
    // Each call starts the ten polls anew, so the lookup comes about a second after the last call
    // and a moving cursor does not start one at each step.
    m_image->countdown = 10;
    // A running thread picks up the new values by itself.
    if (m_image->running.load()) return;
    // A thread that has ended must still be joined, because assigning to a joinable std::thread
    // terminates the program.
    if (m_image->thread.joinable()) m_image->thread.join();
    m_image->stop = 0;
    // Set here and not in the thread, so that a second call cannot start another before the first
    // gets going.
    m_image->running = true;
    m_image->thread = std::thread(ImageThread, m_image);
}

void CTabParts::ImageThread(std::shared_ptr<ImageState> image) {
    SetCurrentThreadLowestPriority();
    // The view redraws the window of the tab when its picture changed (WM_APP_TAB_CAMERA_IMAGE).
    auto changed = [&] {
        if (image->port)
            image->port->Post(WM_APP_TAB_CAMERA_IMAGE, static_cast<uintptr_t>(image->window.load()), 0);
    };
    for (;;) {
        {
            std::unique_lock hold(image->lock);
            // Serves as the 100 ms poll: a timeout gives false and the round goes on, a stop gives
            // true. A stop notification sent just before the wait begins is noticed one poll later
            // at the latest.
            if (image->wake.wait_for(hold, kPoll, [&] { return image->stop.load() == 1; })) break;
        }
        bool lookup = false;
        if (image->countdown.load() > 0) {
            // fetch_sub returns the value before the subtraction, so 1 means the countdown has
            // just run out.
            lookup = image->countdown.fetch_sub(1) == 1;
        } else if (image->request.load() == 1) {
            lookup = true;
        }
        if (!lookup) continue;
        // Cleared before the lookup, so that a request made while it runs leads to another one.
        image->request = 0;
        image->countdown = 0;
        std::vector<stTabSnapshot> snapshots;
        TabCameraLister lister;
        {
            std::lock_guard hold(image->lock);
            // Copied under the lock, so that the search works on a list that cannot change under
            // it.
            lister = image->lister;
            if (!lister) snapshots = image->snapshots;
        }
        if (lister) snapshots = lister();  // the folder is read outside the lock
        int index = -1;
        const int result = FindCameraSnapshotByStamp(snapshots, image->stamp.load(), index);
        image->result = result;
        const stTabSnapshot found = index >= 0 ? snapshots[static_cast<size_t>(index)] : stTabSnapshot{};
        if (result != 2 && !found.path.empty()) {
            bool load = false, moved = false;
            {
                std::lock_guard hold(image->lock);
                // The same snapshot is not loaded again; its stamp is compared with that of the
                // picture held.
                load = found.stamp != image->key;
                // The same picture for another cursor time: its caption tells how much earlier.
                moved = !load && image->shownFor != image->stamp.load();
                image->shownFor = image->stamp.load();
                if (moved) image->fresh = true;
            }
            if (moved) changed();
            if (!load) continue;
            // Loaded outside the lock, so that GetImage does not have to wait for it. If no
            // picture comes back, the key is set all the same, and the file is not tried again
            // until another snapshot has been found.
            std::shared_ptr<ITabImage> picture =
                image->host ? std::shared_ptr<ITabImage>(image->host->LoadImage(found.path)) : nullptr;
            ++image->loads;
            {
                std::lock_guard hold(image->lock);
                image->image = std::move(picture);
                image->key = found.stamp;
                image->path = found.path;
                image->fresh = true;
            }
            changed();
        } else {
            bool cleared = false;
            {
                std::lock_guard hold(image->lock);
                image->image.reset();
                // The view is told only when there was a picture to remove, not after each
                // fruitless lookup.
                if (image->key != 0) {
                    image->key = 0;
                    image->fresh = true;
                    cleared = true;
                }
            }
            if (cleared) changed();
        }
    }
    std::lock_guard hold(image->lock);
    // Cleared under the lock the destructor waits with, so its wake-up cannot be lost.
    image->running = false;
    image->wake.notify_all();
}

// Reading takes the fresh flag: after a change only the first call sees true. The shared pointer
// keeps the picture alive for the caller even if the thread replaces it meanwhile.
std::shared_ptr<ITabImage> CTabParts::GetImage(int64_t& key, bool& fresh) {
    if (!m_image) {
        key = 0;
        fresh = false;
        return nullptr;
    }
    std::lock_guard hold(m_image->lock);
    key = m_image->key;
    fresh = m_image->fresh;
    m_image->fresh = false;
    return m_image->image;
}

int64_t CTabParts::GetSearchedStamp() const {
    return m_image ? m_image->stamp.load() : 0;
}

int64_t CTabParts::GetImageKey() const {
    if (!m_image) return 0;
    std::lock_guard hold(m_image->lock);
    return m_image->key;
}

// 2, "none found", is also the answer before the first lookup.
int CTabParts::GetSearchResult() const {
    return m_image ? m_image->result.load() : 2;
}

// ================================================================ the maker

namespace kx {

bool CTabPartsMaker::MakeTabParts(CTabEx& tab, int window) {
    // Refused before the tab is touched when FFT is available but the window has no drawer for it.
    // Without an FFT host the parts are made all the same.
    if (m_host && m_host->GetFftHost() && !m_host->HasFftDrawer(window)) return false;
    tab.timeScale = std::make_unique<CScaleTimeEx>();
    // The parts keep a reference to the tab that owns them, so they must not be moved to another
    // tab.
    tab.parts = std::make_unique<CTabParts>(tab, m_host, window);
    return true;
}

std::unique_ptr<ITabLinkLog> CTabPartsMaker::MakeLinkLog(CTabEx&, int kind, const std::wstring& name) {
    return m_host ? m_host->MakeLinkLogWindow(kind, name) : nullptr;
}

}  // namespace kx
